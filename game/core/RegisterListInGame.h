#pragma once
// The game scene's registration component: while enabled it binds the entry actions of the
// game states (banners, screens, the boost reset, the fail path, the win sequence), counts the
// moves on the display, arms the ten-moves warning and follows each shot with its trail. Its
// disabling (the scene's end) drops every binding. One per game scene, main thread only.

#include "game/core/GameState.h"
#include "game/core/GameStateViews.h"

#include "framework/events/IRelease.h"

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RegisterListInGame : public engine::Component {
public:
    static constexpr double OutOfMovesSeconds = 1.5;
    static constexpr double TrailLingerSeconds = 2.0;
    // A win whose balls never all leave the board goes on after this long (logged).
    static constexpr double WinSweepLimitSeconds = 10.0;
    static constexpr int WarningMoves = 10;
    static constexpr std::string_view TrailTemplate = "Effects/Prefabs/flyEffect";

    // Set by the app; shared by every game scene of the process.
    static inline GameStateViews Views;

    // The preference keys the win writes: "Level.007.StarsCount" and "Score7".
    [[nodiscard]] static std::string StarsKey(int level);
    [[nodiscard]] static std::string ScoreKey(int level);

    // Redraws the moves counter from the moves left.
    void MovesCount();
    [[nodiscard]] const std::string& MovesText() const { return movesText; }
    [[nodiscard]] bool MovesWarning() const { return movesWarning; }
    [[nodiscard]] bool WinStarted() const { return _winStarted; }

    engine::ObjectHandle effect;  // the last shot's trail

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(GameState state, std::function<void()> action);
    void RegisterPre10Move();
    void TenMovesWarning();
    void FlyEffect();
    engine::Task OutOfMovesText();
    engine::Task WinAction();
    engine::Task SweepAfterWin();
    void SaveWin(int level, int stars, int score) const;

    std::vector<std::unique_ptr<vesk::uiframework::IRelease>> bindings;
    std::unique_ptr<vesk::uiframework::IRelease> pre10Token;
    std::unique_ptr<vesk::uiframework::IRelease> warningToken;
    std::string movesText;
    bool movesWarning = false;
    bool _winStarted = false;
};
