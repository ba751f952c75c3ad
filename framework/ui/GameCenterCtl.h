#pragma once
// The leaderboard service of another platform; there is none on the desktop, so every call
// does nothing and the score reads 0. Kept so designers' objects and callers stay the same.

#include "engine/scene/Component.h"

class GameCenterCtl : public engine::Component {
public:
    void LoginGameCenter() {}
    void UploadScore(int /*score*/) {}
    void ShowLeaderBoard() {}
    void GetScoreData() {}
    int GetScore() const { return 0; }
};
