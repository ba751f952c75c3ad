/*
 * Drives the ad listener through its callback methods and checks two outputs of each call: the
 * lines written to the captured log and the strings that handlers push into a local vector.
 * Handlers are attached either by assignment, which replaces what was there, or by Add, which
 * appends. The later tests cover how handler lists behave when empty, when a handler throws, after
 * removal and after copying. Each log capture is created before the listener calls whose messages
 * it has to record.
 */
#include "ads/AdShowListener.h"

#include "ads/AdInfo.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VeskGames::ad::AdInfo;
using VeskGames::ad::AdShowListener;

TEST(AdShowListenerTest, EachMethodLogsThenCallsItsCallback)
{
    struct Case {
        const char* name;
        std::function<void(const AdShowListener&)> call;
        const char* expectedLog;
        const char* expectedHeard;
    };
    // In the close row, AdInfo(3, 12.5, "src") is heard as "close u1 12.5 src", so the second
    // argument is the price and the third the ad_source_id. The 3 appears in neither expectation.
    const Case cases[] = {
        {"clicked", [](const AdShowListener& l) { l.onAdClicked("u1"); }, "AdShowListener onAdClicked onAdClicked codeID:u1",
         "clicked u1"},
        {"show", [](const AdShowListener& l) { l.onAdShow("u1"); }, "AdShowListener onAdShow onAdShow codeID:u1", "show u1"},
        {"dismiss", [](const AdShowListener& l) { l.onDissmiss("u1"); }, "AdShowListener onDissmiss onDissmiss codeID:u1",
         "dismiss u1"},
        {"error", [](const AdShowListener& l) { l.onError("u1", "no fill"); },
         "AdShowListener onError onError codeID:u1, message:no fill", "error u1 no fill"},
        {"complete", [](const AdShowListener& l) { l.onComplete("u1"); }, "AdShowListener onComplete onComplete codeID:u1",
         "complete u1"},
        {"close", [](const AdShowListener& l) { l.onClose("u1", AdInfo(3, 12.5, "src")); },
         "AdShowListener onClose onClose codeID:u1", "close u1 12.5 src"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        std::vector<std::string> heard;
        // All six callbacks are attached in every row, so a method that reached the wrong
        // callback, or more than one, would change the heard list.
        AdShowListener listener;
        listener.onAdClickedListener = [&](const std::string& id) { heard.push_back("clicked " + id); };
        listener.onAdShowListener = [&](const std::string& id) { heard.push_back("show " + id); };
        listener.onDissmissListener = [&](const std::string& id) { heard.push_back("dismiss " + id); };
        listener.onErrorListener = [&](const std::string& id, const std::string& m) { heard.push_back("error " + id + " " + m); };
        listener.onCompleteListener = [&](const std::string& id) { heard.push_back("complete " + id); };
        // Dereferencing info is valid here because the one row that fires this handler passes an
        // AdInfo.
        listener.onCloseListener = [&](const std::string& id, const std::optional<AdInfo>& info) {
            heard.push_back("close " + id + " " + engine::Concat(info->price) + " " + info->ad_source_id);
        };

        c.call(listener);

        // Only the first message is compared, since closing with an AdInfo also writes a price
        // line after it.
        EXPECT_EQ(log.Messages().front(), c.expectedLog);
        EXPECT_EQ(heard, std::vector<std::string>{c.expectedHeard});
    }
}

TEST(AdShowListenerTest, CloseWritesThePriceLineOnlyWithAnAdInfo)
{
    testing_support::LogCapture log;
    std::vector<std::optional<AdInfo>> heard;
    AdShowListener listener;
    listener.onCloseListener = [&](const std::string&, const std::optional<AdInfo>& info) { heard.push_back(info); };

    listener.onClose("u1", std::nullopt);
    listener.onClose("u2", AdInfo(1.5, 2.25, "net"));

    // Two closes give three messages: one for u1, which has no AdInfo, and two for u2. Comparing
    // the whole list proves that the empty close adds no price line.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"AdShowListener onClose onClose codeID:u1",
                                                         "AdShowListener onClose onClose codeID:u2",
                                                         "price +++2.25ad_source_id +++net"}));
    EXPECT_EQ(heard, (std::vector<std::optional<AdInfo>>{std::nullopt, AdInfo(1.5, 2.25, "net")}));
}

TEST(AdShowListenerTest, ACallbackWithoutHandlersOnlyLogs)
{
    testing_support::LogCapture log;
    // A const listener is enough to fire callbacks, and one that never received a handler converts
    // to false.
    const AdShowListener listener;
    listener.onError("u1", "x");
    listener.onClose("u1", std::nullopt);
    EXPECT_FALSE(listener.onCloseListener);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(AdShowListenerTest, HandlersRunInTheOrderAddedAndAThrowingOneStopsNoOther)
{
    testing_support::LogCapture log;
    std::vector<std::string> order;
    AdShowListener listener;
    listener.onDissmissListener.Add([&](const std::string&) { order.push_back("first"); });
    // The exception must not leave onDissmiss; its text ends up in the error log and the third
    // handler still runs.
    listener.onDissmissListener.Add([&](const std::string&) -> void { throw std::runtime_error("handler broke"); });
    listener.onDissmissListener.Add([&](const std::string&) { order.push_back("third"); });

    listener.onDissmiss("u1");

    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(log.HasError({"handler broke"}));
}

TEST(AdShowListenerTest, ARemovedHandlerIsNoLongerCalled)
{
    testing_support::LogCapture log;
    int calls = 0;
    const VeskGames::ad::TTListenerParams1::Handler counted = [&](const std::string&) { ++calls; };
    AdShowListener listener;
    listener.onAdShowListener.Add(counted);
    listener.onAdShowListener.Add(counted);
    // The same handler object was added twice, and a single Remove takes out both entries: the
    // count stays 0 and the callback converts to false.
    listener.onAdShowListener.Remove(counted);

    listener.onAdShow("u1");

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(listener.onAdShowListener);
}

} // namespace

namespace {

TEST(AdShowListenerTest, ACopyKeepsItsHandlersWhenTheOriginalIsRewired)
{
    // The ad manager keeps the caller's close callback, then replaces it on the listener.
    testing_support::LogCapture log;
    std::vector<std::string> heard;
    VeskGames::ad::AdShowListener listener;
    listener.onCloseListener = [&](const std::string& id, const std::optional<VeskGames::ad::AdInfo>&) {
        heard.push_back("caller " + id);
    };
    // This has to be an independent copy. If it followed later changes to the listener, the
    // handler assigned next would call itself without end instead of reaching the caller's
    // handler.
    const VeskGames::ad::TTListenerParams3 callers = listener.onCloseListener;
    listener.onCloseListener = [&](const std::string& id, const std::optional<VeskGames::ad::AdInfo>& info) {
        heard.push_back("manager " + id);
        callers(id, info);
    };

    listener.onClose("u1", std::nullopt);

    EXPECT_EQ(heard, (std::vector<std::string>{"manager u1", "caller u1"}));
}

} // namespace
