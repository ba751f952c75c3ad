/*
 * Keeps objects in scenes through owning pointers and lists their components by raw pointer, once
 * in creation order and again per frame phase. Work that would disturb a running walk goes into
 * queues (awake, start, destroy, scene load), which Build and Step drain at set points. Queued
 * objects and components are held by handle, so an entry whose target has gone is skipped. A
 * removed component leaves a null in the lists, and the gaps close when FlushDestroyed ends, so
 * indexes hold while a phase walks.
 */
#include "engine/scene/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Worlds nest like a stack: the constructor saves the old value in previous and the destructor
// puts it back, which fits worlds destroyed in reverse order.
World* currentWorld = nullptr;

// Caps the passes over what is to be destroyed, since callbacks run in one pass may leave more for
// the next.
constexpr int MaxFlushPasses = 64;

std::string TemplateName(std::string_view path)
{
    // "fx/Boom" gives "Boom"; a path without a slash is used whole, and one that ends in a slash
    // gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
} // namespace

World::World() : previous(currentWorld)
{
    // A scene exists from the start, so CreateObject has an active scene for its roots before any
    // load.
    scenes.push_back(std::make_unique<Scene>("Untitled"));
    activeScene = scenes.back().get();
    currentWorld = this;
}

World::~World()
{
    // Everything is destroyed the regular way, so OnDisable and OnDestroy run (a singleton
    // can tell it is going because IsQuitting() is set by then when the program quits).
    for (int pass = 0; pass < MaxFlushPasses; ++pass) {
        // One pass may not do: a callback run for a later scene can add a root to a scene already
        // emptied.
        bool any = false;
        for (auto& scene : scenes) {
            while (scene->RootCount() > 0) {
                any = true;
                DestroyNow(*scene->Root(scene->RootCount() - 1));
            }
        }
        if (!any) break;
    }
    tasks.StopAll();
    scenes.clear();
    if (currentWorld == this) currentWorld = previous;
}

World& World::Current()
{
    BUBBLES_ASSERT(currentWorld != nullptr);
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

SceneObject& World::CreateObject(std::string name, SceneObject* parent)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // Moving the unique_ptr below does not move the object itself, so this reference stays good.
    SceneObject& created = *object;
    if (parent) {
        object->parent = parent;
        // Under an inactive parent the new object starts inactive in the hierarchy, so phases and
        // active-only searches pass it by.
        object->activeInHierarchy = parent->activeInHierarchy;
        parent->children.push_back(std::move(object));
    } else {
        activeScene->AddRoot(std::move(object));
    }
    return created;
}

std::vector<SceneObject*> World::MarkSubtreeDestroyed(SceneObject& root)
{
    std::vector<SceneObject*> order;
    // A child is pushed only when its parent is popped, so parents come first. A root with
    // children First and Second gives root, Second, First, which DestroyNow reverses to First,
    // Second, root.
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* at = stack.back();
        stack.pop_back();
        at->destroyRequested = true;
        order.push_back(at);
        for (auto& child : at->children) stack.push_back(child.get());
    }
    return order;
}

void World::Destroy(SceneObject* object, double delaySeconds)
{
    if (!object) return;
    if (delaySeconds > 0) {
        // The object is not marked yet, so it lives on as usual until the deadline. At time 10
        // with a delay of 2.5 it goes in the first frame whose scaled time reaches 12.5. If it is
        // gone by then, the handle gives null and Destroy returns at once.
        timedDestroys.push_back({object->Handle(), time.time + delaySeconds});
        return;
    }
    // A repeated request is dropped, and so is one for a child whose parent is already going, as
    // the child was marked with it.
    if (object->destroyRequested) return;
    // The whole subtree reads as going at once: it is not found, updated or resumed again.
    MarkSubtreeDestroyed(*object);
    destroyQueue.push_back(object->Handle());
}

void World::Destroy(Component* component)
{
    if (!component || component->destroyRequested) return;
    // Marked at once, so RunPhase skips it for the rest of the frame although it is freed only in
    // FlushDestroyed.
    component->destroyRequested = true;
    componentDestroyQueue.emplace_back(component);
}

