#pragma once
// One entry of the item table: what a ball of that kind looks like, its colour, kind and
// power-up, the overlay shown with it, the kind that replaces it when it is destroyed and its
// points. A plain value; the table owns the entries. Main thread only.

#include "game/core/ApplyingTemplateTypes.h"
#include "game/core/ItemColor.h"
#include "game/core/ItemTypes.h"
#include "game/core/Powerups.h"

#include <string>

class ItemTable;

class ItemKind {
public:
    ItemKind() = default;
    ItemKind(std::string spriteName, ItemColor kindColor, ItemTypes kindType);

    // The table entry at appearBallAfterDestroyNum; nullptr when the index is outside the table.
    [[nodiscard]] const ItemKind* GetNextBallAfterDestroy(const ItemTable& items) const;

    bool operator==(const ItemKind&) const = default;

    std::string sprite;                  // name of the ball's picture
    ItemColor color = ItemColor::random;
    ItemTypes itemType = ItemTypes::Simple;
    Powerups powerUp = Powerups::NONE;
    std::string template_;               // overlay template path ("template" in the table); "" for none
    ApplyingTemplateTypes applyingTemplate = ApplyingTemplateTypes::Replace;
    std::string onDestroyEffect;         // effect template path spawned on destruction; "" for none
    int appearBallAfterDestroyNum = 0;   // table index of the kind that replaces it; 0 or less: none
    int score = 10;                      // points of the ball
};
