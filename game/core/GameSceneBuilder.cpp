/*
 * Assembles the playfield: physics layers first, then the templates, then the objects, with later
 * objects reusing what earlier ones set up. The launcher slot's position also places the swap
 * button and the aiming line, and one glow texture serves both the slots and the dots. Helpers
 * each make one kind of part, while the shared constants keep walls, grid and view lined up. A
 * null renderer leaves out pictures only; colliders and game components are made either way.
 */
#include "game/core/GameSceneBuilder.h"

#include "game/core/Ball.h"
#include "game/core/BallTemplates.h"
#include "game/core/ChangeButton.h"
#include "game/core/ColorManager.h"
#include "game/core/DrawLine.h"
#include "game/core/Pot.h"
#include "game/core/bouncer.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "engine/art/ArtPalette.h"
#include "engine/art/BubbleArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Vector2;

constexpr float BallScale = 0.54f;              // the ball object's scale; colliders are in its units
constexpr float BallTexelsPerUnit = 128 / 1.24f; // a bubble 0.67 wide at BallScale
// Ten cell steps plus 0.33 is the span of the columns; half of it, negated, centres that span on x
// = 0.
constexpr float GridLeft = -(creatorBall::CellWidth * 10 + 0.33f) / 2;  // column 0 of even rows
constexpr float GridTop = 5.6f;                 // row 0
// With the 0.3 width the inner faces stand at x = -3.9 and 3.9, the outer ones at 4.2, just
// outside the view's edge at about 4.11.
constexpr float WallX = 4.05f;                  // centre of each side wall
constexpr float WallWidth = 0.3f;
constexpr float TopWallY = 5.95f;               // lower edge of the top wall, just above row 0
constexpr float GameOverY = -3.6f;
// 7.3 * 720 / 1280 is about 4.106. This holds for a 9:16 portrait view; another aspect shows more
// or less to the sides.
constexpr float ViewHalfWidth = GameCameraSize * 720.0f / 1280.0f;

// One row of the art table. GiveArt keys the bubble picture by colour, but the row's place in the
// table becomes the index of its pet pictures, so reordering rows reorders those lists.
struct ColourArt {
    ItemColor color;
    engine::Color paint;
    const char* name;  // as the item table names the pet of that colour
};

// "random" is the look of kinds whose colour is not a real one (the power-up balls).
constexpr std::array<ColourArt, 8> Colours{{
    {ItemColor::BLUE, engine::ArtPalette::Ball(engine::BallHue::Blue), "blue"},
    {ItemColor::GREEN, engine::ArtPalette::Ball(engine::BallHue::Green), "green"},
    {ItemColor::RED, engine::ArtPalette::Ball(engine::BallHue::Red), "red"},
    {ItemColor::VIOLET, engine::ArtPalette::Ball(engine::BallHue::Purple), "violet"},
    {ItemColor::YELLOW, engine::ArtPalette::Ball(engine::BallHue::Yellow), "yellow"},
    {ItemColor::ORANGE, engine::Color::FromRgba(0xff8a1eff), "orange"},
    {ItemColor::Unbreakable, engine::ArtPalette::Metal, "stone"},
    {ItemColor::random, engine::Color::FromRgba(0xdcdcf0ff), "random"},
}};

// Names the layers and sets which of them falling balls ignore. Without a physics world it does
// nothing and the rest of the scene is still built.
void RegisterLayers(engine::World& world)
{
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world);
    if (!physics) return;
    engine::PhysicsLayers& layers = physics->Layers();
    const std::array<std::pair<int, const char*>, 3> named{{{Ball::GridLayer, "Ball"}, {creatorBall::MeshLayer, "Mesh"}, {11, "Border"}}};
    for (const auto& [layer, name] : named) {
        // A name already on its number is left alone, so building again in the same world neither
        // renames nor warns.
        if (layers.NameToLayer(name) == layer) continue;
        if (!layers.SetLayerName(layer, name)) engine::LogWarning("game scene: layer ", layer, " cannot be named ", name);
    }
    // Falling balls drop through the board, the cells, the launcher and one another.
    for (const int other : {Ball::GridLayer, creatorBall::MeshLayer, Ball::FallingLayer, Ball::LauncherLayer}) {
        // FallingLayer is in the list itself, which is what lets falling balls pass one another.
        // Layer 11, the walls, is not in it, so this loop leaves that pairing as it was.
        layers.SetLayerCollision(Ball::FallingLayer, other, false);
    }
}

