// Ball: destruction and its points, the win-sequence shot, kinds with their overlays, effects
// and the impact ripple.
#include "game/core/Ball.h"

#include "game/core/ColorManager.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "game/screens/LevelEditorBase.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/WorldText.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Ends a ball's life on the board and keeps its look in step with its kind. Destroy is the centre:
// it either turns the ball into its next stage through BecomeNextKind and SetItemKind, or takes it
// off the board, adds its points, runs its power-up and spawns effects. The flags destroyed and
// _destroyStarted, the overlay list and the controller's tables are the state these paths share.
// Event handlers, hooks and tasks may outlive the ball, so they reach it through handles that are
// checked again after each gap. The win shot and the impact ripple run over time, as a task and a
// tween.
constexpr float RippleReach = 0.5f;    // balls this close to a struck ball ripple too
constexpr float RippleSpread = 0.15f;  // force handed on to each neighbour
// Caps the controller's animTable, and with it the number of balls one ripple can reach through
// the recursion in PlayHitAnim.
constexpr std::size_t RippleLimit = 50;

struct ScoreColour {
    float r, g, b;
};

// The first matching line wins, so the order matters. An Extra kind takes the first colour
// whatever its power-up: with FIRE it never gets to the ORANGE line. The power-up tests therefore
// only decide for balls whose kind is not Extra.
ScoreColour PopupColour(const ItemKind& kind, Powerups power)
{
    const ItemColor c = kind.color;
    if (c == ItemColor::RED || kind.itemType == ItemTypes::Extra) return {1, 0.239f, 0.510f};
    if (c == ItemColor::YELLOW || power == Powerups::TRIPLE) return {0.996f, 0.804f, 0.141f};
    if (c == ItemColor::GREEN || power == Powerups::GROW) return {0.098f, 0.788f, 0.106f};
    if (kind.itemType == ItemTypes::Breakable || c == ItemColor::BLUE || power == Powerups::WATER) return {0.161f, 0.698f, 1};
    if (c == ItemColor::VIOLET) return {0.757f, 0.227f, 0.769f};
    if (c == ItemColor::ORANGE || power == Powerups::FIRE) return {1, 0.353f, 0.016f};
    return {1, 0, 0};
}

// The clamp comes before the cast, so a value outside 0 to 1 cannot wrap round in eight bits.
// Rounding is to nearest: 0.239 gives 60.9 and becomes 61.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

} // namespace

void Ball::SetDestroyed(bool value)
{
    destroyed = value;
    engine::SceneObject& own = Object();
    auto* box = own.GetComponent<engine::BoxCollider2D>();
    auto* picture = own.GetComponent<engine::SpriteRenderer>();
    if (value) {
        if (box) box->SetEnabled(false);
        if (picture) picture->SetEnabled(false);
        // The overlays are destroyed, not hidden, so a ball that is revived later gets them back
        // only through AddTemplates.
        RemoveTemplates();
        return;
    }
    if (box) box->SetEnabled(true);
    // Under a Replace overlay the picture stays hidden, as the overlay stands in for it. With no
    // overlays its state is left alone here; SetItemKind has already enabled it for a kind without
    // a template.
    if (picture && !templateList.empty() && ItemKind.applyingTemplate != ApplyingTemplateTypes::Replace) picture->SetEnabled(true);
}

void Ball::SetItemKind(const ::ItemKind& kind)
{
    // Must run before ItemKind is overwritten below, because the effect belongs to the kind being
    // left.
    CreateEffect(ItemKind.onDestroyEffect);
    if (auto* picture = Object().GetComponent<engine::SpriteRenderer>()) {
        if (const creatorBall* builder = creatorBall::Instance()) {
            auto found = builder->ballSprites.find(kind.color);
            if (found != builder->ballSprites.end()) picture->sprite = found->second;
        }
        if (kind.template_.empty()) picture->SetEnabled(true);
    }
    ItemKind = kind;
    // idleRunning keeps a ball that is given a Cub kind twice from running two idle loops. It is
    // set only when there is an owner to run the task.
    if (kind.itemType == ItemTypes::Cub && !idleRunning) {
        if (engine::Component* owner = TaskOwner()) {
            idleRunning = true;
            owner->StartTask(IdleAnimation(this));
        }
    }
    // The order counts: SetDestroyed reads both the new ItemKind and the overlay list, so both
    // must be in place before it decides whether to show the picture.
    AddTemplates(kind);
    SetDestroyed(false);
}

