#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
    : listener(engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
          lines.push_back({level, std::string(message)});
      }))
{
    engine::Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveListener(listener);
    engine::Log::SetStderrEnabled(true);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(engine::LogLevel level, std::string_view text) const
{
    for (const LoggedLine& line : lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view text) const
{
    int count = 0;
    for (const LoggedLine& line : lines) {
        if (line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

} // namespace testing_support