void World::DontDestroyOnLoad(SceneObject& object)
{
    if (object.parent) {
        LogWarning("only a root object can be kept across scene loads: \"", object.name, "\"");
        return;
    }
    // Made on first use; until then persistentScene is null.
    if (!persistentScene) {
        scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
        persistentScene = scenes.back().get();
    }
    if (object.scene == persistentScene) return;
    // Ownership passes straight from one scene to the other, so the object and its children are
    // never freed on the way.
    persistentScene->AddRoot(object.scene->RemoveRoot(object));
}

void World::Build(const std::function<void()>& builder)
{
    ++buildDepth;
    builder();
    --buildDepth;
    // Only the outermost build wakes components. An Instantiate inside a scene builder goes from
    // depth 2 back to 1 and returns here; the scene's own Build reaches 0 and wakes everything
    // together.
    if (buildDepth > 0) return;
    // The queue is taken out first because an Awake may build more objects. That inner Build fills
    // and drains awakeQueue itself, without touching the list being walked.
    auto woken = std::move(awakeQueue);
    awakeQueue.clear();
    for (auto& handle : woken) {
        if (Component* component = handle.Get()) component->RunAwakeAndEnable();
    }
}

bool World::LoadScene(std::string_view name)
{
    if (!sceneCatalog.Has(name)) {
        LogError("Scene '", name, "' couldn't be loaded because it has not been registered");
        return false;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = std::string(name);
    // With no entry in backgroundLoads, this load is applied at the end of the current frame.
    // Several requests in one frame are applied in the order they were made.
    sceneLoads.push_back(std::move(load));
    return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name)
{
    // A successful LoadScene has just appended its record, which is why back() below is this load.
    if (!LoadScene(name)) return nullptr;
    sceneLoads.back()->progress = 0;
    // A background load never finishes in the frame it was asked for.
    backgroundLoads.push_back({sceneLoads.back(), time.frameCount});
    return sceneLoads.back();
}

std::vector<Scene*> World::LoadedScenes() const
{
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes) loaded.push_back(scene.get());
    return loaded;
}

SceneObject* World::Instantiate(std::string_view path, SceneObject* parent)
{
    const TemplateBuilder* builder = templateCatalog.Find(path);
    if (!builder) return nullptr;
    SceneObject* root = nullptr;
    Build([&] {
        // Created inside Build, so the template's components wake only after the builder has
        // filled them in. The path "fx/Boom" gives an object named "Boom(Clone)".
        root = &CreateObject(TemplateName(path) + "(Clone)", parent);
        (*builder)(*root);
    });
    return root;
}

void World::ForEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const
{
    std::vector<SceneObject*> stack;
    for (const auto& scene : scenes) {
        // Pushed in reverse so that the first root is popped first; children are pushed the same
        // way below, which keeps the walk in sibling order.
        for (std::size_t i = scene->RootCount(); i-- > 0;) stack.push_back(scene->Root(i));
        while (!stack.empty()) {
            SceneObject* object = stack.back();
            stack.pop_back();
            // Skipping an object also skips everything below it, since its children are never
            // pushed.
            if (object->destroyRequested) continue;
            if (!includeInactive && !object->activeInHierarchy) continue;
            if (!visit(*object)) return;
            // Children are read after the visit, so those the visitor adds to this object are
            // walked too.
            for (std::size_t i = object->ChildCount(); i-- > 0;) stack.push_back(object->Child(i));
        }
    }
}

