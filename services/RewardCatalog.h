#pragma once
// The reward server stand-in's built-in tables: cash-out offers and their step templates, wheel
// sectors, milestone boxes, bubble cards, countries, payment methods and the small amounts its
// answers pay. Constant data; any thread.

#include "engine/json/Json.h"

#include <cstdint>
#include <span>

namespace services {

struct CashOffer {
    int id = 0;
    int cashId = 0;
    int cashType = 1;               // 1 paid with money, 2 paid with gold
    std::int64_t amountCents = 0;   // paid out
    std::int64_t cost = 0;          // cents of money, or coins of gold
    int isAuto = 0;                 // 1 = paid out through a payment service
    int naturalOn = 0;
};

struct WheelSector {
    int id = 0;                     // the area id a draw answers, 1 to 6
    int bonusType = 1;              // 1 money, 2 gold
    std::int64_t amount = 0;        // cents or coins
    int weight = 0;
    const char* icon = "";
};

struct MilestoneBox {
    int id = 0;                     // draws that open it
    std::int64_t rewardCents = 0;
};

struct CardPrize {
    int type = 1;                   // 1 money, 2 gold
    std::int64_t amount = 0;        // cents or coins
};

inline constexpr int NewPlayerSpins = 10;
inline constexpr int NewPlayerBubbles = 20;
inline constexpr int CashLimit = 30;
inline constexpr int PhoneDurationDays = 7;
inline constexpr int PhoneSteps = 3;
inline constexpr std::int64_t GoldCashCost = 10000;        // coins for the domestic gold cash-out
inline constexpr std::int64_t GoldCashCents = 100;         // what it pays
inline constexpr int GoldCashesPerPlayer = 3;
inline constexpr std::int64_t BoardBonusCents = 30;        // for a fully claimed bubble board

std::span<const CashOffer> CashOffers();
const CashOffer* FindCashOffer(int cashId);
// Videos and durations (ms) per step of every offer; the same for all offers.
std::span<const int> StepVideos();
std::span<const int> StepDurationsMs();
// Videos and durations (ms) per step of the phone prize.
std::span<const int> PhoneStepVideos();
std::span<const int> PhoneStepDurationsMs();
std::span<const WheelSector> WheelSectors();
std::span<const MilestoneBox> MilestoneBoxes();
const MilestoneBox* FindMilestoneBox(int id);
std::span<const CardPrize> BoardCards();
// The gold values the bubbles of the gold list offer, in the order they are handed out.
std::span<const int> GoldBubbles();
// The amount of the n-th red packet (0-based) and of the n-th game pass, in cents.
std::int64_t RedPacketCents(int index);
std::int64_t GamePassCents(int index);

// Model pages as the client reads them.
engine::Json CashPage();
engine::Json CashLoopPage();
engine::Json TurntablePage();
engine::Json PhoneTemplate();
engine::Json CountryPage();
// The payment methods of a country; all of them for country 0.
engine::Json PayTypePage(int countryId);

// Money in cents as the double the replies carry.
double Money(std::int64_t cents);

} // namespace services