// When the table has no matching Extra kind, the power-up is still stored and the ball keeps its
// present kind and look.
void Ball::SetPowerUp(Powerups value)
{
    powerUp = value;
    const ItemTable& items = LevelData::Items();
    const std::optional<int> found = items.FirstIndexWhere(
        [value](const ::ItemKind& kind) { return kind.itemType == ItemTypes::Extra && kind.powerUp == value; });
    if (found) SetItemKind(*items.At(*found));
}

// Takes a handle instead of a pointer because the ball can vanish during the 10 to 30 second
// pause. The handle is resolved again after each wait, and clearing idleRunning on the way out
// lets a later Cub kind start a new loop.
engine::Task Ball::IdleAnimation(engine::ComponentHandle<Ball> self)
{
    for (;;) {
        auto pause = engine::WaitSeconds(static_cast<double>(engine::Random::Range(10, 30)));
        co_await pause;
        Ball* ball = self.Get();
        if (!ball || ball->destroyed || ball->_destroyStarted) {
            if (ball) ball->idleRunning = false;
            co_return;
        }
        if (ball->anim) ball->anim("animal_idle");
    }
}

void Ball::AddTemplates(const ::ItemKind& kind)
{
    if (kind.template_.empty()) return;
    // Overlays are told apart by name, which works because each one is renamed to its template
    // path below. Setting the same kind again therefore adds no second copy.
    for (const engine::ObjectHandle& overlay : templateList) {
        if (const engine::SceneObject* present = overlay.Get(); present && present->Name() == kind.template_) return;
    }
    engine::SceneObject& own = Object();
    engine::SceneObject* made = GetWorld().Instantiate(kind.template_, &own);
    if (!made) return;
    made->SetLocalPosition({0, 0});
    made->SetLocalScale({1, 1});
    made->SetName(kind.template_);
    templateList.push_back(made->Handle());
    auto* picture = own.GetComponent<engine::SpriteRenderer>();
    // A Replace overlay keeps its own sorting values, since the hidden picture leaves nothing to
    // be sorted against.
    if (kind.applyingTemplate == ApplyingTemplateTypes::Replace) {
        if (picture) picture->SetEnabled(false);
        return;
    }
    auto* overlaySprite = made->GetComponent<engine::SpriteRenderer>();
    if (!overlaySprite || !picture) return;
    overlaySprite->sortingLayer = picture->sortingLayer;
    // Apply draws over the ball and other modes under it: with the picture at order 5, the overlay
    // gets 25 or -15.
    overlaySprite->sortingOrder = picture->sortingOrder + (kind.applyingTemplate == ApplyingTemplateTypes::Apply ? 20 : -20);
}

// Puts every overlay, whatever its mode, 20 above the picture, and gives the same order to the
// first sprite found under each of its direct children. Call it again after the picture's own
// order changes, as nothing here follows it.
void Ball::SetOrderTemplates()
{
    const auto* picture = Object().GetComponent<engine::SpriteRenderer>();
    const int order = (picture ? picture->sortingOrder : 0) + 20;
    for (const engine::ObjectHandle& overlay : templateList) {
        engine::SceneObject* shown = overlay.Get();
        if (!shown) continue;
        if (auto* own = shown->GetComponent<engine::SpriteRenderer>()) own->sortingOrder = order;
        for (std::size_t i = 0; i < shown->ChildCount(); ++i) {
            if (auto* child = shown->Child(i)->GetComponentInChildren<engine::SpriteRenderer>(true)) child->sortingOrder = order;
        }
    }
}

void Ball::RemoveTemplates()
{
    for (const engine::ObjectHandle& overlay : templateList) {
        if (engine::SceneObject* shown = overlay.Get()) GetWorld().Destroy(shown);
    }
    templateList.clear();
}

void Ball::ResetTemplate()
{
    RemoveTemplates();
    if (auto* colours = Object().GetComponent<ColorManager>()) colours->SetColor(originalColor);
}

