#pragma once
// The three boosts the player can own and take into a level; the numbers are the authored values.

enum class BoostType { ExtraSwitchBallsBoost = 0, ColorBallBoost = 1, AimBoost = 2 };
