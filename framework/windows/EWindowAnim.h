#pragma once
// How a window appears and goes: at once, or by scaling its animated root (out of nothing when
// it opens, back to nothing when it closes).

#include <cstdint>

namespace vesk::uiframework {

enum class EWindowAnim : std::int32_t {
    None = 0,
    Scale = 1,
};

} // namespace vesk::uiframework
