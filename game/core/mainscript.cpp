#include "game/core/mainscript.h"

#include "game/core/Ball.h"
#include "game/core/ColorManager.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/bouncer.h"
#include "game/core/creatorBall.h"

#include "game/screens/InitScript.h"

#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigHelper.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr float SwapSeconds = 0.3f;
constexpr float CellProbeRadius = 0.1f;
constexpr double CellRebindPause = 0.2;
constexpr int ComboClips = 5;
constexpr int LongComboClip = 3;  // the fourth combo clip, added from a combo of six on

// The reward switches of the configuration in force; nullptr before one is loaded (every switch
// then reads off).
const NewLogic::Config::GameConfig* Config()
{
    return VeskGames::Config::GameConfigHelper::GetRemoteConfig<NewLogic::Config::GameConfig>();
}

bool Ask(const std::function<bool()>& question) { return question && question(); }

template <typename... Args>
void Call(const std::function<void(Args...)>& hook, Args... args)
{
    if (hook) hook(args...);
}

void SwapDrawingOrders(Ball& first, Ball& second)
{
    auto* a = first.Object().GetComponent<engine::SpriteRenderer>();
    auto* b = second.Object().GetComponent<engine::SpriteRenderer>();
    if (a && b) std::swap(a->sortingOrder, b->sortingOrder);
}

// Every ball is made with its colour manager and its bouncer (the ball template); the
// controller recolours and hands over through them.
void Recolour(Ball& ball, ItemColor color)
{
    if (auto* colours = ball.Object().GetComponent<ColorManager>()) colours->SetColor(color);
}

// The end of a move into the catapult: the ball is the one to shoot and the slots may react
// again.
void ArrivedInCatapult(Ball& ball)
{
    if (auto* hops = ball.Object().GetComponent<bouncer>()) hops->newBall();
    else Square::waitForAnim = false;  // never leave the launcher frozen
}

} // namespace

mainscript::mainscript() = default;

mainscript::~mainscript() = default;

bool mainscript::IsDuplicate() const { return Instance() != nullptr && Instance() != this; }

void mainscript::Awake()
{
    Call(Hooks.hideBanner);
    if (IsDuplicate()) {
        engine::LogWarning("mainscript: a second controller on '", ObjectName(), "' removes its own object");
        GetWorld().Destroy(&Object());
        return;
    }
    instance = this;
    engine::LogInfo("mainscript: the controller of this level is on '", ObjectName(), "'");

    ballOnLine = {};
    touchTheBorder = {};
    // The holder starts with the level (below), after the sound settings are read here.
    addEconomy = InitScriptName::InitScript::Instance == nullptr;
    currentLevel = engine::Prefs::GetInt(LevelData::OpenLevelKey, 1);
    StopControl = false;
    // A level left in the middle of a swap must not start with a frozen launcher.
    Square::waitForAnim = false;
    animTable.clear();

    const int sound = engine::Prefs::GetInt("Sound", 0);
    Call(Hooks.setSoundVolume, static_cast<float>(sound));
    if (engine::AudioDevice* device = engine::AudioDevice::Current()) {
        (void)device->Mixer().SetFloat("soundVolume", sound == 0 ? engine::AudioMixer::SilentDecibels : 1.0f);
    }

    const engine::World& world = GetWorld();
    if (engine::SceneObject* found = world.Find("Creator")) creatorBall = found->GetComponent<::creatorBall>();
    if (!creatorBall) engine::LogWarning("mainscript: no playfield builder on a scene object \"Creator\"");
    if (engine::SceneObject* found = world.Find("TopBorder")) TopBorder = found;
    if (engine::SceneObject* found = world.Find("-Ball")) Balls = found;
    if (engine::SceneObject* found = world.Find("boxCatapult")) boxCatapults = found->GetComponent<Square>();
    if (engine::SceneObject* found = world.Find("boxSecond")) boxSeconds = found->GetComponent<Square>();
}

void mainscript::Start()
{
    if (Instance() != this) return;
    // Added on this object, so it saves on pause and quit like a holder the scene carries.
    if (addEconomy && !InitScriptName::InitScript::Instance) Object().AddComponent<InitScriptName::InitScript>();
    engine::LogInfo("进入游戏关卡");
    engine::Prefs::SetInt("PlayLevelCount", engine::Prefs::GetInt("PlayLevelCount", 0) + 1);
    Call(Hooks.showBanner);
    Score = 0;
    if (engine::Prefs::GetInt("noSound", 0) == 1) noSound = true;
    GameEvent::SetGameStatus(GameState::WaitForPopup);
    SubscribeDestroy();
    engine::Prefs::SetInt("Won", 0);
    (void)engine::Prefs::Save();  // false for the in-memory store; a failing file store logs why
}

void mainscript::OnDestroy()
{
    UnsubscribeDestroy();
    if (Instance() == this) instance = {};
}

