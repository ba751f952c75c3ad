#pragma once
// The interface the engine draws through, in the 720x1280 portrait design space (origin top
// left, y down, units = design pixels). Owned by the app as a unique_ptr; main thread only.
// A frame is BeginFrame, draw calls in painter's order, EndFrame.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"

namespace engine {

// How DrawTexture places a texture in its destination rectangle.
struct TextureDraw {
    std::optional<Rect> source = {};      // texels; the whole texture when empty
    float rotationDegrees = 0;            // clockwise on screen
    std::optional<Vector2> pivot = {};    // design pixels from the destination's top-left;
                                          // the destination's centre when empty
    Color tint = Color::White();          // multiplies the texels; alpha is the opacity
    bool flipX = false;
    bool flipY = false;
};

// One corner of a quad for DrawTexturedQuad.
struct QuadCorner {
    Vector2 position;                     // design pixels
    Vector2 uv;                           // 0..1 from the texture's top-left
    Color color = Color::White();
};

class Renderer {
public:
    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 1280;

    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole frame to `clear` and removes any clip.
    virtual void BeginFrame(Color clear) = 0;
    // Finishes the frame; in a window it is shown (waiting for vsync where there is one).
    virtual void EndFrame() = 0;

    virtual void FillRect(Rect rect, Color color) = 0;
    // The outline lies inside the rectangle.
    virtual void DrawRect(Rect rect, Color color, float thickness) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    // The ring lies inside the radius, so it shares its outer edge with FillCircle.
    virtual void DrawCircle(Vector2 center, float radius, Color color, float thickness) = 0;
    // Butt ends; the thickness is spread evenly on both sides of the segment.
    virtual void DrawLine(Vector2 from, Vector2 to, Color color, float thickness) = 0;
    // The corner radius is limited to half the shorter side.
    virtual void FillRoundedRect(Rect rect, float radius, Color color) = 0;
    // A convex polygon in either winding; fewer than three points draw nothing.
    virtual void FillPolygon(std::span<const Vector2> points, Color color) = 0;

    // The texture must come from this renderer.
    virtual void DrawTexture(const Texture& texture, Rect destination, const TextureDraw& options) = 0;
    // Any quadrilateral (two triangles: corners 0-1-2 and 0-2-3) with a colour per corner,
    // blended across it. With a texture (from this renderer) the colours tint it and each corner
    // takes the texel at its uv (0..1 from the texture's top-left; no wrapping); with nullptr
    // the colours alone are drawn. No soft edge.
    virtual void DrawTexturedQuad(const Texture* texture, const std::array<QuadCorner, 4>& corners) = 0;

    // UTF-8 text; `position` is the top-left, top-centre or top-right of the text box as the
    // style aligns it. Text that cannot be drawn (no font, empty) draws nothing.
    virtual void DrawText(std::string_view utf8, Vector2 position, const TextStyle& style) = 0;
    // The size of the box DrawText fills for the same text and style; zero when nothing is drawn.
    virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;

    // Later draws only touch pixels inside the rectangle; empty optional removes the clip.
    virtual void SetClip(std::optional<Rect> clip) = 0;

    // Writes the design-space image of the last drawn frame (720x1280) as a PNG; the file is
    // replaced whole or left as it was.
    [[nodiscard]] virtual bool SaveScreenshot(const std::filesystem::path& png) = 0;
    // One pixel of the last drawn frame in design coordinates; transparent black outside it.
    virtual Color ReadPixel(int x, int y) = 0;

    // An image from tightly packed RGBA8 rows (straight alpha); with PixelCopy::Keep it also
    // keeps a CPU copy of the rows for sampling (Texture::Data). nullptr, logged, when the size
    // and buffer disagree or the backend refuses.
    [[nodiscard]] std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                                         PixelCopy copy = PixelCopy::Discard);
    // An image from a PNG file; nullptr, logged, when it cannot be read.
    [[nodiscard]] virtual std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& png) = 0;

protected:
    // The backend's half of CreateTexture: checks the buffer and makes the GPU (or surface) image.
    [[nodiscard]] virtual std::shared_ptr<Texture> UploadTexture(int width, int height,
                                                                 std::span<const std::uint8_t> rgba) = 0;
};

} // namespace engine
