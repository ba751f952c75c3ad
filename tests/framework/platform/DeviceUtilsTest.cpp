/*
 * Checks the two device identifiers. One is the Android ID, fetched through the Java bridge and
 * empty on failure; the other is a digest computed without a bridge, which has to be the same on
 * each call.
 */
#include "framework/platform/DeviceUtils.h"

#include "platform/DeviceProfile.h"
#include "platform/java/JavaRegistry.h"

#include "engine/files/FileUtil.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>

using VeskGames::Utils::DeviceUtils;

TEST(DeviceUtilsTest, IdfaIsTheAndroidIdThroughTheBridge)
{
    testing_support::LogCapture log;
    platform::DeviceProfile profile;
    profile.androidId = "a1b2c3d4e5f60718";
    testing_support::JavaBridgeSandbox bridge(profile);
    EXPECT_EQ(DeviceUtils::getDeviceIdfa(), "a1b2c3d4e5f60718");
    EXPECT_FALSE(log.Contains("a1b2c3d4e5f60718")) << "the id is never logged";
    const std::vector<engine::Json> lines = bridge.Journal();
    // Only the last journal line is compared, so earlier calls made on the way to the settings
    // class do not matter.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["class"], "android.provider.Settings$Secure");
}

TEST(DeviceUtilsTest, IdfaIsEmptyWhenTheBridgeFails)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    platform::java::JavaRegistry::FailNext("android.provider.Settings$Secure", "getString", "java.lang.SecurityException: denied");
    EXPECT_EQ(DeviceUtils::getDeviceIdfa(), "");
    EXPECT_TRUE(log.HasError({"getDeviceIdfa", "java.lang.SecurityException: denied"}));
    // Removes the registered Java classes, so this time the lookup of the class fails rather than
    // the method call.
    platform::java::JavaRegistry::Reset();
    EXPECT_EQ(DeviceUtils::getDeviceIdfa(), "") << "no Java classes at all";
}

TEST(DeviceUtilsTest, UdidIsTheMachineDigestAndStable)
{
    const std::string udid = DeviceUtils::getDeviceUDID();
    ASSERT_EQ(udid.size(), 32u);
    // The cast matters because isxdigit is undefined for negative char values.
    for (const char c : udid) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)));
    EXPECT_EQ(DeviceUtils::getDeviceUDID(), udid);
    // Applies only where the machine ID file has more than one character, so a missing file, an
    // empty one or a lone line break skips the comparison.
    if (engine::FileUtil::ReadFile("/etc/machine-id").value_or("").size() > 1) {
        EXPECT_EQ(udid, platform::DeviceProfile::DefaultAndroidId());  // the digest of this machine's id
    }
}