SceneObject* World::Find(std::string_view nameOrPath) const
{
    // For "Hud/Score", first is "Hud" and the rest is looked up below it. Without a slash, substr
    // up to npos takes the whole name.
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& object) {
        if (object.name != first) return true;
        if (slash == std::string_view::npos) {
            found = &object;
        } else if (object.parent == nullptr) {
            // A path starts at a root.
            SceneObject* child = object.FindChild(nameOrPath.substr(slash + 1));
            if (child && child->activeInHierarchy) found = child;
        }
        // A root that matches but lacks the child does not end the search; another root of the
        // same name may have it.
        return found == nullptr;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const
{
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& object) {
        if (object.tag == tag) found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const
{
    std::vector<SceneObject*> found;
    ForEachObject(false, [&](SceneObject& object) {
        if (object.tag == tag) found.push_back(&object);
        return true;
    });
    return found;
}

int World::AddFixedStepHook(std::function<void(float)> hook)
{
    // Both kinds of hook share one list and one id sequence, so RemoveHook needs only the id. The
    // function left null tells each loop which entries to pass over.
    hooks.push_back({nextHookId, std::move(hook), nullptr});
    return nextHookId++;
}

int World::AddLateHook(std::function<void()> hook)
{
    hooks.push_back({nextHookId, nullptr, std::move(hook)});
    return nextHookId++;
}

void World::RemoveHook(int id)
{
    std::erase_if(hooks, [&](const Hook& hook) { return hook.id == id; });
}

void World::RegisterComponent(Component& component)
{
    // The index lets ForgetComponent clear the entry without a search; CompactComponents must keep
    // it up to date.
    component.worldIndex = components.size();
    components.push_back(&component);
    // A new component joins all three lists, and RunPhase drops it from those where it proves
    // idle.
    for (auto& list : phaseLists) list.push_back(&component);
}

void World::ForgetComponent(Component& component)
{
    if (!component.destroyed) {
        // Freed without the regular destruction (its object went while being built, say):
        // its tasks must not outlive it.
        component.StopAllTasks();
        component.destroyed = true;
    }
    // The entry is cleared only if it still points to this component, so a stale index cannot
    // blank another one.
    if (component.worldIndex < components.size() && components[component.worldIndex] == &component) {
        components[component.worldIndex] = nullptr;
        hasForgotten = true;
    }
    for (auto& list : phaseLists) {
        // Searched from the end: what goes first is mostly what came last (effects, shots).
        const auto found = std::find(list.rbegin(), list.rend(), &component);
        if (found != list.rend()) *found = nullptr;
    }
    // Released after StopAllTasks, since the scheduler looks up a task's owner by its slot.
    ComponentSlots().Release(component.slot);
}

void World::CompactComponents()
{
    if (!hasForgotten) return;
    hasForgotten = false;
    std::erase(components, nullptr);
    // Removing a gap shifts what follows: with the middle of three entries null, the third moves
    // from index 2 to 1 and must be told so.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->worldIndex = i;
    for (auto& list : phaseLists) std::erase(list, nullptr);
}

void World::RunPhase(Phase phase)
{
    std::vector<Component*>& list = phaseLists[static_cast<int>(phase)];
    // Each phase has its own bit, so a component idle in one phase still gets its calls in the
    // others.
    const unsigned idleBit = phase == Phase::Fixed   ? Component::IdleFixedUpdate
                             : phase == Phase::Frame ? Component::IdleUpdate
                                                     : Component::IdleLateUpdate;
    bool foundIdle = false;
    // Components added during the walk are appended and are not started yet, so the count
    // taken here is enough; forgotten ones leave a null.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started) continue;
        if (!component->enabled || !component->awoken || component->destroyed || component->destroyRequested) continue;
        const SceneObject& owner = *component->object;
        if (owner.IsDestroyed() || !owner.IsActiveInHierarchy()) continue;
        switch (phase) {
        case Phase::Fixed: component->FixedUpdate(); break;
        case Phase::Frame: component->Update(); break;
        case Phase::Late: component->LateUpdate(); break;
        }
        // Read again through the list: the call may have destroyed the component at once.
        if (list[i] && (list[i]->idlePhases & idleBit) != 0) foundIdle = true;
    }
    // Idle components leave after the walk, as erasing during it would shift entries under the
    // index. They stay in components, so focus, pause and quit calls still reach them.
    if (foundIdle) {
        std::erase_if(list, [idleBit](const Component* c) { return c && (c->idlePhases & idleBit) != 0; });
    }
}

template <typename Call>
void World::ForEachActiveComponent(bool startedOnly, Call call)
{
    // Components added during the walk are appended and are not started yet, so the count
    // taken here is enough; destroyed ones leave a null until the end of the frame.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        // IsDestroyed and IsActiveAndEnabled spelled out: this loop runs over every component
        // three times a frame, and out-of-line calls were most of a full board's frame.
        if (!component || (startedOnly && !component->started)) continue;
        if (!component->enabled || !component->awoken || component->destroyed || component->destroyRequested) continue;
        const SceneObject& owner = *component->object;
        if (owner.IsDestroyed() || !owner.IsActiveInHierarchy()) continue;
        call(*component);
    }
}

