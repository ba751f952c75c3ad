/*
 * Keeps the amounts, offers and templates in constexpr arrays and gives them out in two forms:
 * spans and pointers for code that calculates, and JSON pages for replies. The pages are built
 * from those same arrays on every call, so a changed row reaches both forms. Amounts stay whole
 * cents or coins in the tables and turn into doubles when a page is written. The data is constant,
 * so calls need no lock and no order.
 */
#include "services/RewardCatalog.h"

#include <array>

namespace services {

namespace {

// The unit of cost follows cashType: cents for 1, coins for 2. Both gold rows keep 100 coins per
// cent paid out, 10000 for 100 and 50000 for 500. GoldCashCost and GoldCashCents in the header are
// separate constants with the numbers of cashId 201, so an edit here does not reach them.
constexpr std::array<CashOffer, 5> Offers{{
    {.id = 1, .cashId = 101, .cashType = 1, .amountCents = 100, .cost = 100, .isAuto = 0, .naturalOn = 1},
    {.id = 2, .cashId = 102, .cashType = 1, .amountCents = 500, .cost = 500, .isAuto = 1, .naturalOn = 0},
    {.id = 3, .cashId = 103, .cashType = 1, .amountCents = 2000, .cost = 2000, .isAuto = 1, .naturalOn = 0},
    {.id = 4, .cashId = 201, .cashType = 2, .amountCents = 100, .cost = 10000, .isAuto = 0, .naturalOn = 1},
    {.id = 5, .cashId = 202, .cashType = 2, .amountCents = 500, .cost = 50000, .isAuto = 1, .naturalOn = 0},
}};

// Read in parallel with DurationsMs: the first step has 3 videos and 60'000 ms, the last 8 videos
// and 300'000 ms. Orders count steps from 1, so step n is index n - 1.
constexpr std::array<int, 3> Videos{3, 5, 8};
constexpr std::array<int, 3> DurationsMs{60'000, 120'000, 300'000};
// PhoneSteps sizes this array and the next. Raising it without adding values still compiles and
// gives the new step 0 videos and 0 ms.
constexpr std::array<int, PhoneSteps> PhoneVideos{5, 10, 20};
constexpr std::array<int, PhoneSteps> PhoneDurationsMs{86'400'000, 172'800'000, 259'200'000};

// The weights add up to 100, so a weight reads as a percentage: 30 for sector 1, 5 for sector 5.
// Keep the sum when changing one if that reading should hold.
constexpr std::array<WheelSector, 6> Sectors{{
    {.id = 1, .bonusType = 1, .amount = 10, .weight = 30, .icon = "money_small"},
    {.id = 2, .bonusType = 2, .amount = 100, .weight = 25, .icon = "gold_small"},
    {.id = 3, .bonusType = 1, .amount = 50, .weight = 10, .icon = "money_mid"},
    {.id = 4, .bonusType = 2, .amount = 500, .weight = 20, .icon = "gold_mid"},
    {.id = 5, .bonusType = 1, .amount = 100, .weight = 5, .icon = "money_big"},
    {.id = 6, .bonusType = 2, .amount = 1000, .weight = 10, .icon = "gold_big"},
}};

// The id doubles as the number of draws, so ids have gaps and cannot serve as array positions.
constexpr std::array<MilestoneBox, 3> Boxes{{{3, 20}, {6, 50}, {10, 100}}};

constexpr std::array<CardPrize, 9> Cards{{
    {1, 5}, {2, 50}, {1, 10}, {2, 100}, {1, 20}, {2, 200}, {1, 50}, {2, 300}, {1, 100},
}};

constexpr std::array<int, 4> Bubbles{10, 20, 30, 50};
constexpr std::array<std::int64_t, 4> RedPackets{30, 20, 10, 5};
constexpr std::array<std::int64_t, 3> GamePasses{5, 8, 10};

struct Country {
    int id;
    int parities;
    const char* code;
    const char* symbol;
};

// Ids start at 1 because PayTypePage takes 0 to mean all countries. PayMethod::countryId refers to
// these ids.
constexpr std::array<Country, 3> Countries{{{1, 0, "US", "$"}, {2, 1, "ID", "Rp"}, {3, 1, "IN", "Rs"}}};

struct PayMethod {
    int id;
    int countryId;
    const char* payType;
    const char* platform;
    const char* areaCode;
};

constexpr std::array<PayMethod, 5> PayMethods{{
    {1, 2, "1", "DANA", "+62"},
    {2, 2, "2", "OVO", "+62"},
    {3, 3, "3", "UPI", "+91"},
    {4, 3, "4", "PAYTM", "+91"},
    {5, 1, "5", "BANKTRANSFER", "+1"},
}};

// Starts from an explicit array so that an empty span gives [] and not null.
engine::Json IntArray(std::span<const int> values)
{
    engine::Json array = engine::Json::array();
    for (const int value : values) array.push_back(value);
    return array;
}

} // namespace

std::span<const CashOffer> CashOffers() { return Offers; }

// Searches by cashId, not id: 201 finds the fourth row, while 4 finds nothing and gives nullptr.
// The pointer leads into the static table and stays valid for the whole run.
const CashOffer* FindCashOffer(int cashId)
{
    for (const CashOffer& offer : Offers) {
        if (offer.cashId == cashId) return &offer;
    }
    return nullptr;
}

std::span<const int> StepVideos() { return Videos; }
std::span<const int> StepDurationsMs() { return DurationsMs; }
std::span<const int> PhoneStepVideos() { return PhoneVideos; }
std::span<const int> PhoneStepDurationsMs() { return PhoneDurationsMs; }
std::span<const WheelSector> WheelSectors() { return Sectors; }
std::span<const MilestoneBox> MilestoneBoxes() { return Boxes; }

const MilestoneBox* FindMilestoneBox(int id)
{
    for (const MilestoneBox& box : Boxes) {
        if (box.id == id) return &box;
    }
    return nullptr;
}

std::span<const CardPrize> BoardCards() { return Cards; }
std::span<const int> GoldBubbles() { return Bubbles; }

// The list repeats once used up: index 3 pays 5 cents, index 4 wraps to 30. Negative indexes are
// raised to 0 before the cast, which would otherwise turn them into huge unsigned numbers and pick
// an unrelated entry.
std::int64_t RedPacketCents(int index)
{
    return RedPackets[static_cast<std::size_t>(index < 0 ? 0 : index) % RedPackets.size()];
}

// Wraps in the same way over three entries: index 2 pays 10 cents, index 3 pays 5 again.
std::int64_t GamePassCents(int index)
{
    return GamePasses[static_cast<std::size_t>(index < 0 ? 0 : index) % GamePasses.size()];
}

double Money(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

engine::Json CashPage()
{
    engine::Json page = engine::Json::array();
    for (const CashOffer& offer : Offers) {
        // Gold costs must not pass through Money: offer 201 is sent with cost 10000 and cashAmount
        // 1, offer 103 with 20 for both.
        const double cost = offer.cashType == 1 ? Money(offer.cost) : static_cast<double>(offer.cost);
        page.push_back({{"id", offer.id}, {"cashId", offer.cashId}, {"cashType", offer.cashType},
                        {"cashAmount", Money(offer.amountCents)}, {"cost", cost}, {"auto", offer.isAuto},
                        {"naturalOn", offer.naturalOn}});
    }
    return page;
}

engine::Json CashLoopPage()
{
    engine::Json page = engine::Json::array();
    for (const CashOffer& offer : Offers) {
        page.push_back({{"cashId", offer.cashId}, {"ad", IntArray(Videos)}, {"time", IntArray(DurationsMs)}});
    }
    return page;
}

engine::Json TurntablePage()
{
    engine::Json page = engine::Json::array();
    for (const WheelSector& sector : Sectors) {
        const double rate = sector.bonusType == 1 ? Money(sector.amount) : static_cast<double>(sector.amount);
        // The cast makes the weight a JSON floating-point number, written 30.0 and not 30.
        page.push_back({{"id", sector.id}, {"bonusType", sector.bonusType}, {"bonusRate", rate},
                        {"weight", static_cast<double>(sector.weight)}, {"icon", sector.icon}});
    }
    return page;
}

engine::Json PhoneTemplate()
{
    return {{"level", 30}, {"ad", IntArray(PhoneVideos)}, {"time", IntArray(PhoneDurationsMs)}};
}

engine::Json CountryPage()
{
    engine::Json page = engine::Json::array();
    for (const Country& country : Countries) {
        page.push_back({{"id", country.id}, {"parities", country.parities}, {"countryCode", country.code},
                        {"currencySymbol", country.symbol}});
    }
    return page;
}

engine::Json PayTypePage(int countryId)
{
    engine::Json page = engine::Json::array();
    for (const PayMethod& method : PayMethods) {
        // Country 2 gets methods 1 and 2, country 0 gets all five, and an id without methods gets
        // an empty array.
        if (countryId != 0 && method.countryId != countryId) continue;
        // The flags are strings, "1" or "0", unlike the numeric id and countryId beside them;
        // writing numbers would change the type the client receives.
        page.push_back({{"id", method.id}, {"countryId", method.countryId}, {"payType", method.payType},
                        {"payPlatform", method.platform}, {"bankCode", ""}, {"on", "1"}, {"payeeName", "1"},
                        {"payeePhone", "1"}, {"phoneAreaCode", method.areaCode}, {"account", "1"},
                        {"payeeAccountType", "0"}, {"payeeBankBranch", "0"}, {"checkDigit", "0"},
                        {"payeeDocumentId", "0"}});
    }
    return page;
}

} // namespace services
