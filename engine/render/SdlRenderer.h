#pragma once
// The SDL2 backend of Renderer. In a window it draws each frame into a 720x1280 texture and
// shows that letterboxed, so screenshots stay in design space whatever the window's size;
// offscreen it draws with SDL's software renderer into a 720x1280 surface and needs no display
// and no video subsystem. Owned as unique_ptr<Renderer> from the factories below; main thread.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

// A resizable 540x960 window with an accelerated renderer (vsync where available), falling back
// to software; nullptr, logged, when SDL cannot open one.
[[nodiscard]] std::unique_ptr<Renderer> CreateWindowRenderer(std::string_view title, const FontFiles& fonts = {});
// Draws into memory only; nullptr, logged, when SDL fails.
[[nodiscard]] std::unique_ptr<Renderer> CreateOffscreenRenderer(const FontFiles& fonts = {});

class SdlRenderer final : public Renderer {
public:
    // What the factories have made; a window has `window` and `canvas`, offscreen has `surface`.
    struct Parts {
        std::unique_ptr<SdlContext> context;
        SdlWindowPtr window;
        SdlSurfacePtr surface;
        SdlRendererPtr renderer;
        SdlTexturePtr canvas;
    };

    SdlRenderer(Parts parts, const FontFiles& fonts);
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void FillRect(Rect rect, Color color) override;
    void DrawRect(Rect rect, Color color, float thickness) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void DrawCircle(Vector2 center, float radius, Color color, float thickness) override;
    void DrawLine(Vector2 from, Vector2 to, Color color, float thickness) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void FillPolygon(std::span<const Vector2> points, Color color) override;
    void DrawTexture(const Texture& texture, Rect destination, const TextureDraw& options) override;
    void DrawTexturedQuad(const Texture* texture, const std::array<QuadCorner, 4>& corners) override;
    void DrawText(std::string_view utf8, Vector2 position, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override;
    void SetClip(std::optional<Rect> clip) override;

    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& png) override;
    Color ReadPixel(int x, int y) override;

    [[nodiscard]] std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& png) override;

private:
    [[nodiscard]] std::shared_ptr<Texture> UploadTexture(int width, int height,
                                                         std::span<const std::uint8_t> rgba) override;
    // Wraps ARGB8888 pixels; nullptr, logged, when SDL refuses.
    std::shared_ptr<Texture> MakeTexture(const void* argb, int pitch, int width, int height);
    void DrawMesh();
    // Offscreen only: an opaque fill written straight into the frame's pixels (SDL's own fill
    // streams past the cache, which costs more than it saves on a frame this small).
    void FillOpaqueInMemory(Rect rect, Color color);
    // The frame as an ARGB8888 surface (a copy in a window); nullptr, logged, on failure.
    SdlSurfacePtr CaptureFrame();

    Parts parts;
    std::shared_ptr<TextureOwner> owner;  // goes before the renderer frees what is left
    ShapeMesh mesh;
    std::unique_ptr<FontCache> fontCache; // goes first: its textures are freed while SDL lives
    struct PixelRect {
        int x, y, width, height;
    };
    PixelRect clipRect{0, 0, DesignWidth, DesignHeight};  // the frame when nothing clips
    bool isClipEmpty = false;             // SDL ignores an empty clip rect, so it is kept here
};

} // namespace engine
