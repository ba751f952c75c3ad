#pragma once
// Companion of every ball that changes its colour: to a given colour (which becomes the ball's
// original one) or to a colour drawn from the level. Also removes a parentless ball that fell
// far below the playfield. Owned by the ball's object; main thread only.

#include "game/core/ItemColor.h"

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

class ColorManager : public engine::Component {
public:
    static constexpr float RemoveBelowY = -16;

    // Logs "Replace color <name>", then gives the ball the simple kind of the colour.
    void SetColor(ItemColor newColor);
    // Drops the overlays and gives the ball the simple kind of a level colour, shown and whole.
    void ChangeRandomColor();

    std::vector<engine::Sprite> sprites;       // authored pictures by colour
    std::vector<engine::Sprite> extraSprites;
    ItemColor BallType = ItemColor::BLUE;       // the last colour set
    int color = 0;

protected:
    void Update() override;
};

// The enumerator's name ("BLUE"); "" for a number that names none.
std::string_view ToString(ItemColor color);
