/*
 * Builds an item kind from its three basic fields and finds its successor through the table passed
 * in.
 */
#include "game/core/ItemKind.h"

#include "game/core/ItemTable.h"

#include <utility>

ItemKind::ItemKind(std::string spriteName, ItemColor kindColor, ItemTypes kindType)
    : sprite(std::move(spriteName)), color(kindColor), itemType(kindType)
{
}

const ItemKind* ItemKind::GetNextBallAfterDestroy(const ItemTable& items) const
{
    return items.At(appearBallAfterDestroyNum);
}
