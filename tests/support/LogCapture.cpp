/*
 * Gathers log messages through a listener and answers questions about them. The listener appends
 * under the mutex, and the queries search a copy that Entries() takes under the same lock, so a
 * long search does not hold up logging. A query must not hold the mutex itself when it calls
 * Entries(), because one thread cannot lock a std::mutex twice.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
    : listenerId(engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
          const std::lock_guard lock(mutex);
          entries.push_back({level, std::string(message)});
      }))
{
    engine::Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture()
{
    // The listener captured this, so it has to be unregistered before the members it writes to are
    // destroyed.
    engine::Log::RemoveListener(listenerId);
    engine::Log::SetStderrEnabled(true);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    const std::lock_guard lock(mutex);
    return entries;
}

std::vector<std::string> LogCapture::Messages() const
{
    std::vector<std::string> messages;
    for (const Entry& entry : Entries()) messages.push_back(entry.message);
    return messages;
}

std::vector<std::string> LogCapture::Messages(engine::LogLevel level) const
{
    std::vector<std::string> messages;
    for (const Entry& entry : Entries()) {
        if (entry.level == level) messages.push_back(entry.message);
    }
    return messages;
}

bool LogCapture::Has(engine::LogLevel level, std::initializer_list<std::string_view> fragments) const
{
    for (const std::string& message : Messages(level)) {
        bool hasAll = true;
        // Order does not matter: {"disk", "full"} matches "full disk". An empty list matches the
        // level's first message.
        for (std::string_view fragment : fragments) hasAll = hasAll && message.find(fragment) != std::string::npos;
        if (hasAll) return true;
    }
    return false;
}

void LogCapture::Clear()
{
    const std::lock_guard lock(mutex);
    entries.clear();
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view text) const
{
    for (const Entry& entry : Entries()) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view text) const
{
    int count = 0;
    for (const Entry& entry : Entries()) {
        // A message counts once, however often the text occurs in it.
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

} // namespace testing_support
