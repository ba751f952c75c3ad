/*
 * Create builds a hidden box with a text inside it and paints one box sprite for each of the two
 * usual heights. Awake claims the shared instance, through which ShowTipsIfPresent reaches
 * ShowTips. ShowTips sizes the box for the message, switches it on and starts three fades; the
 * completion of the last one hides the box and clears _tipIsPlaying. Until that flag is cleared
 * further messages are dropped, so the ending must run or the box or text must be gone before
 * another toast can show.
 */
#include "framework/ui/TipsManager.h"

#include "engine/art/ArtCanvas.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace {

constexpr float BoxRadius = 24;           // design pixels
// Converts canvas units to design pixels at two thirds: the 900-unit box is painted 600 pixels
// wide.
constexpr float DesignPerCanvasUnit = 720.0f / 1080.0f;
constexpr int DefaultFontSize = 40;
constexpr engine::Color BoxFill{24, 28, 40, 255};
constexpr engine::Color BoxEdge{120, 130, 160, 255};

// Characters as the toast's sizing counts them: UTF-16 units, so a character outside the basic
// plane counts twice. Bytes that are not valid lead bytes count as one character each.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A sequence cut off at the end of the text still counts; i then steps past the size,
        // which ends the loop without reading further bytes.
        std::size_t length = 1;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            ++count;                   // a surrogate pair
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        ++count;
        i += length;
    }
    return count;
}

// A dark rounded box with a faint rim, painted at the size it is shown in design pixels, so
// it is drawn unscaled and its corners stay round.
engine::Sprite DrawBox(engine::Renderer& renderer, float boxHeight)
{
    const int width = static_cast<int>(TipsManager::BoxWidth * DesignPerCanvasUnit + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest pixel: a height of 100 gives 66.67 and so
    // 67, a height of 200 gives 133.
    const int height = static_cast<int>(boxHeight * DesignPerCanvasUnit + 0.5f);
    engine::ArtCanvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.FillRoundedRect({0, 0, w, h}, BoxRadius,
                           engine::LinearGradient{{0, 0}, {0, h}, {{0, {46, 52, 72, 255}}, {1, BoxFill}}});
    // Inset by one pixel with the radius reduced by one, so the rim's corners share their centres
    // with the filled box's.
    canvas.StrokeRoundedRect({1, 1, w - 2, h - 2}, BoxRadius - 1, 2, BoxEdge);
    std::shared_ptr<engine::Texture> texture = canvas.ToTexture(renderer, engine::PixelCopy::Discard);
    // An empty sprite tells Create that nothing was painted; it then leaves this height out of the
    // map.
    if (!texture) return {};
    return engine::Sprite::Whole(std::move(texture), 100, "tips_box");
}

void SetAlpha(engine::Graphic& graphic, float alpha)
{
    graphic.color = graphic.color.WithAlpha(alpha);
}

} // namespace

TipsManager* TipsManager::Instance()
{
    return instance.Get();
}

// True means that an instance was found, not that the text appeared: ShowTips may still drop it.
bool TipsManager::ShowTipsIfPresent(const std::string& s)
{
    if (TipsManager* tips = Instance()) {
        tips->ShowTips(s);
        return true;
    }
    engine::LogWarning("No TipsManager in the loaded scenes; toast not shown: ", s);
    return false;
}

TipsManager& TipsManager::Create(engine::World& world, engine::Renderer* renderer)
{
    TipsManager* made = nullptr;
    std::map<float, engine::Sprite> boxSprites;
    world.Build([&] {
        engine::SceneObject& root = world.CreateObject("TipsManager");
        root.AddComponent<engine::RectTransform>().Stretch();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sortingLayer = SortingLayer;
        root.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};

        engine::SceneObject& boxObject = world.CreateObject("tipsFather", &root);
        auto& boxRect = boxObject.AddComponent<engine::RectTransform>();
        boxRect.sizeDelta = {BoxWidth, LineHeight};
        auto& box = boxObject.AddComponent<engine::Image>();
        box.raycastTarget = false;
        if (renderer) {
            // These heights are the map keys that ShowTips looks up with BoxHeightFor's result.
            // The exact float match holds because that function starts from LineHeight and only
            // doubles it.
            for (float height : {LineHeight, 2 * LineHeight}) {
                engine::Sprite sprite = DrawBox(*renderer, height);
                if (!sprite.IsEmpty()) boxSprites.emplace(height, std::move(sprite));
            }
        }
        // Only a box without any sprite takes the fill colour; a painted one already has it in its
        // gradient.
        if (boxSprites.empty()) box.color = BoxFill;

        engine::SceneObject& textObject = world.CreateObject("tips", &boxObject);
        auto& textRect = textObject.AddComponent<engine::RectTransform>();
        textRect.SetAnchors({0, 0}, {1, 1});
        // The anchors stretch with the box, so this is subtracted from its size: one line leaves
        // 840x84 for the text.
        textRect.sizeDelta = {-60, -16};      // a margin inside the box
        auto& text = textObject.AddComponent<engine::Text>();
        text.fontSize = DefaultFontSize;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.color = engine::Color::White();

        // Comes after the colours are set, because assigning a whole colour would replace the
        // alpha as well.
        SetAlpha(box, 0);
        SetAlpha(text, 0);
        boxObject.SetActive(false);

        made = &root.AddComponent<TipsManager>();
        made->_tips = &text;
        made->_tipsFather = &box;
        made->boxSprites = std::move(boxSprites);
    });
    return *made;
}

