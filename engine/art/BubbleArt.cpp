/*
 * Paints the pieces as layers of gradients and strokes, back to front, on an ArtCanvas. A Make
 * function passes a painter to Make, which creates a square canvas, runs the painter at once and
 * turns the canvas into a texture. Most measures are fractions of a radius or side taken from the
 * canvas, so a piece scales with it. Round pieces get their circle from RoundOf and place details
 * through At, where y grows downwards. Layer order matters throughout, as later shapes cover
 * earlier ones, and a helper that clips also resets the clip before returning.
 */
#include "engine/art/BubbleArt.h"

#include "engine/art/ArtCanvas.h"
#include "engine/art/ArtPalette.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr Color White = Color::White();

// The black takes the colour's own alpha, so shading changes brightness and not opacity; Tint does
// the same towards white.
Color Shade(Color color, float amount) { return Lerp(color, Color{0, 0, 0, color.a}, amount); }
Color Tint(Color color, float amount) { return Lerp(color, Color{255, 255, 255, color.a}, amount); }
// Scales the alpha the colour already has instead of replacing it: alpha 128 faded by 0.5 becomes
// about 0.25, not 0.5.
Color Faded(Color color, float alpha) { return color.WithAlpha(alpha * static_cast<float>(color.a) / 255.0f); }

// The circle a round piece fills, leaving a pixel or two for the soft edge.
struct Round {
    Vector2 center;
    float radius;
};

// The shorter side decides, so the circle fits a canvas that is not square. A 128x128 canvas gives
// centre (64, 64) and radius 60.16, a margin of 3.84 pixels.
Round RoundOf(const ArtCanvas& canvas)
{
    const auto width = static_cast<float>(canvas.Width());
    const auto height = static_cast<float>(canvas.Height());
    return {{width * 0.5f, height * 0.5f}, std::min(width, height) * 0.47f};
}

// A point of the round piece in units of its radius from the centre.
Vector2 At(const Round& round, float x, float y) { return round.center + Vector2{x, y} * round.radius; }

// The shine every bubble has on its upper left, and a spark beside it.
void PaintGloss(ArtCanvas& canvas, const Round& round, float strength)
{
    const float r = round.radius;
    const Vector2 center = At(round, -0.3f, -0.46f);
    // The ellipse is tilted but its gradient runs straight down, because paint is placed in canvas
    // pixels. Parts of the ellipse beyond the gradient's ends keep the end colours.
    canvas.FillEllipse(center, {0.38f * r, 0.2f * r}, -35,
                       LinearGradient{center - Vector2{0, 0.22f * r}, center + Vector2{0, 0.22f * r},
                                      {{0, Faded(White, 0.95f * strength)}, {1, Faded(White, 0.12f * strength)}}});
    canvas.FillCircle(At(round, -0.66f, -0.08f), 0.065f * r, Faded(White, 0.8f * strength));
}

// Light that passes through the ball and brightens its lower edge.
void PaintBounceLight(ArtCanvas& canvas, const Round& round, Color light, float alpha)
{
    // The glow reaches about 1.48 radii from the centre, so without the clip it would spill
    // outside the ball. ResetClip also drops a clip set by the caller, so call this with none in
    // force.
    canvas.ClipCircle(round.center, round.radius);
    const Vector2 glow = At(round, 0.1f, 0.85f);
    canvas.FillCircle(glow, 0.62f * round.radius,
                      RadialGradient{glow, 0, glow, 0.62f * round.radius, {{0, Faded(light, alpha)}, {1, Faded(light, 0)}}});
    canvas.ResetClip();
}

enum class EarShape { Round, Pointed, Long };

// The ear colour also paints the eye patches. LookOf fills the fields by position, so their order
// here must match its lists.
struct PetLook {
    Color fur;
    Color ears;
    Color innerEars;
    Color muzzle;
    Color nose;
    EarShape earShape;
    bool hasEyePatches;
    bool hasWhiskers;
};