// Only switches the sprites off; templateList and the overlay objects stay, unlike with
// RemoveTemplates.
void Ball::HideBallAndTemplates() { engine::SetSpritesShown(Object(), false); }

// An empty path or one without a registered template is skipped quietly. The effect is created
// without the ball as its parent, so removing the ball does not take the effect with it.
void Ball::CreateEffect(const std::string& path)
{
    if (path.empty()) return;
    engine::World& world = GetWorld();
    if (!world.Templates().Has(path)) return;
    if (engine::SceneObject* effect = world.Instantiate(path)) effect->SetPosition(Object().Position());
}

void Ball::RainbowEffect() { CreateEffect(RainbowEffectPath); }
void Ball::ExplosionEffect() { CreateEffect(BurstEffectPath); }
void Ball::LightEffect() { CreateEffect(LightningEffectPath); }

// Opens the shell one stage. When no stage is left it calls Destroy with destroyAnyway set, so the
// checks that spare a ball cannot stop the removal.
void Ball::OpenBreakableBall()
{
    const ::ItemKind* next = ItemKind.appearBallAfterDestroyNum > 0 ? ItemKind.GetNextBallAfterDestroy(LevelData::Items()) : nullptr;
    if (!next) {
        Destroy(true);
        return;
    }
    BecomeNextKind(*next);
}

void Ball::BecomeNextKind(const ::ItemKind& next)
{
    SetDestroyed(false);
    // Only a plain kind of random colour stands for "a colour of the level"; a shell of random
    // colour (thick ice opening into thin ice) is taken as it is, or the thin stage were lost.
    if (next.color == ItemColor::random && next.itemType == ItemTypes::Simple) {
        RemoveTemplates();
        if (auto* colours = Object().GetComponent<ColorManager>()) colours->ChangeRandomColor();
    } else {
        SetItemKind(next);
    }
    // The ball lives on as its next stage, so a mark for destruction from the previous stage must
    // not stay on it.
    if (Object().CompareTag("Destroy")) Object().SetTag("Ball");
}

// With scoreCombo 1 the points are index, 20 by default. Otherwise they are half the kind's score,
// in whole numbers, times the combo: score 25 and combo 3 give 12 × 3 = 36. The halved value is
// also written back to index, so the call changes the ball.
int Ball::DestroyPoints()
{
    int value = index;
    if (scoreCombo != 1) {
        value = ItemKind.score / 2;
        index = value;
    }
    return scoreCombo * value;
}

