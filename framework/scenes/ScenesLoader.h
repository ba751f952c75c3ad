#pragma once
// Switches between the game's scenes behind an animated mask, and keeps the counterpart of the
// two main scenes ("map" and "game") loading in the background so that switching is quick.
// Lives on the object made from the template "zoomCanvas" for the whole process. Main thread.

#include "framework/clock/ContinueClock.h"

#include "engine/core/AnimationCurve.h"
#include "engine/draw/Material.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ScenesLoader : public engine::Component {
public:
    static constexpr const char* TemplatePath = "zoomCanvas";

    std::shared_ptr<engine::Material> maskMaterial;
    float duringTime = 0.5f;  // seconds of one wipe
    std::string _prepareSceneName;
    std::function<void()> sceneRestarted;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut();
    bool _loading = false;
    std::shared_ptr<engine::SceneLoad> _scene;
    std::shared_ptr<ContinueClock> _c;

    static int Step();  // the id of "_Step"

    // The live switcher, made from its template when there is none.
    static ScenesLoader* Instance();
    // Registers the template "zoomCanvas" (the switcher with its mask) with the world.
    static void RegisterTemplate(engine::World& world);

    void OpenScene(std::string sceneName);
    void SwitchPrepareScene(std::string_view loadName);
    void AsyncLoadMap(std::string sceneName);

protected:
    void Awake() override;

private:
    void MaskAnimation(float start, float target, std::function<void()> endCallback);
    void DirectSwitch(std::string sceneName);
    engine::Task PreparedSwitch();
    void ReleaseHeldLoad();

    static inline engine::ComponentHandle<ScenesLoader> _instance;
};
