/*
 * Wires the game states to what happens on entering them: some actions call an optional view or
 * pass the state on, two start tasks that wait over several frames. Each launched ball redraws the
 * moves counter, may arm the low-moves warning and gets a trail. A win drops the grid, fires the
 * moves left as extra balls, sweeps the board and then saves the result. OnEnable makes the
 * subscriptions and OnDisable must release them, since several handlers capture this directly.
 */
#include "game/core/RegisterListInGame.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

void PlayClip(std::string_view name)
{
    if (mainscript::Hooks.playClip) mainscript::Hooks.playClip(name, 0);
}

// The balls under the grid parent "-Ball"; the list is taken first because falling may move them.
std::vector<engine::ComponentHandle<Ball>> GridBalls(engine::World& world)
{
    std::vector<engine::ComponentHandle<Ball>> found;
    const mainscript* controller = mainscript::Instance();
    engine::SceneObject* parent = controller ? controller->Balls.Get() : nullptr;
    // Without a controller, or when its handle is empty, the parent is looked up by name.
    if (!parent) parent = world.Find("-Ball");
    if (!parent) return found;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (Ball* ball = parent->Child(i)->GetComponent<Ball>()) found.emplace_back(ball);
    }
    return found;
}

// Returns handles rather than pointers, so a ball that goes away while the caller works through
// the list comes back as null.
std::vector<engine::ComponentHandle<Ball>> TaggedBalls(engine::World& world)
{
    std::vector<engine::ComponentHandle<Ball>> found;
    for (engine::SceneObject* object : world.FindAllWithTag("Ball")) {
        if (Ball* ball = object->GetComponent<Ball>(); ball && !ball->IsDestroyed()) found.emplace_back(ball);
    }
    return found;
}

} // namespace

std::string RegisterListInGame::StarsKey(int level)
{
    // The longest int takes 11 characters, which makes 28 with the fixed text, so the buffer
    // always holds the key. Levels above 999 simply use more than three digits.
    char text[32];
    std::snprintf(text, sizeof text, "Level.%03d.StarsCount", level);
    return text;
}

std::string RegisterListInGame::ScoreKey(int level)
{
    return "Score" + std::to_string(level);
}

void RegisterListInGame::OnEnable()
{
    _winStarted = false;
    movesWarning = false;
    // OnDisable does not remove this entry, so it holds a handle and does nothing once the
    // component is gone.
    creatorBall::CreateOver.emplace_back([self = engine::ComponentHandle<RegisterListInGame>(this)] {
        if (RegisterListInGame* list = self.Get()) list->MovesCount();
    });
    bindings.push_back(Ball::OnThrew.Subscribe([this] { MovesCount(); }));
    // Kept apart from bindings because it is released on its own as soon as the warning is armed.
    pre10Token = Ball::OnThrew.Subscribe([this] { RegisterPre10Move(); });
    bindings.push_back(Ball::OnThrew.Subscribe([this] { FlyEffect(); }));

    Bind(GameState::WinProccess, [this] {
        // Once the sequence has begun, entering the state again must not start a second one, which
        // would spend moves and save in parallel.
        if (!_winStarted) StartTask(WinAction());
    });
    Bind(GameState::OutOfMoves, [this] { StartTask(OutOfMovesText()); });
    Bind(GameState::Tutorial, [] {
        const mainscript* controller = mainscript::Instance();
        const int level = controller ? controller->currentLevel : LevelData::OpenLevel();
        if (level == 1 && Views.openTutorial) {
            Views.openTutorial();
        } else {
            // With no tutorial to show, the game goes straight on to Playing instead of staying in
            // this state.
            GameEvent::SetGameStatus(GameState::Playing);
        }
    });
    Bind(GameState::WaitAfterClose, [] { GameEvent::SetGameStatus(GameState::Playing); });
    Bind(GameState::WinMenu, [] {
        if (Views.openWinMenu) Views.openWinMenu();
    });
    Bind(GameState::PreFailed, [self = engine::ComponentHandle<RegisterListInGame>(this)] {
        if (!Views.openFailedBanner) return;
        // The banner may call back later, so the callback goes through a handle to redraw the
        // counter.
        Views.openFailedBanner([self] {
            if (RegisterListInGame* list = self.Get()) list->MovesCount();
        });
    });
    Bind(GameState::PrePlayBanner, [] {
        if (Views.showReadyGo) Views.showReadyGo();
    });
    Bind(GameState::WinBanner, [] {
        if (Views.showWinBanner) Views.showWinBanner();
    });
}

