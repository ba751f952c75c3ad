/*
 * Every request runs the same path: load a copy of the player, check the request, change the copy,
 * save it, then build the reply from it. A refusal returns before the save, so the changes made so
 * far vanish with the copy. The load and the save are separate steps with no lock here, so two
 * overlapping calls for one player could lose an update. Winnings take two calls: GamePass,
 * TurnTable and the ShowExtra claim only park a pending reward, and a later ReceiveReward moves it
 * into the balance. Balances are kept in cents and whole gold and converted only for the reply.
 */
#include "services/OverseasAnswers.h"

#include "services/RewardCatalog.h"
#include "services/RewardStore.h"

#include "engine/crypto/Guid.h"

#include <algorithm>

namespace services {

namespace {

constexpr int PhoneRankingBase = 100;

// Scans to the end and keeps the last match, which is the newest order because orders are
// appended. Phone orders ignore cashId. Running means type 1 for a phone order and type 0 for the
// others. The pointer leads into player.orders, so adding an order can invalidate it. Null when
// nothing matches.
RewardOrder* FindOrder(RewardPlayer& player, OrderKind kind, int cashId, bool isRunningOnly)
{
    RewardOrder* found = nullptr;
    for (RewardOrder& order : player.orders) {
        if (order.kind != kind || (kind != OrderKind::Phone && order.cashId != cashId)) continue;
        if (isRunningOnly && order.type != (kind == OrderKind::Phone ? 1 : 0)) continue;
        found = &order;
    }
    return found;
}

// Replaces the whole board, so cards not yet claimed are lost. Ids count from 1 in catalogue order
// and are reused on every board. Clearing the bonus flag lets the finished-board bonus be claimed
// once for the new board.
void DealBoard(RewardPlayer& player)
{
    player.cards.clear();
    int id = 0;
    for (const CardPrize& prize : BoardCards()) player.cards.push_back({++id, prize.type, prize.amount, 0});
    player.boards += 1;
    player.isBoardBonusTaken = false;
}

// Deals to a scratch player that is never saved, so a request without a known player still sees
// the cards a first board would hold.
engine::Json FreshBoardPage()
{
    RewardPlayer template_;
    DealBoard(template_);
    engine::Json page = engine::Json::array();
    for (const BubbleCard& card : template_.cards) page.push_back(CardModel(card));
    return page;
}

// Currency 1 is money in cents; any other value goes to gold. CanPay, Pay and Amount split on 1 in
// the same way.
void Credit(RewardPlayer& player, int currency, std::int64_t amount)
{
    (currency == 1 ? player.moneyCents : player.gold) += amount;
}

void RemovePending(RewardPlayer& player, int kind)
{
    std::erase_if(player.pending, [kind](const PendingReward& reward) { return reward.kind == kind; });
}

// Keeps at most one pending reward per kind. A second one replaces the first, so after two game
// passes without a claim only the second amount can be collected.
void SetPending(RewardPlayer& player, const PendingReward& reward)
{
    RemovePending(player, reward.kind);
    player.pending.push_back(reward);
}

bool CanPay(const RewardPlayer& player, const CashOffer& offer)
{
    return (offer.cashType == 1 ? player.moneyCents : player.gold) >= offer.cost;
}

// Does not check the balance; call CanPay first, or it can go negative.
void Pay(RewardPlayer& player, const CashOffer& offer)
{
    (offer.cashType == 1 ? player.moneyCents : player.gold) -= offer.cost;
}

// Builds a running order at step 1 with the first step's video count. The id is derived from the
// orders already present, so append the result before building another one.
RewardOrder NewOrder(const RewardPlayer& player, const CashOffer& offer, std::int64_t now)
{
    return {.id = NextOrderId(player), .kind = OrderKind::OverseasCash, .cashId = offer.cashId, .step = 1,
            .adLeft = StepVideos()[0], .type = 0, .amountCents = offer.amountCents,
            .uuid = engine::Guid::New().ToStringN(), .createdMs = now, .stepStartMs = now, .hasAddress = false};
}

} // namespace

// The store is held by reference and must outlive this object. Seeding from the random device
// makes wheel results differ from run to run.
OverseasAnswers::OverseasAnswers(RewardStore& playerStore) : store(playerStore), random(std::random_device{}()) {}

RewardAnswer OverseasAnswers::InitModel(const engine::Json& body)
{
    const auto operateType = static_cast<int>(ReadInt(body, "operateType"));
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (operateType == 3 && !player) return Tips(TipsNoPlayer);
    // Type 3 asks for a new board even if the current one is unfinished; other types deal only to
    // a player who has no cards yet, so a plain reload keeps the progress.
    if (player && (operateType == 3 || player->cards.empty())) {
        DealBoard(*player);
        player->updatedMs = NowMs();
        if (!store.Save(*player)) return Tips(TipsStore);
    }
    engine::Json bubblePage = engine::Json::array();
    if (player) {
        for (const BubbleCard& card : player->cards) bubblePage.push_back(CardModel(card));
    } else {
        bubblePage = FreshBoardPage();
    }
    auto language = static_cast<int>(ReadInt(body, "language"));
    // A language of 0, which is also what a missing field reads as, falls back to the player's
    // stored one.
    if (language == 0 && player) language = player->language;
    return Reply({
        {"operateType", operateType},
        {"surplusTurntableNum", player ? player->spinsLeft : 0},
        {"userId", player ? player->id : 0},
        {"cashPage", CashPage()},
        {"bubblePage", std::move(bubblePage)},
        {"turntablePage", TurntablePage()},
        {"BPhoneTemplate", PhoneTemplate()},
        {"BCashLoopTemplate", CashLoopPage()},
        {"countryPage", CountryPage()},
        {"payTypePage", PayTypePage(language)},
    });
}

// operateType picks the action: 0 places an order, 2 looks up the newest order for an offer, 3
// finishes the current step of the running one, 4 handles the phone prize and 5 looks up the phone
// order. Other values get the balances with result false.
RewardAnswer OverseasAnswers::BCash(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    const auto operateType = static_cast<int>(ReadInt(body, "operateType"));
    const auto cashId = static_cast<int>(ReadInt(body, "cashId"));
    const std::int64_t now = NowMs();
    if (operateType == 0) {
        if (ReadText(body, "account").empty()) return Tips("TIPS:Please fill in the account");
        return SubmitOrder(*player, cashId, now);
    }
    if (operateType == 4) return PhoneStep(*player, body, now);

    const RewardOrder* order = nullptr;
    if (operateType == 2) {
        order = FindOrder(*player, OrderKind::OverseasCash, cashId, false);
    } else if (operateType == 3) {
        RewardOrder* running = FindOrder(*player, OrderKind::OverseasCash, cashId, true);
        if (running) {
            const std::span<const int> videos = StepVideos();
            // Steps count from 1, so step equals the list size on the last one. With three steps,
            // an order at step 1 moves to step 2 and takes videos[1], while one at step 3 turns to
            // type 4 and stops running.
            if (static_cast<std::size_t>(running->step) >= videos.size()) {
                running->type = 4;  // the last step done: paid out
                running->adLeft = 0;
            } else {
                running->step += 1;
                running->adLeft = videos[static_cast<std::size_t>(running->step - 1)];
                running->stepStartMs = now;
            }
            player->updatedMs = now;
            if (!store.Save(*player)) return Tips(TipsStore);
        }
        // Null when no order is running; the reply then leaves out "order" but still has result
        // true.
        order = running;
    } else if (operateType == 5) {
        order = FindOrder(*player, OrderKind::Phone, 0, false);
    }
    engine::Json reply = engine::Json::object();
    if (order) reply["order"] = OrderModel(*order, now);
    reply["sumCash"] = Money(player->moneyCents);
    reply["currentGold"] = Gold32(player->gold);
    reply["operateType"] = operateType;
    reply["result"] = operateType == 2 || operateType == 3 || operateType == 5;
    // Derived from the player id, so it stays the same between calls and lies between 100 and 999:
    // id 1234 gives 100 + 334 = 434.
    reply["draw_phone_ranking"] = PhoneRankingBase + static_cast<int>(player->id % 900);
    return Reply(std::move(reply));
}

// Checks the offer, then a running order for it, then the balance, and takes the price only after
// all three pass. A finished order does not block a new one for the same offer.
RewardAnswer OverseasAnswers::SubmitOrder(RewardPlayer& player, int cashId, std::int64_t now)
{
    const CashOffer* offer = FindCashOffer(cashId);
    if (!offer) return Tips("TIPS:This offer does not exist");
    if (FindOrder(player, OrderKind::OverseasCash, cashId, true)) return Tips("TIPS:This offer already has an order");
    if (!CanPay(player, *offer)) return Tips("TIPS:Not enough balance");
    Pay(player, *offer);
    player.orders.push_back(NewOrder(player, *offer, now));
    player.updatedMs = now;
    if (!store.Save(player)) return Tips(TipsStore);
    return Reply({{"order", OrderModel(player.orders.back(), now)}, {"sumCash", Money(player.moneyCents)},
                  {"currentGold", Gold32(player.gold)}, {"operateType", 0}, {"result", true},
                  {"draw_phone_ranking", PhoneRankingBase + static_cast<int>(player.id % 900)}});
}

// Here the "cashId" field carries a step number, not an offer. 0 hands in the delivery details, of
// which only the fact that they were given is kept; 1 and up set the phone order to that step.
// Steps may be repeated or skipped, since the current step is not compared.
RewardAnswer OverseasAnswers::PhoneStep(RewardPlayer& player, const engine::Json& body, std::int64_t now)
{
    const auto step = static_cast<int>(ReadInt(body, "cashId"));
    RewardOrder* phone = FindOrder(player, OrderKind::Phone, 0, false);
    if (step == 0) {
        if (ReadText(body, "addr").empty() || ReadText(body, "name").empty() || ReadText(body, "phoneNum").empty()) {
            return Tips("TIPS:Please fill in the address, the name and the phone number");
        }
        if (!phone) return Tips("TIPS:There is no phone prize to send");
        phone->hasAddress = true;
    } else {
        const std::span<const int> videos = PhoneStepVideos();
        if (step < 1 || static_cast<std::size_t>(step) > videos.size()) return Tips("TIPS:This step does not exist");
        // The first step request creates the single phone order, and later ones reuse it. The
        // pointer is taken after push_back because the vector may have moved its elements.
        if (!phone) {
            player.orders.push_back({.id = NextOrderId(player), .kind = OrderKind::Phone, .cashId = 0, .step = step,
                                     .adLeft = 0, .type = 1, .amountCents = 0, .uuid = engine::Guid::New().ToStringN(),
                                     .createdMs = now, .stepStartMs = now, .hasAddress = false});
            phone = &player.orders.back();
        }
        phone->step = step;
        phone->type = 1;
        phone->adLeft = videos[static_cast<std::size_t>(step - 1)];
        phone->stepStartMs = now;
    }
    player.updatedMs = now;
    if (!store.Save(player)) return Tips(TipsStore);
    return Reply({{"order", OrderModel(*phone, now)}, {"sumCash", Money(player.moneyCents)},
                  {"currentGold", Gold32(player.gold)}, {"operateType", 4}, {"result", true},
                  {"draw_phone_ranking", PhoneRankingBase + static_cast<int>(player.id % 900)}});
}

// Pays an offer in one call, without the video steps. Refusals past the player check are normal
// records with a result code rather than tips: 2 for missing account details, 3 for too little
// balance, 4 for an unsuitable offer or one with a running order. Success is 1.
RewardAnswer OverseasAnswers::BPayment(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    const auto refuse = [&](int result, const char* tip) {
        return Reply({{"sumCash", Money(player->moneyCents)}, {"currentGold", Gold32(player->gold)}, {"result", result},
                      {"tip", tip}});
    };
    const CashOffer* offer = FindCashOffer(static_cast<int>(ReadInt(body, "cashId")));
    if (!offer || offer->isAuto != 1) return refuse(4, "This offer is not paid out automatically");
    if (ReadText(body, "account").empty() || ReadText(body, "payeeName").empty()) {
        return refuse(2, "Please check the account and the payee name");
    }
    if (FindOrder(*player, OrderKind::OverseasCash, offer->cashId, true)) return refuse(4, "This offer already has an order");
    if (!CanPay(*player, *offer)) return refuse(3, "Not enough balance");
    const std::int64_t now = NowMs();
    Pay(*player, *offer);
    RewardOrder order = NewOrder(*player, *offer, now);
    // The order is stored as already finished, at the last step with type 4, so FindOrder does not
    // count it as running.
    order.step = static_cast<int>(StepVideos().size());
    order.adLeft = 0;
    order.type = 4;
    player->orders.push_back(order);
    player->updatedMs = now;
    if (!store.Save(*player)) return Tips(TipsStore);
    return Reply({{"sumCash", Money(player->moneyCents)}, {"currentGold", Gold32(player->gold)}, {"result", 1},
                  {"order", OrderModel(order, now)}, {"tip", ""}});
}

RewardAnswer OverseasAnswers::GamePass(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    // The amount is looked up with the count before this pass, so a player's first pass uses 0.
    // The balance stays unchanged until the Cash claim.
    const std::int64_t cents = GamePassCents(player->gamePasses);
    player->gamePasses += 1;
    SetPending(*player, {.kind = static_cast<int>(RewardKind::Cash), .rewardId = 0, .currency = 1, .amount = cents});
    player->updatedMs = NowMs();
    if (!store.Save(*player)) return Tips(TipsStore);
    return Reply({{"unclaimedRed", Money(cents)}});
}

RewardAnswer OverseasAnswers::ReceiveReward(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    const auto kind = static_cast<int>(ReadInt(body, "operateType"));
    // The range check comes before the cast, so Claim's switch only ever sees a listed kind.
    if (kind < static_cast<int>(RewardKind::Cash) || kind > static_cast<int>(RewardKind::ShowExtra)) {
        return Tips("TIPS:This reward does not exist");
    }
    return Claim(*player, static_cast<RewardKind>(kind), static_cast<int>(ReadInt(body, "id")));
}

// Applies one claim and saves once at the end; each refusal returns before that save. id matters
// only for Bubble, where it names a card, and ShowExtra, where it names a box.
RewardAnswer OverseasAnswers::Claim(RewardPlayer& player, RewardKind kind, int id)
{
    const int kindNumber = static_cast<int>(kind);
    engine::Json model;
    engine::Json extra;
    double bonusNum = 0.0;
    switch (kind) {
    case RewardKind::Cash:
    case RewardKind::Coin:
    case RewardKind::Turntable:
    case RewardKind::TurntableAccumulate: {
        const PendingReward* pending = player.Pending(kindNumber);
        if (!pending) return Tips("TIPS:There is nothing to claim");
        // Copied because RemovePending erases the element that pending points to, while the box
        // branch still needs its rewardId.
        const PendingReward reward = *pending;
        Credit(player, reward.currency, reward.amount);
        bonusNum = Amount(reward.currency, reward.amount);
        RemovePending(player, kindNumber);
        if (kind == RewardKind::TurntableAccumulate) {
            // The box counts as opened only now, when its reward is credited. It is added before
            // BoxModel runs so that the reply shows state 1.
            player.openedBoxes.push_back(reward.rewardId);
            extra = BoxModel(player, reward.rewardId);
        }
        break;
    }
    case RewardKind::Bubble: {
        const auto card = std::find_if(player.cards.begin(), player.cards.end(),
                                       [id](const BubbleCard& c) { return c.id == id; });
        // Status 1 marks a claimed card, so the same card cannot be credited twice.
        if (card == player.cards.end() || card->status == 1) return Tips("TIPS:This card cannot be claimed");
        card->status = 1;
        Credit(player, card->type, card->amount);
        bonusNum = Amount(card->type, card->amount);
        model = CardModel(*card);
        break;
    }
    case RewardKind::BubbleAccumulate: {
        // The empty check is needed because all_of is true for an empty range, which would pay the
        // bonus to a player with no board.
        const bool isFinished = !player.cards.empty() &&
                                std::all_of(player.cards.begin(), player.cards.end(),
                                            [](const BubbleCard& c) { return c.status == 1; });
        if (!isFinished || player.isBoardBonusTaken) return Tips("TIPS:The board is not finished");
        player.isBoardBonusTaken = true;
        Credit(player, 1, BoardBonusCents);
        bonusNum = Money(BoardBonusCents);
        break;
    }
    case RewardKind::ShowExtra: {
        const MilestoneBox* box = FindMilestoneBox(id);
        const bool isOpened = std::find(player.openedBoxes.begin(), player.openedBoxes.end(), id) != player.openedBoxes.end();
        // A box's id is also the number of draws it needs: box 10 opens from the tenth recorded
        // draw on. The null test stands first so that box->id is read only for a known box.
        if (!box || isOpened || player.draws.size() < static_cast<std::size_t>(box->id)) {
            return Tips("TIPS:This box cannot be opened yet");
        }
        // Nothing is credited yet; bonusNum only announces the amount, and the box still shows
        // state 0. A TurntableAccumulate claim pays it. Asking again before that parks the same
        // reward anew.
        SetPending(player, {.kind = static_cast<int>(RewardKind::TurntableAccumulate), .rewardId = box->id,
                            .currency = 1, .amount = box->rewardCents});
        bonusNum = Money(box->rewardCents);
        extra = BoxModel(player, box->id);
        break;
    }
    }
    player.updatedMs = NowMs();
    if (!store.Save(player)) return Tips(TipsStore);
    engine::Json reply = {{"sumCash", Money(player.moneyCents)}, {"currentGold", Gold32(player.gold)},
                          {"operateType", kindNumber}};
    // Only a card claim fills model and only the box kinds fill extra; the others leave them null
    // and the keys are omitted.
    if (!model.is_null()) reply["model"] = std::move(model);
    reply["bonusNum"] = bonusNum;
    if (!extra.is_null()) reply["ExtraReward"] = std::move(extra);
    return Reply(std::move(reply));
}

RewardAnswer OverseasAnswers::TurnTable(const engine::Json& body)
{
    std::optional<RewardPlayer> player = LoadPlayer(store, body);
    if (!player) return Tips(TipsNoPlayer);
    if (player->spinsLeft <= 0) return Tips("TIPS:No spins left today");
    const std::span<const WheelSector> sectors = WheelSectors();
    std::vector<int> weights;
    for (const WheelSector& sector : sectors) weights.push_back(sector.weight);
    // Picks an index with a chance of its weight over the sum: weights 1 and 3 give 25% and 75%.
    // Weights are pushed in sector order, so the index fits sectors directly.
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    const WheelSector& won = sectors[pick(random)];
    const std::int64_t now = NowMs();
    player->spinsLeft -= 1;
    // The draw history also serves as the counter that unlocks milestone boxes, so dropping old
    // entries would lock them again.
    player->draws.push_back({won.id, won.bonusType, won.amount, now});
    // The win waits for a Turntable claim, so currentGold below is still the balance before it. A
    // previous unclaimed win is replaced.
    SetPending(*player, {.kind = static_cast<int>(RewardKind::Turntable), .rewardId = won.id,
                         .currency = won.bonusType, .amount = won.amount});
    player->updatedMs = now;
    if (!store.Save(*player)) return Tips(TipsStore);
    return Reply({{"surplusTurntableNum", player->spinsLeft}, {"areaId", won.id},
                  {"bonusNum", Amount(won.bonusType, won.amount)}, {"currentGold", Gold32(player->gold)},
                  {"bonusType", won.bonusType}});
}

} // namespace services
