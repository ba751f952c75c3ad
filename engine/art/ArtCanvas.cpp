/*
 * Builds shapes as cairo paths on one image surface and reads the result back as straight-alpha
 * pixels. A drawing method checks its arguments, starts a new path, adds the outline and hands the
 * paint to Cairo::Finish, which sets the source and fills or strokes. The context is shared by
 * these calls: a clip lasts until ResetClip, and a cairo error sticks to it, after which IsValid
 * is false and drawing is ignored. Reading flushes the surface first and converts each
 * premultiplied word through Unpremultiplied.
 */
#include "engine/art/ArtCanvas.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

constexpr double ToRadians = std::numbers::pi / 180.0;

bool IsSideValid(int side) { return side >= 1 && side <= ArtCanvas::MaxSide; }

double Channel(std::uint8_t value) { return value / 255.0; }

// Offsets are clamped into the gradient's range, so a stop at 1.2 lands on the end point, 1.
void AddStops(cairo_pattern_t* pattern, const std::vector<ColorStop>& stops)
{
    for (const ColorStop& stop : stops) {
        const Color c = stop.color;
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.offset, 0.0f, 1.0f), Channel(c.r), Channel(c.g),
                                          Channel(c.b), Channel(c.a));
    }
}

void SetSource(cairo_t* context, const Paint& paint)
{
    if (const Color* solid = std::get_if<Color>(&paint)) {
        cairo_set_source_rgba(context, Channel(solid->r), Channel(solid->g), Channel(solid->b), Channel(solid->a));
        return;
    }
    // Gradient points are read in the coordinate system in force when the source is set, so
    // callers must have undone any transform by now.
    cairo_pattern_t* pattern = nullptr;
    if (const auto* linear = std::get_if<LinearGradient>(&paint)) {
        pattern = cairo_pattern_create_linear(linear->from.x, linear->from.y, linear->to.x, linear->to.y);
        AddStops(pattern, linear->stops);
    } else {
        // Color and LinearGradient are ruled out above, so the variant can only hold a
        // RadialGradient and std::get does not throw.
        const auto& radial = std::get<RadialGradient>(paint);
        pattern = cairo_pattern_create_radial(radial.innerCenter.x, radial.innerCenter.y, radial.innerRadius,
                                              radial.outerCenter.x, radial.outerCenter.y, radial.outerRadius);
        AddStops(pattern, radial.stops);
    }
    cairo_set_source(context, pattern);  // the context keeps its own reference
    cairo_pattern_destroy(pattern);
}

// Cairo keeps premultiplied ARGB in native-endian 32-bit words.
Color Unpremultiplied(std::uint32_t pixel)
{
    const auto alpha = static_cast<std::uint8_t>(pixel >> 24);
    // With no alpha there is no colour to recover, and the division below would be by zero.
    if (alpha == 0) {
        return Color::Transparent();
    }
    const auto straight = [alpha](std::uint32_t premultiplied) {
        // Adding alpha / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
        // 128. The cap at 255 covers a channel larger than its alpha, which would otherwise wrap
        // in the 8-bit cast.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, ((premultiplied & 0xff) * 255 + alpha / 2) / alpha));
    };
    return {straight(pixel >> 16), straight(pixel >> 8), straight(pixel), alpha};
}

// Four quarter arcs run clockwise from the top right; cairo_arc joins each to the previous one
// with a line, which makes the straight sides. Width and height must be positive, or the clamp's
// upper bound falls below its lower one.
void RoundedRectPath(cairo_t* context, Rect rect, float radius)
{
    // A radius over half the shorter side would make the corners overlap: a 30x10 rect asked for
    // radius 8 gets 5 and becomes a pill. Radius 0 leaves a plain rectangle.
    const double r = std::clamp(static_cast<double>(radius), 0.0, std::min(rect.width, rect.height) * 0.5);
    const double left = rect.x;
    const double top = rect.y;
    const double right = rect.x + rect.width;
    const double bottom = rect.y + rect.height;
    // Drops the current point, so no stray line leads into the first arc.
    cairo_new_sub_path(context);
    cairo_arc(context, right - r, top + r, r, -90 * ToRadians, 0);
    cairo_arc(context, right - r, bottom - r, r, 0, 90 * ToRadians);
    cairo_arc(context, left + r, bottom - r, r, 90 * ToRadians, 180 * ToRadians);
    cairo_arc(context, left + r, top + r, r, 180 * ToRadians, 270 * ToRadians);
    cairo_close_path(context);
}

