/*
 * Checks an event's list of handlers: adding, removing, broadcasting, and subscriptions that end
 * by hand or together with a component. Handlers are compared by what they are bound to, so
 * removal takes out every equal copy. A broadcast has to cope with handlers that change the list
 * or throw, and a subscription may outlive its event.
 */
#include "framework/events/FEventRegister.h"

#include "framework/events/UIFEventAutoRelease.h"

#include "engine/scene/World.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using vesk::uiframework::FEvent;

namespace {
struct Listener {
    std::vector<std::string> heard;
    void OnEvent(int value) { heard.push_back("got " + std::to_string(value)); }
};
} // namespace

TEST(FEventRegisterTest, AddRemoveAndSubscribe)
{
    FEvent<int> event;
    Listener listener;
    auto handler = FEvent<int>::Handler::Bind(&listener, &Listener::OnEvent);
    event.BroadCastEvent(1);  // no handlers: nothing
    event.AddEventHandler(handler);
    // Duplicates are kept, so the next broadcast calls the method twice.
    event.AddEventHandler(handler);
    event.BroadCastEvent(2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"got 2", "got 2"}));

    // A fresh binding of the same method removes every copy.
    event.RemoveEventHandler(FEvent<int>::Handler::Bind(&listener, &Listener::OnEvent));
    event.BroadCastEvent(3);
    EXPECT_EQ(listener.heard.size(), 2u);

    auto first = event.Subscribe(handler);
    auto second = event.Subscribe(handler);
    // Both subscriptions hold an equal handler, and releasing one removes all equal copies, so
    // event 4 is not heard and the count stays at the 2 from the first broadcast.
    first->Release();
    event.BroadCastEvent(4);
    EXPECT_EQ(listener.heard.size(), 2u) << "released once, gone entirely";
    second->Release();  // nothing left: harmless
}

TEST(FEventRegisterTest, BroadcastSurvivesHandlersThatChangeTheListOrThrow)
{
    testing_support::LogCapture log;
    FEvent<> event;
    std::vector<std::string> order;
    FEvent<>::Handler late = [&] { order.push_back("late"); };
    FEvent<>::Handler remover;
    // Captures by reference, because the handler has to name itself in order to be removed.
    remover = [&] {
        order.push_back("remover");
        event.RemoveEventHandler(remover);
        event.AddEventHandler(late);
    };
    event.AddEventHandler(remover);
    event.AddEventHandler([] { throw std::runtime_error("handler broke"); });
    event.AddEventHandler([&] { order.push_back("last"); });
    // This broadcast follows the list as it stood at the start: "last" is not skipped when remover
    // drops out, and "late" has to wait. The exception is logged and the handlers after it still
    // run.
    event.BroadCastEvent();
    EXPECT_EQ(order, (std::vector<std::string>{"remover", "last"}));
    EXPECT_TRUE(log.HasError({"handler broke"}));
    order.clear();
    event.BroadCastEvent();
    EXPECT_EQ(order, (std::vector<std::string>{"last", "late"}));
}

TEST(FEventRegisterTest, AutoReleaseEndsSubscriptionsWhenTheControllerGoes)
{
    FEvent<int> first;
    FEvent<int> second;
    Listener listener;
    auto handler = FEvent<int>::Handler::Bind(&listener, &Listener::OnEvent);
    engine::World world;
    auto& releaser = world.CreateObject("window").AddComponent<vesk::uiframework::UIFEventAutoRelease>();
    releaser.AutoRelease(first.Subscribe(handler));
    releaser.AutoRelease(second.Subscribe(handler));
    world.Destroy(&releaser.Object());
    // Steps the world after Destroy, before checking that both subscriptions have ended.
    world.Step(0.1);
    first.BroadCastEvent(1);
    second.BroadCastEvent(2);
    EXPECT_TRUE(listener.heard.empty());

    // Declared outside the inner scope so that the subscription outlives its event.
    std::unique_ptr<vesk::uiframework::IRelease> orphan;
    {
        FEvent<int> shortLived;
        orphan = shortLived.Subscribe(handler);
    }
    orphan->Release();  // the event has gone: harmless
}
