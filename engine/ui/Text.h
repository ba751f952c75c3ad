#pragma once
// A UI label: a UTF-8 string (with optional colour, size and bold tags) drawn in the element's
// rect with the renderer's fonts (Chinese included), wrapped at the rect's width when asked,
// aligned on both axes, and optionally shrunk to fit. The object owns it; the layout is cached
// until the text, style or rect changes.

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    // One piece of text placed by the layout: offset from the rect's top-left, design pixels.
    struct Placed {
        std::string text;
        Vector2 offset;
        int fontSize = 0;                 // design pixels
        bool bold = false;
        Color color;
        float height = 0;                 // design pixels of its box
    };

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 32;                    // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                     // words move to a new line at the rect's width
    bool supportRichText = true;
    float lineSpacing = 1;                // times the line's natural height
    bool bestFit = false;                 // shrinks from fontSize down to minFontSize to fit
    int minFontSize = 10;

    // The pieces as laid out in a rect of the given size (design pixels) and scale.
    const std::vector<Placed>& Layout(Renderer& renderer, Vector2 size, float scale);
    // The laid-out text's size in design pixels after the last Layout.
    Vector2 LaidOutSize() const { return laidOutSize; }

    void DrawGraphic(Renderer& renderer, const GraphicPlacement& placement) override;

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        bool supportRichText = false;
        float lineSpacing = 0;
        bool bestFit = false;
        int minFontSize = 0;
        Color color;
        Vector2 size;
        float scale = 0;
        bool operator==(const Key&) const = default;
    };

    // Lays out at one size (design pixels); returns the block's size.
    Vector2 LayoutAt(Renderer& renderer, const std::vector<TextRun>& runs, Vector2 size, float sizeFactor);

    Key cachedKey;
    bool hasLayout = false;
    std::vector<Placed> placed;
    Vector2 laidOutSize;
};

} // namespace engine
