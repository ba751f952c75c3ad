/*
 * Turns SDK calls into JSON lines in one journal and keeps two atomic flags that the header's
 * getters read. SessionStarted sets the session flag and SessionStoped clears it; events are
 * written whether or not a session is open. Append results are dropped, so a failed write changes
 * nothing for the caller.
 */
#include "platform/analytics/TalkingData.h"

#include "platform/PersonalData.h"
#include "platform/journal/JsonLinesJournal.h"

#include "engine/files/DataFolder.h"
#include "engine/json/Json.h"

namespace platform::analytics {

namespace {

// The data folder is asked only when the path is empty; any other path is used as it stands.
std::filesystem::path JournalFile(std::filesystem::path path)
{
    return path.empty() ? engine::DataFolder::Path() / TalkingData::JournalFileName : path;
}

} // namespace

// The constructing thread is remembered as the owner, so build this on the thread the journal
// should call "main".
TalkingData::TalkingData(std::filesystem::path journalPath)
    : journal(std::make_unique<JsonLinesJournal>(JournalFile(std::move(journalPath)))), ownerThread(std::this_thread::get_id())
{
}

// Defined here because deleting the journal needs its full type, which the header only
// forward-declares.
TalkingData::~TalkingData() = default;

const std::filesystem::path& TalkingData::JournalPath() const { return journal->Path(); }

const char* TalkingData::ThreadName() const { return std::this_thread::get_id() == ownerThread ? "main" : "worker"; }

void TalkingData::SessionStarted(const std::string& appKey, const std::string& channelId)
{
    isSessionStarted = true;
    static_cast<void>(journal->Append({{"call", "SessionStarted"},
                                       {"thread", ThreadName()},
                                       {"appKey", MaskPersonal(appKey)},
                                       {"channel", channelId}}));
}

void TalkingData::SetExceptionReportEnabled(bool enabled)
{
    isExceptionReportEnabled = enabled;
    static_cast<void>(journal->Append({{"call", "SetExceptionReportEnabled"},
                                       {"thread", ThreadName()},
                                       {"enabled", enabled}}));
}

void TalkingData::OnEvent(const std::string& eventName)
{
    static_cast<void>(journal->Append(
        {{"call", "OnEvent"}, {"thread", ThreadName()}, {"eventName", eventName}}));
}

void TalkingData::OnEvent(const std::string& eventName, const std::string& label, const Parameters& parameters)
{
    engine::Json members = engine::Json::object();
    // A repeated key keeps its last value: ("a", "1") then ("a", "2") gives {"a": "2"}.
    for (const auto& [key, value] : parameters) members[key] = IsPersonalKey(key) ? MaskPersonal(value) : value;
    static_cast<void>(journal->Append({{"call", "OnEvent"},
                                       {"thread", ThreadName()},
                                       {"eventName", eventName},
                                       {"label", label},
                                       {"parameters", members}}));
}

void TalkingData::SessionStoped()
{
    // Reading and clearing in one atomic step means that of two simultaneous stops only one
    // records wasStarted as true.
    const bool wasStarted = isSessionStarted.exchange(false);
    static_cast<void>(journal->Append({{"call", "SessionStoped"},
                                       {"thread", ThreadName()},
                                       {"wasStarted", wasStarted}}));
}

} // namespace platform::analytics