PetLook LookOf(PetKind kind)
{
    switch (kind) {
    case PetKind::Bear:
        return {Color::FromRgba(0xb8814aff), Color::FromRgba(0xa8703cff), Color::FromRgba(0xf2b8a0ff),
                Color::FromRgba(0xf4dcb8ff), Color::FromRgba(0x4a2c1aff), EarShape::Round, false, false};
    case PetKind::Cat:
        return {Color::FromRgba(0xf5a04aff), Color::FromRgba(0xe88d35ff), Color::FromRgba(0xffc0c8ff),
                Color::FromRgba(0xfff3e2ff), Color::FromRgba(0xff7f9aff), EarShape::Pointed, false, true};
    case PetKind::Bunny:
        return {Color::FromRgba(0xf8f4f2ff), Color::FromRgba(0xf1ebe8ff), Color::FromRgba(0xffb3c6ff),
                Color::FromRgba(0xffffffff), Color::FromRgba(0xff7f9aff), EarShape::Long, false, false};
    case PetKind::Panda:
        return {Color::FromRgba(0xfafafaff), Color::FromRgba(0x2b2b2bff), Color::FromRgba(0x4a4a4aff),
                Color::FromRgba(0xffffffff), Color::FromRgba(0x2b2b2bff), EarShape::Round, true, false};
    }
    // A value outside the enum gets the bear's look; the call recurses once and returns from the
    // switch.
    return LookOf(PetKind::Bear);
}

// Must run before the head is filled, because the head hides the inner ends of the ears. The side
// factor mirrors positions, and the tilt of long ears.
void PaintEars(ArtCanvas& canvas, const Round& head, const PetLook& look)
{
    const float r = head.radius;
    for (const float side : {-1.0f, 1.0f}) {
        switch (look.earShape) {
        case EarShape::Round:
            canvas.FillCircle(At(head, 0.72f * side, -0.7f), 0.36f * r, look.ears);
            canvas.FillCircle(At(head, 0.72f * side, -0.7f), 0.2f * r, look.innerEars);
            break;
        case EarShape::Pointed: {
            const std::array<Vector2, 3> outer{At(head, 0.2f * side, -0.9f), At(head, 0.95f * side, -1.2f),
                                               At(head, 0.92f * side, -0.3f)};
            const std::array<Vector2, 3> inner{At(head, 0.38f * side, -0.8f), At(head, 0.86f * side, -1.02f),
                                               At(head, 0.84f * side, -0.48f)};
            canvas.FillPath(outer, look.ears);
            canvas.StrokePath(outer, 0.1f * r, look.ears, true);  // rounds the tips
            canvas.FillPath(inner, look.innerEars);
            break;
        }
        case EarShape::Long:
            // A long ear rises about 1.86 head radii above the head's centre. In PaintPetBubble,
            // with a head of 0.5 bubble radii set 0.16 low, that is about 0.77 above the bubble's
            // centre, inside the 0.94 clip.
            canvas.FillEllipse(At(head, 0.42f * side, -1.25f), {0.24f * r, 0.62f * r}, 10 * side, look.ears);
            canvas.FillEllipse(At(head, 0.42f * side, -1.2f), {0.12f * r, 0.46f * r}, 10 * side, look.innerEars);
            break;
        }
    }
}

void PaintFace(ArtCanvas& canvas, const Round& head, const PetLook& look)
{
    const float r = head.radius;
    PaintEars(canvas, head, look);
    // The highlight point lies 0.57 radii from the centre, inside the outer circle; outside it,
    // the gradient would leave part of the head unpainted. The outer circle is 1.05 radii, so the
    // rim stops just short of the darkest stop.
    canvas.FillCircle(head.center, r,
                      RadialGradient{At(head, -0.35f, -0.45f), 0, head.center, r * 1.05f,
                                     {{0, Tint(look.fur, 0.35f)}, {0.7f, look.fur}, {1, Shade(look.fur, 0.18f)}}});
    // Patches go under the muzzle and eyes, so they have to be painted first.
    if (look.hasEyePatches) {
        for (const float side : {-1.0f, 1.0f}) {
            canvas.FillEllipse(At(head, 0.38f * side, 0.0f), {0.24f * r, 0.3f * r}, 35 * side, look.ears);
        }
    }
    canvas.FillEllipse(At(head, 0, 0.42f), {0.46f * r, 0.32f * r}, 0, look.muzzle);

    const Color eyeColor = Color::FromRgba(0x222233ff);
    for (const float side : {-1.0f, 1.0f}) {
        // On a patch the eye is a white ball with a smaller dark pupil, since a dark eye would
        // vanish there; other pets get one dark disc.
        canvas.FillCircle(At(head, 0.38f * side, 0.0f), 0.13f * r, look.hasEyePatches ? White : eyeColor);
        if (look.hasEyePatches) canvas.FillCircle(At(head, 0.38f * side, 0.02f), 0.09f * r, eyeColor);
        // The glint's -0.04 is not multiplied by side, so both eyes are lit from the left.
        canvas.FillCircle(At(head, 0.38f * side - 0.04f, -0.05f), 0.05f * r, White);
        canvas.FillCircle(At(head, 0.64f * side, 0.34f), 0.14f * r, Color{255, 120, 140, 110});
    }
    canvas.FillEllipse(At(head, 0, 0.26f), {0.12f * r, 0.085f * r}, 0, look.nose);
    const Color mouth = Shade(look.nose, 0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        // With y down, 10 to 170 degrees passes through 90 at the bottom, so each arc sags.
        // Centres at 0.1 either side with radius 0.1 make the two halves meet below the nose.
        canvas.StrokeArc(At(head, 0.1f * side, 0.38f), 0.1f * r, 10, 170, 0.05f * r, mouth);
        if (look.hasWhiskers) {
            const std::array<Vector2, 2> upper{At(head, 0.55f * side, 0.38f), At(head, 1.05f * side, 0.28f)};
            const std::array<Vector2, 2> lower{At(head, 0.55f * side, 0.46f), At(head, 1.05f * side, 0.52f)};
            canvas.StrokePath(upper, 0.035f * r, Faded(Shade(look.fur, 0.55f), 0.8f));
            canvas.StrokePath(lower, 0.035f * r, Faded(Shade(look.fur, 0.55f), 0.8f));
        }
    }
}

