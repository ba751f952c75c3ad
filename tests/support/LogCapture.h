#pragma once
// Collects what the engine log writes while it lives, and keeps standard error quiet, so a
// test can check the exact text of a message.

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct LoggedLine {
    engine::LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<LoggedLine>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    bool Contains(engine::LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LoggedLine> lines;
    int listener;
};

} // namespace testing_support
