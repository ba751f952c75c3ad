/*
 * Keeps the open windows in a map by type and leads each through opening and closing. OpenUI
 * counts the call in BeginOpen, which returns a window already registered; otherwise OpenNew loads
 * the fresh one, registers it, numbers it and tells the observers. CloseWindow goes through the
 * window's own OnClose, then starts the next queued window and runs the close observers. RemoveUI
 * takes a closing window out of the map and parks it in closedWindows, which LateUpdate empties.
 */
#include "framework/windows/GameUIManager.h"

#include "framework/windows/AutoOpenWindow.h"
#include "framework/windows/UICtrlBase.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

namespace vesk::uiframework {

namespace {

template <typename Handler>
void AddOnce(std::vector<Handler>& list, Handler handler)
{
    // The empty delegate is turned away here, so InvokeFromLast never meets one in the lists.
    if (handler && std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(std::move(handler));
}

template <typename Handler>
void RemoveIfPresent(std::vector<Handler>& list, const Handler& handler)
{
    if (auto found = std::find(list.begin(), list.end(), handler); found != list.end()) list.erase(found);
}

// Walks the observers from the last to the first over a copy, so observers may change the list
// (or open and close windows) as they run: one removed meanwhile is skipped, one added
// meanwhile waits for the next walk. A throwing observer is logged; the walk goes on.
template <typename Handler, typename... Args>
void InvokeFromLast(const std::vector<Handler>& list, std::string_view what, Args... args)
{
    const std::vector<Handler> walk = list;
    for (auto at = walk.rbegin(); at != walk.rend(); ++at) {
        // Looked up in the live list, not in the copy: with A, B and C added, a C that removes B
        // leads straight to A.
        if (std::find(list.begin(), list.end(), *at) == list.end()) continue;
        try {
            (*at)(args...);
        } catch (const std::exception& error) {
            engine::LogError("a window ", what, " observer failed: ", error.what());
        } catch (...) {
            engine::LogError("a window ", what, " observer failed");
        }
    }
}

void RemoveCloneSuffix(engine::SceneObject& object)
{
    constexpr std::string_view suffix = "(Clone)";
    std::string name = object.Name();
    // Searches from the start again after each cut, so "Shop(Clone)(Clone)" ends as "Shop".
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    object.SetName(std::move(name));
}

} // namespace

void GameUIManager::Init()
{
    engine::World& world = GetWorld();
    if (engine::SceneObject* root = world.Instantiate(UIRootTemplate, &Object())) {
        RemoveCloneSuffix(*root);
        uiRoot = root;
    } else {
        engine::LogError("no template '", UIRootTemplate, "'; the window manager runs without its UI root");
    }
    engine::SceneObject& pool = world.CreateObject(PoolRootName, &Object());
    pool.AddComponent<engine::Canvas>().SetEnabled(false);
    poolRoot = &pool;
}

void GameUIManager::LateUpdate()
{
    // Lets go of the windows RemoveUI parked. Unless someone else shares ownership they are
    // destroyed here, so a plain pointer from OpenUI or GetUI must not be used past this point
    // once its window has closed.
    closedWindows.clear();
}

WindowBase* GameUIManager::Find(std::type_index type) const
{
    const auto found = mTypeScreens.find(type);
    return found == mTypeScreens.end() ? nullptr : found->second.get();
}

int GameUIManager::LayersAbove(std::type_index type) const
{
    const WindowBase* window = Find(type);
    if (!window) return 0;
    // Windows on the same layer do not count: with windows on layers 0, 1, 1 and 3, one on layer 1
    // gets 1.
    return static_cast<int>(std::count_if(mTypeScreens.begin(), mTypeScreens.end(), [&](const auto& entry) {
        return entry.second.get() != window && entry.second->SortingLayer() > window->SortingLayer();
    }));
}

WindowBase* GameUIManager::BeginOpen(std::type_index type)
{
    // Counted before the lookup, so calls that find the window open or fail to make one use up a
    // number too. Opening A, A again and then B leaves A with 1 and gives B 3.
    ++mUIOpenOrder;
    WindowBase* open = Find(type);
    if (!open) return nullptr;
    // A window hidden by disabling its canvas shows again here, without a reload, a new number or
    // a call to the open observers.
    if (UICtrlBase* ctrl = open->CtrlBase()) {
        if (engine::Canvas* canvas = ctrl->ctrlCanvas.Get(); canvas && !canvas->IsEnabled()) canvas->SetEnabled(true);
    }
    return open;
}

WindowBase* GameUIManager::OpenNew(std::type_index type, std::shared_ptr<WindowBase> window, const std::string& className)
{
    // Create has already logged why there is no window.
    if (!window) return nullptr;
    if (opening.contains(type)) {
        // Opened again from its own OnLoadSuccess or RefreshData: a second window of the type
        // would be lost when the first registers.
        engine::LogWarning("the window '", className, "' is being opened already");
        return nullptr;
    }
    // Both fields are set before Load runs any code of the window, because RemoveUI finds the map
    // entry through windowType.
    window->manager = this;
    window->windowType = type;
    opening.insert(type);
    const bool loaded = window->Load(className);
    opening.erase(type);
    // A failed load leaves the map and the observers untouched; only the open count has moved.
    if (!loaded) return nullptr;
    // Registered before the observers run, so they can already find the window with GetUI.
    mTypeScreens[type] = window;
    window->SetOpenOrder(mUIOpenOrder);
    InvokeFromLast(openActions, "open", window.get());
    return window.get();
}

bool GameUIManager::CloseWindow(std::type_index type)
{
    const auto found = mTypeScreens.find(type);
    if (found == mTypeScreens.end()) return false;
    // A reference of its own: closing erases the map entry, and the window must stay valid for the
    // observers below.
    const std::shared_ptr<WindowBase> window = found->second;
    window->OnClose();
    // Runs before the close observers, so they may already find the next window open.
    ExecuteAutoOpenWindow();
    InvokeFromLast(closeActions, "close");
    InvokeFromLast(closeActionList, "close", window.get());
    return true;
}

void GameUIManager::LogNoConstructor(const std::string& className, bool withParameter)
{
    engine::LogError("the window '", className, "' cannot be made ",
                     withParameter ? "with a parameter: it has no constructor taking one"
                                   : "without a parameter: it has no parameterless constructor");
}

void GameUIManager::AddOpenAction(WindowAction action) { AddOnce(openActions, std::move(action)); }
void GameUIManager::RemoveOpenAction(const WindowAction& action) { RemoveIfPresent(openActions, action); }
void GameUIManager::AddCloseAction(WindowAction action) { AddOnce(closeActionList, std::move(action)); }
void GameUIManager::RemoveCloseAction(const WindowAction& action) { RemoveIfPresent(closeActionList, action); }
void GameUIManager::AddCloseAction(Action action) { AddOnce(closeActions, std::move(action)); }
void GameUIManager::RemoveCloseAction(const Action& action) { RemoveIfPresent(closeActions, action); }

void GameUIManager::AddAutoOpenWindow(const std::vector<std::shared_ptr<AutoOpenWindow>>& windows, bool isAutoExecute)
{
    for (const std::shared_ptr<AutoOpenWindow>& entry : windows) {
        if (entry && std::find(autoWindowDic.begin(), autoWindowDic.end(), entry) == autoWindowDic.end()) {
            autoWindowDic.push_back(entry);
        }
    }
    if (isAutoExecute) ExecuteAutoOpenWindow();
}

// Handles one entry per call. With A, B and C queued and isAutoExecute set, A opens at once, the
// next successful CloseUI opens B and the one after that C.
void GameUIManager::ExecuteAutoOpenWindow()
{
    if (autoWindowDic.empty()) return;
    // Out of the queue before it runs: opening may queue or run entries itself.
    const std::shared_ptr<AutoOpenWindow> next = autoWindowDic.front();
    autoWindowDic.erase(autoWindowDic.begin());
    next->OpenWindow(*this);
}

void GameUIManager::CloseAllUI()
{
    // The types are copied first because OnClose may erase from the map. Each is then looked up
    // again, since closing one window may have closed another.
    std::vector<std::type_index> types;
    for (const auto& entry : mTypeScreens) types.push_back(entry.first);
    for (const std::type_index& type : types) {
        const auto found = mTypeScreens.find(type);
        if (found == mTypeScreens.end()) continue;
        const std::shared_ptr<WindowBase> window = found->second;
        window->OnClose();
    }
}

void GameUIManager::RefreshAllData()
{
    // Shared references, so a window closed by another's RefreshData can still be asked whether it
    // is closed, and is then skipped.
    std::vector<std::shared_ptr<WindowBase>> windows;
    for (const auto& entry : mTypeScreens) windows.push_back(entry.second);
    for (const std::shared_ptr<WindowBase>& window : windows) {
        if (!window->IsClosed()) window->RefreshData();
    }
}

void GameUIManager::AddUI(WindowBase& window)
{
    engine::SceneObject* panel = window.PanelRoot();
    if (!panel) return;
    // The template's own placement is dropped: position, scale and rotation are reset so the panel
    // sits at its new parent's origin, unscaled and upright.
    panel->SetParent(&Object(), false);
    panel->SetLocalPosition({0, 0});
    panel->SetLocalScale({1, 1});
    panel->SetLocalRotation(0);
    RemoveCloneSuffix(*panel);
}

void GameUIManager::RemoveUI(WindowBase& window)
{
    if (window.isClosed) return;
    // Set before Dispose, so a nested or later call returns at the check above and the window is
    // disposed once.
    window.isClosed = true;
    // The object is compared as well as the type: a window that never got registered must not take
    // out another one of its type.
    if (const auto found = mTypeScreens.find(window.windowType);
        found != mTypeScreens.end() && found->second.get() == &window) {
        // Parked before the erase, because the map may hold the last reference and Dispose still
        // has to run on the window.
        closedWindows.push_back(found->second);
        mTypeScreens.erase(found);
    }
    window.Dispose();
}

} // namespace vesk::uiframework
