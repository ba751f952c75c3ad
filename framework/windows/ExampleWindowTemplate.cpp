/*
 * Paints the panel and the close button as textures, then returns a builder that assembles the
 * window's object tree under a given root. Painting happens once per MakeExampleWindowTemplate()
 * call; each run of the builder reuses the two textures through its captures. The child names form
 * the paths ExampleUICtrl searches, and the layout relies on the painted band's height.
 */
#include "framework/windows/ExampleWindowTemplate.h"

#include "framework/windows/ExampleUICtrl.h"

#include "engine/art/ArtCanvas.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <string>

namespace vesk::uiframework {

namespace {

constexpr engine::Color Cream = engine::Color::FromRgba(0xfff6e0ff);
constexpr engine::Color Sand = engine::Color::FromRgba(0xf6dfb4ff);
constexpr engine::Color BandTop = engine::Color::FromRgba(0x5aa9f5ff);
constexpr engine::Color BandBottom = engine::Color::FromRgba(0x2f6fd6ff);
constexpr engine::Color Outline = engine::Color::FromRgba(0x7a4a1eff);
constexpr engine::Color Ink = engine::Color::FromRgba(0x5b3413ff);

// The panel is drawn as a 9-patch: the title band lives in the fixed top border.
constexpr int PanelTexWidth = 128;
constexpr int PanelTexHeight = 256;
constexpr float BandHeight = 104;
// The top border must hold the whole band, which ends at 3 + 104 = 107, and the other borders the
// 28-radius corners. Between them 128 - 80 = 48 columns and 256 - 152 = 104 rows are left to
// stretch. Raising BandHeight much means raising the top border too, or the band stretches with
// the panel.
constexpr engine::SpriteBorder PanelBorder{.left = 40, .top = 112, .right = 40, .bottom = 40};
constexpr engine::Vector2 PanelSize{560, 440};
constexpr float CloseSize = 88;

std::shared_ptr<engine::Texture> PaintPanel(engine::Renderer& renderer)
{
    engine::ArtCanvas art(PanelTexWidth, PanelTexHeight);
    const float w = PanelTexWidth;
    const float h = PanelTexHeight;
    const engine::Rect body{3, 3, w - 6, h - 6};
    // The gradient starts at the band's foot because everything above is painted over, so the
    // visible part gets the full range from Cream to Sand.
    art.FillRoundedRect(body, 28, engine::LinearGradient{{0, BandHeight}, {0, h}, {{0, Cream}, {1, Sand}}});
    const engine::LinearGradient band{{0, 3}, {0, BandHeight}, {{0, BandTop}, {1, BandBottom}}};
    art.FillRoundedRect({3, 3, w - 6, BandHeight}, 28, band);
    // Squares off the band's rounded lower corners, which begin at 3 + 104 - 28 = 79, by filling
    // from 72 to 104 with the same gradient so that no seam shows.
    const std::array<engine::Vector2, 4> bandFoot{{{3, BandHeight - 32}, {w - 3, BandHeight - 32}, {w - 3, BandHeight}, {3, BandHeight}}};
    art.FillPath(bandFoot, band);
    const std::array<engine::Vector2, 2> rule{{{3, BandHeight}, {w - 3, BandHeight}}};
    art.StrokePath(rule, 4, Outline);
    // Drawn last so that the outline covers the edges of both fills and the ends of the rule.
    art.StrokeRoundedRect({4, 4, w - 8, h - 8}, 27, 5, Outline);
    return art.ToTexture(renderer);
}

std::shared_ptr<engine::Texture> PaintCloseButton(engine::Renderer& renderer)
{
    constexpr int side = 96;
    engine::ArtCanvas art(side, side);
    const engine::Vector2 centre{side / 2.0f, side / 2.0f};
    // The inner centre sits up and left of the middle (48, 48), which puts the lighter colour
    // there like a highlight.
    art.FillCircle(centre, 44, engine::RadialGradient{.innerCenter = {38, 34}, .innerRadius = 0, .outerCenter = centre,
                                                      .outerRadius = 44,
                                                      .stops = {{0, engine::Color::FromRgba(0xff8a7aff)},
                                                                {1, engine::Color::FromRgba(0xd9302bff)}}});
    art.StrokeCircle(centre, 41, 6, engine::Color::White());
    const std::array<engine::Vector2, 2> down{{{32, 32}, {64, 64}}};
    const std::array<engine::Vector2, 2> up{{{64, 32}, {32, 64}}};
    art.StrokePath(down, 10, engine::Color::White());
    art.StrokePath(up, 10, engine::Color::White());
    return art.ToTexture(renderer);
}

engine::SceneObject& MakeChild(engine::SceneObject& parent, const std::string& name)
{
    return parent.GetWorld().CreateObject(name, &parent);
}

// A fixed-size element centred at `offset` (canvas units, y up) from the parent's centre.
engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 offset, engine::Vector2 size)
{
    auto& transform = object.AddComponent<engine::RectTransform>();
    transform.anchoredPosition = offset;
    transform.sizeDelta = size;
    return transform;
}

engine::Text& AddText(engine::SceneObject& parent, const std::string& name, engine::Vector2 offset,
                      engine::Vector2 size, const char* text, int fontSize, engine::Color color, bool bold)
{
    engine::SceneObject& object = MakeChild(parent, name);
    Place(object, offset, size);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.wrap = false;
    return label;
}

} // namespace