void World::RunStarts()
{
    // Whatever is queued while these run lands in the emptied queue and waits for the next frame.
    auto starting = std::move(startQueue);
    startQueue.clear();
    for (auto& handle : starting) {
        if (Component* component = handle.Get()) component->RunStart();
    }
}

void World::RunFixedSteps()
{
    const double step = time.fixedDeltaTime;
    // With a zero or negative step the loop below would never catch up with the clock.
    if (step <= 0) return;
    // A small tolerance keeps float sums of exact multiples from skipping a step.
    while (time.fixedTime + step <= time.time + 1e-9) {
        // With a step of 0.02, fixedTime 1.00 and time 1.05, steps run at 1.02 and 1.04; the
        // remaining 0.01 carries over to a later frame. A short frame may run none.
        time.fixedTime += step;
        time.inFixedStep = true;
        RunPhase(Phase::Fixed);
        for (std::size_t i = 0; i < hooks.size(); ++i) {
            if (hooks[i].fixed) {
                auto hook = hooks[i].fixed;  // a hook may add or remove hooks
                hook(static_cast<float>(step));
            }
        }
        time.inFixedStep = false;
    }
}

void World::Step(double realDeltaSeconds)
{
    BUBBLES_ASSERT(currentWorld == this);
    // A negative delta counts as zero, so the clocks never run backwards here.
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    time.unscaledTime += realDeltaSeconds;
    time.realtimeSinceStartup += realDeltaSeconds;
    // The cap comes before the scale: 0.5 real seconds with a maximum of 0.1 and a scale of 2 give
    // 0.2. It limits how many fixed steps a long stall can cause, while the unscaled clocks take
    // the full 0.5.
    const double scaledDelta = std::min(realDeltaSeconds, static_cast<double>(time.maximumDeltaTime)) * time.timeScale;
    time.deltaTime = static_cast<float>(scaledDelta);
    time.time += scaledDelta;

    if (inputHook) inputHook();
    // Must come before the phases, which skip components not yet started. One created during
    // Update therefore gets its first Update in the next frame.
    RunStarts();
    RunFixedSteps();
    RunPhase(Phase::Frame);
    // The scheduler judges waits by this copy of the clock, so it must be set before tasks are
    // resumed.
    tasks.SetClock(time.frameCount, time.time, time.realtimeSinceStartup);
    tasks.ResumeFrameTasks();
    RunPhase(Phase::Late);
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].late) {
            auto hook = hooks[i].late;
            hook();
        }
    }
    if (renderHook) renderHook();
    tasks.ResumeEndOfFrameTasks();

    for (std::size_t i = 0; i < timedDestroys.size();) {
        if (timedDestroys[i].deadline <= time.time) {
            // This only queues the object; FlushDestroyed below frees it in the same frame.
            Destroy(timedDestroys[i].object.Get());
            timedDestroys.erase(timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Erasing moves the next entry into place i, so the index advances only when nothing
            // was erased.
            ++i;
        }
    }
    FlushDestroyed();
    ApplySceneLoads();
}

void World::FlushDestroyed()
{
    for (int pass = 0; pass < MaxFlushPasses && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++pass) {
        // The queue is taken out so that requests made by callbacks go into a fresh one and are
        // handled in the next pass, still in this frame.
        auto componentsGoing = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& handle : componentsGoing) {
            if (Component* component = handle.Get()) DestroyNow(*component);
        }
        auto objectsGoing = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& handle : objectsGoing) {
            if (SceneObject* object = handle.Get()) DestroyNow(*object);
        }
    }
    if (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        LogError("objects keep destroying each other; the rest is destroyed next frame");
    }
    CompactComponents();
}

