/*
 * Hands out process-wide unique serial numbers, starting at 1 because 0 marks a delegate without
 * one.
 */
#include "engine/core/Delegate.h"

#include <atomic>

namespace engine::detail {

std::uint64_t NextDelegateSerial()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace engine::detail
