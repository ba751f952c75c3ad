/*
 * Checks the shared device record, which is filled from the device, the build configuration and
 * the language source when Instance is first called, and is then returned unchanged. Because of
 * that, each test has to set up the stage and any language source before its first call to
 * Instance. The tests also cover what remains when one of those sources gives nothing.
 */
#include "reward/DeviceInfo.h"

#include "reward/DeviceUtils.h"

#include "framework/platform/DeviceUtils.h"

#include "platform/DeviceProfile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RewardDeviceStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::RewardDeviceStage;
using vesk::DeviceInfo;

TEST(DeviceInfoTest, FieldsComeFromTheDeviceAndTheBuild)
{
    RewardDeviceStage stage;
    // Opened before the record is made, so that whatever is logged while it is filled gets
    // searched for the ids below.
    testing_support::LogCapture log;
    DeviceInfo::SetLanguageSource([] { return 62; });
    const platform::DeviceProfile& profile = platform::DeviceProfile::Current();

    const DeviceInfo& info = DeviceInfo::Instance();

    // Carries the field name along with both values, so that a failure in the loop says which
    // field differs.
    struct Case {
        const char* field;
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {"Device", info.Device, "android"},
        {"DeviceType", info.DeviceType, profile.deviceModel},
        {"DeviceVersion", info.DeviceVersion, "Android 13"},
        {"DeviceUDID", info.DeviceUDID, VeskGames::Utils::DeviceUtils::getDeviceUDID()},
        {"DeviceIdfa", info.DeviceIdfa, "a1b2c3d4e5f60718"},
        {"AppVersion", info.AppVersion, "2.3.4"},
        {"DeviceIdfv", info.DeviceIdfv, "a1b2c3d4e5f60718"},
        {"gps_adid", info.gps_adid, ""},  // no attribution SDK runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_EQ(info.language, 62);
    EXPECT_FALSE(log.Contains("a1b2c3d4e5f60718"));
    EXPECT_FALSE(log.Contains(info.DeviceUDID));
}

TEST(DeviceInfoTest, IsMadeOnceAndNeverRefreshed)
{
    RewardDeviceStage stage;
    int asked = 0;
    // Answers 7 once and 99 from then on, so a second read would show both in the language and in
    // the count of calls.
    DeviceInfo::SetLanguageSource([&asked] { return ++asked == 1 ? 7 : 99; });
    DeviceInfo& first = DeviceInfo::Instance();
    ASSERT_EQ(first.language, 7);

    // A later language answer and a new device do not reach the record already made.
    platform::DeviceProfile other = testing_support::SampleDeviceProfile();
    // Differs from the id the record was made with, so a refreshed DeviceIdfa could not go
    // unnoticed.
    other.androidId = "ffffffffffffffff";
    platform::DeviceProfile::SetCurrent(other);
    DeviceInfo& again = DeviceInfo::Instance();
    // The addresses are compared because equal values alone would not rule out a second object.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.language, 7);
    EXPECT_EQ(again.DeviceIdfa, "a1b2c3d4e5f60718");
    EXPECT_EQ(asked, 1);
}

TEST(DeviceInfoTest, WithoutALanguageSourceOrABuildConfigurationTheValuesAreEmpty)
{
    RewardDeviceStage stage(testing_support::SampleDeviceProfile(), "not json");
    testing_support::LogCapture log;
    const DeviceInfo& info = DeviceInfo::Instance();
    // With no language source set, the language is 0.
    EXPECT_EQ(info.language, 0);
    EXPECT_EQ(info.AppVersion, "");
    // The Android id does not depend on the build configuration, so it is still filled.
    EXPECT_EQ(info.DeviceIdfa, "a1b2c3d4e5f60718");
}

TEST(DeviceInfoTest, AnAndroidIdTheDeviceDoesNotGiveIsEmpty)
{
    RewardDeviceStage stage(testing_support::SampleDeviceProfile());
    platform::java::JavaRegistry::Reset();  // no Java classes at all: every call fails
    testing_support::LogCapture log;
    const DeviceInfo& info = DeviceInfo::Instance();
    EXPECT_EQ(info.DeviceIdfa, "");
    EXPECT_EQ(info.DeviceIdfv, "");
    // A failed Java call empties only the values it should have supplied; the platform name is
    // still there.
    EXPECT_EQ(info.Device, "android");
    EXPECT_FALSE(log.Errors().empty());
}

} // namespace
