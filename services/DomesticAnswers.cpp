/*
 * Answers requests by working on a local copy of the player: load it, check the request, change
 * the copy, save it, then reply from it. A return before the save drops the changes, so a refusal
 * costs the player nothing. Login goes through FindOrCreate; the other calls that need a player
 * refuse when none can be loaded. Money is counted in whole cents and passes through Money() on
 * its way into a reply. No lock is taken here, so calls on the same player must not overlap.
 */
#include "services/DomesticAnswers.h"

#include "services/RewardCatalog.h"
#include "services/RewardStore.h"

#include "engine/crypto/Guid.h"

#include <algorithm>
#include <cmath>

namespace services {

namespace {

constexpr double MaxCashNum = 1.0e7;

// Gives the whole bubble list, rotated to start at the offset and wrapping at the end. With four
// values and offset 6 the order is 2, 3, 0, 1; a negative offset starts at 0.
engine::Json GoldBubbleList(std::int64_t offset)
{
    const std::span<const int> bubbles = GoldBubbles();
    engine::Json list = engine::Json::array();
    const auto start = static_cast<std::size_t>(offset < 0 ? 0 : offset);
    for (std::size_t i = 0; i < bubbles.size(); ++i) list.push_back(bubbles[(start + i) % bubbles.size()]);
    return list;
}

// Derived from the stored orders, with no counter of its own, so appending a GoldCash order is
// what uses up a cash-out. The floor of 0 covers a player who holds more such orders than the
// limit.
int GoldCashesLeft(const RewardPlayer& player)
{
    const auto done = std::count_if(player.orders.begin(), player.orders.end(),
                                    [](const RewardOrder& order) { return order.kind == OrderKind::GoldCash; });
    return std::max(0, GoldCashesPerPlayer - static_cast<int>(done));
}

// Only builds the order; the caller appends it and saves the player. Creation and step start share
// one time.
RewardOrder PaidOrder(const RewardPlayer& player, OrderKind kind, std::int64_t cents, std::int64_t now)
{
    return {.id = NextOrderId(player), .kind = kind, .cashId = 1, .step = 1, .adLeft = 0, .type = 4,
            .amountCents = cents, .uuid = engine::Guid::New().ToStringN(), .createdMs = now, .stepStartMs = now,
            .hasAddress = false};
}

} // namespace

RewardAnswer DomesticAnswers::Login(const engine::Json& body)
{
    const std::string key = DeviceKey(body);
    if (key.empty()) return Tips("TIPS:The device could not be identified");
    const std::int64_t now = NowMs();
    // Clamped before the cast, so 5000000000 becomes 100000 and does not wrap. A negative value
    // becomes 0, which below leaves the stored language alone.
    const auto language = static_cast<int>(std::clamp<std::int64_t>(ReadInt(body, "language"), 0, 100000));
    const RewardPlayer fresh{.spinsLeft = NewPlayerSpins, .bubblesLeft = NewPlayerBubbles, .language = language,
                             .createdMs = now, .updatedMs = now};
    const std::optional<std::int64_t> id = store.FindOrCreate(key, fresh);
    if (!id) return Tips(TipsStore);
    // The reply is built from the stored record, not from `fresh`, so a returning player sees the
    // real balances.
    std::optional<RewardPlayer> player = store.Load(*id);
    if (!player) return Tips(TipsStore);
    // The login writes an existing player back only when the language really changes; updatedMs
    // otherwise keeps its old value.
    if (language != 0 && language != player->language) {
        player->language = language;
        player->updatedMs = now;
        if (!store.Save(*player)) return Tips(TipsStore);
    }
    // goldList and turntableExtraList are dumped, so they travel as strings that contain JSON.
    // GoldList() below sends its goldList as a real array; the two forms are not interchangeable
    // for a client.
    return Reply({
        {"id", player->id},
        {"hasRedPacket", true},
        {"sumCash", Money(player->moneyCents)},
        {"surplusTurntableNum", player->spinsLeft},
        {"surplusBubbleCount", player->bubblesLeft},
        {"cashLimit", CashLimit},
        {"currentGold", Gold32(player->gold)},
        {"goldList", GoldBubbleList(0).dump()},
        {"bMaxTurntableNum", NewPlayerSpins},
        {"phoneDuration", PhoneDurationDays},
        {"countDownList", CountDownList(*player, now)},
        {"turntableExtraList", BoxModels(*player).dump()},
        {"time", now},
        {"updateTime", player->updatedMs},
        {"language", player->language},
    });
}

RewardAnswer DomesticAnswers::Bubble(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    if (player->bubblesLeft <= 0) return Tips("TIPS:No bubbles left");
    const std::span<const int> bubbles = GoldBubbles();
    // The number of bubbles already used picks the value, so no position is stored. If the grant
    // were 10 and 7 were left, used would be 3 and the fourth value is paid. The floor of 0
    // matters when a player holds more than the grant: a negative number cast to size_t would
    // become a huge index.
    const int used = std::max(0, NewPlayerBubbles - player->bubblesLeft);
    const int gold = bubbles[static_cast<std::size_t>(used) % bubbles.size()];
    player->gold += gold;
    player->bubblesLeft -= 1;
    player->updatedMs = NowMs();
    if (!store.Save(*player)) return Tips(TipsStore);
    return Reply({{"currentGold", Gold32(player->gold)}, {"surplusBubbleCount", player->bubblesLeft}, {"gold", gold}});
}

RewardAnswer DomesticAnswers::GoldCash(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    // Reads the player when called, so a refusal reports the current gold and cash-outs. Each use
    // comes before the first change.
    const auto refuse = [&](const char* tip) {
        return Reply({{"result", false}, {"isCash", false}, {"surplusCash", GoldCashesLeft(*player)},
                      {"currentGold", Gold32(player->gold)}, {"uuid", ""}, {"TIP", tip}});
    };
    if (ReadInt(body, "cashId") != 1) return refuse("This offer does not exist");
    if (ReadText(body, "account").empty() || ReadText(body, "realName").empty()) {
        return refuse("Please fill in the account and the name");
    }
    if (GoldCashesLeft(*player) == 0) return refuse("No cash-outs left");
    if (player->gold < GoldCashCost) return refuse("Not enough gold");
    const std::int64_t now = NowMs();
    // Gold and order change in the same copy and go out in one Save, so the payment is never sent
    // to the store without its order.
    player->gold -= GoldCashCost;
    player->orders.push_back(PaidOrder(*player, OrderKind::GoldCash, GoldCashCents, now));
    player->updatedMs = now;
    if (!store.Save(*player)) return Tips(TipsStore);
    // The cash-outs are counted again after the append, so surplusCash already includes this one.
    return Reply({{"result", true}, {"isCash", true}, {"surplusCash", GoldCashesLeft(*player)},
                  {"currentGold", Gold32(player->gold)}, {"uuid", player->orders.back().uuid}, {"TIP", ""}});
}

RewardAnswer DomesticAnswers::CashTrigger(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    const auto refuse = [&](const char* tip) {
        return Reply({{"isCash", false}, {"surplusCash", Money(player->moneyCents)}, {"uuid", ""}, {"TIP", tip}});
    };
    // The negated comparison also refuses NaN, for which every comparison is false. The upper
    // bound keeps the cents at 1000000000 or less, well within what llround can return.
    const double cashNum = ReadNumber(body, "cashNum");
    // A zero, negative or absurd amount would pay out nothing or add money instead of taking it.
    if (!(cashNum > 0.0) || cashNum > MaxCashNum) return refuse("The amount is not valid");
    if (ReadText(body, "aliPayAccount").empty() || ReadText(body, "realName").empty()) {
        return refuse("Please fill in the account and the name");
    }
    // Rounded, not cut: 0.29 * 100.0 is slightly below 29 in a double, and a plain cast would take
    // 28 cents.
    const auto cents = static_cast<std::int64_t>(std::llround(cashNum * 100.0));
    // A positive amount can still round to nothing: 0.004 gives 0 cents.
    if (cents <= 0) return refuse("The amount is not valid");
    if (cents > player->moneyCents) return refuse("Not enough money");
    const std::int64_t now = NowMs();
    player->moneyCents -= cents;
    player->orders.push_back(PaidOrder(*player, OrderKind::MoneyCash, cents, now));
    player->updatedMs = now;
    if (!store.Save(*player)) return Tips(TipsStore);
    return Reply({{"isCash", true}, {"surplusCash", Money(player->moneyCents)}, {"uuid", player->orders.back().uuid},
                  {"TIP", ""}});
}

// useCount only rotates the list; nothing is changed or saved.
RewardAnswer DomesticAnswers::GoldList(const engine::Json& body)
{
    const std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    // The server's gold is the truth; the client's own count in the request is not taken.
    return Reply({{"currentGold", Gold32(player->gold)}, {"goldList", GoldBubbleList(ReadInt(body, "useCount"))}});
}

RewardAnswer DomesticAnswers::LookAd(const engine::Json& body)
{
    if (!LoadPlayer(store, body)) return Tips(TipsNoPlayer);
    return Reply({{"hasRedPacket", true}});
}

RewardAnswer DomesticAnswers::Cash(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    // The amount depends on the packets opened before this one, so it must be read before the
    // count goes up; the first packet asks with 0.
    const std::int64_t cents = RedPacketCents(player->redPacketsOpened);
    player->moneyCents += cents;
    player->redPacketsOpened += 1;
    player->updatedMs = NowMs();
    if (!store.Save(*player)) return Tips(TipsStore);
    return Reply({{"redMoney", Money(cents)}, {"sumCash", Money(player->moneyCents)}, {"hasRedPacket", true},
                  {"isIndulge", false}});
}

RewardAnswer DomesticAnswers::CashRecord(const engine::Json& body)
{
    const std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    const RewardOrder* latest = nullptr;
    // New orders are appended, so the last match is the latest. Orders of other kinds are passed
    // over.
    for (const RewardOrder& order : player->orders) {
        if (order.kind == OrderKind::GoldCash || order.kind == OrderKind::MoneyCash) latest = &order;
    }
    if (!latest) return Reply({{"uuid", ""}, {"cashNum", 0}, {"createTime", "0"}});
    // cashNum is in whole units with the cents dropped: 1999 cents gives 19. createTime is sent as
    // text, as in the empty record above.
    return Reply({{"uuid", latest->uuid}, {"cashNum", static_cast<int>(latest->amountCents / 100)},
                  {"createTime", std::to_string(latest->createdMs)}});
}

// Needs no known player; the result only says whether the text was non-empty.
RewardAnswer DomesticAnswers::InstallReferrer(const engine::Json& body)
{
    return Reply({{"result", !ReadText(body, "InstallReferrer").empty()}});
}

} // namespace services
