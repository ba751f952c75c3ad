/*
 * Logs first, because std::abort ends the process without unwinding the stack or running
 * destructors.
 */
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

void AssertFailed(std::string_view condition, std::string_view file, int line)
{
    LogError("assertion failed: ", condition, " at ", file, ":", line);
    std::abort();
}

} // namespace engine
