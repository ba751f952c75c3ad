/*
 * Checks how the registry turns an adID into a class name and uses that name to create and start
 * an ad source. The fakes own a registry and a journal of what their sources were asked to do, so
 * a test can tell a source that was merely made from one that was started. Failures are read from
 * the captured log.
 */
#include "ads/AdAdapterRegistry.h"

#include "ads/IAdAdapter.h"

#include "tests/support/FakeAdSources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeskGames::ad::AdAdapterRegistry;

TEST(AdAdapterRegistryTest, TheClassNameOfAnAdID)
{
    struct Case {
        const char* adID;
        const char* expected;
    };
    // Just the first letter is raised and the rest stays as written: "topOn" becomes
    // "TopOnAdAdapter". An empty adID leaves the bare suffix.
    const Case cases[] = {
        {"max", "MaxAdAdapter"}, {"debug", "DebugAdAdapter"}, {"Max", "MaxAdAdapter"}, {"topOn", "TopOnAdAdapter"}, {"", "AdAdapter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adID);
        EXPECT_EQ(AdAdapterRegistry::ClassName(c.adID), c.expected);
    }
}

TEST(AdAdapterRegistryTest, CreatesAndStartsTheSourceAConfigurationNames)
{
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    fakes.Add("max");

    const auto source = fakes.registry.CreateStarted(testing_support::MakeAdConfig("max", "R"));

    ASSERT_NE(source, nullptr);
    // The journal holds one init with the app id, so CreateStarted both made the source and
    // started it, once.
    EXPECT_EQ(fakes.Journal(), std::vector<std::string>{"max.init(max-app)"});
}

TEST(AdAdapterRegistryTest, ConfigurationsNoSourceServesGiveNothing)
{
    struct Case {
        const char* name;
        std::optional<std::string> adID;
        const char* expectedError;
    };
    const Case cases[] = {
        {"unknown network", "admob", "AdAdapter is Null![adID=admob]"},
        {"wrong case of a known one", "MAX", "AdAdapter is Null![adID=MAX]"},  // "MAXAdAdapter" is no class
        {"no adID", std::nullopt, "AdAdapter is Null![adID=]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        testing_support::FakeAdSources fakes;
        // A working source is registered in each case, so the null result comes from the adID and
        // not from an empty registry. An absent adID is logged as empty text.
        fakes.Add("max");
        VeskGames::Config::AdConfig config = testing_support::MakeAdConfig("max", "R");
        config.adID = c.adID;

        EXPECT_EQ(fakes.registry.CreateStarted(config), nullptr);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.expectedError});
    }
}

TEST(AdAdapterRegistryTest, UnregisteredNamesAreGone)
{
    testing_support::FakeAdSources fakes;
    fakes.Add("max");
    EXPECT_TRUE(fakes.registry.Contains("MaxAdAdapter"));
    fakes.registry.Unregister("MaxAdAdapter");
    EXPECT_FALSE(fakes.registry.Contains("MaxAdAdapter"));
    EXPECT_EQ(fakes.registry.Create("MaxAdAdapter"), nullptr);
}

} // namespace
