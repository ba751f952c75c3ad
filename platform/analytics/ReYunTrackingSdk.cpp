/*
 * Imitates a tracking SDK by turning each call into a journal line. The tracking methods build
 * their fields, masking personal ones, and pass them to Record, which adds the outcome according
 * to isInitialised. Init writes its own lines, since its outcomes differ. The flag has no lock, so
 * calls must stay on one thread.
 */
#include "platform/analytics/ReYunTrackingSdk.h"

#include "platform/PersonalData.h"

#include "engine/core/Log.h"

#include <string>

namespace platform::analytics {

ReYunTrackingSdk::ReYunTrackingSdk() : journal(JournalFileName) {}

// Takes the fields by value so that the outcome can be added to them. A refused call is still
// journaled, and also logged as a warning.
bool ReYunTrackingSdk::Record(std::string_view call, engine::Json fields)
{
    fields["outcome"] = isInitialised ? "sent" : "not initialised";
    journal.Write(call, fields);
    if (!isInitialised) engine::LogWarning("TrackingIO: ", call, " before init is dropped");
    return isInitialised;
}

bool ReYunTrackingSdk::initWithKeyAndChannelId(std::string_view appKey, std::string_view channelId)
{
    engine::Json fields = {{"appKey", MaskPersonal(appKey)}, {"channelId", std::string(channelId)}};
    // An empty key leaves isInitialised as it was, so it does not undo an earlier successful init.
    if (appKey.empty()) {
        fields["outcome"] = "no app key";
        journal.Write("init", fields);
        return false;
    }
    // The outcome is chosen before the flag is set; the other way round, even the first init would
    // read "already initialised". A repeated init still returns true.
    fields["outcome"] = isInitialised ? "already initialised" : "initialised";
    journal.Write("init", fields);
    isInitialised = true;
    return true;
}

void ReYunTrackingSdk::setLoginSuccessBusiness(std::string_view account)
{
    // The result can be ignored here and in the methods below, because Record has already reported
    // a refusal.
    static_cast<void>(Record("setLoginSuccessBusiness", {{"account", MaskPersonal(account)}}));
}

void ReYunTrackingSdk::setRegisterWithAccountID(std::string_view account)
{
    static_cast<void>(Record("setRegisterWithAccountID", {{"account", MaskPersonal(account)}}));
}

void ReYunTrackingSdk::setEvent(std::string_view eventName)
{
    static_cast<void>(Record("setEvent", {{"eventName", std::string(eventName)}}));
}

void ReYunTrackingSdk::setPayment(std::string_view transactionId, std::string_view paymentType,
                                  std::string_view currencyType, float currencyAmount)
{
    // The amount is turned into text so that it can be masked like the transaction id; payment
    // type and currency stay readable.
    static_cast<void>(Record("setPayment", {{"transactionId", MaskPersonal(transactionId)},
                                            {"paymentType", std::string(paymentType)},
                                            {"currencyType", std::string(currencyType)},
                                            {"currencyAmount", MaskPersonal(engine::Concat(currencyAmount))}}));
}

void ReYunTrackingSdk::setAdShow(std::string_view adPlatform, std::string_view adId, bool playSuccess)
{
    static_cast<void>(Record("setAdShow", {{"adPlatform", std::string(adPlatform)},
                                           {"adId", std::string(adId)},
                                           {"playSuccess", playSuccess}}));
}

void ReYunTrackingSdk::setAdClick(std::string_view adPlatform, std::string_view adId)
{
    static_cast<void>(Record("setAdClick", {{"adPlatform", std::string(adPlatform)}, {"adId", std::string(adId)}}));
}

} // namespace platform::analytics
