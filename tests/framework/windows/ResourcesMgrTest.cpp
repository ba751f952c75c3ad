/*
 * Checks how ResourcesMgr finds an asset by joining a bare name to registered path prefixes, and
 * what it logs when no prefix leads to a template. A World is created before the instance is
 * requested, then prefixes go in through SetLoadExtraPath and the outcome is read from the
 * LoadAsset callback, the error log or the stored list. The table cases count on starting with no
 * prefixes left over from the case before.
 */
#include "framework/windows/ResourcesMgr.h"

#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using vesk::uiframework::ResourcesMgr;

TEST(ResourcesMgrTest, FindsTheTemplateUnderTheFirstPrefixThatHasIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> prefixes;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"one prefix", {"UI/"}, "UI/Panel"},
        {"first prefix wins", {"Extra/", "UI/"}, "Extra/Panel"},
        {"later prefix when the first lacks it", {"None/", "UI/"}, "UI/Panel"},
        {"a prefix added twice counts once", {"UI/", "UI/"}, "UI/Panel"},
        {"no prefix", {}, std::nullopt},
        {"under no prefix", {"None/"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        engine::World world;
        world.Templates().Register("UI/Panel", [](engine::SceneObject&) {});
        world.Templates().Register("Extra/Panel", [](engine::SceneObject&) {});
        ResourcesMgr* resources = ResourcesMgr::GetInstance();
        ASSERT_NE(resources, nullptr);
        for (const std::string& prefix : c.prefixes) resources->SetLoadExtraPath(prefix);
        // Stays empty unless the callback runs, so comparing it with the expected path also shows
        // that a failed load does not call back.
        std::optional<std::string> handed;
        const bool found = resources->LoadAsset("Panel", [&](const std::string& path) { handed = path; });
        EXPECT_EQ(found, c.found.has_value());
        EXPECT_EQ(handed, c.found);
        EXPECT_EQ(log.Errors().empty(), c.found.has_value());
        if (!c.found) {
            // Rebuilds the list of tried prefixes in the form the error prints it: {"None/"} gives
            // ["None/"] and no prefixes give [].
            std::string tried = "[";
            for (std::size_t i = 0; i < c.prefixes.size(); ++i) tried += (i ? ", \"" : "\"") + c.prefixes[i] + "\"";
            EXPECT_TRUE(log.HasError({"'Panel'", tried + "]"}));
        }
    }
}

TEST(ResourcesMgrTest, PrefixesKeepTheirOrderWithoutRepeats)
{
    engine::World world;
    ResourcesMgr* resources = ResourcesMgr::GetInstance();
    ASSERT_NE(resources, nullptr);
    for (const char* prefix : {"UI/", "Extra/", "UI/", "Popups/"}) resources->SetLoadExtraPath(prefix);
    EXPECT_EQ(resources->LoadExtraPaths(), (std::vector<std::string>{"UI/", "Extra/", "Popups/"}));
}
