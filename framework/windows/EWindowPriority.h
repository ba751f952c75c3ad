#pragma once
// The layer of a window. Its value is the window canvas's sorting-layer id, so a window on a
// higher layer draws above one on a lower layer whatever the order they opened in.

#include <cstdint>

namespace vesk::uiframework {

enum class EWindowPriority : std::int32_t {
    UILayer0 = 0,
    UILayer10 = 10,
    UILayer20 = 15,
    UILayer30 = 20,
    UILayer40 = 40,
    UILayer50 = 50,
    UILayer60 = 60,
    UILayer70 = 70,
    UILayer80 = 80,
};

} // namespace vesk::uiframework
