/*
 * Prepares the gold request; the default constructor passes a count of 0.
 */
#include "reward/CGGoldList.h"

namespace vesk {

CGGoldList::CGGoldList() : CGGoldList(0) {}

CGGoldList::CGGoldList(std::int32_t count) : currentGold(GetPlayerGold()), useCount(count) { path = "gold/list"; }

} // namespace vesk
