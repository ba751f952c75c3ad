/*
 * Installs the callbacks through which the game states put up their banners and screens. Once a
 * state calls its view, a StandInPanel appears, and the end of that panel or one of its buttons
 * either sets the next game state or opens a scene. Ready-go leads to Tutorial and its Play button
 * to Playing, while the win banner leads to WinMenu. The moves counter is the exception: it is a
 * small canvas of its own, found again by name and updated in place. The callbacks hold a pointer
 * to the world, so the world must exist whenever one of them runs.
 */
#include "app/GameStateScreens.h"

#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/RegisterListInGame.h"
#include "game/core/mainscript.h"
#include "game/screens/InitScript.h"

#include "framework/scenes/ScenesLoader.h"
#include "framework/windows/StandInPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using vesk::uiframework::StandInPanel;
using vesk::uiframework::StandInPanelDef;

// Without a scene loader the call does nothing, so a button pressed then leaves the scene as it
// is.
void OpenScene(const char* name)
{
    if (ScenesLoader* loader = ScenesLoader::Instance()) loader->OpenScene(name);
}

std::string LevelLine()
{
    // Inside a level the running controller supplies the level and stars; without one the level
    // comes from LevelData and the stars count as 0. The score is static and needs no controller.
    // Level 12 with score 300 and two stars gives "Level 12   score 300   stars 2/3".
    const mainscript* controller = mainscript::Instance();
    const int level = controller ? controller->currentLevel : LevelData::OpenLevel();
    const int stars = controller ? controller->stars : 0;
    return "Level " + std::to_string(level) + "   score " + std::to_string(mainscript::Score) + "   stars " +
           std::to_string(stars) + "/3";
}

// The counter at the top of the playfield, made on first use in the running scene.
void ShowMoves(engine::World& world, std::string_view value, bool warning)
{
    engine::SceneObject* counter = world.Find("MovesCounter");
    if (!counter) {
        // The lambda sets counter by reference, and the label lookup below depends on that having
        // happened by the time Build returns.
        world.Build([&] {
            counter = &world.CreateObject("MovesCounter");
            counter->AddComponent<engine::RectTransform>().Stretch();
            // One step below the panels' order, so that an open panel covers the counter.
            counter->AddComponent<engine::Canvas>().sortingOrder = StandInPanel::SortingOrder - 1;
            counter->AddComponent<engine::CanvasScaler>().referenceResolution = {720, 1280};
            engine::SceneObject& label = world.CreateObject("moves", counter);
            auto& rect = label.AddComponent<engine::RectTransform>();
            // Both anchors sit on the same corner, so the size stays fixed at 200 by 60 and the
            // position is an offset from that corner, in units of the 720 by 1280 reference.
            rect.SetAnchors({0, 1}, {0, 1});
            rect.anchoredPosition = {110, -40};
            rect.sizeDelta = {200, 60};
            auto& text = label.AddComponent<engine::Text>();
            text.fontSize = 36;
            text.bold = true;
            text.alignment = engine::TextAnchor::MiddleCenter;
        });
    }
    // Looked up on each call, since a counter made earlier is known here only by its root object.
    // If the label or its text is gone, the update is dropped.
    engine::SceneObject* label = counter->FindChild("moves");
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->text = "Moves " + std::string(value);
    // Set on both paths, so a counter that turned red goes back to white once the warning ends.
    text->color = warning ? engine::Color{255, 0, 0, 255} : engine::Color::White();
}

} // namespace

void InstallGameStateScreens(engine::World& world)
{
    // The callbacks copy this pointer and are called long after this function has returned.
    engine::World* at = &world;
    GameStateViews& views = RegisterListInGame::Views;
    views.showReadyGo = [at] {
        // The state moves on in onEnd, not when the banner opens, so the tutorial waits until the
        // 1.2 seconds have passed.
        StandInPanel::Show(*at, {.name = "ReadyGoBanner", .title = "Ready? Go!", .seconds = 1.2,
                                 .onEnd = [] { GameEvent::SetGameStatus(GameState::Tutorial); }});
    };
    views.showTenMovesLeft = [at] {
        // Only a notice: play goes on beneath it, and its end changes no state.
        StandInPanel::Show(*at, {.name = "TenMovesLeftBanner", .title = "10 moves left!", .seconds = 1.2, .blocksInput = false});
    };
    views.showOutOfMoves = [at] {
        // The length is shared with RegisterListInGame, so change it there. This banner sets no
        // state when it ends.
        StandInPanel::Show(*at, {.name = "OutOfMovesText", .title = "Out of moves",
                                 .seconds = RegisterListInGame::OutOfMovesSeconds});
    };
    views.showWinBanner = [at] {
        StandInPanel::Show(*at, {.name = "YouWinBanner", .title = "You win!", .seconds = 1.5,
                                 .onEnd = [] { GameEvent::SetGameStatus(GameState::WinMenu); }});
    };
    views.openTutorial = [at] {
        // No time is given here; the Play button is what moves the state on to Playing.
        StandInPanel::Show(*at, {.name = "TutorialScreen", .title = "How to play",
                                 .line = "Aim and shoot: three of a colour pop.",
                                 .buttons = {{"Play", [] { GameEvent::SetGameStatus(GameState::Playing); }}}});
    };
    views.openWinMenu = [at] {
        // LevelLine runs when the menu opens, not at installation, so it shows the score and stars
        // of that moment.
        StandInPanel::Show(*at, {.name = "WinMenu", .title = "Level complete", .line = LevelLine(),
                                 .buttons = {{"Again", [] { OpenScene("game"); }}, {"Map", [] { OpenScene("map"); }}}});
    };
    views.openFailedBanner = [at](std::function<void()>) {
        StandInPanel::Show(*at, {.name = "FailedBanner", .title = "Out of moves", .line = LevelLine(),
                                 .buttons = {{"Give up", [at] {
                                     // The state changes before the next panel goes up, so
                                     // anything done directly by that change comes first. The
                                     // handler has its own copy of the world pointer and does not
                                     // rely on the callback that opened the banner.
                                     GameEvent::SetGameStatus(GameState::GameOver);
                                     StandInPanel::Show(*at, {.name = "LevelFailedScreen", .title = "Level failed",
                                                              .buttons = {{"Retry", [] { OpenScene("game"); }},
                                                                          {"Map", [] { OpenScene("map"); }}}});
                                 }}}});
    };
    views.openLevelPanel = [at] {
        StandInPanel::Show(*at, {.name = "LevelPanel", .title = "Level " + std::to_string(LevelData::OpenLevel()),
                                 .buttons = {{"Play", [] { OpenScene("game"); }}}});
    };
    // The view is copied into the label's text during the call, so the caller's characters need
    // not live any longer.
    views.showMoves = [at](std::string_view value, bool warning) { ShowMoves(*at, value, warning); };
    views.addLife = [](int lives) {
        if (InitScriptName::InitScript* economy = InitScriptName::InitScript::Instance) economy->AddLife(lives);
    };
}