void RegisterListInGame::OnDisable()
{
    // A token ends its subscription only when released, not when it is destroyed.
    for (const auto& binding : bindings) binding->Release();
    bindings.clear();
    if (pre10Token) pre10Token->Release();
    pre10Token.reset();
    if (warningToken) warningToken->Release();
    warningToken.reset();
    Ball::DelegateClear();
    EventRegister::Clear();
}

void RegisterListInGame::Bind(GameState state, std::function<void()> action)
{
    bindings.push_back(EventRegister::Instance().GetState(state).Enter.Subscribe(std::move(action)));
}

void RegisterListInGame::MovesCount()
{
    // Moves are whole numbers on screen; a fractional count left by a bought offer is rounded.
    const float moves = LevelData::LimitAmount();
    // Halves round away from zero: 2.5 moves show as 3.
    movesText = std::to_string(static_cast<long long>(std::lround(moves)));
    if (Views.showMoves) Views.showMoves(movesText, movesWarning);
}

void RegisterListInGame::RegisterPre10Move()
{
    // Compares the rounded count, so 9.6 and 10.4 both match. A warningToken that exists, even a
    // released one, blocks arming again until OnDisable resets it.
    if (std::lround(LevelData::LimitAmount()) != WarningMoves || warningToken) return;
    // The launch event is broadcasting over a snapshot, so releasing its own handler is safe.
    if (pre10Token) pre10Token->Release();
    // The warning waits for the next entry into Playing rather than showing during the shot.
    warningToken = EventRegister::Instance().GetState(GameState::Playing).Enter.Subscribe([this] { TenMovesWarning(); });
}

void RegisterListInGame::TenMovesWarning()
{
    // Released but not reset: the pointer stays set to mark the warning as given.
    if (warningToken) warningToken->Release();
    if (Views.showTenMovesLeft) Views.showTenMovesLeft();
    // Must be set before MovesCount, which passes the flag to the view.
    movesWarning = true;
    MovesCount();
    PlayClip("alert");
}

void RegisterListInGame::FlyEffect()
{
    const mainscript* controller = mainscript::Instance();
    Ball* ball = controller ? controller->lauchingBall.Get() : nullptr;
    if (!ball || !GetWorld().Templates().Has(TrailTemplate)) return;
    engine::SceneObject* trail = GetWorld().Instantiate(TrailTemplate, &ball->Object());
    if (!trail) return;
    trail->SetLocalPosition({0, 0});
    effect = engine::ObjectHandle(trail);
    // The ball's Stop callback detaches the trail so it can linger for two seconds without
    // following the ball. It captures its own handle because effect is overwritten by the next
    // shot.
    ball->Stop.emplace_back([trailHandle = engine::ObjectHandle(trail)] {
        engine::SceneObject* left = trailHandle.Get();
        if (!left) return;
        left->SetParent(nullptr);
        left->GetWorld().Destroy(left, TrailLingerSeconds);
    });
}

engine::Task RegisterListInGame::OutOfMovesText()
{
    if (Views.showOutOfMoves) Views.showOutOfMoves();
    co_await engine::WaitSeconds(OutOfMovesSeconds);
    // Moves may have been added during the wait; the fail path goes on only if there are still
    // none.
    if (LevelData::LimitAmount() <= 0) GameEvent::SetGameStatus(GameState::PreFailed);
}

