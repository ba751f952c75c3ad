#pragma once
// The logic side of a window: made by GameUIManager::OpenUI<T>, which loads its template (an
// instance of it becomes the panel), lays it out and announces it; gone after CloseUI<T>. The
// manager owns it (shared, so callbacks can hold it weakly); its panel is a scene object that
// outlives it by the close animation. Main thread only.
//
// Virtual operations, in slot order: StartLoad, RefreshData, OnLoadSuccess, OnClose, Dispose.
// A window opens with StartLoad, OnLoadSuccess, RefreshData and closes with OnClose, then Dispose.

#include "framework/windows/EWindowAnim.h"
#include "framework/windows/UICtrlBase.h"
#include "framework/windows/UIOpenWindowParameterBase.h"

#include "engine/scene/ComponentHandle.h"
#include "engine/scene/ObjectHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class SceneObject;
}

namespace vesk::uiframework {

class GameUIManager;

class WindowBase : public std::enable_shared_from_this<WindowBase> {
public:
    // The template is named by `name`, or by the window's class name when it is empty.
    WindowBase() = default;
    explicit WindowBase(std::shared_ptr<UIOpenWindowParameterBase> param);
    WindowBase(std::string name, std::shared_ptr<UIOpenWindowParameterBase> param);
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase() = default;

    // Empty when the panel (or the template's first child) has gone.
    engine::SceneObject* PanelRoot() const { return mPanelRoot.Get(); }
    engine::SceneObject* AnimRoot() const { return mAnimRoot.Get(); }
    UICtrlBase* CtrlBase() const { return mCtrlBase.Get(); }
    const std::string& UIName() const { return mStrUIName; }
    int OpenOrder() const { return mOpenOrder; }
    int SortingLayer() const { return mSortingLayer; }
    const std::shared_ptr<UIOpenWindowParameterBase>& OpenParam() const { return mOpenParam; }
    EWindowAnim GetWindowOpenAnim() const;
    EWindowAnim GetWindowCloseAnim() const;
    // True from the moment the manager lets it go; callbacks that outlive it check this.
    bool IsClosed() const { return isClosed; }

    // Loads the template through ResourcesMgr; false (logged there) when it is found under no
    // prefix or is not a window template. On success OnLoadSuccess and RefreshData have run.
    [[nodiscard]] virtual bool StartLoad(const std::string& name, std::shared_ptr<UIOpenWindowParameterBase> param);
    virtual void RefreshData() {}
    // Derived windows call the base first: it puts up the mask and hides the delayed button.
    virtual void OnLoadSuccess();
    // Runs CloseAction, stops the panel catching the pointer and unregisters the window, which
    // disposes it.
    virtual void OnClose();
    // Derived windows call the base last: it destroys the panel, at once or after shrinking it.
    virtual void Dispose();

    void SetOpenOrder(int order);
    // Each replaces the action set before.
    void AddMaskClickAction(std::function<void()> action) { ClickMaskAcion = std::move(action); }
    void AddCloseAction(std::function<void()> action) { CloseAction = std::move(action); }
    void OnClickMaskArea();

protected:
    // The manager that opened the window; nullptr once it has gone.
    GameUIManager* Manager() const;

private:
    friend class GameUIManager;

    // Called by the manager once the window is made: StartLoad with the name given at
    // construction, else `className`.
    [[nodiscard]] bool Load(const std::string& className);
    [[nodiscard]] bool PanelLoadComplete(const std::string& templatePath);
    void UpdateLayoutLevel();
    void PlayOpenAnim();
    void ShowDelayedButtonLater();

    engine::ObjectHandle mPanelRoot;
    engine::ObjectHandle mAnimRoot;
    std::string mStrUIName;
    engine::ComponentHandle<UICtrlBase> mCtrlBase;
    int mOpenOrder = 0;
    int mSortingLayer = 0;
    std::shared_ptr<UIOpenWindowParameterBase> mOpenParam;
    std::function<void()> ClickMaskAcion;
    std::function<void()> CloseAction;

    std::string requestedName;
    std::shared_ptr<UIOpenWindowParameterBase> requestedParam;
    engine::ComponentHandle<GameUIManager> manager;
    std::type_index windowType = typeid(WindowBase);
    bool isClosed = false;
};

} // namespace vesk::uiframework
