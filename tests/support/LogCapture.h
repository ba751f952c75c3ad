#pragma once
// Collects what the engine log writes while it lives, and keeps standard error quiet, so a
// test can check the exact text of a message. One per test, on the test's thread.

#include "engine/core/Log.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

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
    // Whether some message contains the text (at the level, when given).
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Contains(engine::LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    int listenerId = 0;
};

} // namespace testing_support
