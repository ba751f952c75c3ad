#pragma once
// Test helper: records every line the engine log writes while it lives, with standard error
// silenced so that provoked errors do not clutter the output. One per test, on its thread.

#include "engine/core/Log.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    struct Entry {
        engine::LogLevel level;
        std::string message;
        bool operator==(const Entry&) const = default;
        friend void PrintTo(const Entry& entry, std::ostream* out)
        {
            *out << static_cast<int>(entry.level) << ":" << entry.message;
        }
    };

    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<Entry>& Entries() const { return entries; }
    // The messages alone, in order.
    std::vector<std::string> Messages() const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    int listenerId = 0;
};
