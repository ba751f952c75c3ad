#include "reward/GCLogin.h"

#include "reward/CGBase.h"

namespace vesk {

std::optional<std::vector<std::int32_t>> GCLogin::GoldList() const
{
    return ParseList<std::int32_t>(goldList, "GCLogin.goldList");
}

void GCLogin::SetCurrentMoney(double money, bool needBroadEvent, bool needMoveAnim)
{
    sumCash = CGBase::RoundToCents(money);
    const double previous = CGBase::RoundToCents(CGBase::GetPlayerMoney());
    CGBase::SetPlayerMoney(sumCash);
    if (needMoveAnim && sumCash > previous && flights.addMoney) flights.addMoney();
    // Announced as the flight starts, not when it lands.
    if (needBroadEvent) moneyChangeEvent.BroadCastEvent();
}

void GCLogin::SetCurrentGold(std::int32_t gold, bool needBroadEvent, bool needMoveAnim)
{
    currentGold = gold;
    const std::int64_t previous = CGBase::GetPlayerGold();
    CGBase::SetPlayerGold(gold);
    if (needMoveAnim && previous < gold && flights.addGold) flights.addGold();
    if (needBroadEvent) goldChangeEvent.BroadCastEvent();
}

} // namespace vesk