// The painter runs before this returns, so the callers' lambdas may capture their arguments by
// reference. On an invalid canvas the painting does nothing and the result is nullptr.
std::shared_ptr<Texture> Make(Renderer& renderer, int size, const std::function<void(ArtCanvas&)>& paint)
{
    ArtCanvas canvas(size, size);
    paint(canvas);
    return canvas.ToTexture(renderer);
}

} // namespace

void PaintBubble(ArtCanvas& canvas, Color color)
{
    const Round round = RoundOf(canvas);
    const float r = round.radius;
    canvas.FillCircle(round.center, r,
                      RadialGradient{At(round, -0.35f, -0.4f), 0, round.center, r,
                                     {{0, Tint(color, 0.5f)},
                                      {0.45f, color},
                                      {0.85f, Shade(color, 0.22f)},
                                      {1, Shade(color, 0.42f)}}});
    PaintBounceLight(canvas, round, Tint(color, 0.6f), 0.6f);
    canvas.StrokeCircle(round.center, r * 0.97f, r * 0.06f, Faded(Shade(color, 0.55f), 0.65f));
    PaintGloss(canvas, round, 1);
}

void PaintPetBubble(ArtCanvas& canvas, PetKind kind)
{
    const Round round = RoundOf(canvas);
    const float r = round.radius;
    const Color glass = ArtPalette::PetBubble;
    canvas.FillCircle(round.center, r,
                      RadialGradient{round.center, 0, round.center, r,
                                     {{0, Faded(glass, 0.25f)}, {0.75f, Faded(glass, 0.4f)}, {1, Faded(glass, 0.75f)}}});
    // 0.94 is the inner edge of the rim stroked below, so the face cannot show beyond it.
    canvas.ClipCircle(round.center, r * 0.94f);
    PaintFace(canvas, {At(round, 0, 0.16f), 0.5f * r}, LookOf(kind));
    // The face's clip has to end here, or the bounce light would be confined to it as well.
    canvas.ResetClip();
    PaintBounceLight(canvas, round, White, 0.35f);
    canvas.StrokeCircle(round.center, r * 0.97f, r * 0.06f, Faded(White, 0.8f));
    canvas.StrokeCircle(round.center, r * 0.91f, r * 0.025f, Faded(Tint(glass, 0.2f), 0.5f));
    PaintGloss(canvas, round, 0.9f);
}

