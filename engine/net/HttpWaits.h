#pragma once
// The task wait for a request: `co_await WaitForRequest(op)` resumes in the first frame after
// the client completed (or the caller cancelled) the operation.

#include "engine/net/HttpOperation.h"
#include "engine/tasks/Waits.h"

#include <memory>

namespace engine {

TaskWaitAwaiter WaitForRequest(std::shared_ptr<HttpOperation> operation);

} // namespace engine