void mainscript::Update()
{
    if (Instance() != this) return;
    if (auto* source = Object().GetComponent<engine::AudioSource>()) source->SetVolume(noSound ? 0.0f : 1.0f);
    Call(Hooks.pressEscape);
    if (dropDownTime != 0 && engine::Time::TimeSinceStart() > dropDownTime) {
        dropDownTime = 0;
        StartTask(getBallsForMesh());
    }
    StartEnable(Score);
    WinOrLoseTest();
}

void mainscript::WinOrLoseTest()
{
    const GameState state = GameEvent::GameStatus();
    const bool complete = LevelData::CheckTargetComplete();
    // The win comes first: a last move that clears the goal wins although no move is left.
    if (complete && (state == GameState::Playing || state == GameState::BlockedGame)) {
        GameEvent::SetGameStatus(GameState::WinProccess);
        return;
    }
    if (!block && state == GameState::Playing && LevelData::LimitAmount() <= 0 && !newBall && !complete) {
        GameEvent::SetGameStatus(GameState::OutOfMoves);
    }
}

void mainscript::SetComboCount(int value)
{
    _comboCount = value;
    if (value < 1) return;
    Call(Hooks.playClip, std::string_view("combo"), std::min(value, ComboClips) - 1);
    if (value > ComboClips) Call(Hooks.playClip, std::string_view("combo"), LongComboClip);
}