// Runs the win from the first falling balls to the saved result. The controller, slot and ball are
// looked up again after each wait in the firing loop, because any of them may have gone meanwhile.
engine::Task RegisterListInGame::WinAction()
{
    _winStarted = true;
    const mainscript* atStart = mainscript::Instance();
    // Read before the first wait, so the result is saved under the level that was won.
    const int level = atStart ? atStart->currentLevel : LevelData::OpenLevel();
    if (Views.addLife) Views.addLife(1);
    if (engine::SceneObject* music = GetWorld().Find("Music")) music->SetActive(false);
    PlayClip("winSound");
    for (const engine::ComponentHandle<Ball>& handle : TaggedBalls(GetWorld())) {
        if (Ball* ball = handle.Get(); ball && !ball->IsEnabled()) ball->StartFall();
    }
    for (const engine::ComponentHandle<Ball>& handle : GridBalls(GetWorld())) {
        if (Ball* ball = handle.Get()) ball->StartFall();
    }

    // Every move left fires the launcher's next ball off the board; the launcher refills that
    // slot while the state is WinProccess. A slot that stays empty gets a ball of its own, so
    // the loop never waits on a launcher that has stopped.
    double emptySince = -1;
    while (LevelData::LimitAmount() > 0) {
        mainscript* controller = mainscript::Instance();
        Square* secondSlot = controller ? controller->boxSeconds.Get() : nullptr;
        if (!controller || !secondSlot) {
            engine::LogWarning("win: no launcher to fire the ", LevelData::LimitAmount(), " moves left");
            break;
        }
        engine::ComponentHandle<Ball> loaded(secondSlot->Busy());
        if (!loaded) {
            const double now = GetWorld().Clock().time;
            // Starts the one-second count at the first frame the slot is seen empty; -1 means no
            // count is running. A slot empty since 12.0 gets its own ball at the first check from
            // 13.0 on.
            if (emptySince < 0) emptySince = now;
            if (now - emptySince >= 1.0) {
                if (Ball* made = controller->CreateFirstBall(secondSlot->Object().Position())) {
                    // The next pass finds the slot occupied, resets the timer and fires this ball
                    // like any other.
                    secondSlot->SetBusy(made);
                } else {
                    engine::LogWarning("win: the launcher's second slot stays empty; moves left unfired");
                    break;
                }
            }
            co_await engine::WaitNextFrame();
            MovesCount();
            continue;
        }
        emptySince = -1;
        co_await engine::WaitSeconds(0.1);
        controller = mainscript::Instance();
        secondSlot = controller ? controller->boxSeconds.Get() : nullptr;
        Ball* ball = loaded.Get();
        // No move has been spent yet, so starting over costs nothing.
        if (!controller || !secondSlot || !ball || secondSlot->Busy() != ball) continue;  // taken meanwhile
        LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
        // Emptying the slot lets the launcher load the next ball.
        secondSlot->SetBusy(nullptr);
        ball->Object().SetParent(controller->Balls.Get());
        // The parent and tag put the shot among the balls that GridBalls and TaggedBalls find, so
        // the final fall and the sweep include it.
        ball->Object().SetTag("Ball");
        ball->PushBallAfterWin();
        MovesCount();
    }

    for (const engine::ComponentHandle<Ball>& handle : GridBalls(GetWorld())) {
        if (Ball* ball = handle.Get()) ball->StartFall();
    }
    co_await SweepAfterWin();
    co_await engine::WaitSeconds(1.0);

    GameEvent::SetGameStatus(GameState::WinBanner);
    PlayClip("aplauds");
    const mainscript* atEnd = mainscript::Instance();
    // The score is read only here, after the sweep, so points added during the sequence count.
    // Without a controller the stars are 0, which leaves a stored star count as it is.
    SaveWin(level, atEnd ? atEnd->stars : 0, mainscript::Score);
}

// Looks for tagged balls every 0.1 seconds until none are left or the time limit is reached.
engine::Task RegisterListInGame::SweepAfterWin()
{
    const double sweepStart = GetWorld().Clock().time;
    while (true) {
        std::vector<engine::ComponentHandle<Ball>> left = TaggedBalls(GetWorld());
        if (left.empty()) co_return;
        if (GetWorld().Clock().time - sweepStart >= WinSweepLimitSeconds) {
            engine::LogWarning("win: ", left.size(), " balls still on the board after ", WinSweepLimitSeconds, " s; going on");
            co_return;
        }
        for (const engine::ComponentHandle<Ball>& handle : left) {
            Ball* ball = handle.Get();
            // Falling balls are not pushed, but they keep their tag and so keep the sweep waiting
            // until they are gone.
            if (!ball || ball->falling) continue;
            // The new tag takes the ball out of the next search, so it is pushed only once.
            ball->Object().SetTag("Destroy");
            ball->PushBallAfterWin();
        }
        co_await engine::WaitSeconds(0.1);
    }
}

// Keeps the best result of each kind separately: with 2 stars stored, a win with 3 writes 3 and a
// win with 1 changes nothing, while the score may still improve.
void RegisterListInGame::SaveWin(int level, int stars, int score) const
{
    engine::Prefs::SetInt("Won", 1);
    const std::string starsKey = StarsKey(level);
    if (engine::Prefs::GetInt(starsKey, 0) < stars) engine::Prefs::SetInt(starsKey, stars);
    const std::string scoreKey = ScoreKey(level);
    if (engine::Prefs::GetInt(scoreKey, 0) < score) engine::Prefs::SetInt(scoreKey, score);
    if (!engine::Prefs::Save()) engine::LogWarning("win: level ", level, " results not saved");
}
