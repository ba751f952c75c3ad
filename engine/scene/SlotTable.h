#pragma once
// A table of generation-checked slots: each live entry points at an object; releasing a slot
// bumps its generation so every id taken before reads as empty. Ids are (index, generation)
// with index 0 reserved for "empty". Main thread only.

#include <cstdint>
#include <vector>

namespace engine {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const SlotId&) const = default;
};

class SlotTable {
public:
    SlotTable();

    SlotId Allocate(void* target);
    void Release(SlotId id);
    void* Get(SlotId id) const
    {
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    std::size_t LiveCount() const { return live; }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    std::vector<Slot> slots;
    std::uint32_t firstFree = 0;
    std::size_t live = 0;
};

// The two tables every handle reads: scene objects and components.
SlotTable& ObjectSlots();
SlotTable& ComponentSlots();

} // namespace engine
