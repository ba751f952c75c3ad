/*
 * Takes a window from template to live panel and back. Load passes through StartLoad and
 * PanelLoadComplete, which instantiates the panel, fills the panel, animation and control handles,
 * lays the window out, runs the hooks and only then registers it with the manager. OnClose goes
 * the other way: close action, input off, then disposal, which may leave the panel alive until its
 * shrink ends. The panel is reached through handles that can turn empty on their own, so the
 * methods test for null before they touch it.
 */
#include "framework/windows/WindowBase.h"

#include "framework/windows/GameUIManager.h"
#include "framework/windows/MaskScreenManager.h"
#include "framework/windows/ResourcesMgr.h"
#include "framework/windows/UICtrlBase.h"

#include "framework/thread/DelayToInvoke.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <utility>

namespace vesk::uiframework {

WindowBase::WindowBase(std::shared_ptr<UIOpenWindowParameterBase> param) : requestedParam(std::move(param)) {}

WindowBase::WindowBase(std::string name, std::shared_ptr<UIOpenWindowParameterBase> param)
    : requestedName(std::move(name)), requestedParam(std::move(param))
{
}

EWindowAnim WindowBase::GetWindowOpenAnim() const
{
    const UICtrlBase* ctrl = CtrlBase();
    return ctrl ? ctrl->WindowOpenAnim : EWindowAnim::None;
}

EWindowAnim WindowBase::GetWindowCloseAnim() const
{
    const UICtrlBase* ctrl = CtrlBase();
    return ctrl ? ctrl->WindowCloseAnim : EWindowAnim::None;
}

GameUIManager* WindowBase::Manager() const
{
    return manager.Get();
}

bool WindowBase::Load(const std::string& className)
{
    return StartLoad(requestedName.empty() ? className : requestedName, requestedParam);
}

bool WindowBase::StartLoad(const std::string& name, std::shared_ptr<UIOpenWindowParameterBase> param)
{
    // Both are stored before loading starts, because PanelLoadComplete names the window in its log
    // and the hooks it runs may read OpenParam.
    mStrUIName = name;
    mOpenParam = std::move(param);
    ResourcesMgr* resources = ResourcesMgr::GetInstance();
    if (!resources) return false;
    bool loaded = false;
    // The callback writes to a local variable, so this relies on LoadAsset calling it before it
    // returns. Finding the template is not enough for success: PanelLoadComplete can still refuse
    // it, and then found is true while loaded stays false.
    const bool found = resources->LoadAsset(name, [&](const std::string& templatePath) {
        loaded = PanelLoadComplete(templatePath);
    });
    return found && loaded;
}

bool WindowBase::PanelLoadComplete(const std::string& templatePath)
{
    GameUIManager* owner = Manager();
    engine::World& world = engine::World::Current();
    engine::SceneObject* panel = world.Instantiate(templatePath, owner ? &owner->Object() : nullptr);
    if (!panel) return false;
    UICtrlBase* ctrl = panel->GetComponent<UICtrlBase>();
    if (!ctrl) {
        // Not a window template: nothing could lay it out, so it is not shown at all.
        engine::LogError("window template '", templatePath, "' has no UICtrlBase on its root; the window '",
                         mStrUIName, "' is not opened");
        world.Destroy(panel);
        return false;
    }
    // The three handles are set before the steps below, which reach the panel only through them. A
    // template without a first child leaves mAnimRoot empty; the window still opens, just without
    // the scale animation.
    mPanelRoot = panel;
    mAnimRoot = panel->Child(0);
    mCtrlBase = ctrl;
    UpdateLayoutLevel();
    PlayOpenAnim();
    OnLoadSuccess();
    RefreshData();
    // Registration comes last, so OnLoadSuccess and RefreshData run while the manager has not yet
    // been given this window.
    if (owner) owner->AddUI(*this);
    return true;
}

void WindowBase::UpdateLayoutLevel()
{
    UICtrlBase* ctrl = CtrlBase();
    engine::Canvas* canvas = ctrl ? ctrl->ctrlCanvas.Get() : nullptr;
    if (!ctrl) return;
    // The layer is recorded even for a panel without a canvas, so SortingLayer() still reports the
    // window's priority.
    mSortingLayer = static_cast<int>(ctrl->WindowPriority);
    if (!canvas) return;
    canvas->sortingLayer = mSortingLayer;
    canvas->sortingOrder = mOpenOrder;
}

void WindowBase::PlayOpenAnim()
{
    UICtrlBase* ctrl = CtrlBase();
    engine::SceneObject* animRoot = AnimRoot();
    if (!ctrl || !animRoot || ctrl->WindowOpenAnim != EWindowAnim::Scale) return;
    // The tween grows from the current scale, so the root is first collapsed to zero; otherwise it
    // would already stand at full size.
    animRoot->SetLocalScale({0, 0});
    engine::TweenRunner::Of(animRoot->GetWorld())
        .Scale(*animRoot, {1, 1}, {.duration = ctrl->OpenAnimTime, .ease = engine::Ease::OutBack});
}

void WindowBase::OnLoadSuccess()
{
    UICtrlBase* ctrl = CtrlBase();
    if (!ctrl) return;
    if (ctrl->m_UseMask) MaskScreenManager::GetInstance().Show(this, ctrl->m_MaskAlpha);
    ShowDelayedButtonLater();
}

void WindowBase::ShowDelayedButtonLater()
{
    UICtrlBase* ctrl = CtrlBase();
    engine::Button* button = ctrl ? ctrl->delayShowBtn.Get() : nullptr;
    if (!button) return;
    button->Object().SetActive(false);
    // Both may be gone by the time the delay is over: the window closed, the panel destroyed.
    DelayToInvoke::StartDelayToInvokeDo(
        [window = weak_from_this(), buttonObject = button->Object().Handle()] {
            const std::shared_ptr<WindowBase> alive = window.lock();
            engine::SceneObject* shown = buttonObject.Get();
            if (!alive || alive->IsClosed() || !shown) return;
            shown->SetActive(true);
        },
        ctrl->showCloseBtnTime);
}

void WindowBase::OnClose()
{
    if (CloseAction) {
        // The action is moved out and the member emptied before the call, so an action that closes
        // the window again does not run a second time.
        std::function<void()> action = std::move(CloseAction);
        CloseAction = nullptr;
        action();
    }
    if (UICtrlBase* ctrl = CtrlBase()) {
        if (auto* raycaster = ctrl->Object().GetComponent<engine::CanvasGroup>()) {
            raycaster->blocksRaycasts = false;
            raycaster->interactable = false;
        }
    }
    // With a manager, removal from its list leads to the disposal. Without one the window disposes
    // itself, and isClosed keeps a repeated OnClose from doing so twice.
    if (GameUIManager* owner = Manager()) {
        owner->RemoveUI(*this);
    } else if (!isClosed) {
        isClosed = true;
        Dispose();
    }
}

void WindowBase::Dispose()
{
    engine::SceneObject* panel = PanelRoot();
    if (!panel) return;
    const UICtrlBase* ctrl = CtrlBase();
    engine::SceneObject* animRoot = AnimRoot();
    // The panel goes at once when there is nothing to animate: no control, no close animation, or
    // a scale animation whose root has gone.
    if (!ctrl || ctrl->WindowCloseAnim == EWindowAnim::None || (ctrl->WindowCloseAnim == EWindowAnim::Scale && !animRoot)) {
        panel->GetWorld().Destroy(panel);
        return;
    }
    if (ctrl->WindowCloseAnim != EWindowAnim::Scale) return;
    engine::TweenRunner& tweens = engine::TweenRunner::Of(animRoot->GetWorld());
    tweens.KillTweensOf(*animRoot);  // an open animation still running would fight the shrink
    animRoot->SetLocalScale({1, 1});
    // The callback holds the panel by handle only: the window is long gone when it runs, and
    // the panel may have been destroyed with its parent meanwhile.
    tweens.Scale(*animRoot, {0, 0}, {.duration = ctrl->CloseAnimTime, .ease = engine::Ease::InBack})
        .OnComplete([panelHandle = panel->Handle()] {
            if (engine::SceneObject* shrunk = panelHandle.Get()) shrunk->GetWorld().Destroy(shrunk);
        });
}

void WindowBase::SetOpenOrder(int order)
{
    // The order is kept even when there is no canvas yet; UpdateLayoutLevel applies it once the
    // panel is loaded.
    mOpenOrder = order;
    UICtrlBase* ctrl = CtrlBase();
    if (engine::Canvas* canvas = ctrl ? ctrl->ctrlCanvas.Get() : nullptr) canvas->sortingOrder = order;
}

void WindowBase::OnClickMaskArea()
{
    if (!isClosed && ClickMaskAcion) ClickMaskAcion();
}

} // namespace vesk::uiframework
