#pragma once
// One player's whole state on the reward server's stand-in, as RewardStore loads and saves it in
// one piece. Money is kept in whole cents so repeated credits never drift. Plain values.

#include <cstdint>
#include <string>
#include <vector>

namespace services {

enum class OrderKind {
    OverseasCash = 0,  // a cash-out order of an offer, followed step by step
    Phone = 1,         // the phone prize
    GoldCash = 2,      // a domestic cash-out paid with gold
    MoneyCash = 3,     // a domestic cash-out paid with money
};

struct RewardOrder {
    std::int64_t id = 0;
    OrderKind kind = OrderKind::OverseasCash;
    int cashId = 0;               // the offer; 0 for the phone prize
    int step = 1;                 // 1-based step of the offer's template
    int adLeft = 0;               // videos still to watch in the step
    int type = 0;                 // what the client calls the order's state (running, failed, paid)
    std::int64_t amountCents = 0; // what is paid out
    std::string uuid;
    std::int64_t createdMs = 0;
    std::int64_t stepStartMs = 0;
    bool hasAddress = false;      // the phone prize's address was given (the address itself is not kept)
};

struct BubbleCard {
    int id = 0;                   // 1 to the number of cards
    int type = 1;                 // 1 money, 2 gold
    std::int64_t amount = 0;      // cents for money, coins for gold
    int status = 0;               // 1 = claimed
};

struct WheelDraw {
    int areaId = 0;               // the winning sector, 1 to 6
    int bonusType = 1;            // 1 money, 2 gold
    std::int64_t amount = 0;      // cents or coins
    std::int64_t createdMs = 0;
};

// A prize offered to the player that a later claim of the same kind credits.
struct PendingReward {
    int kind = 0;                 // the claim kind that takes it
    int rewardId = 0;             // the box for a box prize; 0 otherwise
    int currency = 1;             // 1 money (cents), 2 gold
    std::int64_t amount = 0;
};

struct RewardPlayer {
    std::int64_t id = 0;
    std::int64_t moneyCents = 0;
    std::int64_t gold = 0;
    int spinsLeft = 0;
    int bubblesLeft = 0;
    int language = 0;             // the country id the player's device reported
    int redPacketsOpened = 0;
    int gamePasses = 0;
    int boards = 0;               // bubble boards dealt so far
    bool isBoardBonusTaken = false;
    std::int64_t createdMs = 0;
    std::int64_t updatedMs = 0;
    std::vector<RewardOrder> orders;
    std::vector<BubbleCard> cards;
    std::vector<WheelDraw> draws;
    std::vector<int> openedBoxes;     // boxes whose prize was claimed
    std::vector<PendingReward> pending;

    // The pending prize of a claim kind, if any.
    const PendingReward* Pending(int kind) const
    {
        for (const PendingReward& reward : pending) {
            if (reward.kind == kind) return &reward;
        }
        return nullptr;
    }
};

} // namespace services
