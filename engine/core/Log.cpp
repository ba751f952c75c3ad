/*
 * Sends a message to standard error and the log file under one mutex, then to the listeners once
 * that mutex is released. The file stream, the listener list and the id counter share the mutex,
 * while the two on/off switches are atomics read without it. Each line is flushed at once, so it
 * is not left in a buffer if the process dies.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::vector<std::pair<int, Log::Listener>> listeners;
    // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
    int nextListenerId = 1;
};

LogState& State()
{
    static LogState state;   // the process's one log; constructed on first use from any thread
    return state;
}

std::atomic<bool> isEnabled{true};
std::atomic<bool> isStderrEnabled{true};

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

std::string TimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message)
{
    if (!isEnabled.load()) return;
    LogState& state = State();
    // Listeners are copied under the lock and called after it, because the mutex is not recursive:
    // a listener that logs, adds or removes listeners would otherwise deadlock. A listener removed
    // by another thread in between can still receive this one message.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        const std::string line = TimeStamp() + " [" + LevelName(level) + "] " + std::string(message) + "\n";
        if (isStderrEnabled.load()) std::cerr << line << std::flush;
        if (state.file.is_open()) state.file << line << std::flush;
        listeners.reserve(state.listeners.size());
        for (const auto& entry : state.listeners) listeners.push_back(entry.second);
    }
    for (const Listener& listener : listeners) listener(level, message);
}

void Log::SetEnabled(bool enabled) { isEnabled.store(enabled); }

bool Log::IsEnabled() { return isEnabled.load(); }

void Log::SetStderrEnabled(bool enabled) { isStderrEnabled.store(enabled); }

bool Log::SetFile(const std::filesystem::path& path)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An ofstream that is already open fails to open again, so the old file is closed first.
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    // The error code keeps a failed folder creation from throwing; the failure then shows when the
    // file does not open.
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) {
        // Goes straight to cerr, since Write would lock the mutex already held here.
        std::cerr << "[error] cannot open the log file " << path << "\n";
        return false;
    }
    return true;
}

int Log::AddListener(Listener listener)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace engine
