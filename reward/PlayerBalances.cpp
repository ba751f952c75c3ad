/*
 * Applies a balance change in a fixed order: read the old amount, store the new one, start the
 * flight, then broadcast. The stored value is therefore current before the flight or the event
 * begins.
 */
#include "reward/PlayerBalances.h"

#include "reward/CGBase.h"

namespace vesk {

namespace {
// Looks up flightLanded on landing, so a hook set during the flight still runs.
void Land()
{
    if (PlayerBalances::flightLanded) PlayerBalances::flightLanded();
}
} // namespace

uiframework::FEvent<>& PlayerBalances::moneyChangeEvent()
{
    static uiframework::FEvent<> event;
    return event;
}

uiframework::FEvent<>& PlayerBalances::goldChangeEvent()
{
    static uiframework::FEvent<> event;
    return event;
}

double PlayerBalances::SetCurrentMoney(double money, bool needBroadEvent, bool needMoveAnim)
{
    const double sumCash = CGBase::RoundToCents(money);
    // Rounded like the new amount, so a difference below a cent is not taken for growth.
    const double previous = CGBase::RoundToCents(CGBase::GetPlayerMoney());
    CGBase::SetPlayerMoney(sumCash);
    if (needMoveAnim && sumCash > previous && flyMoney) flyMoney(Land);
    if (needBroadEvent) moneyChangeEvent().BroadCastEvent();
    return sumCash;
}

std::int64_t PlayerBalances::SetCurrentGold(std::int64_t gold, bool needBroadEvent, bool needMoveAnim)
{
    const std::int64_t previous = CGBase::GetPlayerGold();
    CGBase::SetPlayerGold(gold);
    // Going from 100 to 120 flies; 120 to 120 or 100 does not.
    if (needMoveAnim && previous < gold && flyGold) flyGold(Land);
    if (needBroadEvent) goldChangeEvent().BroadCastEvent();
    return gold;
}

} // namespace vesk
