/*
 * Waits on a condition that shares ownership, keeping the operation alive if the caller drops its
 * pointer.
 */
#include "engine/net/HttpWaits.h"

#include "engine/core/Assert.h"

#include <utility>

namespace engine {

TaskWaitAwaiter WaitForRequest(std::shared_ptr<HttpOperation> operation)
{
    BUBBLES_ASSERT(operation != nullptr);
    return WaitUntil([operation = std::move(operation)] { return operation->IsDone(); });
}

} // namespace engine
