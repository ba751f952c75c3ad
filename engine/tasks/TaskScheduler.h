#pragma once
// Runs the tasks of one world: starts them (first step at once), resumes the waiting ones in
// the frame's task phase and its end-of-frame phase, and ends the tasks of an owner that is
// disabled or destroyed. A task is never destroyed while it runs: one stopped from inside a
// resumption is marked and freed when the walk ends. Main thread only.

#include "engine/scene/SlotTable.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

struct TaskId {
    std::uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const TaskId&) const = default;
};

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // The clock the waits read; set by the frame loop before each phase.
    void SetClock(std::uint64_t frame, double scaledTime, double realTime);
    std::uint64_t Frame() const { return frame; }
    double ScaledTime() const { return scaledTime; }
    double RealTime() const { return realTime; }
    bool IsInEndOfFrame() const { return inEndOfFrame; }

    // Runs the first step now; returns an empty id when the task ended in that step.
    TaskId Start(Component& owner, Task task);
    void Stop(TaskId id);
    void StopAllOf(const Component& owner);
    void StopAll();

    void ResumeFrameTasks();
    void ResumeEndOfFrameTasks();

    bool IsRunning(TaskId id) const;
    std::size_t Count() const;

private:
    struct Entry {
        Task::Handle root;
        SlotId owner;
        std::uint64_t serial = 0;
        bool stopped = false;
    };

    void ResumeDue(bool endOfFrame);
    void Resume(std::size_t index, bool endOfFrame);
    bool IsDue(const TaskWait& wait, bool endOfFrame) const;
    void Kill(Entry& entry);
    void Compact();

    std::vector<Entry> entries;
    std::uint64_t nextSerial = 1;
    std::uint64_t frame = 0;
    double scaledTime = 0;
    double realTime = 0;
    bool inEndOfFrame = false;
    int walking = 0;       // depth of resumptions in progress
    bool hasStopped = false;
};

} // namespace engine