// Needs at least one point, since points[0] is read unchecked; FillPath and StrokePath test the
// size first. Closing the path gives the last corner a join instead of two caps.
void PolygonPath(cairo_t* context, std::span<const Vector2> points, bool closed)
{
    cairo_move_to(context, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(context, points[i].x, points[i].y);
    if (closed) cairo_close_path(context);
}

} // namespace

// Defined here so that the header needs no cairo types. The surface must stay declared before the
// context, because members are initialised in that order and the context is made from the surface.
struct ArtCanvas::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;

    Cairo(const Cairo&) = delete;
    Cairo& operator=(const Cairo&) = delete;
    Cairo(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), context(cairo_create(surface))
    {
        cairo_set_antialias(context, CAIRO_ANTIALIAS_GOOD);
    }
    ~Cairo()
    {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    bool IsValid() const
    {
        // On failure cairo returns objects that carry an error status rather than null, so the
        // status is what has to be tested.
        return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_status(context) == CAIRO_STATUS_SUCCESS;
    }
    // Fills or strokes the current path with the paint and clears the path.
    void Finish(const Paint& paint, bool stroke)
    {
        SetSource(context, paint);
        if (stroke) {
            cairo_stroke(context);
        } else {
            cairo_fill(context);
        }
    }
};

// The height is derived from the already set width, which relies on their order in the class. A
// 5000x10 request stores 0x0 but still makes a 1x1 surface, so the cairo pointer is never null.
ArtCanvas::ArtCanvas(int canvasWidth, int canvasHeight)
    : width(IsSideValid(canvasWidth) && IsSideValid(canvasHeight) ? canvasWidth : 0), height(width > 0 ? canvasHeight : 0),
      cairo(std::make_unique<Cairo>(std::max(width, 1), std::max(height, 1)))
{
    if (width == 0) {
        LogError("ArtCanvas: size ", canvasWidth, "x", canvasHeight, " is outside 1..", MaxSide);
        return;
    }
    if (!cairo->IsValid()) {
        LogError("ArtCanvas: cairo cannot make a ", width, "x", height, " canvas: ",
                 cairo_status_to_string(cairo_surface_status(cairo->surface)));
        width = 0;
        height = 0;
    }
}

// Defaulted here, where Cairo is a complete type, as unique_ptr needs in order to delete it.
ArtCanvas::~ArtCanvas() = default;

bool ArtCanvas::IsValid() const { return width > 0 && cairo->IsValid(); }

Color ArtCanvas::Pixel(int x, int y) const
{
    if (!IsValid() || x < 0 || y < 0 || x >= width || y >= height) {
        return Color::Transparent();
    }
    // Cairo may hold back drawing; the flush makes the memory current before it is read directly.
    cairo_surface_flush(cairo->surface);
    const unsigned char* data = cairo_image_surface_get_data(cairo->surface);
    const int stride = cairo_image_surface_get_stride(cairo->surface);
    std::uint32_t pixel = 0;
    // The stride counts bytes and may exceed width * 4. With a stride of 512, pixel (3, 2) starts
    // at 2 * 512 + 3 * 4 = 1036.
    std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return Unpremultiplied(pixel);
}

std::vector<std::uint8_t> ArtCanvas::ToRgba() const
{
    if (!IsValid()) {
        return {};
    }
    cairo_surface_flush(cairo->surface);
    const unsigned char* data = cairo_image_surface_get_data(cairo->surface);
    const int stride = cairo_image_surface_get_stride(cairo->surface);
    // The output is packed without row padding, so a 128x128 canvas gives 65536 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            const Color c = Unpremultiplied(pixel);
            *out++ = c.r;
            *out++ = c.g;
            *out++ = c.b;
            *out++ = c.a;
        }
    }
    return rgba;
}

std::shared_ptr<Texture> ArtCanvas::ToTexture(Renderer& renderer, PixelCopy copy) const
{
    if (!IsValid()) {
        LogError("ArtCanvas: an invalid canvas makes no texture");
        return nullptr;
    }
    return renderer.CreateTexture(width, height, ToRgba(), copy);
}

