/*
 * Hands out slots and recycles released ones through a free list linked by index, the latest
 * released first.
 */
#include "engine/scene/SlotTable.h"

#include "engine/core/Assert.h"

namespace engine {

// Slot 0 is never handed out, so index 0 can mark both an empty id and the end of the free list.
SlotTable::SlotTable() : slots(1) {}

SlotId SlotTable::Allocate(void* target)
{
    BUBBLES_ASSERT(target != nullptr);
    std::uint32_t index = firstFree;
    if (index != 0) {
        firstFree = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.target = target;
    slot.nextFree = 0;
    ++live;
    return {index, slot.generation};
}

void SlotTable::Release(SlotId id)
{
    BUBBLES_ASSERT(Get(id) != nullptr);
    Slot& slot = slots[id.index];
    slot.target = nullptr;
    // Releasing slot 3 at generation 1 makes it 2, so the old id (3, 1) stops matching even after
    // reuse.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    slot.nextFree = firstFree;
    firstFree = id.index;
    --live;
}

// Built on the first call, so it is ready however early a handle is read.
SlotTable& ObjectSlots()
{
    static SlotTable table;
    return table;
}

SlotTable& ComponentSlots()
{
    static SlotTable table;
    return table;
}

} // namespace engine