void Ball::Destroy(bool destroyAnyway, std::span<const Powerups> excluded, Callback callback, bool colorBall)
{
    if (_destroyStarted) return;
    engine::SceneObject& own = Object();
    auto* picture = own.GetComponent<engine::SpriteRenderer>();
    // Survivors leave before _destroyStarted is set, so they can be destroyed later. Their tag and
    // picture are restored in case a destruction sequence had already marked them.
    if (ItemKind.color == ItemColor::Unbreakable && !destroyAnyway) {
        if (own.CompareTag("Destroy")) own.SetTag("Ball");
        if (picture) picture->SetEnabled(true);
        if (callback) callback();
        return;
    }
    // Worked out even when destroyAnyway is set, because the destroy effect further down also
    // depends on whether a stage was left.
    const ::ItemKind* next = ItemKind.itemType == ItemTypes::Breakable && ItemKind.appearBallAfterDestroyNum > 0
                                 ? ItemKind.GetNextBallAfterDestroy(LevelData::Items())
                                 : nullptr;
    if (next && !destroyAnyway) {
        BecomeNextKind(*next);
        if (callback) callback();
        return;
    }

    // Set before any event, hook or callback runs, so a nested Destroy on the same ball returns at
    // the top and the points are awarded once.
    _destroyStarted = true;
    SetDestroyed(true);
    // A rescued pet is handed to the hook, which needs it visible, so the picture hidden by
    // SetDestroyed is switched on again. This path ends before the event, the points and the
    // removal of the object.
    if (isTarget && LevelData::GetTarget() == TargetType::RescuePets && hooks.flyToTarget) {
        if (picture) picture->SetEnabled(true);
        hooks.flyToTarget(*this);
        if (callback) callback();
        return;
    }

    const engine::ComponentHandle<Ball> self(this);
    // Leaving the grid layer keeps the ball out of searches masked to that layer, such as the one
    // in PlayHitAnim.
    if (own.Name().starts_with("ball")) own.SetLayer(0);
    OnDestroy.BroadCastEvent(ItemKind.color);
    // A handler of OnDestroy may have removed this ball; past this point its members are touched,
    // so the handle is checked first.
    if (!self) return;
    if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    if (auto* box = own.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (mainscript* controller = mainscript::Instance()) {
        std::erase_if(controller->destroyingBalls, [this](const engine::ComponentHandle<Ball>& b) { return b.Get() == this; });
    }
    // The cell is freed only if it still holds this ball; one already given to another ball keeps
    // its new occupant.
    if (Square* cell = square.Get(); cell && cell->Busy() == this) cell->SetBusy(nullptr);
    // A shell that falls with a stage still unopened goes without its destroy effect.
    if (!(falling && next)) CreateEffect(ItemKind.onDestroyEffect);

    PopupScore(DestroyPoints());

    const bool skipPower = std::find(excluded.begin(), excluded.end(), powerUp) != excluded.end();
    if (skipPower || powerUp == Powerups::NONE || !hooks.executePowerUp) {
        if (callback) callback();
        if (self) GetWorld().Destroy(&own);
    } else {
        const engine::ObjectHandle held = own.Handle();
        // May run long after Destroy has returned, so it captures handles and a copy of the
        // callback, not this. The callback comes first, then the colour match while the ball still
        // exists, and the object is removed last.
        hooks.executePowerUp(*this, [self, held, callback] {
            if (callback) callback();
            if (Ball* ball = self.Get()) ball->DestroyMatchColors();
            if (engine::SceneObject* gone = held.Get()) gone->GetWorld().Destroy(gone);
        });
    }
    // The callback or the power-up may have taken the ball away, and the effects below need its
    // position.
    if (!self) return;
    if (colorBall) RainbowEffect();
    else if (!disableBasicExplosion) ExplosionEffect();
}

void Ball::PopupScore(int value)
{
    // The score counts even when popups are switched off or the template is absent; everything
    // after this line is display only.
    mainscript::Score += value;
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    if (!settings || !settings->showPopupScores) return;
    const mainscript* controller = mainscript::Instance();
    engine::World& world = GetWorld();
    const std::string path = controller ? controller->popupScore : std::string(PopupScorePath);
    if (!world.Templates().Has(path)) return;
    engine::SceneObject* canvas = world.Find("CanvasScore");
    engine::SceneObject* shown = world.Instantiate(path, canvas);
    if (!shown) return;
    shown->SetPosition(Object().Position());
    if (auto* text = shown->GetComponentInChildren<engine::WorldText>(true)) {
        text->text = std::to_string(value);
        const ScoreColour colour = PopupColour(ItemKind, powerUp);
        text->color = engine::Color{Channel(colour.r), Channel(colour.g), Channel(colour.b), 255};
    }
    world.Destroy(shown, 1.0);
}

// Spreads depth first: each resting ball within reach is pushed away from the ball that reached
// it, then passes the ripple on to its own neighbours.
void Ball::PlayHitAnim(engine::Vector2 impact, float force)
{
    mainscript* controller = mainscript::Instance();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!controller || !physics) return;
    const std::vector<engine::Collider2D*> around =
        physics->OverlapCircleAll(Object().Position(), RippleReach, engine::PhysicsLayers::MaskOf(GridLayer));
    Ball* first = nullptr;
    for (engine::Collider2D* collider : around) {
        Ball* near = collider->Object().GetComponent<Ball>();
        if (!near || near == this) continue;
        if (!first) first = near;
        std::vector<engine::ComponentHandle<Ball>>& table = controller->animTable;
        if (table.size() >= RippleLimit) break;
        if (std::find(table.begin(), table.end(), engine::ComponentHandle<Ball>(near)) != table.end()) continue;
        // Listed before the recursive call; otherwise two neighbours would keep calling each
        // other. A ball still in the table from an earlier impact is skipped as well.
        table.emplace_back(near);
        near->Ripple(Object().Position(), RippleSpread);
        near->PlayHitAnim(impact, RippleSpread);
    }
    // Only a call with force 0 moves its own ball, away from the first neighbour found. The nested
    // calls pass RippleSpread and so skip this.
    if (force == 0 && first) Ripple(first->Object().Position(), 0);
}