void World::DestroyNow(Component& component)
{
    component.destroyRequested = true;
    component.RunDestroy();
    SceneObject& owner = *component.object;
    auto found = std::find_if(owner.components.begin(), owner.components.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    if (found == owner.components.end()) return;
    // Taken out of the list before it is freed: ForgetComponent still needs a live component, and
    // its memory goes when this function returns.
    std::unique_ptr<Component> owned = std::move(*found);
    owner.components.erase(found);
    ForgetComponent(*owned);
}

void World::DestroyNow(SceneObject& object)
{
    // Children first, as they were built last; every callback runs before anything is freed.
    std::vector<SceneObject*> order = MarkSubtreeDestroyed(object);
    std::reverse(order.begin(), order.end());
    // Handles rather than pointers, because a callback may free components that are still to come
    // in this list.
    std::vector<ComponentHandle<Component>> going;
    for (SceneObject* at : order) {
        for (auto& component : at->components) going.emplace_back(component.get());
    }
    // Every component is disabled before the first one runs its destroy step, so those callbacks
    // still find the rest of the subtree in memory.
    for (auto& handle : going) {
        if (Component* component = handle.Get()) component->RunDisable();
    }
    for (auto& handle : going) {
        if (Component* component = handle.Get()) {
            component->destroyRequested = true;
            component->RunDestroy();
        }
    }
    // The callbacks may have moved the object; detach it from wherever it is now.
    ObjectHandle handle = object.Handle();
    if (!handle) return;
    // A child is owned by its parent and a root by its scene, so the owning pointer is fetched
    // from one or the other.
    std::unique_ptr<SceneObject> owned = object.parent ? object.parent->DetachChild(object)
                                                       : object.scene->RemoveRoot(object);
    owned.reset();
}

void World::ApplySceneLoads()
{
    std::vector<std::shared_ptr<SceneLoad>> waiting;
    // A load may queue another (a scene that opens the next one at once); that one waits a frame.
    auto loads = std::move(sceneLoads);
    sceneLoads.clear();
    for (auto& load : loads) {
        auto background = std::find_if(backgroundLoads.begin(), backgroundLoads.end(),
                                       [&](const BackgroundLoad& entry) { return entry.load == load; });
        const bool isBackground = background != backgroundLoads.end();
        // A background load asked for in frame 10 stops at 0.9 at the end of that frame and
        // activates at the end of frame 11, or of the first later frame in which activation is
        // allowed.
        if (isBackground && (!load->allowSceneActivation || background->requestedFrame == time.frameCount)) {
            load->progress = 0.9f;
            waiting.push_back(load);
            continue;
        }
        if (isBackground) backgroundLoads.erase(background);
        // The flags below are set after this, so the scene's builder and its Awake calls still see
        // isDone as false.
        ApplySceneLoad(load->sceneName);
        load->progress = 1;
        load->isDone = true;
    }
    // Held loads go ahead of newly queued ones, which keeps the order of the requests.
    waiting.insert(waiting.end(), sceneLoads.begin(), sceneLoads.end());
    sceneLoads = std::move(waiting);
}

void World::ApplySceneLoad(const std::string& name)
{
    const SceneBuilder* builder = sceneCatalog.Find(name);
    // An unknown name changes nothing: the loaded scenes stay.
    if (!builder) return;
    std::vector<Scene*> unloading;
    for (auto& scene : scenes) {
        if (!scene->IsPersistent()) unloading.push_back(scene.get());
    }
    // The new scene is active before the old ones go, so objects made while they go land in it.
    scenes.push_back(std::make_unique<Scene>(name));
    activeScene = scenes.back().get();
    for (Scene* scene : unloading) {
        while (scene->RootCount() > 0) DestroyNow(*scene->Root(scene->RootCount() - 1));
    }
    // The scenes are removed only once they are empty, so their objects had a valid scene during
    // the callbacks.
    std::erase_if(scenes, [&](const auto& scene) {
        return std::find(unloading.begin(), unloading.end(), scene.get()) != unloading.end();
    });
    Build([&] { (*builder)(*this); });
    // Frees what callbacks asked to destroy while the scenes changed, and closes the list gaps
    // left by the unloaded components.
    FlushDestroyed();
}

void World::NotifyFocus(bool hasFocus)
{
    ForEachActiveComponent(false, [&](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void World::NotifyPause(bool paused)
{
    ForEachActiveComponent(false, [&](Component& component) { component.OnApplicationPause(paused); });
}

void World::Quit()
{
    if (quitting) return;
    ForEachActiveComponent(false, [](Component& component) { component.OnApplicationQuit(); });
    // Set last, so IsQuitting() still reads false inside OnApplicationQuit.
    quitting = true;
}

} // namespace engine
