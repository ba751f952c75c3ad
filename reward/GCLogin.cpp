/*
 * Parses the gold list carried as text inside the login reply and passes balance changes on to
 * PlayerBalances, keeping this record's own copy.
 */
#include "reward/GCLogin.h"

#include "reward/PlayerBalances.h"

namespace vesk {

std::optional<std::vector<std::int32_t>> GCLogin::GoldList() const
{
    return ParseList<std::int32_t>(goldList, "GCLogin.goldList");
}

void GCLogin::SetCurrentMoney(double money, bool needBroadEvent, bool needMoveAnim)
{
    sumCash = PlayerBalances::SetCurrentMoney(money, needBroadEvent, needMoveAnim);
}

void GCLogin::SetCurrentGold(std::int32_t gold, bool needBroadEvent, bool needMoveAnim)
{
    // Set first, so the record is already current when goldChangeEvent is broadcast.
    currentGold = gold;
    PlayerBalances::SetCurrentGold(gold, needBroadEvent, needMoveAnim);
}

} // namespace vesk
