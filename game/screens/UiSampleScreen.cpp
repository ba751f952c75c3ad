/*
 * Paints a panel and a button texture once, then registers a builder that assembles the screen
 * from them whenever the template is instantiated. The painting code measures y downwards from the
 * texture's top, while Place takes offsets from the parent's centre with y upwards, so the layout
 * numbers in BuildSample must follow the painted shapes. A press on OK reaches
 * UiSampleScreen::UiClose, which plays the sounds and has UiManager hide the screen by its tag.
 */
#include "game/screens/UiSampleScreen.h"

#include "game/screens/UiConfig.h"
#include "game/screens/UiManager.h"

#include "engine/art/ArtCanvas.h"
#include "engine/art/ArtPalette.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Zelvor2::Ui {

namespace {

constexpr float PanelWidth = 600;
constexpr float PanelHeight = 520;
constexpr float RibbonDrop = 44;  // the ribbon rises this far above the panel body
constexpr float ButtonWidth = 240;
constexpr float ButtonHeight = 96;

// The shared pointers let every screen built from the template use the same two textures, which
// live at least as long as the builder holding them.
struct SampleArt {
    std::shared_ptr<engine::Texture> panel;
    std::shared_ptr<engine::Texture> button;
};

engine::LinearGradient Vertical(float top, float bottom, engine::Color upper, engine::Color lower)
{
    // The gradient runs straight down, since both ends have x = 0; top and bottom are in canvas
    // coordinates, so callers pass the edges of the shape being filled.
    return {.from = {0, top}, .to = {0, bottom}, .stops = {{0, upper}, {1, lower}}};
}

std::shared_ptr<engine::Texture> PaintPanel(engine::Renderer& renderer)
{
    // The texture has the same size as the Panel rectangle in BuildSample, so one painted pixel is
    // one layout unit.
    engine::ArtCanvas art(static_cast<int>(PanelWidth), static_cast<int>(PanelHeight));
    // Works out as x 8, y 44, 584 wide and 468 high, ending at 512. The shadow below is shifted 8
    // down and ends at 520, exactly the texture's edge; a larger shift would be cut off.
    const engine::Rect body{8, RibbonDrop, PanelWidth - 16, PanelHeight - RibbonDrop - 8};
    // A soft shadow, the frame, then the lighter face inside it.
    art.FillRoundedRect({body.x + 4, body.y + 8, body.width - 8, body.height}, 40, engine::Color{0, 0, 40, 90});
    art.FillRoundedRect(body, 40,
                        Vertical(body.y, body.y + body.height, engine::Color::FromRgba(0x4aa8f5ff),
                                 engine::Color::FromRgba(0x1d5bc4ff)));
    // The face starts at y = 104 and ends at 488, leaving 24 units of frame beneath it.
    const engine::Rect face{body.x + 18, body.y + 60, body.width - 36, body.height - 84};
    art.FillRoundedRect(face, 28,
                        Vertical(face.y, face.y + face.height, engine::Color::FromRgba(0xf4fbffff),
                                 engine::Color::FromRgba(0xcfe9ffff)));
    art.StrokeRoundedRect(body, 40, 6, engine::Color::FromRgba(0xffffffcc));

    // The ribbon across the top carries the title.
    const engine::Rect ribbon{110, 6, PanelWidth - 220, 92};
    // The ribbon spans y 6 to 98: it overlaps the body's top edge at 44 and stops 6 short of the
    // face. It is painted after the body so that it lies on top.
    art.FillRoundedRect(ribbon, 30,
                        Vertical(ribbon.y, ribbon.y + ribbon.height, engine::Color::FromRgba(0xffd95aff),
                                 engine::Color::FromRgba(0xf29a1fff)));
    art.StrokeRoundedRect(ribbon, 30, 4, engine::Color::FromRgba(0xfff4c2ff));

    // Three little stars in the face's top corners and middle, in the palette's gold.
    for (const engine::Vector2 at : {engine::Vector2{70, 150}, engine::Vector2{PanelWidth - 70, 150}}) {
        std::vector<engine::Vector2> star;
        // Ten points, 36 degrees apart, alternate between radius 20 and 9, which makes a
        // five-pointed star. The first angle is -90 degrees, straight up where y grows downwards,
        // so a star centred at (70, 150) starts at (70, 130).
        for (int point = 0; point < 10; ++point) {
            const float radius = point % 2 == 0 ? 20.0f : 9.0f;
            const float angle = -1.5707963f + static_cast<float>(point) * 0.6283185f;
            star.push_back({at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)});
        }
        art.FillPath(star, engine::ArtPalette::StarGold);
    }
    return art.ToTexture(renderer);
}

