#pragma once
// The process-wide broadcasts the analytics layer answers (login, rewarded-video show and click,
// purchase) and the names used both as their event names and as preference keys. Static holder,
// created on first use; raise and subscribe on the main thread.

#include "framework/events/FEventRegister.h"

class VeskBroadcastEvent {
public:
    VeskBroadcastEvent() = delete;

    static constexpr const char* EVENT_RETENTION_1_DAY = "EVENT_RETENTION_1_DAY";
    static constexpr const char* EVENT_RETENTION_3_DAY = "EVENT_RETENTION_3_DAY";
    static constexpr const char* EVENT_RETENTION_7_DAY = "EVENT_RETENTION_7_DAY";
    static constexpr const char* EVENT_AD_VIEW = "EVENT_AD_VIEW";
    static constexpr const char* EVENT_AD_CLICK = "EVENT_AD_CLICK";
    static constexpr const char* EVENT_KEY_INAPP_ACTION = "EVENT_KEY_INAPP_ACTION";
    static constexpr const char* EVENT_PURCHASE = "EVENT_PURCHASE";
    static constexpr const char* ADJUST_REWARD_COUNT = "ADJUST_REWARD_COUNT";
    static constexpr const char* ADJUST_FIRST_LOGIN = "ADJUST_FIRST_LOGIN";

    // Raised once the game configuration is in place (once or twice per run).
    static inline vesk::uiframework::FEvent<> VKLoginEvent;
    // Raised by the game's rewarded-video listener.
    static inline vesk::uiframework::FEvent<> VKShowRewardEvent;
    static inline vesk::uiframework::FEvent<> VKClickRewardEvent;
    // Nothing raises it yet; the analytics layer answers it all the same.
    static inline vesk::uiframework::FEvent<> VKPurchaseEvent;
};
