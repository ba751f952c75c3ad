/*
 * Draws the animated launch picture, repainting all of it on each call from the time since start.
 * The view keeps no state of its own: the bobbing and the dots are both worked out from that one
 * clock, so skipped frames do no harm. Painting runs from back to front, with the sky first, then
 * the bubbles, then the text. AddLaunchView puts the view on a new object of the world.
 */
#include "app/LaunchScene.h"

#include "engine/draw/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <array>
#include <cmath>

namespace {

// The launch picture: a sky, the title, and a row of bubbles that bob while the game loads.
// Drawn in design pixels, so it needs no camera.
class LaunchView : public engine::Drawable {
public:
    void Draw(const engine::DrawContext& context) override
    {
        engine::Renderer& renderer = context.renderer;
        using engine::Color;
        const float width = engine::Renderer::DesignWidth;
        const float height = engine::Renderer::DesignHeight;
        constexpr int bands = 32;
        for (int i = 0; i < bands; ++i) {
            // Dividing by bands - 1 makes t run from exactly 0 to exactly 1, so the sky goes from
            // (40, 60, 140) in the first band to (70, 150, 220) in the last.
            const float t = static_cast<float>(i) / (bands - 1);
            const Color band{static_cast<std::uint8_t>(40 + 30 * t), static_cast<std::uint8_t>(60 + 90 * t),
                             static_cast<std::uint8_t>(140 + 80 * t), 255};
            // The extra pixel of height overlaps the next band, so rounding leaves no gap between
            // them.
            renderer.FillRect({0, height * i / bands, width, height / bands + 1}, band);
        }

        static constexpr std::array<Color, 6> colours = {
            Color{235, 70, 70, 255}, Color{250, 190, 50, 255}, Color{90, 200, 90, 255},
            Color{70, 160, 240, 255}, Color{170, 100, 230, 255}, Color{250, 130, 190, 255}};
        const double time = engine::Time::TimeSinceStart();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const float x = 110.0f + 100.0f * static_cast<float>(i);
            // Each bubble swings 18 pixels around 720, between 702 and 738, about once every 2.1
            // seconds. The 0.9 radian step between neighbours turns the row into a travelling
            // wave.
            const float y = 720.0f + 18.0f * static_cast<float>(std::sin(time * 3.0 + static_cast<double>(i) * 0.9));
            // Order matters here: the shadow lies under the body, and the highlight and rim go
            // over it.
            renderer.FillCircle({x + 4, y + 6}, 42, Color{0, 0, 40, 70});
            renderer.FillCircle({x, y}, 42, colours[i]);
            renderer.FillCircle({x - 13, y - 14}, 11, Color{255, 255, 255, 150});
            renderer.DrawCircle({x, y}, 42, Color{255, 255, 255, 90}, 3);
        }

        const engine::TextStyle title{.fontSize = 110,
                                      .color = Color{255, 255, 255, 255},
                                      .bold = true,
                                      .align = engine::TextAlign::Center,
                                      .outline = engine::TextOutline{.width = 4, .color = Color{30, 40, 110, 255}}};
        renderer.DrawText("Bubbles", {width / 2, 380}, title);

        const engine::TextStyle note{.fontSize = 36, .color = Color{230, 240, 255, 255}, .align = engine::TextAlign::Center};
        // Steps twice a second through 0, 1, 2 and 3 dots: at 1.7 seconds 3.4 is cut to 3, and at
        // 2.0 seconds 4 % 4 starts again with none.
        const int dots = static_cast<int>(time * 2.0) % 4;
        renderer.DrawText(std::string("Loading") + std::string(static_cast<std::size_t>(dots), '.'),
                          {width / 2, 900}, note);
    }
};

} // namespace

void AddLaunchView(engine::World& world) { world.CreateObject("LaunchView").AddComponent<LaunchView>(); }
