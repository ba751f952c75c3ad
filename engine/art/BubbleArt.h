#pragma once
// The game's drawn art: glossy bubbles, pets in bubbles, overlay rings, wall tiles, stars and
// soft particles. Paint* draws one piece to fit any canvas (square ones for round pieces);
// Make* paints it at its usual size into a texture that keeps its pixels for sampling (nullptr,
// logged, when the renderer refuses). Main thread, at start-up.

#include "engine/render/Color.h"

#include <memory>

namespace engine {

class ArtCanvas;
class Renderer;
class Texture;

enum class PetKind { Bear, Cat, Bunny, Panda };
enum class OverlayKind { Frozen, Locked };

// Texels a side of the round pieces; wall tiles, stars and particles are half that.
constexpr int BubbleArtSize = 128;

void PaintBubble(ArtCanvas& canvas, Color color);
// An animal face inside a clear bubble.
void PaintPetBubble(ArtCanvas& canvas, PetKind kind);
// A ring laid over a ball: ice for frozen balls, riveted metal with a padlock for locked ones.
void PaintOverlayRing(ArtCanvas& canvas, OverlayKind kind);
// A block of the playfield's walls; tiles repeat seamlessly in both directions.
void PaintWallTile(ArtCanvas& canvas, Color color);
void PaintStar(ArtCanvas& canvas, Color color);
// A round spot fading from `color` in the middle to transparent at the edge; white to be tinted.
void PaintParticle(ArtCanvas& canvas, Color color = Color::White());

[[nodiscard]] std::shared_ptr<Texture> MakeBubble(Renderer& renderer, Color color);
[[nodiscard]] std::shared_ptr<Texture> MakePetBubble(Renderer& renderer, PetKind kind);
[[nodiscard]] std::shared_ptr<Texture> MakeOverlayRing(Renderer& renderer, OverlayKind kind);
[[nodiscard]] std::shared_ptr<Texture> MakeWallTile(Renderer& renderer, Color color);
[[nodiscard]] std::shared_ptr<Texture> MakeStar(Renderer& renderer, Color color);
[[nodiscard]] std::shared_ptr<Texture> MakeParticle(Renderer& renderer, Color color = Color::White());

} // namespace engine
