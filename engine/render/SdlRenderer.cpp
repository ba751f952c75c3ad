/*
 * Draws shapes, images and text through SDL, either into a texture shown in a window or into a
 * surface in memory. Two factories fill a Parts bundle for the constructor: the window one sets
 * canvas, the offscreen one sets surface, and later methods branch on which is present. Curves,
 * lines and polygons go through one shared mesh, while text goes from the font cache to
 * DrawTexture. SetClip keeps the state that draw calls test before painting. SDL queues its draws,
 * so code that reads or writes the surface's memory flushes the queue first.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
// Larger images are refused before any size arithmetic can overflow; GPUs stop well below.
constexpr int MaxTextureSide = 16384;
// The one pixel layout of frames and textures, alpha in the top byte. FromArgb, PixelAt, AllOpaque
// and the packing in FillOpaqueInMemory all assume it, so a change here must reach them too.
constexpr Uint32 FrameFormat = SDL_PIXELFORMAT_ARGB8888;
// A quad's two triangles, sharing the diagonal from corner 0 to corner 2.
constexpr int QuadIndices[] = {0, 1, 2, 0, 2, 3};

static_assert(sizeof(Color) == sizeof(SDL_Color) && alignof(Color) == alignof(SDL_Color));
// SDL_RenderGeometryRaw reads two adjacent floats per vertex, starting at the address of
// position.x, so Vector2 must be exactly x and y without padding.
static_assert(offsetof(MeshVertex, position) == 0 && sizeof(Vector2) == 2 * sizeof(float));

// Shifts the wanted byte down and lets the cast drop the rest: 0xFF336699 gives red 0x33, green
// 0x66, blue 0x99 and alpha 0xFF.
Color FromArgb(Uint32 pixel)
{
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

// NaN passes comparisons such as width <= 0 as false, so the draw methods need this test besides
// their size checks.
bool IsFinite(Rect rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

// Whole-pixel edges, so touching rectangles neither overlap nor leave a gap on any backend.
SDL_FRect Snapped(Rect rect)
{
    // The far edge is rounded on its own rather than the width: x 10.4 with width 5.3 spans 10 to
    // 16, and a neighbour starting at 15.7 also begins at 16.
    const float left = std::round(rect.x);
    const float top = std::round(rect.y);
    return {left, top, std::round(rect.x + rect.width) - left, std::round(rect.y + rect.height) - top};
}

SdlRendererPtr OpenWindowRenderer(SDL_Window* window)
{
    // Ordered from best to last resort: vsync is given up first, then the GPU. Render target
    // support stays in every attempt because the frame is drawn into a texture.
    const Uint32 attempts[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE,
    };
    for (const Uint32 flags : attempts) {
        if (SdlRendererPtr renderer{SDL_CreateRenderer(window, -1, flags)}) {
            return renderer;
        }
        LogWarning("SDL: no renderer with flags ", flags, ": ", SDL_GetError());
    }
    return nullptr;
}

// Switches drawing to the window's frame texture while alive, then back to what it was.
class CanvasTarget {
public:
    CanvasTarget(SDL_Renderer* sdlRenderer, SDL_Texture* canvas)
        : renderer(sdlRenderer), previous(SDL_GetRenderTarget(sdlRenderer))
    {
        // The constructor has already saved the previous target by now, so reading back works both
        // in the middle of a frame and after EndFrame, when the window is the target.
        SDL_SetRenderTarget(renderer, canvas);
    }
    ~CanvasTarget() { SDL_SetRenderTarget(renderer, previous); }
    // A copy would restore the target a second time, possibly after drawing has moved elsewhere.
    CanvasTarget(const CanvasTarget&) = delete;
    CanvasTarget& operator=(const CanvasTarget&) = delete;

private:
    SDL_Renderer* renderer;
    SDL_Texture* previous;
};

} // namespace

// Builds the parts in the order they depend on each other. Each early return destroys the local
// Parts and with it whatever was already made, so no failure needs its own cleanup.
std::unique_ptr<Renderer> CreateWindowRenderer(std::string_view title, const FontFiles& fonts)
{
    SdlRenderer::Parts parts;
    parts.context = SdlContext::Create(true);
    if (!parts.context) {
        return nullptr;
    }
    // SDL looks at this hint when a texture is created, so it is set before any exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A string_view need not end in a null character, hence the temporary string.
    parts.window.reset(SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        WindowWidth, WindowHeight, SDL_WINDOW_RESIZABLE));
    if (!parts.window) {
        LogError("SDL: cannot open a window: ", SDL_GetError());
        return nullptr;
    }
    parts.renderer = OpenWindowRenderer(parts.window.get());
    if (!parts.renderer) {
        LogError("SDL: no renderer for the window");
        return nullptr;
    }
    // SDL scales the design size to fit and centres it. A 1080x960 window gives min(1080/720,
    // 960/1280) = 0.75, so the frame is 540 wide with a 270 pixel bar on either side.
    if (SDL_RenderSetLogicalSize(parts.renderer.get(), Renderer::DesignWidth, Renderer::DesignHeight) != 0) {
        LogError("SDL: cannot letterbox the design size: ", SDL_GetError());
        return nullptr;
    }
    parts.canvas.reset(SDL_CreateTexture(parts.renderer.get(), FrameFormat, SDL_TEXTUREACCESS_TARGET,
                                         Renderer::DesignWidth, Renderer::DesignHeight));
    if (!parts.canvas) {
        LogError("SDL: cannot make the frame texture: ", SDL_GetError());
        return nullptr;
    }
    // The finished frame replaces what is in the window; with blending, translucent pixels left in
    // the canvas would mix with the black behind it.
    SDL_SetTextureBlendMode(parts.canvas.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(parts.canvas.get(), SDL_ScaleModeLinear);
    // Zeroed first, so a failed query leaves the name null and the log shows a question mark.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(parts.renderer.get(), &info);
    LogInfo("SDL: window renderer ", info.name ? info.name : "?");
    return std::make_unique<SdlRenderer>(std::move(parts), fonts);
}

// Needs no video subsystem: SDL's software renderer draws straight into the surface. It does not
// own that surface, so Parts holds both for the renderer's lifetime.
std::unique_ptr<Renderer> CreateOffscreenRenderer(const FontFiles& fonts)
{
    SdlRenderer::Parts parts;
    parts.context = SdlContext::Create(false);
    if (!parts.context) {
        return nullptr;
    }
    parts.surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, Renderer::DesignWidth, Renderer::DesignHeight, 32, FrameFormat));
    if (!parts.surface) {
        LogError("SDL: cannot make the offscreen frame: ", SDL_GetError());
        return nullptr;
    }
    parts.renderer.reset(SDL_CreateSoftwareRenderer(parts.surface.get()));
    if (!parts.renderer) {
        LogError("SDL: cannot make the software renderer: ", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(std::move(parts), fonts);
}

// Every texture made here shares the owner token, which is how Handle can tell a texture of
// another renderer. The font cache receives this object while it is still being built.
SdlRenderer::SdlRenderer(Parts madeParts, const FontFiles& fonts)
    : parts(std::move(madeParts)), owner(std::make_shared<TextureOwner>()),
      fontCache(std::make_unique<FontCache>(*this, fonts))
{
    // Blending is the resting state. FillRect and DrawMesh switch it off for opaque pixels and
    // must switch it back, since translucent fills set only the colour.
    SDL_SetRenderDrawBlendMode(parts.renderer.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::BeginFrame(Color clear)
{
    SDL_Renderer* renderer = parts.renderer.get();
    if (parts.canvas) {
        SDL_SetRenderTarget(renderer, parts.canvas.get());
    }
    // Comes after the change of target because SDL's clip belongs to the current target. It also
    // resets clipRect, so the memory fill below reaches the whole frame.
    SetClip(std::nullopt);
    // Only an opaque clear may take the direct path; others go to SDL_RenderClear, which stores
    // the colour with its alpha and does not blend.
    if (!parts.canvas && parts.surface && clear.a == 255) {
        FillOpaqueInMemory({0, 0, static_cast<float>(DesignWidth), static_cast<float>(DesignHeight)}, clear);
        return;
    }
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlRenderer::EndFrame()
{
    SDL_Renderer* renderer = parts.renderer.get();
    // Offscreen there is nothing to show, but the queued draws must reach the surface for the
    // frame to be complete.
    if (!parts.canvas) {
        SDL_RenderFlush(renderer);
        return;
    }
    // Back to the window, whose logical size letterboxes the frame and maps the mouse.
    SDL_SetRenderTarget(renderer, nullptr);
    // Clears the whole window, letterbox bars included, to black before the frame is copied into
    // the logical area.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, parts.canvas.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void SdlRenderer::FillRect(Rect rect, Color color)
{
    if (isClipEmpty || !IsFinite(rect) || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    const SDL_FRect snapped = Snapped(rect);
    SDL_Renderer* renderer = parts.renderer.get();
    // Offscreen only: an opaque fill is written to the surface directly. It gets the unsnapped
    // rectangle because FillOpaqueInMemory snaps for itself.
    if (color.a == 255 && !parts.canvas && parts.surface) {
        FillOpaqueInMemory(rect, color);
        return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    if (color.a == 255) {
        // Blending an opaque colour is a copy; without the blend mode the software backend fills
        // whole rows at memory speed.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer, &snapped);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_RenderFillRectF(renderer, &snapped);
}

// Writes an opaque colour into the offscreen surface, past SDL and therefore past its clip, so it
// applies clipRect itself. Callers must have a surface, finite numbers and a clip that is not
// empty: FillRect tests for these, and BeginFrame has just reset the clip.
void SdlRenderer::FillOpaqueInMemory(Rect rect, Color color)
{
    const SDL_FRect snapped = Snapped(rect);
    // SetClip keeps clipRect within the frame, so these bounds also keep the row writes inside the
    // surface.
    const int left = std::max(static_cast<int>(snapped.x), clipRect.x);
    const int top = std::max(static_cast<int>(snapped.y), clipRect.y);
    const int right = std::min(static_cast<int>(snapped.x + snapped.w), clipRect.x + clipRect.width);
    const int bottom = std::min(static_cast<int>(snapped.y + snapped.h), clipRect.y + clipRect.height);
    // Also catches slivers that vanish in snapping: x 10.1 with width 0.3 has both edges at 10.
    if (right <= left || bottom <= top) {
        return;
    }
    // Whatever SDL still holds in its queue must land first, or it would paint over this fill.
    SDL_RenderFlush(parts.renderer.get());
    SDL_Surface& frame = *parts.surface;
    const Uint32 pixel = (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    for (int y = top; y < bottom; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad them beyond width times
        // four.
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(frame.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * frame.pitch);
        std::fill(row + left, row + right, pixel);
    }
}

void SdlRenderer::DrawRect(Rect rect, Color color, float thickness)
{
    if (isClipEmpty || !IsFinite(rect) || !std::isfinite(thickness) || thickness <= 0) {
        return;
    }
    const SDL_FRect outer = Snapped(rect);
    // At least one pixel, so a thickness of 0.3 still gives a visible line.
    const float t = std::max(std::round(thickness), 1.0f);
    if (outer.w <= 0 || outer.h <= 0) {
        return;
    }
    // Opposite bands would meet or overlap, leaving no hole: a 3 pixel wide box with t = 2 needs 4
    // pixels, so it is simply filled.
    if (2 * t >= outer.w || 2 * t >= outer.h) {
        FillRect(rect, color);
        return;
    }
    // Four pieces that tile the band exactly, so a translucent outline has no darker corners.
    const SDL_FRect pieces[] = {
        {outer.x, outer.y, outer.w, t},
        {outer.x, outer.y + outer.h - t, outer.w, t},
        {outer.x, outer.y + t, t, outer.h - 2 * t},
        {outer.x + outer.w - t, outer.y + t, t, outer.h - 2 * t},
    };
    SDL_SetRenderDrawColor(parts.renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRectsF(parts.renderer.get(), pieces, 4);
}

// The mesh is a member reused by each shape, which saves allocating anew; it must be cleared
// first, or the previous shape would be drawn again.
void SdlRenderer::FillCircle(Vector2 center, float radius, Color color)
{
    mesh.Clear();
    mesh.AddCircle(center, radius, color);
    DrawMesh();
}

void SdlRenderer::DrawCircle(Vector2 center, float radius, Color color, float thickness)
{
    // Written as a negation so that NaN is turned away together with zero and negative values.
    if (!(thickness > 0)) {
        return;
    }
    // No hole would remain, and the inner radius below would be zero or negative. Radius 10 with
    // thickness 3 instead gives a ring from 7 to 10.
    if (thickness >= radius) {
        FillCircle(center, radius, color);
        return;
    }
    mesh.Clear();
    mesh.AddRing(center, radius, radius - thickness, color);
    DrawMesh();
}

void SdlRenderer::DrawLine(Vector2 from, Vector2 to, Color color, float thickness)
{
    mesh.Clear();
    mesh.AddLine(from, to, thickness, color);
    DrawMesh();
}

void SdlRenderer::FillRoundedRect(Rect rect, float radius, Color color)
{
    // Without a usable radius, NaN included, this is a plain rectangle, which gains pixel-snapped
    // edges and the faster opaque fill.
    if (!(radius > 0)) {
        FillRect(rect, color);
        return;
    }
    mesh.Clear();
    mesh.AddRoundedRect(rect, radius, color);
    DrawMesh();
}

void SdlRenderer::FillPolygon(std::span<const Vector2> points, Color color)
{
    mesh.Clear();
    mesh.AddConvexFill(points, color);
    DrawMesh();
}

// Submits the mesh in two passes over the same vertices. The solid triangles overwrite what lies
// beneath, so the mesh may list only fully opaque ones there; the blended ones follow and mix with
// the result.
void SdlRenderer::DrawMesh()
{
    const std::span<const MeshVertex> vertices = mesh.Vertices();
    if (isClipEmpty || vertices.empty()) {
        // Returning here also keeps front() below from being called on an empty span.
        return;
    }
    SDL_Renderer* renderer = parts.renderer.get();
    // Color has SDL_Color's layout (asserted above), so the mesh is handed over without a copy.
    const MeshVertex& first = vertices.front();
    const auto submit = [&](std::span<const int> indices) {
        if (!indices.empty()) {
            SDL_RenderGeometryRaw(renderer, nullptr, &first.position.x, sizeof(MeshVertex),
                                  reinterpret_cast<const SDL_Color*>(&first.color), sizeof(MeshVertex), nullptr, 0,
                                  static_cast<int>(vertices.size()), indices.data(),
                                  static_cast<int>(indices.size()), sizeof(int));
        }
    };
    if (!mesh.SolidIndices().empty()) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        submit(mesh.SolidIndices());
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    submit(mesh.BlendedIndices());
}

void SdlRenderer::DrawTexture(const Texture& texture, Rect destination, const TextureDraw& options)
{
    // Checked ahead of the early returns, so a foreign texture is caught even when nothing would
    // be drawn.
    SDL_Texture* handle = texture.Handle(*owner);
    BUBBLES_ASSERT(handle != nullptr && "the texture belongs to another renderer");
    if (isClipEmpty || !IsFinite(destination) || destination.width <= 0 || destination.height <= 0) {
        return;
    }
    SDL_Rect source{0, 0, texture.Width(), texture.Height()};
    if (options.source) {
        const Rect& s = *options.source;
        if (!IsFinite(s)) {
            return;
        }
        // Source edges are whole texels in SDL, so fractions are rounded: a width of 0.4 becomes 0
        // and draws nothing.
        source = {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                  static_cast<int>(std::lround(s.width)), static_cast<int>(std::lround(s.height))};
        if (source.w <= 0 || source.h <= 0) {
            return;
        }
    }
    const Color tint = options.tint;
    const int flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
    // Flips and the source rectangle make no difference when all texels are equal, but a rotation
    // changes the shape covered, which FillRect cannot draw.
    if (options.rotationDegrees == 0 && texture.UniformColor()) {
        // A plain texture tinted is a plain colour: a fill, far cheaper than a scaled blit.
        const Color texel = *texture.UniformColor();
        // Multiplies two 0..255 channels and rounds to nearest: 200 and 128 give (25600 + 127) /
        // 255 = 100, and 255 leaves the other value as it is.
        const auto modulate = [](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
        };
        FillRect(destination, Color{modulate(texel.r, tint.r), modulate(texel.g, tint.g), modulate(texel.b, tint.b),
                                    modulate(texel.a, tint.a)});
        return;
    }
    // SDL keeps the tint on the texture, not on the draw call, so it is set anew each time or the
    // last caller's colour would show.
    SDL_SetTextureColorMod(handle, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(handle, tint.a);
    // With no translucent texel and no fading, blending would give the same pixels as a copy, only
    // slower.
    SDL_SetTextureBlendMode(handle, texture.Opaque() && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect target{destination.x, destination.y, destination.width, destination.height};
    if (options.rotationDegrees == 0 && flip == 0) {
        SDL_RenderCopyF(parts.renderer.get(), handle, &source, &target);
        return;
    }
    // SDL also measures the pivot from the destination's top-left corner, so it passes through
    // unchanged.
    const Vector2 pivot = options.pivot.value_or(Vector2{destination.width * 0.5f, destination.height * 0.5f});
    const SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(parts.renderer.get(), handle, &source, &target, options.rotationDegrees, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTexturedQuad(const Texture* texture, const std::array<QuadCorner, 4>& corners)
{
    SDL_Texture* handle = texture ? texture->Handle(*owner) : nullptr;
    BUBBLES_ASSERT((texture == nullptr || handle != nullptr) && "the texture belongs to another renderer");
    if (isClipEmpty) {
        return;
    }
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const QuadCorner& corner = corners[i];
        // One bad corner drops the whole quad, and uv is tested even when there is no texture to
        // use it.
        if (!std::isfinite(corner.position.x) || !std::isfinite(corner.position.y) || !std::isfinite(corner.uv.x) ||
            !std::isfinite(corner.uv.y)) {
            return;
        }
        // Clamping stands in for wrapping: a uv of 1.2 samples the far edge of the texture.
        vertices[i] = {{corner.position.x, corner.position.y},
                       {corner.color.r, corner.color.g, corner.color.b, corner.color.a},
                       {std::clamp(corner.uv.x, 0.0f, 1.0f), std::clamp(corner.uv.y, 0.0f, 1.0f)}};
    }
    if (handle) {
        // DrawTexture leaves its tint on the texture; here the corner colours are the only tint.
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
    }
    SDL_RenderGeometry(parts.renderer.get(), handle, vertices.data(), static_cast<int>(vertices.size()), QuadIndices,
                       6);
}

void SdlRenderer::DrawText(std::string_view utf8, Vector2 position, const TextStyle& style)
{
    if (isClipEmpty) {
        return;
    }
    // The cache owns this texture and the pointer holds only until the next Get, so it is used at
    // once and not kept.
    const Texture* texture = fontCache->Get(utf8, style);
    if (!texture) {
        return;
    }
    const auto width = static_cast<float>(texture->Width());
    const float left = style.align == TextAlign::Left     ? position.x
                       : style.align == TextAlign::Center ? position.x - width * 0.5f
                                                          : position.x - width;
    // Whole pixels keep glyphs sharp: the texture is copied texel for texel.
    const Rect destination{std::round(left), std::round(position.y), width, static_cast<float>(texture->Height())};
    DrawTexture(*texture, destination, {.tint = FontCache::Tint(style)});
}

// Measures by fetching the texture DrawText would draw, so the two always agree and the text is
// then cached for drawing. An empty clip has no effect here.
Vector2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style)
{
    const Texture* texture = fontCache->Get(utf8, style);
    return texture ? Vector2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())} : Vector2{};
}

// Keeps the clip in two forms, SDL's own and clipRect for FillOpaqueInMemory; both must describe
// the same area.
void SdlRenderer::SetClip(std::optional<Rect> clip)
{
    SDL_Renderer* renderer = parts.renderer.get();
    isClipEmpty = false;
    clipRect = {0, 0, DesignWidth, DesignHeight};
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Clamped to the frame first: SDL treats an empty rectangle as "no clip at all".
    const auto edge = [](float value, int limit) {
        // A non-finite edge counts as 0, so an infinite width puts the right edge at 0 and makes
        // the clip empty.
        if (!std::isfinite(value)) {
            return 0;
        }
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, static_cast<float>(limit))));
    };
    // Edges are clamped, not sizes: x -10 with width 50 runs from 0 to 40, which is the part that
    // was visible anyway.
    const int left = edge(clip->x, DesignWidth);
    const int top = edge(clip->y, DesignHeight);
    const int right = edge(clip->x + clip->width, DesignWidth);
    const int bottom = edge(clip->y + clip->height, DesignHeight);
    if (right <= left || bottom <= top) {
        // SDL's clip and the full-frame clipRect are left as they are, so this flag alone stops
        // drawing; every draw method has to test it, directly or through one that does.
        isClipEmpty = true;
        return;
    }
    const SDL_Rect rect{left, top, right - left, bottom - top};
    clipRect = {rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(renderer, &rect);
}

// Returns a separate copy of the frame, owned by the caller, or null after logging. Later drawing
// does not change it.
SdlSurfacePtr SdlRenderer::CaptureFrame()
{
    SDL_Renderer* renderer = parts.renderer.get();
    SDL_RenderFlush(renderer);
    if (!parts.canvas) {
        SdlSurfacePtr copy(SDL_DuplicateSurface(parts.surface.get()));
        if (!copy) {
            LogError("SDL: cannot copy the frame: ", SDL_GetError());
        }
        return copy;
    }
    SdlSurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, DesignWidth, DesignHeight, 32, FrameFormat));
    if (!frame) {
        LogError("SDL: cannot make a surface for the frame: ", SDL_GetError());
        return nullptr;
    }
    // Restores the previous target on each way out, including the failed read below.
    const CanvasTarget target(renderer, parts.canvas.get());
    if (SDL_RenderReadPixels(renderer, nullptr, FrameFormat, frame->pixels, frame->pitch) != 0) {
        LogError("SDL: cannot read the frame back: ", SDL_GetError());
        return nullptr;
    }
    return frame;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& png)
{
    const SdlSurfacePtr frame = CaptureFrame();
    if (!frame) {
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    std::filesystem::path partial = png;
    // Appended to the full name, as in shot.png.partial, so the file stays in the same directory
    // and the rename need not cross file systems.
    partial += ".partial";
    std::error_code error;
    if (IMG_SavePNG(frame.get(), partial.c_str()) != 0) {
        LogError("Screenshot: cannot write ", partial.string(), ": ", IMG_GetError());
        std::filesystem::remove(partial, error);
        return false;
    }
    std::filesystem::rename(partial, png, error);
    if (error) {
        // Logged before the cleanup, because remove overwrites the error code.
        LogError("Screenshot: cannot move ", partial.string(), " to ", png.string(), ": ", error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

Color SdlRenderer::ReadPixel(int x, int y)
{
    // The offscreen branch indexes the surface's memory directly, so coordinates must be inside
    // the frame by then.
    if (x < 0 || y < 0 || x >= DesignWidth || y >= DesignHeight) {
        return Color::Transparent();
    }
    SDL_Renderer* renderer = parts.renderer.get();
    // Makes draws issued earlier in the same frame visible to the read.
    SDL_RenderFlush(renderer);
    Uint32 pixel = 0;
    if (!parts.canvas) {
        const SDL_Surface& frame = *parts.surface;
        const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch;
        SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
        return FromArgb(pixel);
    }
    const CanvasTarget target(renderer, parts.canvas.get());
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &one, FrameFormat, &pixel, sizeof pixel) != 0) {
        LogError("SDL: cannot read a pixel back: ", SDL_GetError());
        return Color::Transparent();
    }
    return FromArgb(pixel);
}

namespace {

// Copies the four bytes out instead of casting the pointer, so the buffer needs no particular
// alignment; pitch is in bytes and may include padding.
Uint32 PixelAt(const void* argb, int pitch, int x, int y)
{
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, static_cast<const std::uint8_t*>(argb) + static_cast<std::ptrdiff_t>(y) * pitch + x * 4, 4);
    return pixel;
}

bool AllOpaque(const void* argb, int pitch, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((PixelAt(argb, pitch, x, y) >> 24) != 0xFF) return false;
        }
    }
    return true;
}

// Compares whole pixels, alpha included, and stops at the first difference. It reads texel 0,0
// unconditionally, so the image must be at least 1x1.
std::optional<Color> SameColor(const void* argb, int pitch, int width, int height)
{
    const Uint32 first = PixelAt(argb, pitch, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (PixelAt(argb, pitch, x, y) != first) return std::nullopt;
        }
    }
    return FromArgb(first);
}

} // namespace

// The common end of UploadTexture and LoadTexture. The pixels must already be in FrameFormat; SDL
// copies them, so the caller may free its buffer afterwards.
std::shared_ptr<Texture> SdlRenderer::MakeTexture(const void* argb, int pitch, int width, int height)
{
    SDL_Texture* texture =
        SDL_CreateTexture(parts.renderer.get(), FrameFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        LogError("SDL: cannot make a ", width, "x", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    // Wrapped before the fill, so the early return below gives the handle up through Texture.
    auto owned = std::make_shared<Texture>(texture, width, height, owner);
    if (SDL_UpdateTexture(texture, nullptr, argb, pitch) != 0) {
        LogError("SDL: cannot fill a ", width, "x", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Scanned once at creation so that DrawTexture can skip blending for opaque images and turn
    // single-colour ones into fills.
    owned->SetPixelTraits(AllOpaque(argb, pitch, width, height), SameColor(argb, pitch, width, height));
    return owned;
}

std::shared_ptr<Texture> SdlRenderer::UploadTexture(int width, int height, std::span<const std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || width > MaxTextureSide || height > MaxTextureSide) {
        LogError("CreateTexture: size ", width, "x", height, " is outside 1..", MaxTextureSide);
        return nullptr;
    }
    // Computed in size_t after the range check: the largest image, 16384 a side, needs 1073741824
    // bytes.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        LogError("CreateTexture: ", width, "x", height, " needs ", expected, " bytes of RGBA, got ", rgba.size());
        return nullptr;
    }
    std::vector<std::uint8_t> argb(expected);
    // RGBA32 names a byte order in memory while FrameFormat names a packed 32-bit value, so SDL is
    // left to reorder the channels for the platform.
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, FrameFormat, argb.data(),
                          width * 4) != 0) {
        LogError("CreateTexture: cannot convert pixels: ", SDL_GetError());
        return nullptr;
    }
    return MakeTexture(argb.data(), width * 4, width, height);
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::filesystem::path& png)
{
    SdlSurfacePtr loaded(IMG_Load(png.c_str()));
    if (!loaded) {
        LogError("LoadTexture: cannot read ", png.string(), ": ", IMG_GetError());
        return nullptr;
    }
    // A PNG may load as palette, grey or RGB; converting here gives MakeTexture and its pixel
    // scans a single layout.
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), FrameFormat, 0));
    if (!argb) {
        LogError("LoadTexture: cannot convert ", png.string(), ": ", SDL_GetError());
        return nullptr;
    }
    if (argb->w > MaxTextureSide || argb->h > MaxTextureSide) {
        LogError("LoadTexture: ", png.string(), " is larger than ", MaxTextureSide, " texels a side");
        return nullptr;
    }
    // The surface's own pitch is passed on, since its rows may be padded.
    return MakeTexture(argb->pixels, argb->pitch, argb->w, argb->h);
}

} // namespace engine
