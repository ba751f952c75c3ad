#include "tests/support/LogCapture.h"

LogCapture::LogCapture()
{
    engine::Log::SetStderrEnabled(false);
    listenerId = engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
        entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveListener(listenerId);
    engine::Log::SetStderrEnabled(true);
}

std::vector<std::string> LogCapture::Messages() const
{
    std::vector<std::string> messages;
    messages.reserve(entries.size());
    for (const Entry& entry : entries) messages.push_back(entry.message);
    return messages;
}
