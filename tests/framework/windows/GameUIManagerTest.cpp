/*
 * Drives the window manager through opening, closing, layering, queued windows and observers.
 * Probe windows write their virtual calls to a shared journal, and the log capture holds what the
 * manager reports. Opening loads the panel first, then registers and orders the window, and
 * finally tells the open observers. Closing unregisters the window before the close observers run,
 * while the panel object goes later, so many tests run a frame before they look at the scene or
 * open the next window.
 */
#include "framework/windows/GameUIManager.h"

#include "framework/windows/AutoOpenWindow.h"
#include "framework/windows/EWindowPriority.h"
#include "framework/windows/ExampleOpenParams.h"
#include "framework/windows/ExampleWindow.h"

#include "engine/ui/Canvas.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WindowStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using vesk::uiframework::AutoOpenWindow;
using vesk::uiframework::EWindowPriority;
using vesk::uiframework::GameUIManager;
using vesk::uiframework::WindowBase;
using Probe1 = testing_support::ProbeWindow<1>;
using Probe2 = testing_support::ProbeWindow<2>;
using Probe3 = testing_support::ProbeWindow<3>;

namespace {
constexpr engine::Color Yellow{240, 200, 40, 255};
constexpr engine::Color Cyan{40, 200, 240, 255};

// A window that can only be made without a parameter.
class ParameterlessWindow : public WindowBase {
public:
    // OpenUI with a parameter cannot construct this type, which is the failure one of the cases
    // below needs.
    ParameterlessWindow() : WindowBase("Probe1", nullptr) {}
};

// Hands over the recorded steps and leaves the journal empty, so each call returns what happened
// since the previous one.
std::vector<std::string> Steps(std::vector<std::string>& journal)
{
    std::vector<std::string> taken;
    taken.swap(journal);
    return taken;
}
} // namespace

class GameUIManagerTest : public testing_support::WindowStage {
protected:
    testing_support::LogCapture log;
};

TEST_F(GameUIManagerTest, OpensAndClosesWithTheVirtualOperationsInOrder)
{
    RegisterProbe(1);
    Probe1* window = manager->OpenUI<Probe1>(Params());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Steps(journal), (std::vector<std::string>{"Probe1.StartLoad", "Probe1.OnLoadSuccess", "Probe1.RefreshData"}));
    EXPECT_EQ(manager->GetUI<Probe1>(), window);
    EXPECT_EQ(window->UIName(), "Probe1");
    EXPECT_EQ(Panel(*window).Name(), "Probe1");  // "(Clone)" removed
    EXPECT_EQ(Panel(*window).Parent(), &manager->PanelParent());
    // A handle is kept because the panel is destroyed later; it then turns false where a raw
    // pointer would dangle.
    const engine::ObjectHandle panel = window->PanelRoot();

    EXPECT_TRUE(manager->CloseUI<Probe1>());
    // Both steps are complete when CloseUI returns, before any frame has run.
    EXPECT_EQ(Steps(journal), (std::vector<std::string>{"Probe1.OnClose", "Probe1.Dispose"}));
    EXPECT_EQ(manager->GetUI<Probe1>(), nullptr);
    // No close animation is asked for here, so one frame is enough for the panel to go.
    Frame();
    EXPECT_FALSE(panel);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameUIManagerTest, PrioritiesAreTheCanvasSortingLayers)
{
    struct Case {
        EWindowPriority priority;
        int layer;
    };
    // The number in a name is not always the layer: UILayer20 maps to 15 and UILayer30 to 20. Code
    // that needs the layer must use the enum's value.
    const Case cases[] = {
        {EWindowPriority::UILayer0, 0},   {EWindowPriority::UILayer10, 10}, {EWindowPriority::UILayer20, 15},
        {EWindowPriority::UILayer30, 20}, {EWindowPriority::UILayer40, 40}, {EWindowPriority::UILayer50, 50},
        {EWindowPriority::UILayer60, 60}, {EWindowPriority::UILayer70, 70}, {EWindowPriority::UILayer80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Registering the same probe again replaces its settings, so one window type can serve all
        // the priorities.
        RegisterProbe(1, {.priority = c.priority});
        Probe1* window = manager->OpenUI<Probe1>();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SortingLayer(), c.layer);
        EXPECT_EQ(WindowCanvas(*window).sortingLayer, c.layer);
        // The canvas order is the opening counter as it stands right after this opening, so later
        // windows on a layer get higher numbers.
        EXPECT_EQ(WindowCanvas(*window).sortingOrder, manager->OpenCount());
        EXPECT_TRUE(manager->CloseUI<Probe1>());
        Frame();
    }
}

