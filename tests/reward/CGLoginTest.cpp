/*
 * Checks the login request, which takes its values from the device, the build configuration and
 * preferences while it is being constructed. Each test therefore sets up a RewardDeviceStage, and
 * the sources it cares about, before making a CGLogin. A source changed afterwards affects only
 * records made later.
 */
#include "reward/CGLogin.h"

#include "reward/CGInstallReferrer.h"
#include "reward/DeviceInfo.h"

#include "framework/platform/DeviceUtils.h"
#include "framework/utils/GameUtils.h"

#include "engine/prefs/Prefs.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RewardDeviceStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::RewardDeviceStage;
using vesk::CGLogin;

TEST(CGLoginTest, BodyCarriesTheDeviceAndTheBuildInOrder)
{
    RewardDeviceStage stage;
    VeskGames::Utils::GameUtils::SetUDID("udid-0001");
    engine::Prefs::SetString(vesk::CGInstallReferrer::INSTALL_REFERRER_KEY, "utm_source=google-play&utm_medium=cpc");
    vesk::DeviceInfo::SetLanguageSource([] { return 62; });

    CGLogin login;
    login.userID = 0;
    EXPECT_EQ(login.path, "login/v2");
    EXPECT_EQ(login.GetReceiveType(), "vesk.GCLogin");
    // The whole text is compared, so a moved or missing member fails. Values that are not
    // available, such as Android_id and gps_adid here, are still written as empty strings, and
    // deviceidfa and deviceidfv carry the same id.
    EXPECT_EQ(login.BodyText(),
              R"({"userID":0,"device":"android","deviceidfa":"a1b2c3d4e5f60718","appversion":"2.3.4",)"
              R"("deviceudid":"udid-0001","gamePackage":"com.vesk.bubbles","realGamePackage":"com.vesk.bubbles",)"
              R"("channelId":"vk_google","IMEI":"861234567890123","OAID":"oaid-0123456789","Android_id":"",)"
              R"("language":62,"deviceidfv":"a1b2c3d4e5f60718","gps_adid":"",)"
              R"("InstallReferrer":"utm_source=google-play&utm_medium=cpc"})");
}

TEST(CGLoginTest, ReportedPackageNameComesFromItsSource)
{
    RewardDeviceStage stage;
    // Only gamePackage follows this source; realGamePackage keeps the package from the build.
    CGLogin::SetPackageNameSource([] { return std::string("com.vesk.stand.in"); });
    const CGLogin login;
    EXPECT_EQ(login.gamePackage, "com.vesk.stand.in");
    EXPECT_EQ(login.realGamePackage, "com.vesk.bubbles");
}

TEST(CGLoginTest, ValuesAreTakenWhenTheRecordIsMade)
{
    RewardDeviceStage stage;
    VeskGames::Utils::GameUtils::SetUDID("udid-0001");
    const CGLogin first;
    VeskGames::Utils::GameUtils::SetUDID("udid-0002");
    engine::Prefs::SetString(vesk::CGInstallReferrer::INSTALL_REFERRER_KEY, "later");
    EXPECT_EQ(first.deviceudid, "udid-0001");
    // The referrer was stored after this record was made, so the record keeps the empty value it
    // read.
    EXPECT_EQ(first.InstallReferrer, "");
    EXPECT_EQ(CGLogin().deviceudid, "udid-0002");
}

TEST(CGLoginTest, WithoutABuildConfigurationTheBuildValuesAreEmptyAndTheRestStillComes)
{
    // The second argument cannot be parsed as a build configuration, so values from the build come
    // out empty while those from the device are unaffected.
    RewardDeviceStage stage(testing_support::SampleDeviceProfile(), "not json");
    testing_support::LogCapture log;
    const CGLogin login;
    EXPECT_EQ(login.appversion, "");
    EXPECT_EQ(login.gamePackage, "");
    EXPECT_EQ(login.channelId, "");
    EXPECT_EQ(login.device, "android");
    EXPECT_EQ(login.IMEI, "861234567890123");
    // The id must stay out of the log even when part of the record could not be filled.
    EXPECT_FALSE(log.Contains("861234567890123"));
}

} // namespace
