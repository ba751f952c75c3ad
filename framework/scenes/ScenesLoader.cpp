/*
 * Changes scenes between a closing and an opening wipe, by one of two routes. OpenScene takes the
 * prepared route when the requested name matches the held background load, and otherwise the
 * direct route, which lets that load go and loads by name. Both set _loading at the start and
 * clear it when the opening wipe ends, just after SwitchPrepareScene has had its chance to hold
 * the next scene. A wipe is a clock that writes "_Step" into the material shared with the mask.
 */
#include "framework/scenes/ScenesLoader.h"

#include "framework/clock/ClockManager.h"
#include "framework/scenes/SceneMask.h"

#include "engine/core/Log.h"
#include "engine/tasks/Waits.h"

#include <algorithm>

int ScenesLoader::Step()
{
    static const int id = engine::Material::PropertyToID("_Step");
    return id;
}

// The new copy is not stored here; Awake does that. Callers must allow for null when the template
// is not registered.
ScenesLoader* ScenesLoader::Instance()
{
    if (ScenesLoader* live = _instance.Get()) return live;
    engine::World& world = engine::World::Current();
    engine::SceneObject* copy = world.Instantiate(TemplatePath);
    if (!copy) {
        engine::LogError("the template \"", TemplatePath, "\" is not registered");
        return nullptr;
    }
    return copy->GetComponent<ScenesLoader>();
}

void ScenesLoader::RegisterTemplate(engine::World& world)
{
    world.Templates().Register(TemplatePath, [](engine::SceneObject& root) {
        // Mask and switcher must share this one material, or the wipes would change a value that
        // the mask does not draw.
        auto material = std::make_shared<engine::Material>();
        auto& mask = root.AddComponent<SceneMask>();
        mask.material = material;
        mask.sortingLayer = 1000;  // above every scene's drawing
        root.AddComponent<ScenesLoader>().maskMaterial = material;
    });
}

void ScenesLoader::Awake()
{
    _instance = this;
    if (!Object().Parent()) GetWorld().DontDestroyOnLoad(Object());
    // A switcher set up without a material gets its own, because MaskAnimation uses the pointer
    // unchecked.
    if (!maskMaterial) maskMaterial = std::make_shared<engine::Material>();
    maskMaterial->SetFloat(Step(), SceneMask::OpenStep);
}

void ScenesLoader::MaskAnimation(float start, float target, std::function<void()> endCallback)
{
    maskMaterial->SetFloat(Step(), start);
    // For wipes between 0 and 14 the angle difference equals plain subtraction: 14 to 0 gives -14.
    // Spans beyond half a turn would wrap.
    const float delta = engine::DeltaAngle(start, target);
    const std::shared_ptr<engine::Material> material = maskMaterial;
    ClockManager* clocks = ClockManager::Instance();
    _c = clocks->CreateContinueClock(duringTime, nullptr);
    // The clock's action reads the clock's own time; a weak reference avoids a cycle.
    std::weak_ptr<ContinueClock> clock = _c;
    const float length = duringTime;
    const engine::AnimationCurve easing = curve;
    // Captures values and the material but not this, so the wipe can run on without the switcher.
    // Closing from 14, a curve value of 0.5 gives 14 - 14 * 0.5 = 7. A zero length counts as
    // finished at once.
    _c->Function = [clock, material, start, delta, length, easing] {
        if (auto running = clock.lock()) {
            const float t = length > 0 ? running->RealTime / length : 1;
            material->SetFloat(Step(), start + delta * std::clamp(easing.Evaluate(t), 0.0f, 1.0f));
        }
    };
    // Sets the exact target before the callback, since the last tick may fall short of it and the
    // callback may load a scene that needs full cover.
    _c->AddMethod2OnComplete([material, target, endCallback = std::move(endCallback)] {
        material->SetFloat(Step(), target);
        if (endCallback) endCallback();
    });
}

void ScenesLoader::OpenScene(std::string sceneName)
{
    // A request made during a switch is dropped, not queued.
    if (_loading) return;
    if (sceneName != _prepareSceneName || !_scene) {
        DirectSwitch(std::move(sceneName));
        return;
    }
    StartTask(PreparedSwitch());
}

void ScenesLoader::ReleaseHeldLoad()
{
    // A held load left behind would never finish; let it go before another scene replaces it.
    if (_scene) _scene->allowSceneActivation = true;
    _scene.reset();
    // Cleared with the load, so OpenScene cannot match a name whose load is gone.
    _prepareSceneName.clear();
}

void ScenesLoader::DirectSwitch(std::string sceneName)
{
    _loading = true;
    // The callbacks run later, when the switcher may be gone, so they hold a handle and check it.
    engine::ComponentHandle<ScenesLoader> self = this;
    MaskAnimation(SceneMask::OpenStep, 0, [self, sceneName] {
        ScenesLoader* loader = self.Get();
        if (!loader) return;
        loader->ReleaseHeldLoad();
        loader->GetWorld().LoadScene(sceneName);
        loader->MaskAnimation(0, SceneMask::OpenStep, [self, sceneName] {
            ScenesLoader* opened = self.Get();
            if (!opened) return;
            opened->SwitchPrepareScene(sceneName);
            opened->_loading = false;
        });
    });
}

engine::Task ScenesLoader::PreparedSwitch()
{
    _loading = true;
    // Shared with the clock, which may outlive this task if the switcher goes.
    auto closed = std::make_shared<bool>(false);
    MaskAnimation(SceneMask::OpenStep, 0, [closed] { *closed = true; });
    // Awaitables are built before the co_await: GCC 12 destroys a closure that is a temporary
    // of a co_await expression twice.
    auto untilClosed = engine::WaitUntil([closed] { return *closed; });
    co_await untilClosed;
    std::shared_ptr<engine::SceneLoad> load = _scene;
    if (load) load->allowSceneActivation = true;
    auto untilActive = engine::WaitUntil([load] { return !load || load->isDone; });
    co_await untilActive;
    // Copied because the callback needs the name a whole wipe later, whatever the member holds by
    // then.
    const std::string prepared = _prepareSceneName;
    _scene.reset();
    engine::ComponentHandle<ScenesLoader> self = this;
    // The switch stays busy until the opening wipe has ended.
    MaskAnimation(0, SceneMask::OpenStep, [self, prepared] {
        ScenesLoader* loader = self.Get();
        if (!loader) return;
        loader->SwitchPrepareScene(prepared);
        loader->_loading = false;
    });
}

void ScenesLoader::SwitchPrepareScene(std::string_view loadName)
{
    // Opening "map" readies "game" and the reverse; after other names nothing new is prepared.
    if (loadName == "map") AsyncLoadMap("game");
    else if (loadName == "game") AsyncLoadMap("map");
}

void ScenesLoader::AsyncLoadMap(std::string sceneName)
{
    ReleaseHeldLoad();
    _scene = GetWorld().LoadSceneAsync(sceneName);
    // The name was already cleared above, so without a load the next OpenScene goes the direct
    // way.
    if (!_scene) return;
    // Holds the loaded scene back until PreparedSwitch or ReleaseHeldLoad allows it in.
    _scene->allowSceneActivation = false;
    _prepareSceneName = std::move(sceneName);
}