// Registers how a ball and a cell are put together. The functions capture nothing, so they stay
// valid after this call returns, whenever the templates are instantiated.
void RegisterTemplates(engine::World& world)
{
    world.Templates().Register("Game/Ball", [](engine::SceneObject& root) {
        root.SetLocalScale({BallScale, BallScale});
        root.SetTag("Ball");
        root.SetLayer(Ball::GridLayer);
        auto& picture = root.AddComponent<engine::SpriteRenderer>();
        picture.SetSortingLayerName("Ball");
        // Scaled by 0.54, the radius is 0.324 in the world, and the box below is 0.675 by 0.459.
        root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = 0.6f});
        root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {1.25f, 0.85f}});
        root.AddComponent<Ball>();
        root.AddComponent<bouncer>();
        root.AddComponent<ColorManager>();
    });
    world.Templates().Register("Game/Square", [](engine::SceneObject& root) {
        root.SetLayer(creatorBall::MeshLayer);
        root.AddComponent<engine::BoxCollider2D>();
        root.AddComponent<Square>();
    });
}

// A vertical gradient from top to bottom colour, stretched over the whole view.
std::shared_ptr<engine::Texture> MakeGradient(engine::Renderer& renderer, engine::Color top, engine::Color bottom)
{
    constexpr int width = 4;
    constexpr int height = 128;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(width * height * 4);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row reach t = 1, so both end colours appear
        // exactly.
        const float t = static_cast<float>(y) / (height - 1);
        const auto mix = [t](std::uint8_t a, std::uint8_t b) {
            // Mixes in float and drops the fraction. For the sky's red, 29 at the top and 92 at
            // the bottom, row 64 gives 29 + 63 * 64 / 127 = 60.7, stored as 60.
            return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        for (int x = 0; x < width; ++x) rgba.insert(rgba.end(), {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255});
    }
    return renderer.CreateTexture(width, height, rgba);
}

engine::SpriteRenderer& AddPicture(engine::SceneObject& object, engine::Sprite sprite, int order)
{
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.sprite = std::move(sprite);
    picture.sortingOrder = order;
    return picture;
}

// A wall of repeated tiles, each a child of the wall so the wall moves and hides as one.
void TileWall(engine::World& world, engine::SceneObject& wall, const std::shared_ptr<engine::Texture>& tile,
              Vector2 size, Vector2 centreOffset)
{
    // Without a renderer there is no tile, and the wall remains a bare collider.
    if (!tile) return;
    const float side = WallWidth;
    // Texels per unit are chosen from the texture's width, so a tile is 0.3 units wide whatever
    // its resolution.
    const engine::Sprite sprite = engine::Sprite::Whole(tile, static_cast<float>(tile->Width()) / side, "wall");
    // Adding 0.999 before the cut rounds up, so the tiles cover the whole wall. The top wall,
    // 8.8125 by 2.35, needs 29.4 by 7.8 tiles and gets 30 by 8; a side wall gets 1 by 52.
    const int across = std::max(1, static_cast<int>(size.x / side + 0.999f));
    const int down = std::max(1, static_cast<int>(size.y / side + 0.999f));
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < down; ++j) {
            engine::SceneObject& piece = world.CreateObject("tile", &wall);
            // Tiles are laid from the lower left corner, each centred half a side in, so any
            // excess from rounding up sticks out at the right and the top.
            piece.SetLocalPosition(centreOffset + Vector2{-size.x / 2 + side * (static_cast<float>(i) + 0.5f),
                                                          -size.y / 2 + side * (static_cast<float>(j) + 0.5f)});
            AddPicture(piece, sprite, 10);
        }
    }
}

