#pragma once
// The overseas paths of the reward server's stand-in (templates, cash orders, automatic payouts,
// game passes, reward claims, the wheel): each takes the parsed request body and answers the
// reply record or a "TIPS" text, keeping the player's state in the store. Owned by
// RewardService, which serialises the calls.

#include "services/RewardAnswer.h"

#include "engine/json/Json.h"

#include <random>

namespace services {

class RewardStore;

// Claim kinds of the reward path.
enum class RewardKind {
    Cash = 1,
    Coin = 2,
    Bubble = 3,
    BubbleAccumulate = 4,
    Turntable = 5,
    TurntableAccumulate = 6,
    ShowExtra = 7,
};

class OverseasAnswers {
public:
    explicit OverseasAnswers(RewardStore& playerStore);

    [[nodiscard]] RewardAnswer InitModel(const engine::Json& body);
    [[nodiscard]] RewardAnswer BCash(const engine::Json& body);
    [[nodiscard]] RewardAnswer BPayment(const engine::Json& body);
    [[nodiscard]] RewardAnswer GamePass(const engine::Json& body);
    [[nodiscard]] RewardAnswer ReceiveReward(const engine::Json& body);
    [[nodiscard]] RewardAnswer TurnTable(const engine::Json& body);

private:
    [[nodiscard]] RewardAnswer SubmitOrder(RewardPlayer& player, int cashId, std::int64_t now);
    [[nodiscard]] RewardAnswer PhoneStep(RewardPlayer& player, const engine::Json& body, std::int64_t now);
    [[nodiscard]] RewardAnswer Claim(RewardPlayer& player, RewardKind kind, int id);

    RewardStore& store;
    std::mt19937 random;
};

} // namespace services
