/*
 * Resumes coroutines when their waits are due and owns their frames from Start on. An entry holds
 * the outermost task, but the innermost awaited one is what gets resumed. Stopping only marks an
 * entry; Compact destroys the frames once walking is back to zero, so a running task can stop
 * itself or others without freeing a frame in use.
 */
#include "engine/tasks/TaskScheduler.h"

#include "engine/scene/Component.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// If Outer awaits Middle and Middle awaits Inner, Inner holds the current wait, so it is the one
// to test and resume.
Task::Handle Leaf(Task::Handle root)
{
    Task::Handle leaf = root;
    while (leaf.promise().awaited) leaf = leaf.promise().awaited;
    return leaf;
}
} // namespace

TaskScheduler::~TaskScheduler() { StopAll(); }

void TaskScheduler::SetClock(std::uint64_t frameNumber, double scaled, double real)
{
    frame = frameNumber;
    scaledTime = scaled;
    realTime = real;
}

TaskId TaskScheduler::Start(Component& owner, Task task)
{
    if (!task.IsValid()) return {};
    if (!owner.IsActiveAndEnabled()) {
        LogError("a task cannot start on the inactive object \"", owner.ObjectName(), "\"");
        return {};
    }
    Task::Handle root = task.Release();
    root.promise().scheduler = this;
    const std::uint64_t serial = nextSerial++;
    // Listed before its first step, because Resume works by index and that step may already stop
    // the task.
    entries.push_back({root, owner.SlotIdentity(), serial, false});
    owner.AddRunningTask();
    Resume(entries.size() - 1, false);
    // A task that ended or was stopped in its first step gives an empty id.
    return IsRunning({serial}) ? TaskId{serial} : TaskId{};
}

void TaskScheduler::Resume(std::size_t index, bool endOfFrame)
{
    const bool previousPhase = inEndOfFrame;
    inEndOfFrame = endOfFrame;
    // Nothing is compacted while this is above zero, so index stays right whatever the step starts
    // or stops.
    ++walking;
    Task::Handle leaf = Leaf(entries[index].root);
    leaf.promise().wait = {};
    leaf.resume();
    --walking;
    inEndOfFrame = previousPhase;
    // The vector may have grown during the step; index still names the same entry.
    Entry& entry = entries[index];
    if (!entry.stopped && entry.root.done()) Kill(entry);
    if (walking == 0 && hasStopped) Compact();
}

bool TaskScheduler::IsDue(const TaskWait& wait, bool endOfFrame) const
{
    if (endOfFrame) {
        // A task that suspended during this frame's end-of-frame pass waits for the next frame's;
        // one that suspended earlier goes now.
        return wait.kind == WaitKind::EndOfFrame && (wait.frame < frame || !wait.duringEndOfFrame);
    }
    // A wait begun in this frame is not due before the next one, even for zero seconds.
    if (wait.frame >= frame) return false;
    switch (wait.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledSeconds: return scaledTime >= wait.until;
    case WaitKind::RealSeconds: return realTime >= wait.until;
    case WaitKind::Condition: return !wait.condition || wait.condition();
    case WaitKind::None: return true;
    case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void TaskScheduler::ResumeFrameTasks() { ResumeDue(false); }

void TaskScheduler::ResumeEndOfFrameTasks() { ResumeDue(true); }

void TaskScheduler::ResumeDue(bool endOfFrame)
{
    ++walking;
    // Tasks started during the walk ran their first step already; they wait for a later frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].stopped) continue;
        auto* owner = static_cast<Component*>(ComponentSlots().Get(entries[i].owner));
        if (!owner || owner->IsDestroyed()) {
            Kill(entries[i]);
            continue;
        }
        if (IsDue(Leaf(entries[i].root).promise().wait, endOfFrame)) Resume(i, endOfFrame);
    }
    --walking;
    if (walking == 0 && hasStopped) Compact();
}

void TaskScheduler::Kill(Entry& entry)
{
    // Killing twice would take the task off its owner's count twice.
    if (entry.stopped) return;
    entry.stopped = true;
    hasStopped = true;
    if (auto* owner = static_cast<Component*>(ComponentSlots().Get(entry.owner))) owner->RemoveRunningTask();
}

void TaskScheduler::Compact()
{
    hasStopped = false;
    // Destroying a frame runs destructors that may stop other tasks; collect first.
    std::vector<Task::Handle> dead;
    auto kept = std::remove_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        if (!entry.stopped) return false;
        dead.push_back(entry.root);
        return true;
    });
    entries.erase(kept, entries.end());
    // Raised so that a stop made by those destructors only marks its entry; the check below then
    // collects it in another round.
    ++walking;
    for (Task::Handle handle : dead) handle.destroy();
    --walking;
    if (hasStopped) Compact();
}

void TaskScheduler::Stop(TaskId id)
{
    for (Entry& entry : entries) {
        if (entry.serial == id.serial && !entry.stopped) {
            Kill(entry);
            break;
        }
    }
    if (walking == 0 && hasStopped) Compact();
}

void TaskScheduler::StopAllOf(const Component& owner)
{
    const SlotId slot = owner.SlotIdentity();
    for (Entry& entry : entries) {
        if (entry.owner == slot) Kill(entry);
    }
    if (walking == 0 && hasStopped) Compact();
}

void TaskScheduler::StopAll()
{
    for (Entry& entry : entries) Kill(entry);
    if (walking == 0 && hasStopped) Compact();
}

bool TaskScheduler::IsRunning(TaskId id) const
{
    // A stopped entry can stay listed until Compact, so being found is not enough.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.serial == id.serial && !entry.stopped; });
}

std::size_t TaskScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& entry) { return !entry.stopped; }));
}

} // namespace engine