// The position is the wall's origin, not necessarily its centre: collider and tiles are both
// shifted by colliderOffset and so stay together. A null parent makes a wall that does not move
// with the grid.
engine::SceneObject& MakeWall(engine::World& world, const char* name, Vector2 position, Vector2 size,
                              Vector2 colliderOffset, const std::shared_ptr<engine::Texture>& tile, engine::SceneObject* parent)
{
    engine::SceneObject& wall = world.CreateObject(name, parent);
    wall.SetPosition(position);
    wall.SetTag("Border");
    // Must match the number that RegisterLayers names "Border".
    wall.SetLayer(11);
    wall.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = size, .offset = colliderOffset});
    TileWall(world, wall, tile, size, colliderOffset);
    return wall;
}

// Fills the builder's picture tables. Each colour gets its own bubble texture, while all bears
// share one texture and all pandas another; the pet sprites of different colours differ only in
// name.
void GiveArt(creatorBall& builder, engine::Renderer& renderer)
{
    for (const ColourArt& art : Colours) {
        builder.ballSprites[art.color] =
            engine::Sprite::Whole(engine::MakeBubble(renderer, art.paint), BallTexelsPerUnit, std::string("ball_") + art.name);
    }
    const std::shared_ptr<engine::Texture> bear = engine::MakePetBubble(renderer, engine::PetKind::Bear);
    const std::shared_ptr<engine::Texture> panda = engine::MakePetBubble(renderer, engine::PetKind::Panda);
    for (const ColourArt& art : Colours) {
        const std::string name = std::string("pet_") + art.name;
        // Both lists grow in step with the table, so index 2 is "pet_red" in each.
        builder.RedBearSprites.push_back(engine::Sprite::Whole(bear, BallTexelsPerUnit, name));
        builder.noRedBearSprites.push_back(engine::Sprite::Whole(panda, BallTexelsPerUnit, name));
    }
}

} // namespace

