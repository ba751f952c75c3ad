#pragma once
// The toast: a box with one short message that fades in, stays about a second and fades out;
// a message that arrives while one is on screen is dropped. One per process, kept across scene
// changes; callers reach it through Instance(), which is null until its object exists (it never
// makes one). Main thread; runs on real time, so a paused game still clears its toast.

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

#include <map>
#include <string>

namespace engine {
class Image;
class Renderer;
class SceneObject;
class Text;
class World;
} // namespace engine

class TipsManager : public engine::Component {
public:
    static constexpr float BoxWidth = 900;         // canvas units of the box's 1080-wide canvas
    static constexpr float LineHeight = 100;
    static constexpr float BoxOpacity = 0.8f;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float HoldSeconds = 1.0f;     // from the call to the start of the fade-out
    static constexpr int SortingLayer = 100;       // above every window layer

    // The instance, or null while no TipsManager object has been created.
    static TipsManager* Instance();
    // Shows the text on the instance when there is one; false (a warning naming the text)
    // when there is none.
    static bool ShowTipsIfPresent(const std::string& s);

    // Builds the toast's object in code: an overlay canvas scaled from 1080x1920, the rounded
    // box (drawn with the renderer; a plain block without one) and the text inside it, hidden.
    static TipsManager& Create(engine::World& world, engine::Renderer* renderer);

    // The box height for a text at a font size: one line, or two when the characters at that
    // size are wider than the box.
    static float BoxHeightFor(const std::string& s, int fontSize);

    // Shows one toast; ignored while another is on screen.
    void ShowTips(const std::string& s);
    bool IsPlaying() const { return _tipIsPlaying; }

    engine::ComponentHandle<engine::Text> _tips;          // the message
    engine::ComponentHandle<engine::Image> _tipsFather;   // the box behind it (the text's parent)
    bool _tipIsPlaying = false;

protected:
    void Awake() override;

private:
    std::map<float, engine::Sprite> boxSprites;   // the drawn box by box height (canvas units)

    static inline engine::ComponentHandle<TipsManager> instance;
};
