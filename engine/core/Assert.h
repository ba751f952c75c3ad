#pragma once
// The assert hook for programmer errors: logs the file, line and condition, then aborts.
// Active in every build type; a broken invariant is never "handled".

#include <string_view>

namespace engine {
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view file, int line);
}

#define BUBBLES_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, __FILE__, __LINE__))
