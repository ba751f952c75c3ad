/*
 * Breaks text into placed pieces and draws them. DrawGraphic asks Layout for the pieces; Layout
 * returns the cached ones while its key is unchanged, and otherwise makes styled runs and has
 * LayoutAt place them, repeatedly at smaller sizes when bestFit is on. LayoutAt cuts runs with
 * Pieces, fills lines, then aligns them, leaving the result in the shared member placed. Offsets
 * are relative to the text's rect, so moving the element needs no new layout.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bytes in the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead)
{
    // The tests go from high to low, so 0xE3 gives 3. A stray continuation byte falls through to
    // 1, which keeps the caller's scan moving.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Ideographs and kana break anywhere; everything from U+2E80 up counts as such.
bool BreaksAnywhere(std::string_view sequence) { return static_cast<unsigned char>(sequence[0]) >= 0xE2 && sequence.size() >= 3; }

// Splits a run into pieces that may start a line: a word with the spaces after it, one
// ideograph, or a line break ("\n" alone).
std::vector<std::string> Pieces(const std::string& text)
{
    // For example, "ab  cd" becomes "ab  " and "cd". Leading spaces, or spaces after an ideograph,
    // form a piece of their own.
    std::vector<std::string> pieces;
    std::string current;
    bool inSpaces = false;
    for (std::size_t at = 0; at < text.size();) {
        // The min keeps a sequence cut off at the end of the text from reading past it.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view sequence(text.data() + at, length);
        at += length;
        if (sequence == "\n") {
            if (!current.empty()) pieces.push_back(std::move(current));
            current.clear();
            pieces.emplace_back("\n");
            inSpaces = false;
            continue;
        }
        if (sequence == " ") {
            current += ' ';
            inSpaces = true;
            continue;
        }
        // The first character after spaces starts a new piece, and an ideograph also closes the
        // word before it.
        if (inSpaces || BreaksAnywhere(sequence)) {
            if (!current.empty()) pieces.push_back(std::move(current));
            current.clear();
            inSpaces = false;
        }
        current += sequence;
        if (BreaksAnywhere(sequence)) {
            pieces.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

float HorizontalShare(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

float VerticalShare(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

} // namespace

// Works in two passes, because a line's height and width are known only once it is full: the first
// sets each piece's line and x, the second sets y and the alignment shifts. It replaces placed and
// returns the widest line and the total height in pixels.
Vector2 Text::LayoutAt(Renderer& renderer, const std::vector<TextRun>& runs, Vector2 size, float sizeFactor)
{
    struct Line {
        std::size_t first = 0;            // index into placed
        float width = 0;
        float height = 0;
    };
    placed.clear();
    std::vector<Line> lines{Line{}};
    const float baseHeight = std::round(static_cast<float>(fontSize) * sizeFactor);
    for (const TextRun& run : runs) {
        // Rounding a small size could give 0, so a run is kept at 1 pixel or more.
        const int pixels = std::max(1, static_cast<int>(std::round(static_cast<float>(run.fontSize) * sizeFactor)));
        const TextStyle style{.fontSize = pixels, .bold = run.bold};
        for (std::string& piece : Pieces(run.text)) {
            if (piece == "\n") {
                // A blank line holds no pieces to give it a height, so it takes the font size of
                // the run with the break; otherwise "a\n\nb" would lose its empty row.
                if (lines.back().height <= 0) lines.back().height = static_cast<float>(pixels);
                lines.push_back({placed.size(), 0, 0});
                continue;
            }
            const Vector2 measured = renderer.MeasureText(piece, style);
            // Trailing spaces may hang past the edge; only the visible part has to fit.
            std::string visible = piece;
            while (!visible.empty() && visible.back() == ' ') visible.pop_back();
            const float visibleWidth = visible.size() == piece.size() ? measured.x
                                       : visible.empty()              ? 0.0f
                                                                      : renderer.MeasureText(visible, style).x;
            Line& line = lines.back();
            // With 60 used in a width of 100, a word of 45 wraps and one of 40 stays. The width >
            // 0 test puts a piece too wide for the box on an empty line instead of leaving a blank
            // line above it.
            if (wrap && line.width > 0 && line.width + visibleWidth > size.x) {
                lines.push_back({placed.size(), 0, 0});
            }
            // Looked up again because push_back may have moved the lines, leaving the earlier
            // reference dangling.
            Line& target = lines.back();
            placed.push_back({std::move(piece), {target.width, 0}, pixels, run.bold, run.color, measured.y});
            target.width += measured.x;
            target.height = std::max(target.height, measured.y);
        }
    }
    // Covers empty text and text ending in a line break, whose last line has no pieces.
    if (lines.back().height <= 0) lines.back().height = baseHeight;
    float total = 0;
    float widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line owns the pieces from its first index up to the next line's first, so a blank line
        // has an empty range.
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first : placed.size();
        // Pieces of different sizes share the line's bottom, which keeps their baselines close.
        for (std::size_t p = lines[i].first; p < end; ++p) placed[p].offset.y = total + lines[i].height - placed[p].height;
        // The trailing spaces of a line take no room when aligning it.
        float width = lines[i].width;
        if (end > lines[i].first) {
            const Placed& last = placed[end - 1];
            std::string trimmed = last.text;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            if (trimmed.size() != last.text.size()) {
                const TextStyle style{.fontSize = last.fontSize, .bold = last.bold};
                width -= renderer.MeasureText(last.text, style).x - (trimmed.empty() ? 0.0f : renderer.MeasureText(trimmed, style).x);
            }
        }
        // Rounding keeps the shift on whole pixels. A line wider than the box gives a negative
        // shift when centred or right-aligned, so it sticks out on the left as well.
        const float shift = std::round((size.x - width) * HorizontalShare(alignment));
        for (std::size_t p = lines[i].first; p < end; ++p) placed[p].offset.x += shift;
        widest = std::max(widest, width);
        // Spacing applies between lines and not after the last: two lines of 20 with lineSpacing
        // 1.5 total 30 + 20 = 50.
        total += lines[i].height * (i + 1 < lines.size() ? lineSpacing : 1.0f);
    }
    const float drop = std::round((size.y - total) * VerticalShare(alignment));
    for (Placed& piece : placed) piece.offset.y += drop;
    return {widest, total};
}

const std::vector<Text::Placed>& Text::Layout(Renderer& renderer, Vector2 size, float scale)
{
    // Must hold whatever the layout reads, or a change to it would keep showing the old pieces.
    // Alpha is left out because it is applied at drawing, so a fade does not cause a new layout.
    Key key{text, fontSize, bold, alignment, wrap, supportRichText, lineSpacing, bestFit, minFontSize, color, size, scale};
    if (hasLayout && key == cachedKey) return placed;
    cachedKey = std::move(key);
    hasLayout = true;
    std::vector<TextRun> runs = supportRichText ? ParseRichText(text, color, fontSize, bold)
                                                : std::vector<TextRun>{TextRun{text, color, fontSize, bold}};
    laidOutSize = LayoutAt(renderer, runs, size, scale);
    // The full size has been laid out already, so the loop tests that result before trying a
    // smaller one. A fontSize of 0 must stay out, as it is the divisor below.
    if (bestFit && fontSize > 0) {
        // Steps down one canvas unit of the base size at a time; tags scale along with it.
        for (int trial = fontSize - 1; trial >= std::max(1, minFontSize); --trial) {
            // Half a pixel of slack keeps rounding from forcing a smaller size. If nothing fits,
            // the layout at the smallest trial size stands, overflow included.
            if (laidOutSize.x <= size.x + 0.5f && laidOutSize.y <= size.y + 0.5f) break;
            // With fontSize 40, trial 30 and scale 2 the factor is 1.5, so a run tagged with size
            // 20 comes out at 30 pixels.
            laidOutSize = LayoutAt(renderer, runs, size, scale * static_cast<float>(trial) / static_cast<float>(fontSize));
        }
    }
    return placed;
}

void Text::DrawGraphic(Renderer& renderer, const GraphicPlacement& placement)
{
    if (text.empty()) return;
    const Vector2 size{placement.rect.width, placement.rect.height};
    for (const Placed& piece : Layout(renderer, size, placement.scale)) {
        // The cached piece keeps its unfaded colour; fading it in place would add up from frame to
        // frame.
        const TextStyle style{.fontSize = piece.fontSize, .color = Faded(piece.color, placement.alpha), .bold = piece.bold};
        if (style.color.a == 0) continue;
        renderer.DrawText(piece.text, {placement.rect.x + piece.offset.x, placement.rect.y + piece.offset.y}, style);
    }
}

} // namespace engine
