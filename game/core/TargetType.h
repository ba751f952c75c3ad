#pragma once
// Goal kind of a level, with the numbers the level files' MODE line stores. Only RescuePets
// levels have a goal counter and can be played.

enum class TargetType {
    Top = 0,
    Round = 1,
    RescuePets = 2,
};
