#pragma once
// The base of every behaviour attached to a SceneObject; the object owns it.
//
// Lifecycle, in this order: Awake when the component first finds its object active (at once
// when added to an active object; after the builder when a scene or template is being built),
// OnEnable, Start before its first update (on the next frame when added during a frame), then
// each fixed step FixedUpdate, each frame Update and LateUpdate; OnApplicationFocus/Pause/Quit
// when the application's state changes; OnDisable when it or its object is switched off; and
// OnDestroy at the end of the frame in which it (or its object) was destroyed. Tasks started
// on a component end when it is disabled or destroyed. Main thread only.

#include "engine/scene/SlotTable.h"
#include "engine/tasks/TaskScheduler.h"

#include <string>

namespace engine {

class SceneObject;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object; }
    const std::string& ObjectName() const;
    World& GetWorld() const;

    bool IsEnabled() const { return enabled; }
    // Enabling calls OnEnable (and Awake first if it never ran) when the object is active.
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const;
    // True from the moment it or its object is destroyed (the end of the frame frees it).
    bool IsDestroyed() const;

    // Starts a task owned by this component; its first step runs now.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();

    SlotId SlotIdentity() const { return slot; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override these has nothing to do each step or frame: the
    // first call records that, and the world stops calling it for that phase.
    virtual void FixedUpdate() { idlePhases |= IdleFixedUpdate; }
    virtual void Update() { idlePhases |= IdleUpdate; }
    virtual void LateUpdate() { idlePhases |= IdleLateUpdate; }
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend class TaskScheduler;

    // The engine's side of the lifecycle; each runs its hook at most when it should.
    void RunAwakeAndEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
    void AddRunningTask() { ++runningTasks; }
    void RemoveRunningTask() { --runningTasks; }

    SceneObject* object = nullptr;
    SlotId slot;
    std::size_t worldIndex = 0;  // place in the world's update list
    bool enabled = true;
    bool awoken = false;
    bool onEnableCalled = false;  // between OnEnable and OnDisable
    bool started = false;
    bool destroyRequested = false;
    bool destroyed = false;
    int runningTasks = 0;
    static constexpr unsigned IdleFixedUpdate = 1;
    static constexpr unsigned IdleUpdate = 2;
    static constexpr unsigned IdleLateUpdate = 4;
    unsigned idlePhases = 0;  // the per-frame calls found to do nothing for this type
};

} // namespace engine
