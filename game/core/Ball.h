#pragma once
// The component of every bubble, reduced to what the grid reads and writes: its kind, its cell,
// its destroyed flag and its preparation as a launcher or grid ball. Owned by its ball object;
// main thread only.

#include "game/core/ItemKind.h"
#include "game/core/Powerups.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

class Square;

class Ball : public engine::Component {
public:
    static constexpr int GridLayer = 9;      // "Ball": balls resting in the grid
    static constexpr int LauncherLayer = 17; // launcher balls and the shot before it settles

    [[nodiscard]] const ::ItemKind& itemKind() const { return ItemKind; }
    void SetItemKind(const ::ItemKind& kind) { ItemKind = kind; }
    [[nodiscard]] bool Destroyed() const { return destroyed; }
    void SetDestroyed(bool value) { destroyed = value; }

    // A launcher ball goes on the launcher layer and stays new until it settles; a grid ball
    // goes on the "Ball" layer, tagged "Ball".
    void SetupBall(bool newball, int row, const ::ItemKind& kind);
    // Edge cells: the ball's box collider is pulled in from the side wall it would overlap.
    void SetupCollider();

    ::ItemKind ItemKind;
    engine::ComponentHandle<Square> square;
    bool newBall = false;
    bool destroyed = false;
    bool NotSorting = false;
    Powerups powerUp = Powerups::NONE;
    int gridRow = 0;  // the map row it was laid from
};