float TipsManager::BoxHeightFor(const std::string& s, int fontSize)
{
    // Steps the way the box has always been sized: any font below the box width gives one
    // line when the characters fit, else two. The width is positive, so the loop ends once f
    // turns negative.
    const float characters = static_cast<float>(CharacterCount(s));
    float height = LineHeight;
    float f = static_cast<float>(fontSize);
    // At font size 40, 22 characters take 880 and stay on one line. With 23 they take 920, so f
    // drops to -860, the height becomes 200 and the loop ends. An empty text gives one line.
    while (BoxWidth < characters * f) {
        f -= BoxWidth;
        height *= 2;
    }
    return height;
}

void TipsManager::Awake()
{
    // The first instance stays. A later one removes only its own component and leaves before
    // touching the shared handle or the root.
    if (TipsManager* current = instance.Get(); current && current != this) {
        GetWorld().Destroy(this);
        return;
    }
    instance = this;
    // The world keeps root objects only, so the top of the hierarchy is passed in case this
    // component sits on a child.
    engine::SceneObject& root = Object().Root();
    GetWorld().DontDestroyOnLoad(root);
}

void TipsManager::ShowTips(const std::string& s)
{
    engine::Image* box = _tipsFather.Get();
    engine::Text* text = _tips.Get();
    // The flag blocks a new toast only while both parts exist; otherwise a box lost during a toast
    // would block every later one.
    if (_tipIsPlaying && box && text) return;
    _tipIsPlaying = false;            // a box destroyed mid-toast took its ending with it
    if (!box || !text) {
        engine::LogError("TipsManager has no box or text; toast not shown: ", s);
        return;
    }
    _tipIsPlaying = true;

    // The fades start from the current colours, so both alphas are reset for each toast to begin
    // invisible.
    SetAlpha(*box, 0);
    SetAlpha(*text, 0);
    text->text = s;
    const float height = BoxHeightFor(s, text->fontSize);
    if (auto* rect = box->Object().GetComponent<engine::RectTransform>()) rect->sizeDelta = {BoxWidth, height};
    if (!boxSprites.empty()) {
        auto painted = boxSprites.find(height);
        // A height without a painted sprite, such as the 400 a very large font can give, takes the
        // tallest one in the map.
        box->sprite = painted != boxSprites.end() ? painted->second : boxSprites.rbegin()->second;
    }
    box->Object().SetActive(true);

    engine::TweenRunner& tweens = engine::TweenRunner::Of(GetWorld());
    const engine::ObjectHandle boxObject = box->Object().Handle();
    const engine::ObjectHandle textObject = text->Object().Handle();
    const engine::ComponentHandle<engine::Image> boxHandle = box;
    const engine::ComponentHandle<engine::Text> textHandle = text;
    // The tweens call these readers and writers on later frames, so they capture handles and not
    // pointers. Once the graphic is gone, reading gives transparent and writing does nothing.
    const auto boxColor = [boxHandle] {
        const engine::Image* image = boxHandle.Get();
        return image ? image->color : engine::Color::Transparent();
    };
    const auto setBoxColor = [boxHandle](engine::Color c) {
        if (engine::Image* image = boxHandle.Get()) image->color = c;
    };
    const auto textColor = [textHandle] {
        const engine::Text* label = textHandle.Get();
        return label ? label->color : engine::Color::Transparent();
    };
    const auto setTextColor = [textHandle](engine::Color c) {
        if (engine::Text* label = textHandle.Get()) label->color = c;
    };

    tweens.Fade(boxColor, setBoxColor, BoxOpacity,
                {.duration = FadeSeconds, .unscaledTime = true, .target = boxObject});
    tweens.Fade(textColor, setTextColor, 1,
                {.duration = FadeSeconds, .unscaledTime = true, .target = textObject});
    const engine::ComponentHandle<TipsManager> self = this;
    // Both box fades are queued now and the delay keeps them apart: in from 0 to 0.3 s, steady
    // until 1.0 s, out until 1.3 s. HoldSeconds must stay above FadeSeconds, or the two would
    // drive the same alpha at once.
    tweens.Fade(boxColor, setBoxColor, 0,
                {.duration = FadeSeconds, .delay = HoldSeconds, .unscaledTime = true, .target = boxObject})
        .OnComplete([self, boxHandle, textHandle] {
            // The text has no fade-out of its own: it keeps its opacity while the box fades and is
            // cleared here in one step.
            if (engine::Text* label = textHandle.Get()) SetAlpha(*label, 0);
            if (engine::Image* image = boxHandle.Get()) image->Object().SetActive(false);
            // Accepts messages again only after the box is switched off; the handle covers a
            // manager destroyed during the toast.
            if (TipsManager* manager = self.Get()) manager->_tipIsPlaying = false;
        });
}
