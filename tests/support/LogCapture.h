#pragma once
// Collects what the engine log writes while it lives, and keeps standard error quiet, so a
// test can check the exact text of a message. One per test, on the test's thread.

#include "engine/core/Log.h"

#include <initializer_list>
#include <mutex>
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

    // A copy: the log may be written from other threads while the test reads.
    std::vector<Entry> Entries() const;
    // The messages alone, in order (of one level, when given).
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(engine::LogLevel level) const;
    std::vector<std::string> Errors() const { return Messages(engine::LogLevel::Error); }
    // Whether one message of the level holds every fragment.
    bool Has(engine::LogLevel level, std::initializer_list<std::string_view> fragments) const;
    bool HasError(std::initializer_list<std::string_view> fragments) const { return Has(engine::LogLevel::Error, fragments); }
    // Whether some message contains the text (at the level, when given).
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Contains(engine::LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    int listenerId = 0;
};

} // namespace testing_support
