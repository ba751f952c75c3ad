#pragma once
// The desktop stand-in of the TalkingData SDK: session start and stop, the exception-report
// switch and events, each written as one line of "talkingdata.jsonl" in the data folder. The
// app key and personal parameters are masked there. Owned by the tracking manager; any thread.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
class JsonLinesJournal;
}

namespace platform::analytics {

class TalkingData {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* JournalFileName = "talkingdata.jsonl";

    // The journal goes to the given file, or to the data folder when none is given.
    explicit TalkingData(std::filesystem::path journalPath = {});
    TalkingData(const TalkingData&) = delete;
    TalkingData& operator=(const TalkingData&) = delete;
    ~TalkingData();

    const std::filesystem::path& JournalPath() const;
    bool IsSessionStarted() const { return isSessionStarted; }
    bool IsExceptionReportEnabled() const { return isExceptionReportEnabled; }

    void SessionStarted(const std::string& appKey, const std::string& channelId);
    void SetExceptionReportEnabled(bool enabled);
    void OnEvent(const std::string& eventName);
    void OnEvent(const std::string& eventName, const std::string& label, const Parameters& parameters);
    // Ends the session; stopping a session that never started is journaled and harmless.
    void SessionStoped();

private:
    const char* ThreadName() const;

    std::unique_ptr<JsonLinesJournal> journal;
    std::thread::id ownerThread;
    std::atomic<bool> isSessionStarted = false;
    std::atomic<bool> isExceptionReportEnabled = false;
};

} // namespace platform::analytics
