/*
 * Checks the advertising id lookup with and without the attribution SDK. The lookup does not wait
 * for the SDK: the id arrives by callback on another thread, and a later call returns it. The id
 * must not appear in the log in clear.
 */
#include "reward/DeviceUtils.h"

#include "analytics/AdjustDataTracker.h"

#include "framework/config/AppConfig.h"

#include "platform/DeviceProfile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RewardDeviceStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DeviceUtilsTest, AdvertisingIdIsEmptyWithoutTheAttributionSdk)
{
    testing_support::RewardDeviceStage stage;
    testing_support::LogCapture log;
    EXPECT_EQ(vesk::DeviceUtils::getGpsAdId(), "");
    EXPECT_TRUE(log.Contains("++++++++++googleAdId="));
}

TEST(DeviceUtilsTest, AdvertisingIdArrivesFromTheSdkAndIsLoggedMasked)
{
    platform::DeviceProfile profile = testing_support::SampleDeviceProfile();
    profile.googleAdId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    testing_support::RewardDeviceStage stage(profile);
    testing_support::LogCapture log;
    const auto* appConfig = VeskGames::BuildTools::Config::AppConfig::Instance();
    ASSERT_NE(appConfig, nullptr);
    // With this tracker alive the lookup has an SDK to ask. Its event callback does nothing, as no
    // event matters here.
    AdjustDataTracker adjust(*appConfig, [](const std::string&, const VeskGames::Tracking::TrackParameters*) {});

    // The SDK answers on its own thread; once it has, the id is known.
    (void)vesk::DeviceUtils::getGpsAdId();
    // Without this wait the next call could run before the id has arrived.
    adjust.Sdk().WaitForCallbacks();
    EXPECT_EQ(vesk::DeviceUtils::getGpsAdId(), profile.googleAdId);
    adjust.Sdk().WaitForCallbacks();

    EXPECT_TRUE(log.Contains("+++++++++收到adjust获取googleId回调 结果为"));
    EXPECT_FALSE(log.Contains(profile.googleAdId));
    // A middle part is searched for as well, since a mask that hid only the ends would pass the
    // check above.
    EXPECT_FALSE(log.Contains("8cf0-11bd"));
}

} // namespace
