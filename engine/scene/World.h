#pragma once
// The running game: the loaded scenes with their objects, the frame loop, the clocks, the
// tasks, and the hooks through which lower engine services (input, physics, tweens, drawing)
// take part in a frame. One World is current at a time; game code reaches it through
// World::Current(). Main thread only.
//
// A frame: input; Start of new components; zero or more fixed steps (FixedUpdate, then the
// fixed-step hooks: physics and its contact callbacks); Update; tasks; LateUpdate; late hooks
// (tweens); render; end-of-frame tasks; deferred destruction; scene loads.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TimeState.h"
#include "engine/tasks/TaskScheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene load started in the background; its activation may be held and released later.
struct SceneLoad {
    std::string sceneName;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;  // 0.9 while held, 1 when done
};

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static bool HasCurrent();

    // Objects. A new object is a root of the active scene unless a parent is given.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame (or after delaySeconds of scaled time).
    void Destroy(SceneObject* object, double delaySeconds = 0);
    void Destroy(Component* component);
    // Moves a root object into the persistent scene so scene loads keep it.
    void DontDestroyOnLoad(SceneObject& object);

    // Runs a builder that creates objects; Awake and OnEnable of everything it added run
    // when it returns, so the builder can set fields first (scenes and templates are built so).
    void Build(const std::function<void()>& builder);
    bool IsBuilding() const { return buildDepth > 0; }

    // Scenes and templates.
    SceneCatalog& Scenes() { return sceneCatalog; }
    TemplateCatalog& Templates() { return templateCatalog; }
    // Replaces all loaded scenes (but the persistent one) at the end of this frame.
    bool LoadScene(std::string_view name);
    // Loads in the background: activates at the end of a later frame once allowed.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    Scene& ActiveScene() { return *activeScene; }
    std::vector<Scene*> LoadedScenes() const;
    Scene* PersistentScene() const { return persistentScene; }
    // A copy of the template at the path, under parent; nullptr when there is no such template.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

    // Finding: active objects only unless asked. A name may be a path "root/child".
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](SceneObject& object) {
            if (!found) found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        ForEachObject(includeInactive, [&](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) found.push_back(component);
            return true;
        });
        return found;
    }
    // Depth first over every scene; the visitor returns false to stop.
    void ForEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;

    // The frame.
    void Step(double realDeltaSeconds);
    TimeState& Clock() { return time; }
    const TimeState& Clock() const { return time; }
    TaskScheduler& Tasks() { return tasks; }

    int AddFixedStepHook(std::function<void(float stepSeconds)> hook);
    int AddLateHook(std::function<void()> hook);
    void RemoveHook(int id);
    void SetInputHook(std::function<void()> hook) { inputHook = std::move(hook); }
    void SetRenderHook(std::function<void()> hook) { renderHook = std::move(hook); }

    // Application state, forwarded to every active component.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    // OnApplicationQuit everywhere; from then on IsQuitting() is true.
    void Quit();
    bool IsQuitting() const { return quitting; }

    std::size_t ObjectCount() const { return ObjectSlots().LiveCount(); }

private:
    friend class SceneObject;
    friend class Component;

    struct Hook {
        int id;
        std::function<void(float)> fixed;
        std::function<void()> late;
    };
    struct BackgroundLoad {
        std::shared_ptr<SceneLoad> load;
        std::uint64_t requestedFrame;
    };
    struct TimedDestroy {
        ObjectHandle object;
        double deadline;
    };

    void RegisterComponent(Component& component);
    void ForgetComponent(Component& component);
    void QueueAwake(Component& component) { awakeQueue.emplace_back(&component); }
    void QueueStart(Component& component) { startQueue.emplace_back(&component); }

    void RunStarts();
    void RunFixedSteps();
    template <typename Call>
    void ForEachActiveComponent(bool startedOnly, Call call);
    // One frame phase (FixedUpdate, Update or LateUpdate) over the components that have work in
    // it, in creation order.
    enum class Phase { Fixed, Frame, Late };
    void RunPhase(Phase phase);
    // Marks the object and everything under it as going; returns them parents first.
    static std::vector<SceneObject*> MarkSubtreeDestroyed(SceneObject& root);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void ApplySceneLoads();
    void ApplySceneLoad(const std::string& name);
    void CompactComponents();

    TaskScheduler tasks;  // outlives every component: they stop their tasks as they go
    SceneCatalog sceneCatalog;
    TemplateCatalog templateCatalog;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;

    std::vector<Component*> components;  // every live component, in creation order
    bool hasForgotten = false;
    // Per phase, the components not (yet) found idle in it, in creation order; a forgotten
    // component leaves a null until the next compaction.
    std::vector<Component*> phaseLists[3];
    std::vector<ComponentHandle<Component>> awakeQueue;
    std::vector<ComponentHandle<Component>> startQueue;
    std::vector<ObjectHandle> destroyQueue;
    std::vector<ComponentHandle<Component>> componentDestroyQueue;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads;
    std::vector<BackgroundLoad> backgroundLoads;
    int buildDepth = 0;

    TimeState time;
    std::vector<Hook> hooks;
    int nextHookId = 1;
    std::function<void()> inputHook;
    std::function<void()> renderHook;
    bool quitting = false;
    World* previous = nullptr;
};

} // namespace engine