void PaintOverlayRing(ArtCanvas& canvas, OverlayKind kind)
{
    const Round round = RoundOf(canvas);
    const float r = round.radius;
    if (kind == OverlayKind::Frozen) {
        const Color ice = ArtPalette::Frost;
        canvas.FillCircle(round.center, r,
                          RadialGradient{round.center, 0, round.center, r, {{0, Faded(ice, 0.2f)}, {1, Faded(ice, 0.5f)}}});
        // The band covers 0.81 to 0.99 of the radius, leaving the middle under the thin frost so
        // that the ball shows through.
        canvas.StrokeCircle(round.center, r * 0.9f, r * 0.18f,
                            LinearGradient{At(round, -0.7f, -0.7f), At(round, 0.7f, 0.7f),
                                           {{0, Faded(White, 0.95f)}, {0.5f, Faded(ice, 0.85f)}, {1, Faded(Shade(ice, 0.25f), 0.9f)}}});
        // Cracks in the ice: short facets from the ring inwards.
        const std::array<std::array<Vector2, 3>, 4> cracks{{
            {At(round, -0.8f, -0.1f), At(round, -0.55f, -0.05f), At(round, -0.45f, 0.12f)},
            {At(round, 0.25f, -0.78f), At(round, 0.2f, -0.55f), At(round, 0.36f, -0.42f)},
            {At(round, 0.78f, 0.3f), At(round, 0.55f, 0.28f), At(round, 0.48f, 0.42f)},
            {At(round, -0.2f, 0.8f), At(round, -0.12f, 0.58f), At(round, -0.28f, 0.46f)},
        }};
        for (const auto& crack : cracks) canvas.StrokePath(crack, r * 0.04f, Faded(White, 0.75f));
        for (const Vector2 spark : {At(round, 0.5f, -0.55f), At(round, -0.55f, 0.55f)}) {
            const float s = r * 0.12f;
            // Tips at distance s alternate with notches at about 0.35 s, giving a four-pointed
            // star.
            const std::array<Vector2, 8> star{spark + Vector2{0, -s},        spark + Vector2{s * 0.25f, -s * 0.25f},
                                              spark + Vector2{s, 0},         spark + Vector2{s * 0.25f, s * 0.25f},
                                              spark + Vector2{0, s},         spark + Vector2{-s * 0.25f, s * 0.25f},
                                              spark + Vector2{-s, 0},        spark + Vector2{-s * 0.25f, -s * 0.25f}};
            canvas.FillPath(star, White);
        }
        // Any kind other than Frozen is drawn as the locked ring below.
        return;
    }
    const Color metal = ArtPalette::Metal;
    canvas.StrokeCircle(round.center, r * 0.91f, r * 0.16f,
                        LinearGradient{At(round, 0, -1), At(round, 0, 1),
                                       {{0, Tint(metal, 0.5f)}, {0.5f, metal}, {1, Shade(metal, 0.4f)}}});
    // Traces the metal band's inner edge: 0.91 less half of 0.16 is 0.83.
    canvas.StrokeCircle(round.center, r * 0.83f, r * 0.03f, Shade(metal, 0.5f));
    for (int i = 0; i < 8; ++i) {
        // The half-step start of 22.5 degrees puts rivets at 67.5 and 112.5 and keeps 90, the
        // bottom where the padlock hangs, free.
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4 + std::numbers::pi_v<float> / 8;
        const Vector2 rivet = round.center + Vector2{std::cos(angle), std::sin(angle)} * (r * 0.91f);
        canvas.FillCircle(rivet, r * 0.055f, Shade(metal, 0.35f));
        canvas.FillCircle(rivet - Vector2{r * 0.015f, r * 0.015f}, r * 0.03f, Tint(metal, 0.6f));
    }
    // A padlock hanging on the bottom of the ring.
    const Color brass = ArtPalette::StarGold;
    // 180 to 360 degrees is the upper half with y down. The shackle's ends sit level with the top
    // of the body, which is painted afterwards and covers the lower part of their round caps.
    canvas.StrokeArc(At(round, 0, 0.52f), r * 0.15f, 180, 360, r * 0.07f, Shade(metal, 0.2f));
    const Rect body{round.center.x - r * 0.24f, round.center.y + r * 0.52f, r * 0.48f, r * 0.36f};
    canvas.FillRoundedRect(body, r * 0.07f,
                           LinearGradient{{0, body.y}, {0, body.y + body.height},
                                          {{0, Tint(brass, 0.35f)}, {1, Shade(brass, 0.3f)}}});
    canvas.StrokeRoundedRect(body, r * 0.07f, r * 0.03f, Shade(brass, 0.45f));
    canvas.FillCircle(At(round, 0, 0.68f), r * 0.055f, Shade(brass, 0.6f));
}