std::shared_ptr<engine::Texture> PaintButton(engine::Renderer& renderer)
{
    engine::ArtCanvas art(static_cast<int>(ButtonWidth), static_cast<int>(ButtonHeight));
    // The pill is 232 by 84 and ends at y = 88; its darker copy, 6 lower, ends at 94 and still
    // fits the 96 high texture. A corner radius of half the height, 42, makes the ends round.
    const engine::Rect pill{4, 4, ButtonWidth - 8, ButtonHeight - 12};
    art.FillRoundedRect({pill.x, pill.y + 6, pill.width, pill.height}, pill.height / 2, engine::Color::FromRgba(0x1f7a1fff));
    art.FillRoundedRect(pill, pill.height / 2,
                        Vertical(pill.y, pill.y + pill.height, engine::Color::FromRgba(0x8be36aff),
                                 engine::Color::FromRgba(0x35a83aff)));
    // A translucent white strip, 196 wide and 29.4 high, lies over the upper part of the pill as a
    // highlight.
    art.FillRoundedRect({pill.x + 18, pill.y + 8, pill.width - 36, pill.height * 0.35f}, pill.height * 0.2f,
                        engine::Color{255, 255, 255, 70});
    return art.ToTexture(renderer);
}

engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 offsetFromCentre, engine::Vector2 size)
{
    auto& transform = object.AddComponent<engine::RectTransform>();
    transform.anchoredPosition = offsetFromCentre;
    transform.sizeDelta = size;
    return transform;
}

engine::Text& AddLabel(engine::SceneObject& object, std::string text, int fontSize, engine::Color color)
{
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.bold = true;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

void BuildSample(engine::SceneObject& root, const SampleArt& art, const SampleScreenDef& def)
{
    engine::World& world = root.GetWorld();
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& screen = root.AddComponent<UiSampleScreen>();
    // UiClose passes this tag to the manager; with a wrong one, OK would hide some other screen or
    // none.
    screen.tag = def.tag;

    engine::SceneObject& backdrop = world.CreateObject("Backdrop", &root);
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 150};  // dims and blocks the map

    // Created after the backdrop, so the panel comes later among the root's children and is not
    // covered by the dimming.
    engine::SceneObject& panel = world.CreateObject("Panel", &root);
    Place(panel, {0, 20}, {PanelWidth, PanelHeight});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.sprite = engine::Sprite::Whole(art.panel);

    engine::SceneObject& title = world.CreateObject("Title", &panel);
    // The ribbon's centre is 52 below the panel's top, so the offset is 260 - 52 = 208 above the
    // centre. The 360 wide title fits within the 380 wide ribbon; move both together.
    Place(title, {0, PanelHeight / 2 - 52}, {PanelWidth - 240, 80});
    AddLabel(title, def.title, 40, engine::Color::White());

    engine::SceneObject& message = world.CreateObject("Message", &panel);
    Place(message, {0, 10}, {PanelWidth - 120, 180});
    auto& messageText = AddLabel(message, def.message, 32, engine::Color::FromRgba(0x1d4e9aff));
    messageText.wrap = true;

    engine::SceneObject& ok = world.CreateObject("ButtonOk", &panel);
    // The centre lies at -260 + 100 = -160, so the button reaches from -208 to -112. The message
    // above ends at 10 - 90 = -80, which leaves 32 units between them.
    Place(ok, {0, -PanelHeight / 2 + 100}, {ButtonWidth, ButtonHeight});
    ok.AddComponent<engine::Image>().sprite = engine::Sprite::Whole(art.button);
    auto& button = ok.AddComponent<engine::Button>();
    // The click handler keeps a handle, not a reference to the component, so a click that arrives
    // after the screen has gone does nothing.
    const engine::ComponentHandle<UiSampleScreen> owner(&screen);
    button.onClick.emplace_back([owner] {
        if (UiSampleScreen* live = owner.Get()) live->UiClose();
    });
    engine::SceneObject& okLabel = world.CreateObject("Label", &ok);
    Place(okLabel, {0, 4}, {ButtonWidth, ButtonHeight - 12});
    // The label does not take pointer hits, which leaves them to the button beneath it.
    AddLabel(okLabel, "OK", 40, engine::Color::White()).raycastTarget = false;
}

} // namespace

void UiSampleScreen::UiClose()
{
    // The sounds are requested before the screen is deactivated. CloseUi acts on the manager's own
    // record for the tag, so an instance made without OpenUi is not hidden by it.
    UiBase::UiClose();
    UiManager::Instance().CloseUi(tag);
}

void RegisterSampleScreenTemplate(engine::TemplateCatalog& templates, engine::Renderer& renderer,
                                  const SampleScreenDef& def)
{
    // The table gives the path; it is filled here when empty, so registering does not depend on
    // the manager having been made first.
    if (!FrameWorks::UiConfig::HasData(def.tag)) FrameWorks::UiConfig::LoadConfig();
    const std::optional<FrameWorks::UiParam> param = FrameWorks::UiConfig::GetData(def.tag);
    // A tag without a table row has no path to register under, so nothing is painted or
    // registered.
    if (!param) return;
    SampleArt art{.panel = PaintPanel(renderer), .button = PaintButton(renderer)};
    if (!art.panel || !art.button) engine::LogWarning("sample screen: its art could not be painted; it shows plain boxes");
    // Both captures are copies, so the caller's def may go away once this returns. The template is
    // registered even when painting failed.
    templates.Register(param->TemplatesPath, [art, def](engine::SceneObject& root) { BuildSample(root, art, def); });
}

} // namespace Zelvor2::Ui