void mainscript::StartEnable(int score)
{
    const LevelModel& level = LevelData::Current();
    // The bar shows the way to the third star; a level without thresholds shows an empty bar.
    const float fill = level.star3 > 0 ? static_cast<float>(score) / static_cast<float>(level.star3) : 0.0f;
    Call(Hooks.setProgressBar, fill);
    const std::array<int, 3> thresholds{level.star1, level.star2, level.star3};
    for (int i = 0; i < 3; ++i) {
        if (score >= thresholds[static_cast<std::size_t>(i)]) stars = std::max(stars, i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        if (score >= thresholds[static_cast<std::size_t>(i)]) Call(Hooks.invokeStarAnimation, i);
    }
}

void mainscript::BlockGame(ItemColor /*color*/)
{
    block = true;
    // The blocker runs also with nothing to wait for, so that it clears the flag at the end of
    // the frame: a flag raised with no blocker running would hold the loss test for ever.
    if (!blockCheckStarted) StartTask(BlockCheck());
}

bool mainscript::GridMoving() const
{
    const ::creatorBall* builder = creatorBall.Get();
    return builder && builder->levelMoving;
}

bool mainscript::HoldsBlocker(std::vector<WatchedBall>& watched)
{
    // A ball that is gone drops out at once; one still alive and not yet marked destroyed holds
    // the blocker, but only for LeakedMarkerSeconds.
    const double now = engine::Time::TimeSinceStart();
    bool holding = false;
    std::erase_if(destroyingBalls, [&](const engine::ComponentHandle<Ball>& handle) {
        const Ball* ball = handle.Get();
        if (!ball || ball->IsDestroyed()) return true;
        if (ball->itemKind().color == ItemColor::Unbreakable || ball->Destroyed()) return false;
        auto seen = std::find_if(watched.begin(), watched.end(), [&](const WatchedBall& w) { return w.ball == handle; });
        if (seen == watched.end()) seen = watched.insert(watched.end(), WatchedBall{handle, now});
        if (now - seen->since >= LeakedMarkerSeconds) {
            engine::LogWarning("mainscript: '", ball->ObjectName(), "' is still not destroyed after ", LeakedMarkerSeconds,
                               " s; the level goes on without it");
            watched.erase(seen);
            return true;
        }
        holding = true;
        return false;
    });
    return holding || GridMoving() || GameEvent::GameStatus() == GameState::BlockedGame;
}

engine::Task mainscript::BlockCheck()
{
    blockCheckStarted = true;
    std::vector<WatchedBall> watched;
    // The first look comes at the end of the frame, so the flag holds at least through the
    // frame that raised it: a sequence may mark more balls right after the first one went.
    do {
        co_await engine::WaitEndOfFrame();
    } while (HoldsBlocker(watched));
    blockCheckStarted = false;
    destroyingBalls.clear();
    block = false;
}

Ball* mainscript::CreateFirstBall(engine::Vector2 position)
{
    ::creatorBall* builder = creatorBall.Get();
    if (!builder) return nullptr;
    return builder->createBall(position, builder->GetRandomColor(), true, 0, nullptr);
}

void mainscript::ConnectNearBallsGlobal()
{
    for (engine::SceneObject* tagged : GetWorld().FindAllWithTag("Ball")) {
        if (tagged->Layer() != Ball::GridLayer) continue;
        if (Ball* ball = tagged->GetComponent<Ball>()) ball->ConnectNearBalls();
    }
}

void mainscript::GetColorsInGame()
{
    colorsDict.clear();
    for (const engine::SceneObject* tagged : GetWorld().FindAllWithTag("Ball")) {
        const Ball* ball = tagged->GetComponent<Ball>();
        if (!ball || ball->Destroyed() || tagged->Layer() == Ball::LauncherLayer) continue;
        const ItemKind& kind = ball->itemKind();
        if (kind.itemType != ItemTypes::Simple && kind.itemType != ItemTypes::Cub) continue;
        if (kind.color == ItemColor::Unbreakable) continue;
        const bool known = std::any_of(colorsDict.begin(), colorsDict.end(), [&](const auto& entry) { return entry.second == kind.color; });
        if (!known) colorsDict.emplace(static_cast<int>(colorsDict.size()), kind.color);
    }
}

void mainscript::SetColorsForNewBall()
{
    GetColorsInGame();
    const Square* catapult = boxCatapults.Get();
    Ball* ball = catapult ? catapult->Busy() : nullptr;
    if (!ball || colorsDict.empty()) return;
    const ItemColor current = ball->itemKind().color;
    const bool onBoard = std::any_of(colorsDict.begin(), colorsDict.end(), [&](const auto& entry) { return entry.second == current; });
    if (onBoard) return;
    const int key = engine::Random::Range(0, static_cast<int>(colorsDict.size()));
    Recolour(*ball, colorsDict.at(key));
}

void mainscript::ChangeBoost()
{
    Square* catapult = boxCatapults.Get();
    Square* second = boxSeconds.Get();
    Ball* loaded = catapult ? catapult->Busy() : nullptr;
    Ball* next = second ? second->Busy() : nullptr;
    if (!loaded || !next) return;
    if (loaded->colorBoost || loaded->powerUp != Powerups::NONE) return;
    if (LevelData::LimitAmount() <= 1 || Square::waitForAnim) return;

    if (engine::SceneObject* marker = catapult->aim_boost_effect.Get()) marker->SetActive(false);
    Call(Hooks.playClip, std::string_view("swish"), 0);
    Square::waitForAnim = true;
    SwapDrawingOrders(*loaded, *next);
    loaded->newBall = false;

    engine::TweenRunner& tweens = engine::TweenRunner::Of(GetWorld());
    const engine::ComponentHandle<Ball> arriving = next;
    auto arrived = std::make_shared<bool>(false);
    const engine::Tween move =
        tweens.Move(next->Object(), catapult->Object().Position(), {.duration = SwapSeconds, .ease = engine::Ease::Linear});
    move.OnComplete([arriving, arrived] {
        *arrived = true;
        if (Ball* ball = arriving.Get()) ArrivedInCatapult(*ball);
    });
    tweens.Move(loaded->Object(), second->Object().Position(), {.duration = SwapSeconds, .ease = engine::Ease::Linear});
    StartTask(ReleaseSwapIfNeverArrived(move, arrived));

    second->SetBusy(loaded);
    catapult->SetBusy(next);
}

engine::Task mainscript::ReleaseSwapIfNeverArrived(engine::Tween move, std::shared_ptr<bool> arrived)
{
    // A move whose ball is removed on the way says nothing; the launcher must not stay frozen.
    auto moving = engine::WaitWhile([move] { return move.IsActive(); });
    co_await moving;
    if (!*arrived) Square::waitForAnim = false;
}

void mainscript::CheckRed()
{
    const NewLogic::Config::GameConfig* config = Config();
    if (!config || !config->RedModel1) return;
    ++redCount;
    if (!Ask(Hooks.isFirst) && redCount >= config->firstRed && Ask(Hooks.isOpenRedEnvelope)) {
        Call(Hooks.markFirst);
        redCount = 0;
        Call(Hooks.sendGamePass);
        return;
    }
    CheckRedHandler();
}

void mainscript::CheckRedHandler()
{
    if (Ask(Hooks.shouldHasRed)) Call(Hooks.sendGamePass);
}

engine::Task mainscript::getBallsForMesh()
{
    if (const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld())) {
        for (engine::SceneObject* cellObject : GetWorld().FindAllWithTag("Mesh")) {
            Square* cell = cellObject->GetComponent<Square>();
            if (!cell) continue;
            const std::vector<engine::Collider2D*> hits = physics->OverlapCircleAll(
                cellObject->Position(), CellProbeRadius, engine::PhysicsLayers::MaskOf(Ball::GridLayer));
            for (const engine::Collider2D* hit : hits) {
                if (cell->Busy()) break;
                if (Ball* ball = hit->Object().GetComponent<Ball>()) cell->SetBusy(ball);
            }
        }
    }
    co_await engine::WaitSeconds(CellRebindPause);
}

void mainscript::SubscribeDestroy()
{
    if (subscribed) return;
    destroyHandler = engine::Delegate<ItemColor>::Bind(this, &mainscript::BlockGame);
    Ball::OnDestroy.AddEventHandler(destroyHandler);
    subscribed = true;
}

void mainscript::UnsubscribeDestroy()
{
    if (!subscribed) return;
    Ball::OnDestroy.RemoveEventHandler(destroyHandler);
    subscribed = false;
}