void ArtCanvas::FillCircle(Vector2 center, float radius, const Paint& paint)
{
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!IsValid() || !(radius > 0)) return;
    cairo_new_path(cairo->context);
    cairo_arc(cairo->context, center.x, center.y, radius, 0, 2 * std::numbers::pi);
    cairo->Finish(paint, false);
}

void ArtCanvas::FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, const Paint& paint)
{
    // Zero radii must not get further: a zero scale is an invalid matrix and would leave the
    // context in a lasting error state.
    if (!IsValid() || !(radii.x > 0) || !(radii.y > 0)) return;
    cairo_t* context = cairo->context;
    cairo_new_path(context);
    cairo_save(context);
    // The calls apply to a point in reverse: scale, rotate, then move. With centre (64, 64), radii
    // (40, 20) and no rotation, the unit circle's (1, 0) lands on (104, 64).
    cairo_translate(context, center.x, center.y);
    cairo_rotate(context, rotationDegrees * ToRadians);
    cairo_scale(context, radii.x, radii.y);
    cairo_arc(context, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(context);  // the path keeps its shape; the paint is placed in canvas pixels
    cairo->Finish(paint, false);
}

void ArtCanvas::StrokeCircle(Vector2 center, float radius, float lineWidth, const Paint& paint)
{
    // The round caps meet at the 0 degree seam. They belong to one stroke, so translucent paint
    // does not darken there.
    StrokeArc(center, radius, 0, 360, lineWidth, paint);
}

void ArtCanvas::StrokeArc(Vector2 center, float radius, float fromDegrees, float toDegrees, float lineWidth,
                          const Paint& paint)
{
    if (!IsValid() || !(radius > 0) || !(lineWidth > 0)) return;
    cairo_t* context = cairo->context;
    cairo_new_path(context);
    // Cairo raises the end angle by full turns until it passes the start, so 350 to 10 draws the
    // 20 degrees across 0.
    cairo_arc(context, center.x, center.y, radius, fromDegrees * ToRadians, toDegrees * ToRadians);
    cairo_set_line_width(context, lineWidth);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo->Finish(paint, true);
}

void ArtCanvas::FillRoundedRect(Rect rect, float radius, const Paint& paint)
{
    if (!IsValid() || !(rect.width > 0) || !(rect.height > 0)) return;
    cairo_new_path(cairo->context);
    RoundedRectPath(cairo->context, rect, radius);
    cairo->Finish(paint, false);
}

void ArtCanvas::StrokeRoundedRect(Rect rect, float radius, float lineWidth, const Paint& paint)
{
    if (!IsValid() || !(rect.width > 0) || !(rect.height > 0) || !(lineWidth > 0)) return;
    cairo_new_path(cairo->context);
    RoundedRectPath(cairo->context, rect, radius);
    cairo_set_line_width(cairo->context, lineWidth);
    cairo->Finish(paint, true);
}

void ArtCanvas::FillPath(std::span<const Vector2> points, const Paint& paint)
{
    if (!IsValid() || points.size() < 3) return;
    cairo_new_path(cairo->context);
    PolygonPath(cairo->context, points, true);
    cairo_set_fill_rule(cairo->context, CAIRO_FILL_RULE_WINDING);
    cairo->Finish(paint, false);
}

void ArtCanvas::StrokePath(std::span<const Vector2> points, float lineWidth, const Paint& paint, bool closed)
{
    if (!IsValid() || points.size() < 2 || !(lineWidth > 0)) return;
    cairo_t* context = cairo->context;
    cairo_new_path(context);
    PolygonPath(context, points, closed);
    cairo_set_line_width(context, lineWidth);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo->Finish(paint, true);
}

void ArtCanvas::ClipCircle(Vector2 center, float radius)
{
    if (!IsValid()) return;
    cairo_new_path(cairo->context);
    // A negative radius becomes 0, an empty clip that hides all later drawing.
    cairo_arc(cairo->context, center.x, center.y, std::max(radius, 0.0f), 0, 2 * std::numbers::pi);
    cairo_clip(cairo->context);
}

void ArtCanvas::ResetClip()
{
    if (!IsValid()) return;
    // Removes every clip at once; nested clips cannot be undone one by one.
    cairo_reset_clip(cairo->context);
}

} // namespace engine