void BuildGameScene(engine::World& world, engine::Renderer* renderer)
{
    // Layers and templates come before any object, so whatever is created below can already rely
    // on them.
    RegisterLayers(world);
    RegisterTemplates(world);
    RegisterBallTemplates(world, renderer);

    engine::SceneObject& rig = world.CreateObject("Main Camera");
    rig.SetTag(engine::Camera::MainCameraTag);
    rig.AddComponent<engine::Camera>().SetOrthographicSize(GameCameraSize);

    engine::SceneObject& background = world.CreateObject("Background");
    if (renderer) {
        const engine::Sprite sky = engine::Sprite::Whole(
            MakeGradient(*renderer, engine::Color::FromRgba(0x1d2b64ff), engine::Color::FromRgba(0x5c8fd6ff)), 100, "sky");
        AddPicture(background, sky, -100);
        // 2.2 half extents are 1.1 times the view, leaving a margin of 5 percent on each side.
        background.SetLocalScale({ViewHalfWidth * 2.2f / sky.Size().x, GameCameraSize * 2.2f / sky.Size().y});
    }
    const std::shared_ptr<engine::Texture> tile = renderer ? engine::MakeWallTile(*renderer, engine::ArtPalette::Wall) : nullptr;

    engine::SceneObject& meshes = world.CreateObject("-Meshes");
    world.CreateObject("-Ball", &meshes);
    // The top wall moves with the grid; it reaches from just above row 0 past the top of the view.
    const float topHeight = GameCameraSize - TopWallY + 1.0f;
    // The origin is the wall's lower edge: the offset of half its height, 2.35 / 2, makes it reach
    // from y = 5.95 up to 8.3, one unit above the view. As a child of "-Meshes" it follows the
    // grid.
    MakeWall(world, "TopBorder", {0, TopWallY}, {ViewHalfWidth * 2 + 0.6f, topHeight}, {0, topHeight / 2}, tile, &meshes);
    // Half a unit longer than the view at both ends, 15.6 in all.
    const float sideHeight = GameCameraSize * 2 + 1.0f;
    MakeWall(world, "LeftBorder", {-WallX, 0}, {WallWidth, sideHeight}, {}, tile, nullptr);
    MakeWall(world, "RightBorder", {WallX, 0}, {WallWidth, sideHeight}, {}, tile, nullptr);

    engine::SceneObject& gameOver = world.CreateObject("GameOverBorder");
    gameOver.SetPosition({0, GameOverY});
    gameOver.SetTag("Border");
    // It carries the walls' tag, but it is a trigger and is not put on layer 11, so the tag alone
    // does not tell it from a wall.
    gameOver.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {WallX * 2, 0.05f}, .isTrigger = true});
    if (renderer) {
        std::vector<std::uint8_t> line(4 * 4, 255);
        // Sets the alpha byte of each RGBA texel, leaving a translucent white.
        for (std::size_t i = 3; i < line.size(); i += 4) line[i] = 90;
        AddPicture(gameOver, engine::Sprite::Whole(renderer->CreateTexture(2, 2, line), 100, "line"), 5);
        gameOver.SetLocalScale({WallX * 2 / 0.02f, 0.04f / 0.02f});
    }

    // The pot below the view catches the balls that fall away.
    engine::SceneObject& pot = world.CreateObject("Pot");
    // Centred at y = -7.8 and 0.5 high, its upper edge is at -7.55, below the view's edge at -7.3.
    pot.SetPosition({0, -GameCameraSize - 0.5f});
    pot.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {WallX * 2, 0.5f}, .isTrigger = true});
    pot.AddComponent<Pot>();

    struct Slot {
        const char* name;
        Vector2 position;
        float glow;
    };
    // The order matters: entry 0 is the catapult, whose position is used again below, and entries
    // 1 and 2 are linked to it as boxFirst and boxSecond.
    const std::array<Slot, 3> slots{{{"boxCatapult", {0, -5.5f}, 1.3f}, {"boxFirst", {-1.6f, -6.2f}, 0.9f}, {"boxSecond", {-2.6f, -6.4f}, 0.8f}}};
    const std::shared_ptr<engine::Texture> glow = renderer ? engine::MakeParticle(*renderer) : nullptr;
    std::array<engine::SceneObject*, 3> made{};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::SceneObject& slot = world.CreateObject(slots[i].name);
        slot.SetPosition(slots[i].position);
        slot.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {0.67f, 0.67f}, .isTrigger = true});
        slot.AddComponent<Square>();
        if (glow) {
            // Dividing the texture's width by the glow value makes the picture that many units
            // wide, 1.3 for the catapult.
            AddPicture(slot, engine::Sprite::Whole(glow, static_cast<float>(glow->Width()) / slots[i].glow, "slot"), 1).color =
                engine::Color{255, 255, 255, 110};
        }
        made[i] = &slot;
    }
    Square* catapult = made[0]->GetComponent<Square>();
    // The links are set only after the loop, once all three slots exist.
    catapult->boxFirst = made[1]->Handle();
    catapult->boxSecond = made[2]->Handle();
    // The swap button lies under the loaded ball; a release there is below every aim line.
    engine::SceneObject& swap = world.CreateObject("ChangeButton");
    swap.SetPosition(slots[0].position);
    // At 0.9 against the slot's 0.67, the button reaches 0.115 beyond the catapult's box on each
    // side.
    swap.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {0.9f, 0.9f}, .isTrigger = true});
    swap.AddComponent<ChangeButton>();

    world.CreateObject("Lamps");

    // The aiming line; its dots are drawn with the particle art in the loaded ball's colour.
    engine::SceneObject& lineObject = world.CreateObject("DrawLine");
    lineObject.SetPosition(slots[0].position);
    DrawLine& line = lineObject.AddComponent<DrawLine>();
    // One unit wide as a sprite; the line's dotScale is a separate value.
    if (glow) line.dotSprite = engine::Sprite::Whole(glow, static_cast<float>(glow->Width()), "dot");

    // The level's controller shares the builder's object and finds the builder by its name.
    engine::SceneObject& builderObject = world.CreateObject("Creator");
    // The builder's object stands at column 0 of row 0, the grid's upper left cell.
    builderObject.SetPosition({GridLeft, GridTop});
    creatorBall& builder = builderObject.AddComponent<creatorBall>();
    if (renderer) GiveArt(builder, *renderer);
    builderObject.AddComponent<engine::AudioSource>();
    builderObject.AddComponent<mainscript>();
}
