/*
 * Gathers the device's ids, model, version and language into one shared record. The constructor
 * does all the reading, and it alone calls the language source, so that must be set before the
 * first Instance(). After Reset() the source has to be set again before the record is rebuilt.
 */
#include "reward/DeviceInfo.h"

#include "reward/DeviceUtils.h"

#include "framework/config/AppConfig.h"
#include "framework/platform/GamePlugin.h"

#include "platform/DeviceProfile.h"

#include <utility>

namespace vesk {

DeviceInfo& DeviceInfo::Instance()
{
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new DeviceInfo());
    return *instance;
}

void DeviceInfo::SetLanguageSource(LanguageSource source) { languageSource = std::move(source); }

// Destroys the record, so references taken earlier from Instance() must not be used afterwards.
void DeviceInfo::Reset()
{
    instance.reset();
    languageSource = nullptr;
}

// The order of the reads is the order the device is asked (each may go over the Java bridge).
DeviceInfo::DeviceInfo()
{
    const platform::DeviceProfile& profile = platform::DeviceProfile::Current();
    DeviceIdfv = VeskGames::Utils::GamePlugin::GetAndroidID();
    Device = "android";
    DeviceType = profile.deviceModel;
    DeviceVersion = profile.osVersion;
    DeviceIdfa = DeviceUtils::getDeviceIdfa();
    DeviceUDID = DeviceUtils::getDeviceUDID();
    const auto* appConfig = VeskGames::BuildTools::Config::AppConfig::Instance();
    AppVersion = appConfig ? appConfig->version : std::string();
    language = languageSource ? languageSource() : 0;
    gps_adid = DeviceUtils::getGpsAdId();
}

} // namespace vesk
