#pragma once
// Opens, orders and closes the code-side windows: at most one open window per window type,
// each opening numbered so a later window draws above an earlier one on the same layer, with
// observers of openings and closings and a queue of windows opened one per successful close.
// A window-framework singleton under the "UIFramework" root that owns the open windows; the
// window panels are children of its object. Main thread only; everything is synchronous.

#include "framework/singleton/vesk/uiframework/ComponentSingleton.h"
#include "framework/windows/UIOpenWindowParameterBase.h"
#include "framework/windows/WindowBase.h"

#include "engine/core/Delegate.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ObjectHandle.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace vesk::uiframework {

class AutoOpenWindow;

class GameUIManager : public ComponentSingleton<GameUIManager> {
public:
    using WindowAction = engine::Delegate<WindowBase*>;
    using Action = engine::Delegate<>;

    static constexpr const char* UIRootTemplate = "UIRoot";
    static constexpr const char* PoolRootName = "UIPoolRoot";

    // The instance of "UIRoot" and the pool object; empty when gone (or the template is missing).
    engine::SceneObject* UiRoot() const { return uiRoot.Get(); }
    engine::SceneObject* PoolRoot() const { return poolRoot.Get(); }
    // The parent of every window panel.
    engine::SceneObject& PanelParent() const { return Object(); }
    // Counts every OpenUI call; the latest value is the newest window's sorting order.
    int OpenCount() const { return mUIOpenOrder; }

    // The open window of type T, made and shown first when none is open. Null when it cannot be
    // made (logged): its template is missing or is not a window template, T has no constructor
    // for the parameter given (null: a parameterless one), or T is already being opened. A
    // window that is not made is neither registered nor announced.
    template <typename T>
    T* OpenUI(std::shared_ptr<UIOpenWindowParameterBase> param = nullptr)
    {
        static_assert(std::is_base_of_v<WindowBase, T>, "windows derive from WindowBase");
        if (WindowBase* open = BeginOpen(typeid(T))) return static_cast<T*>(open);
        return static_cast<T*>(OpenNew(typeid(T), Create<T>(param), engine::TypeName<T>::Short()));
    }
    // Closes the open window of type T; false when none is open (or T is WindowBase itself).
    template <typename T>
    bool CloseUI()
    {
        if constexpr (std::is_same_v<T, WindowBase>) {
            return false;
        } else {
            return CloseWindow(typeid(T));
        }
    }
    template <typename T>
    T* GetUI() const
    {
        return static_cast<T*>(Find(typeid(T)));
    }
    // 0 when no window of T is open; else how many other open windows sit on a higher layer.
    template <typename T>
    int GetLayerThanTNum() const
    {
        return LayersAbove(typeid(T));
    }

    // Observers run from the last added to the first. Adding a delegate already there, or
    // removing one that is not, does nothing. An observer may add or remove observers and open
    // or close windows while they run; one that throws is logged and the others still run.
    void AddOpenAction(WindowAction action);
    void RemoveOpenAction(const WindowAction& action);
    void AddCloseAction(WindowAction action);
    void RemoveCloseAction(const WindowAction& action);
    void AddCloseAction(Action action);
    void RemoveCloseAction(const Action& action);

    // Appends the entries not queued yet (the same object); opens the first one when asked.
    void AddAutoOpenWindow(const std::vector<std::shared_ptr<AutoOpenWindow>>& windows, bool isAutoExecute);
    // Takes the first queued entry out and opens it; nothing when the queue is empty.
    void ExecuteAutoOpenWindow();
    std::size_t AutoOpenCount() const { return autoWindowDic.size(); }

    // OnClose of every open window; neither the queue nor the close observers run.
    void CloseAllUI();
    void RefreshAllData();
    void Reset() {}

    // Called by WindowBase: the loaded panel moves under the manager; the closing window is
    // unregistered (kept alive to the end of the frame for the callers still holding it) and
    // disposed.
    void AddUI(WindowBase& window);
    void RemoveUI(WindowBase& window);

protected:
    void Init() override;
    void LateUpdate() override;

private:
    WindowBase* Find(std::type_index type) const;
    int LayersAbove(std::type_index type) const;
    // Counts the opening; the window already open of the type (its canvas enabled), if any.
    WindowBase* BeginOpen(std::type_index type);
    WindowBase* OpenNew(std::type_index type, std::shared_ptr<WindowBase> window, const std::string& className);
    bool CloseWindow(std::type_index type);
    static void LogNoConstructor(const std::string& className, bool withParameter);

    template <typename T>
    static std::shared_ptr<WindowBase> Create(const std::shared_ptr<UIOpenWindowParameterBase>& param)
    {
        if (param) {
            if constexpr (std::is_constructible_v<T, std::shared_ptr<UIOpenWindowParameterBase>>) {
                return std::make_shared<T>(param);
            }
        } else if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        }
        LogNoConstructor(engine::TypeName<T>::Short(), param != nullptr);
        return nullptr;
    }

    std::map<std::type_index, std::shared_ptr<WindowBase>> mTypeScreens;
    engine::ObjectHandle uiRoot;
    engine::ObjectHandle poolRoot;
    int mUIOpenOrder = 0;
    std::vector<WindowAction> openActions;
    std::vector<WindowAction> closeActionList;
    std::vector<std::shared_ptr<AutoOpenWindow>> autoWindowDic;
    std::vector<Action> closeActions;
    std::set<std::type_index> opening;                     // types whose template is loading
    std::vector<std::shared_ptr<WindowBase>> closedWindows;  // released at the end of the frame
};

} // namespace vesk::uiframework
