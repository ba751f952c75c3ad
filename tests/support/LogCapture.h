#pragma once
// Records what the engine log says while the object lives and keeps standard error quiet, for
// tests that provoke failures on purpose. Lines may arrive from any thread.

#include "engine/core/Log.h"

#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class LogCapture {
public:
    LogCapture()
    {
        engine::Log::SetStderrEnabled(false);
        listenerId = engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
            const std::lock_guard lock(mutex);
            lines.push_back({level, std::string(message)});
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture()
    {
        engine::Log::RemoveListener(listenerId);
        engine::Log::SetStderrEnabled(true);
    }

    // The messages of one level, in the order they were written.
    std::vector<std::string> Messages(engine::LogLevel level) const
    {
        const std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (const Line& line : lines) {
            if (line.level == level) found.push_back(line.message);
        }
        return found;
    }
    std::vector<std::string> Errors() const { return Messages(engine::LogLevel::Error); }

    // Whether some message of this level contains every one of the fragments.
    bool Has(engine::LogLevel level, std::initializer_list<std::string_view> fragments) const
    {
        for (const std::string& message : Messages(level)) {
            bool hasAll = true;
            for (std::string_view fragment : fragments) hasAll = hasAll && message.find(fragment) != std::string::npos;
            if (hasAll) return true;
        }
        return false;
    }
    bool HasError(std::initializer_list<std::string_view> fragments) const
    {
        return Has(engine::LogLevel::Error, fragments);
    }

    void Clear()
    {
        const std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    struct Line {
        engine::LogLevel level;
        std::string message;
    };
    mutable std::mutex mutex;
    std::vector<Line> lines;
    int listenerId = 0;
};

} // namespace support
