#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
    : listenerId(engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
          entries.push_back({level, std::string(message)});
      }))
{
    engine::Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveListener(listenerId);
    engine::Log::SetStderrEnabled(true);
}

std::vector<std::string> LogCapture::Messages() const
{
    std::vector<std::string> messages;
    for (const Entry& entry : entries) messages.push_back(entry.message);
    return messages;
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view text) const
{
    for (const Entry& entry : entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view text) const
{
    int count = 0;
    for (const Entry& entry : entries) {
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

} // namespace testing_support
