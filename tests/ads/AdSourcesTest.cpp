/*
 * Registers the ad sources of the build and checks that, for each ad ID, the registry's answer
 * about serving a configuration agrees with whether it can create a started source from it.
 */
#include "ads/AdSources.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/IAdAdapter.h"

#include "framework/config/AdConfig.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

TEST(AdSourcesTest, TheMaxSourceAlwaysExistsAndTheDebugSourceOnlyInDebugBuilds)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox sandbox;
    engine::World world;
    VeskGames::ad::AdAdapterRegistry registry;
    VeskGames::ad::RegisterAdSources(registry);

    struct Case {
        const char* adID;
        bool isServed;
    };
    // The debug row takes its expectation from HasDebugAdSource(), so it holds in either kind of
    // build, while "gromore" is refused in both.
    const Case cases[] = {{"max", true}, {"debug", VeskGames::ad::HasDebugAdSource()}, {"gromore", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adID);
        VeskGames::Config::AdConfig config;
        config.adID = c.adID;
        EXPECT_EQ(registry.Serves(config), c.isServed);
        // What a remote configuration names is created only when the build has it.
        EXPECT_EQ(registry.CreateStarted(config) != nullptr, c.isServed);
    }
}

} // namespace
