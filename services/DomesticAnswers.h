#pragma once
// The domestic paths of the reward server's stand-in (login, bubbles, gold list, red packets,
// cash-outs, cash record, install referrer): each takes the parsed request body and answers the
// reply record or a "TIPS" text, keeping the player's state in the store. The login also serves
// the overseas module. Owned by RewardService, which serialises the calls.

#include "services/RewardAnswer.h"

#include "engine/json/Json.h"

namespace services {

class RewardStore;

class DomesticAnswers {
public:
    explicit DomesticAnswers(RewardStore& playerStore) : store(playerStore) {}

    [[nodiscard]] RewardAnswer Login(const engine::Json& body);
    [[nodiscard]] RewardAnswer Bubble(const engine::Json& body);
    [[nodiscard]] RewardAnswer GoldCash(const engine::Json& body);
    [[nodiscard]] RewardAnswer CashTrigger(const engine::Json& body);
    [[nodiscard]] RewardAnswer GoldList(const engine::Json& body);
    [[nodiscard]] RewardAnswer LookAd(const engine::Json& body);
    [[nodiscard]] RewardAnswer Cash(const engine::Json& body);
    [[nodiscard]] RewardAnswer CashRecord(const engine::Json& body);
    // The install referrer is taken at the base URL itself; it is acknowledged, not kept.
    [[nodiscard]] RewardAnswer InstallReferrer(const engine::Json& body);

private:
    RewardStore& store;
};

} // namespace services