engine::TemplateBuilder MakeExampleWindowTemplate(engine::Renderer& renderer)
{
    const std::shared_ptr<engine::Texture> panelTexture = PaintPanel(renderer);
    const std::shared_ptr<engine::Texture> closeTexture = PaintCloseButton(renderer);
    return [panelTexture, closeTexture](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasGroup>();  // lets the window stop catching the pointer as it closes
        auto& ctrl = root.AddComponent<ExampleUICtrl>();
        ctrl.WindowPriority = EWindowPriority::UILayer40;
        ctrl.WindowOpenAnim = EWindowAnim::Scale;
        ctrl.WindowCloseAnim = EWindowAnim::Scale;
        ctrl.m_UseMask = true;

        // Scaling acts on this child and leaves the canvas root alone. "AnimRoot", "Panel",
        // "txtLv" and "btnClose" must match the paths in ExampleUICtrl, or its handles stay unset.
        engine::SceneObject& animRoot = MakeChild(root, "AnimRoot");
        animRoot.AddComponent<engine::RectTransform>().Stretch();

        engine::SceneObject& panel = MakeChild(animRoot, "Panel");
        Place(panel, {0, 0}, PanelSize);
        auto& panelImage = panel.AddComponent<engine::Image>();
        panelImage.sprite = engine::Sprite::Whole(panelTexture);
        panelImage.type = engine::ImageType::Sliced;
        panelImage.border = PanelBorder;

        // The band lies in the unstretched border, so its height holds in canvas units too: 440 /
        // 2 - 104 / 2 puts its centre 168 above the panel's.
        const float bandCentre = PanelSize.y / 2 - BandHeight / 2;
        AddText(panel, "txtTitle", {0, bandCentre}, {PanelSize.x - 160, BandHeight - 16}, "Example", 46,
                engine::Color::White(), true);
        AddText(panel, "txtLabel", {0, 40}, {PanelSize.x - 80, 50}, "Level", 34, Ink, false);
        // Left empty here; ExampleWindow::OnLoadSuccess() writes the level.
        AddText(panel, "txtLv", {0, -70}, {PanelSize.x - 80, 140}, "", 110, Ink, true);

        engine::SceneObject& close = MakeChild(panel, "btnClose");
        // Centred at (262, 202), the 88-unit button reaches 306 across and 246 up, so it overhangs
        // the panel's corner by 26 each way. Its left edge at 218 clears the title, which ends at
        // 200.
        Place(close, {PanelSize.x / 2 - 18, PanelSize.y / 2 - 18}, {CloseSize, CloseSize});
        auto& closeImage = close.AddComponent<engine::Image>();
        closeImage.sprite = engine::Sprite::Whole(closeTexture);
        // The controller gets the button directly for its delayed showing, apart from the btnClose
        // handle it finds by path.
        ctrl.delayShowBtn = &close.AddComponent<engine::Button>();
    };
}

} // namespace vesk::uiframework
