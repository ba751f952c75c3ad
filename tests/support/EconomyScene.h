#pragma once
// Worlds whose scenes carry the economy the way the game's do: "map" with the holder, the
// "Music" source and the lives countdown text on a canvas, "game" with the holder and the music
// only; the settings template is registered. Stop() and Start() stand for the program ending and
// starting again: the world goes, the preferences file is reopened and a new world loads a scene.
// Header-only; one per test.

#include "tests/support/EconomyStore.h"
#include "tests/support/ManualEconomyClock.h"

#include "game/screens/InitScript.h"
#include "game/screens/LIFESAddCounter.h"
#include "game/screens/LevelEditorBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace testing_support {

class EconomyScene {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit EconomyScene(ManualEconomyClock& economyClock) : clock(economyClock) {}
    EconomyScene(const EconomyScene&) = delete;
    EconomyScene& operator=(const EconomyScene&) = delete;

    // A new world showing the scene, its components started and one frame run.
    void Start(const std::string& scene = "map")
    {
        world = std::make_unique<engine::World>();
        LevelEditorBase::RegisterTemplate(world->Templates());
        world->Scenes().Register("map", [this](engine::World& w) { Build(w, true); });
        world->Scenes().Register("game", [this](engine::World& w) { Build(w, false); });
        world->LoadScene(scene);
        Frame();  // the scene is built at the end of this frame
        Frame();  // its components start and run their first update
    }
    // The program ends without another event: only what was saved stays.
    void Stop()
    {
        world.reset();
        store.Reopen();
    }
    void Frame() { world->Step(FrameSeconds); }

    engine::World& World() { return *world; }
    InitScriptName::InitScript& Holder() { return *InitScriptName::InitScript::Instance; }
    engine::AudioSource& Music() { return *world->Find("Music")->GetComponent<engine::AudioSource>(); }
    engine::Text* Countdown()
    {
        engine::SceneObject* counter = world->Find("CanvasMenu/LifeCounter");
        return counter ? counter->GetComponent<engine::Text>() : nullptr;
    }

    EconomyStore store;

private:
    void Build(engine::World& w, bool withCountdown)
    {
        w.CreateObject("Economy").AddComponent<InitScriptName::InitScript>(clock);
        w.CreateObject("Music").AddComponent<engine::AudioSource>().SetGroup("Music");
        if (!withCountdown) return;
        engine::SceneObject& canvas = w.CreateObject("CanvasMenu");
        canvas.AddComponent<engine::RectTransform>().Stretch();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& counter = w.CreateObject("LifeCounter", &canvas);
        counter.AddComponent<engine::RectTransform>().sizeDelta = {200, 60};
        counter.AddComponent<engine::Text>().SetEnabled(false);  // switched on while lives are missing
        counter.AddComponent<InitScriptName::LIFESAddCounter>();
    }

    ManualEconomyClock& clock;
    std::unique_ptr<engine::World> world;  // goes before the store it writes to
};

} // namespace testing_support
