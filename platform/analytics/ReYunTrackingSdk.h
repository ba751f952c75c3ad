#pragma once
// The desktop stand-in of the ReYun TrackingIO SDK: init with the app key and channel, then
// login, register, custom events, payments and ad shows and clicks. Every call goes to
// "trackingio.jsonl" in the data folder with the key and accounts masked; calls before init
// are journaled as refused. Owned by its caller; main thread.

#include "platform/analytics/SdkJournal.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::analytics {

class ReYunTrackingSdk {
public:
    static constexpr const char* JournalFileName = "trackingio.jsonl";

    ReYunTrackingSdk();
    ReYunTrackingSdk(const ReYunTrackingSdk&) = delete;
    ReYunTrackingSdk& operator=(const ReYunTrackingSdk&) = delete;

    bool IsInitialised() const { return isInitialised; }
    const std::filesystem::path& JournalPath() const { return journal.Path(); }

    // False (journaled) for an empty key; a second init is journaled and changes nothing.
    bool initWithKeyAndChannelId(std::string_view appKey, std::string_view channelId);
    void setLoginSuccessBusiness(std::string_view account);
    void setRegisterWithAccountID(std::string_view account);
    void setEvent(std::string_view eventName);
    void setPayment(std::string_view transactionId, std::string_view paymentType, std::string_view currencyType,
                    float currencyAmount);
    void setAdShow(std::string_view adPlatform, std::string_view adId, bool playSuccess);
    void setAdClick(std::string_view adPlatform, std::string_view adId);

private:
    // Journals the call; false (journaled as refused) before init.
    bool Record(std::string_view call, engine::Json fields);

    SdkJournal journal;
    bool isInitialised = false;
};

} // namespace platform::analytics