void PaintWallTile(ArtCanvas& canvas, Color color)
{
    const auto width = static_cast<float>(canvas.Width());
    const auto height = static_cast<float>(canvas.Height());
    // Fills the tile to its edges with square corners. The first and last stops are equal, so the
    // left and right edges match when tiles sit side by side.
    canvas.FillRoundedRect({0, 0, width, height}, 0,
                           LinearGradient{{0, 0}, {width, 0},
                                          {{0, Shade(color, 0.35f)}, {0.5f, Shade(color, 0.1f)}, {1, Shade(color, 0.35f)}}});
    // At least 2 pixels keep the joint visible on small tiles: a side of 64 gives 3.84, while 32
    // would give 1.92 and gets 2.
    const float inset = std::max(2.0f, std::min(width, height) * 0.06f);
    const Rect block{inset, inset, width - 2 * inset, height - 2 * inset};
    const float corner = std::min(width, height) * 0.14f;
    canvas.FillRoundedRect(block, corner,
                           LinearGradient{{0, block.y}, {0, block.y + block.height},
                                          {{0, Tint(color, 0.3f)}, {0.5f, color}, {1, Shade(color, 0.15f)}}});
    // Half the line is 0.3 of the inset, so the outline stays clear of the tile's edge.
    canvas.StrokeRoundedRect(block, corner, inset * 0.6f, Shade(color, 0.4f));
    const std::array<Vector2, 2> shine{Vector2{block.x + corner, block.y + inset}, Vector2{block.x + block.width - corner, block.y + inset}};
    canvas.StrokePath(shine, inset * 0.8f, Faded(White, 0.45f));
}

void PaintStar(ArtCanvas& canvas, Color color)
{
    const Round round = RoundOf(canvas);
    const float r = round.radius;
    std::array<Vector2, 10> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Starts at the top, -90 degrees, and steps 36 degrees; even points are tips at 0.92 of
        // the radius and odd ones notches at 0.44.
        const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float reach = i % 2 == 0 ? r * 0.92f : r * 0.44f;
        points[i] = round.center + Vector2{std::cos(angle), std::sin(angle)} * reach;
    }
    canvas.FillPath(points, RadialGradient{At(round, -0.25f, -0.35f), 0, round.center, r,
                                           {{0, Tint(color, 0.6f)}, {0.5f, color}, {1, Shade(color, 0.2f)}}});
    // Adds 0.04 of the radius outside the outline, so the rounded tips end at about 0.96, still
    // within the piece's circle.
    canvas.StrokePath(points, r * 0.08f, Shade(color, 0.35f), true);
    canvas.FillEllipse(At(round, -0.14f, -0.3f), {0.16f * r, 0.09f * r}, -30, Faded(White, 0.7f));
}

void PaintParticle(ArtCanvas& canvas, Color color)
{
    const Round round = RoundOf(canvas);
    // Uses the full half side instead of RoundOf's radius: the paint is transparent at the rim, so
    // no margin is needed for a soft edge.
    const float r = std::min(canvas.Width(), canvas.Height()) * 0.5f;
    canvas.FillCircle(round.center, r,
                      RadialGradient{round.center, 0, round.center, r,
                                     {{0, color}, {0.3f, Faded(color, 0.75f)}, {0.65f, Faded(color, 0.25f)}, {1, Faded(color, 0)}}});
}

std::shared_ptr<Texture> MakeBubble(Renderer& renderer, Color color)
{
    return Make(renderer, BubbleArtSize, [&](ArtCanvas& canvas) { PaintBubble(canvas, color); });
}

std::shared_ptr<Texture> MakePetBubble(Renderer& renderer, PetKind kind)
{
    return Make(renderer, BubbleArtSize, [&](ArtCanvas& canvas) { PaintPetBubble(canvas, kind); });
}

std::shared_ptr<Texture> MakeOverlayRing(Renderer& renderer, OverlayKind kind)
{
    return Make(renderer, BubbleArtSize, [&](ArtCanvas& canvas) { PaintOverlayRing(canvas, kind); });
}

std::shared_ptr<Texture> MakeWallTile(Renderer& renderer, Color color)
{
    return Make(renderer, BubbleArtSize / 2, [&](ArtCanvas& canvas) { PaintWallTile(canvas, color); });
}

// On the 64 texel canvas the radius is 30.08, so the outlined tips reach about 28.9 from the
// centre and leave some 3 texels free.
std::shared_ptr<Texture> MakeStar(Renderer& renderer, Color color)
{
    return Make(renderer, BubbleArtSize / 2, [&](ArtCanvas& canvas) { PaintStar(canvas, color); });
}

// At 64 texels the spot's radius is 32, and the fade is down to a quarter of the colour's alpha
// 20.8 texels out.
std::shared_ptr<Texture> MakeParticle(Renderer& renderer, Color color)
{
    return Make(renderer, BubbleArtSize / 2, [&](ArtCanvas& canvas) { PaintParticle(canvas, color); });
}

} // namespace engine