TEST_F(GameUIManagerTest, LayerFirstThenOpeningOrderDecideWhichWindowIsOnTop)
{
    struct Case {
        const char* name;
        EWindowPriority first;
        EWindowPriority second;
        engine::Color onTop;
        int layersAboveFirst;
    };
    // The last number counts open windows on a strictly higher layer than the first one. Layers 15
    // and 20 give 1, while an equal or lower second layer gives 0.
    const Case cases[] = {
        {"same layer: the later window", EWindowPriority::UILayer10, EWindowPriority::UILayer10, Cyan, 0},
        {"the earlier window on a higher layer", EWindowPriority::UILayer40, EWindowPriority::UILayer20, Yellow, 0},
        {"the later window on a higher layer", EWindowPriority::UILayer20, EWindowPriority::UILayer30, Cyan, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterProbe(1, {.priority = c.first, .box = {100, 100, 300, 300}, .color = Yellow});
        RegisterProbe(2, {.priority = c.second, .box = {200, 200, 300, 300}, .color = Cyan});
        Probe1* first = manager->OpenUI<Probe1>();
        Probe2* second = manager->OpenUI<Probe2>();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_GT(second->OpenOrder(), first->OpenOrder());
        Frame();
        // The boxes span 100 to 400 and 200 to 500 on both axes, so 300,300 lies in both and shows
        // the winner, while 150,150 lies in the first box alone.
        EXPECT_EQ(Pixel(300, 300), c.onTop);
        EXPECT_EQ(Pixel(150, 150), Yellow);
        EXPECT_EQ(manager->GetLayerThanTNum<Probe1>(), c.layersAboveFirst);
        manager->CloseAllUI();
        Frame();
    }
    // A type that is not open has no layer to compare, and the answer is 0.
    EXPECT_EQ(manager->GetLayerThanTNum<Probe1>(), 0);
}

TEST_F(GameUIManagerTest, OpeningAnOpenTypeReturnsItAndOnlyCountsTheOpening)
{
    RegisterProbe(1);
    int announced = 0;
    manager->AddOpenAction([&](WindowBase*) { ++announced; });
    Probe1* window = manager->OpenUI<Probe1>(Params());
    ASSERT_NE(window, nullptr);
    Steps(journal);
    // Switched off by hand so that the second OpenUI has something to restore.
    WindowCanvas(*window).SetEnabled(false);
    const int before = manager->OpenCount();

    EXPECT_EQ(manager->OpenUI<Probe1>(Params()), window);
    // The counter moves on even though no window is created, so opening numbers can have gaps.
    EXPECT_EQ(manager->OpenCount(), before + 1);
    EXPECT_TRUE(WindowCanvas(*window).IsEnabled());
    EXPECT_TRUE(journal.empty());  // no reload, no RefreshData
    EXPECT_EQ(announced, 1);
    // The window keeps the order of its first opening: opening it again does not raise it above
    // windows opened in between.
    EXPECT_EQ(window->OpenOrder(), before);
}

TEST_F(GameUIManagerTest, WhileLoadingTheWindowIsNotRegisteredNorOrdered)
{
    RegisterProbe(1);
    std::vector<std::string> seen;
    // The callback runs inside OpenUI, which makes the state during loading visible: GetUI still
    // finds nothing and the canvas order is still 0.
    Probe1* window = manager->OpenUI<Probe1>(Params([&](WindowBase& self, std::string_view step) {
        if (step != "OnLoadSuccess" && step != "RefreshData") return;
        seen.push_back(std::string(step) + (manager->GetUI<Probe1>() ? " registered" : " unregistered") +
                       " order " + std::to_string(WindowCanvas(self).sortingOrder));
    }));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnLoadSuccess unregistered order 0", "RefreshData unregistered order 0"}));
    // By the time OpenUI returns, the order has been assigned.
    EXPECT_EQ(WindowCanvas(*window).sortingOrder, manager->OpenCount());
}

TEST_F(GameUIManagerTest, AWindowThatCannotBeMadeIsNeitherRegisteredNorAnnounced)
{
    int announced = 0;
    manager->AddOpenAction([&](WindowBase*) { ++announced; });
    // This template loads but has no controller, so the opening fails after a panel has been
    // created, and that panel must be cleaned up.
    world.Templates().Register("UI/Probe2", [](engine::SceneObject& root) { root.SetName("plain"); });
    // With a second prefix set, the error for the unknown template has to list both places that
    // were tried.
    resources->SetLoadExtraPath("Extra/");
    struct Case {
        const char* name;
        std::function<WindowBase*()> open;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"template under no prefix", [&] { return manager->OpenUI<Probe1>(Params()); },
         {"Probe1", "\"UI/\", \"Extra/\""}},
        {"template without a controller", [&] { return manager->OpenUI<Probe2>(Params()); }, {"UI/Probe2", "UICtrlBase"}},
        {"no parameterless constructor", [&] { return manager->OpenUI<vesk::uiframework::ExampleWindow>(); },
         {"ExampleWindow", "parameterless"}},
        {"no constructor taking a parameter", [&] { return manager->OpenUI<ParameterlessWindow>(Params()); },
         {"ParameterlessWindow", "taking one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so that exactly one error can be demanded from each failed opening.
        log.Clear();
        EXPECT_EQ(c.open(), nullptr);
        EXPECT_EQ(log.Errors().size(), 1u);
        for (const std::string& fragment : c.fragments) EXPECT_TRUE(log.HasError({fragment})) << fragment;
    }
    EXPECT_EQ(manager->GetUI<Probe1>(), nullptr);
    EXPECT_EQ(manager->GetUI<Probe2>(), nullptr);
    EXPECT_FALSE(manager->CloseUI<Probe1>());
    EXPECT_EQ(announced, 0);
    Frame();
    EXPECT_EQ(world.Find("plain"), nullptr);  // the panel of the broken template is gone
}

TEST_F(GameUIManagerTest, OpeningATypeFromItsOwnLoadingIsRefused)
{
    RegisterProbe(1);
    Probe1* nested = nullptr;
    Probe1* window = manager->OpenUI<Probe1>(Params([&](WindowBase&, std::string_view step) {
        // At this step the outer OpenUI for the same type has not returned and the window is not
        // registered, so a lookup could not catch the repeat. The manager refuses it with null and
        // a warning, and the outer opening carries on.
        if (step == "OnLoadSuccess") nested = manager->OpenUI<Probe1>();
    }));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(nested, nullptr);
    EXPECT_EQ(manager->GetUI<Probe1>(), window);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is being opened already"));
    EXPECT_EQ(manager->PanelParent().ChildCount(), 3u);  // the UI root, the pool and one panel
}

TEST_F(GameUIManagerTest, StartsWithTheUiRootAndADisabledPool)
{
    const engine::SceneObject* uiRoot = manager->UiRoot();
    ASSERT_NE(uiRoot, nullptr);
    EXPECT_EQ(uiRoot->Name(), GameUIManager::UIRootTemplate);
    const engine::SceneObject* poolRoot = manager->PoolRoot();
    ASSERT_NE(poolRoot, nullptr);
    const auto* pool = poolRoot->GetComponent<engine::Canvas>();
    ASSERT_NE(pool, nullptr);
    // The pool object itself is present and just its canvas is off.
    EXPECT_FALSE(pool->IsEnabled());
    const engine::SceneObject* frameworkRoot = manager->Object().Parent();
    ASSERT_NE(frameworkRoot, nullptr);
    EXPECT_EQ(frameworkRoot->Name(), "UIFramework");
}

TEST_F(GameUIManagerTest, OpenWindowsOutliveASceneChange)
{
    RegisterProbe(1);
    world.Scenes().Register("next", [](engine::World& next) { next.CreateObject("scenery"); });
    Probe1* window = manager->OpenUI<Probe1>();
    ASSERT_NE(window, nullptr);
    const engine::ObjectHandle panel = window->PanelRoot();
    ASSERT_TRUE(world.LoadScene("next"));
    Frame();
    Frame();
    // Finding the new scene's object proves that the change has taken place; without it the
    // survival checks below could pass against the old scene.
    ASSERT_NE(world.Find("scenery"), nullptr);
    EXPECT_EQ(vesk::uiframework::GameUIManager::GetInstance(), manager);
    EXPECT_EQ(manager->GetUI<Probe1>(), window);
    EXPECT_TRUE(panel);
    EXPECT_TRUE(manager->CloseUI<Probe1>());
}

TEST_F(GameUIManagerTest, WithoutAnyPrefixTheLogSaysSo)
{
    // The load prefixes live in this manager. With it gone the template registered below cannot be
    // found, and the error shows an empty prefix list.
    vesk::uiframework::ResourcesMgr::DestroyInstance();
    Frame();
    RegisterProbe(1);
    EXPECT_EQ(manager->OpenUI<Probe1>(), nullptr);
    EXPECT_TRUE(log.HasError({"Probe1", "[]"}));
}

TEST_F(GameUIManagerTest, AutoOpenQueueOpensOneEntryPerSuccessfulClose)
{
    RegisterProbe(1);
    RegisterProbe(2);
    RegisterProbe(3);
    auto second = std::make_shared<AutoOpenWindow>();
    second->Add<Probe2>(nullptr);
    auto third = std::make_shared<AutoOpenWindow>();
    third->Add<Probe3>(nullptr);
    // The second entry is repeated within one call and the third across two calls, which leaves
    // two in the queue.
    manager->AddAutoOpenWindow({second, third, second}, false);
    manager->AddAutoOpenWindow({third}, false);
    EXPECT_EQ(manager->AutoOpenCount(), 2u);  // the same entry is queued once

    // A close that fails does not advance the queue. After that, closing Probe1 opens Probe2, and
    // closing Probe2 opens Probe3 and empties the queue.
    EXPECT_FALSE(manager->CloseUI<Probe1>());  // nothing open: the queue waits
    EXPECT_EQ(manager->GetUI<Probe2>(), nullptr);
    ASSERT_NE(manager->OpenUI<Probe1>(), nullptr);
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    EXPECT_NE(manager->GetUI<Probe2>(), nullptr);
    EXPECT_EQ(manager->GetUI<Probe3>(), nullptr);
    EXPECT_TRUE(manager->CloseUI<Probe2>());
    EXPECT_NE(manager->GetUI<Probe3>(), nullptr);
    EXPECT_EQ(manager->AutoOpenCount(), 0u);
}

TEST_F(GameUIManagerTest, ObserversRunOnceEachFromTheLastAdded)
{
    RegisterProbe(1);
    std::vector<std::string> calls;
    const GameUIManager::WindowAction first = [&](WindowBase*) { calls.push_back("open first"); };
    const GameUIManager::WindowAction second = [&](WindowBase*) { calls.push_back("open second"); };
    const GameUIManager::WindowAction closed = [&](WindowBase* window) {
        calls.push_back("closed " + window->UIName());
    };
    const GameUIManager::Action plainClosed = [&] { calls.push_back("closed"); };
    manager->AddOpenAction(first);
    manager->AddOpenAction(second);
    // Adding an action again is ignored and keeps its old place: the list stays first, second and
    // is walked backwards, giving second, then first. Had it moved to the end, first would run
    // before second.
    manager->AddOpenAction(first);
    manager->AddCloseAction(closed);
    manager->AddCloseAction(plainClosed);
    ASSERT_NE(manager->OpenUI<Probe1>(), nullptr);
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    EXPECT_EQ(calls, (std::vector<std::string>{"open second", "open first", "closed", "closed Probe1"}));

    calls.clear();
    manager->RemoveOpenAction(first);
    manager->RemoveCloseAction(closed);
    manager->RemoveCloseAction(plainClosed);
    // Removing an action that is no longer in the list does nothing.
    manager->RemoveCloseAction(plainClosed);
    ASSERT_NE(manager->OpenUI<Probe1>(), nullptr);
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    EXPECT_EQ(calls, (std::vector<std::string>{"open second"}));
}

TEST_F(GameUIManagerTest, ObserversMayChangeTheListsAndTheWindowsWhileTheyRun)
{
    RegisterProbe(1);
    RegisterProbe(2);
    RegisterProbe(3);
    std::vector<std::string> calls;
    GameUIManager::WindowAction lowest;
    GameUIManager::WindowAction added = [&](WindowBase*) { calls.push_back("added"); };
    lowest = [&](WindowBase*) { calls.push_back("lowest"); };
    const GameUIManager::WindowAction throwing = [&](WindowBase*) {
        calls.push_back("throwing");
        // The exception must not escape OpenUI: it is logged as an error, and the opening still
        // returns its window.
        throw std::runtime_error("observer broke");
    };
    GameUIManager::WindowAction meddler;
    meddler = [&](WindowBase* window) {
        calls.push_back("meddler " + window->UIName());
        if (window->UIName() != "Probe1") return;
        // The walk starts with the list lowest, throwing, meddler and goes from the end. After
        // these three changes the list is throwing, added, and the walk for Probe2 follows that
        // new list.
        manager->RemoveOpenAction(meddler);  // itself, mid-walk
        manager->RemoveOpenAction(lowest);   // one not reached yet: skipped
        manager->AddOpenAction(added);       // waits for the next walk
        EXPECT_NE(manager->OpenUI<Probe2>(), nullptr);
        // Probe1 is closed while its own opening is still being announced, so the outer OpenUI
        // returns a window that is no longer registered.
        EXPECT_TRUE(manager->CloseUI<Probe1>());  // the window being announced
    };
    manager->AddOpenAction(lowest);
    manager->AddOpenAction(throwing);
    manager->AddOpenAction(meddler);

    Probe1* window = manager->OpenUI<Probe1>();
    EXPECT_NE(window, nullptr);  // still valid for the rest of the frame
    // Probe2's walk (opened by the meddler) sees the changed list; Probe1's goes on after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler Probe1", "added", "throwing", "throwing"}));
    EXPECT_TRUE(log.HasError({"open", "observer broke"}));
    EXPECT_EQ(manager->GetUI<Probe1>(), nullptr);
    EXPECT_NE(manager->GetUI<Probe2>(), nullptr);

    // Close observers that close and open windows themselves.
    manager->RemoveOpenAction(added);
    manager->RemoveOpenAction(throwing);
    const GameUIManager::Action closer = [&] {
        calls.push_back("closer");
        // Closing a window from a close observer starts a nested walk. Probe3 is already
        // unregistered when that walk reaches this action again, so the check fails and the
        // recursion ends.
        if (manager->GetUI<Probe3>()) manager->CloseUI<Probe3>();
    };
    const GameUIManager::WindowAction reopener = [&](WindowBase* closedWindow) {
        calls.push_back("reopener " + closedWindow->UIName());
        if (closedWindow->UIName() == "Probe2") manager->OpenUI<Probe1>();
    };
    manager->AddCloseAction(closer);
    manager->AddCloseAction(reopener);
    ASSERT_NE(manager->OpenUI<Probe3>(), nullptr);
    calls.clear();
    EXPECT_TRUE(manager->CloseUI<Probe2>());
    EXPECT_EQ(manager->GetUI<Probe2>(), nullptr);
    EXPECT_EQ(manager->GetUI<Probe3>(), nullptr);
    EXPECT_NE(manager->GetUI<Probe1>(), nullptr);
    // Actions without a parameter run before those that take the window, although the reopener was
    // added last. Closing Probe2 runs closer, which closes Probe3; that nested walk runs closer
    // and reopener for Probe3, and then reopener for Probe2 opens Probe1.
    EXPECT_EQ(calls, (std::vector<std::string>{"closer", "closer", "reopener Probe3", "reopener Probe2"}));
    Frame();
}

TEST_F(GameUIManagerTest, CloseAllClosesEveryWindowWithoutObserversOrQueue)
{
    RegisterProbe(1);
    RegisterProbe(2);
    RegisterProbe(3);
    int closes = 0;
    manager->AddCloseAction(GameUIManager::Action([&] { ++closes; }));
    auto queued = std::make_shared<AutoOpenWindow>();
    queued->Add<Probe3>(nullptr);
    // The queued Probe3 is there to show that closing everything does not open the next entry, as
    // a normal close would.
    manager->AddAutoOpenWindow({queued}, false);
    ASSERT_NE(manager->OpenUI<Probe1>(Params()), nullptr);
    ASSERT_NE(manager->OpenUI<Probe2>(Params()), nullptr);
    Steps(journal);

    manager->CloseAllUI();
    EXPECT_EQ(manager->GetUI<Probe1>(), nullptr);
    EXPECT_EQ(manager->GetUI<Probe2>(), nullptr);
    EXPECT_EQ(manager->GetUI<Probe3>(), nullptr);
    EXPECT_EQ(closes, 0);
    // Windows close in the order they were opened, each one finished before the next begins.
    EXPECT_EQ(Steps(journal),
              (std::vector<std::string>{"Probe1.OnClose", "Probe1.Dispose", "Probe2.OnClose", "Probe2.Dispose"}));
}

TEST_F(GameUIManagerTest, ACloseActionRunsOnceWhenTheWindowCloses)
{
    RegisterProbe(1);
    Probe1* window = manager->OpenUI<Probe1>();
    ASSERT_NE(window, nullptr);
    int ran = 0;
    window->AddCloseAction([&] { ++ran; });
    window->AddCloseAction([&] { ran += 10; });  // replaces the first
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    window->OnClose();  // again, by hand: nothing more happens
    // Exactly 10 means that the second action ran once: both actions would give 11, and a repeat
    // through the manual OnClose would give 20.
    EXPECT_EQ(ran, 10);
}