void Ball::Ripple(engine::Vector2 impact, float force)
{
    engine::SceneObject& own = Object();
    if (_animStarted || own.CompareTag("centerball") || falling || !own.Parent()) return;
    const engine::Vector2 at = own.Position();
    const engine::Vector2 away = at - impact;
    const float distance = away.Length();
    // Two balls at the same spot have no direction to push in, and the divisions below would be by
    // zero.
    if (distance <= 0) return;
    // Nearer balls move further and faster. At distance 0.5 with force 0.15 the strength is 2.15:
    // an offset of 0.215 and about 0.09 seconds each way.
    const float strength = force + 1 / distance;
    const float turn = own.Parent()->Rotation() * std::numbers::pi_v<float> / 180;
    const engine::Vector2 direction{(away.x * std::cos(turn) - away.y * std::sin(turn)) / distance,
                                    (away.x * std::sin(turn) + away.y * std::cos(turn)) / distance};
    const engine::Vector2 offset = direction * (strength / 10);
    // The rest position is the cell the ball was given (a shot reaches it at the next step).
    const engine::Vector2 rest = _meshPos.x > -999 ? own.Parent()->InverseTransformPoint(_meshPos.XY()) : own.LocalPosition();
    // Blocks a second ripple while this one runs, since two tweens would both write the position.
    // It is cleared when the tween is killed.
    _animStarted = true;
    const engine::ComponentHandle<Ball> self(this);
    // Held by both tween functions, so the value outlives this call. It runs from 0 to 1 and back,
    // which returns the ball to rest.
    auto phase = std::make_shared<float>(0.0f);
    engine::TweenRunner::Of(GetWorld())
        .TweenFloat([phase] { return *phase; },
                    [self, phase, rest, offset](float value) {
                        *phase = value;
                        Ball* ball = self.Get();
                        // A ball that starts falling or loses its parent in mid-ripple must not be
                        // pulled back towards its old cell.
                        if (!ball || ball->falling || !ball->Object().Parent()) return;
                        ball->Object().SetLocalPosition(rest + offset * value);
                    },
                    1.0f,
                    {.duration = 1 / (strength * 5),
                     .delay = engine::Time::FixedDeltaTime(),
                     .ease = engine::Ease::Linear,
                     .loops = 2,
                     .loopType = engine::LoopType::YoYo,
                     .target = own.Handle()})
        .OnKill([self] {
            if (Ball* ball = self.Get()) ball->_animStarted = false;
        });
}

void Ball::PushBallAfterWin()
{
    if (mainscript::Hooks.playClip) mainscript::Hooks.playClip("bubble_cannon", 0);
    engine::SceneObject& own = Object();
    if (auto* box = own.GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0, 0});
        box->SetSize({0.5f, 0.5f});
        // Both colliders go off so that the shot passes the remaining balls without contacts.
        box->SetEnabled(false);
    }
    if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    setTarget = true;
    target = {static_cast<float>(engine::Random::Range(-3, 3)), 2, 0};
    // The push grows with the distance from _dropTarget to the random aim point, whose x lies
    // between -3 and 3 and whose y is 2.
    if (engine::Rigidbody2D* body = _rb.Get()) body->AddForce((target - _dropTarget).XY());
    own.SetTag("Destroy");
    if (engine::Component* owner = TaskOwner()) owner->StartTask(DestroyAfterWin(this));
}

engine::Task Ball::DestroyAfterWin(engine::ComponentHandle<Ball> self)
{
    // DestroyPoints returns index while scoreCombo is 1, so this makes the later Destroy award
    // 500.
    if (Ball* ball = self.Get()) ball->index = WinPoints;
    auto pause = engine::WaitSeconds(0.6);
    co_await pause;
    // The ball may have been removed during the wait, so the handle is resolved again instead of
    // keeping the pointer from before it.
    if (Ball* ball = self.Get()) ball->Destroy();
}
