#pragma once
// A device and a build for the reward records' tests: fresh in-memory preferences, a Java
// bridge answering from the device profile given, the build-time configuration given, and the
// process-wide device record and login sources forgotten before and after. One per test, on
// the test's thread. Header-only. The log stays on: the profile's "VKShow" is set, which the
// build-time configuration reads as its log switch, and the switch is turned back on after.

#include "reward/CGLogin.h"
#include "reward/DeviceInfo.h"
#include "reward/DeviceUtils.h"

#include "platform/DeviceProfile.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/JavaBridgeSandbox.h"

#include <memory>
#include <string_view>
#include <utility>

namespace testing_support {

// A build-time configuration with an identifier, a version and a channel.
inline constexpr std::string_view RewardAppConfigJson =
    R"({"applicationID": "com.vesk.bubbles", "version": "2.3.4", "channelID": "vk_default"})";

class RewardDeviceStage {
public:
    explicit RewardDeviceStage(platform::DeviceProfile profile = SampleDeviceProfile(),
                               std::string_view appConfigJson = RewardAppConfigJson)
        : bridge(WithLogShown(std::move(profile))), appConfig(appConfigJson)
    {
        engine::Prefs::Use(store.get());
        Forget();
    }
    RewardDeviceStage(const RewardDeviceStage&) = delete;
    RewardDeviceStage& operator=(const RewardDeviceStage&) = delete;
    ~RewardDeviceStage()
    {
        Forget();
        engine::Prefs::Use(nullptr);
        engine::Log::SetEnabled(true);
    }

    JavaBridgeSandbox& Bridge() { return bridge; }

private:
    static platform::DeviceProfile WithLogShown(platform::DeviceProfile profile)
    {
        profile.metaData.erase("VKShow");
        profile.metaData.emplace("VKShow", "1");
        return profile;
    }

    static void Forget()
    {
        vesk::DeviceInfo::Reset();
        vesk::DeviceUtils::ResetGpsAdId();
        vesk::CGLogin::SetPackageNameSource(nullptr);
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    JavaBridgeSandbox bridge;
    AppConfigResource appConfig;
};

} // namespace testing_support
