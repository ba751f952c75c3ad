/*
 * Passes messages to the engine log while one process-wide switch is on, and drops them otherwise.
 */
#include "framework/debug/DebugTool.h"

#include "engine/core/Log.h"

#include <atomic>

namespace {

// Atomic, so one thread may flip it while others log.
std::atomic<bool> enable{true};   // the switch; on from the start

} // namespace

void DebugTool::SetDebugEnable(bool isEnabled) { enable.store(isEnabled); }

bool DebugTool::IsDebugEnabled() { return enable.load(); }

void DebugTool::Log(std::string_view message)
{
    // Covers direct calls; LogFormat tests the switch earlier, before formatting.
    if (IsDebugEnabled()) engine::Log::Info(message);
}

void DebugTool::Warn(std::string_view message)
{
    if (IsDebugEnabled()) engine::Log::Warning(message);
}

void DebugTool::Error(std::string_view message)
{
    if (IsDebugEnabled()) engine::Log::Error(message);
}
