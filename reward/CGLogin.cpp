/*
 * Fills the login record from the device record, the app configuration, the platform plug-in and
 * the preferences. The device part comes from a shared record made once, while the other sources
 * are asked at each construction. The package name source is static, so it must be set before the
 * login that should use it is built.
 */
#include "reward/CGLogin.h"

#include "reward/CGInstallReferrer.h"
#include "reward/DeviceInfo.h"

#include "framework/config/AppConfig.h"
#include "framework/platform/GamePlugin.h"
#include "framework/utils/GameUtils.h"

#include "engine/prefs/Prefs.h"

#include <utility>

namespace vesk {

CGLogin::CGLogin()
{
    using VeskGames::BuildTools::Config::AppConfig;
    using VeskGames::Utils::GamePlugin;
    path = "login/v2";
    const DeviceInfo& deviceInfo = DeviceInfo::Instance();
    AppConfig* appConfig = AppConfig::Instance();
    device = "android";
    deviceidfa = deviceInfo.DeviceIdfa;
    // Without a configuration, the version, package and channel stay empty and the login can still
    // be built.
    appversion = appConfig ? appConfig->version : std::string();
    deviceudid = VeskGames::Utils::GameUtils::GetUDID();
    realGamePackage = appConfig ? appConfig->applicationID : std::string();
    // Needs realGamePackage from the line above as its fallback.
    gamePackage = packageNameSource ? packageNameSource() : realGamePackage;
    channelId = appConfig ? appConfig->GetChannelID() : std::string();
    IMEI = GamePlugin::GetIMEI();
    OAID = GamePlugin::GetOAID();
    language = deviceInfo.language;
    deviceidfv = deviceInfo.DeviceIdfv;
    gps_adid = deviceInfo.gps_adid;
    InstallReferrer = engine::Prefs::GetString(CGInstallReferrer::INSTALL_REFERRER_KEY, "");
}

void CGLogin::SetPackageNameSource(PackageNameSource source) { packageNameSource = std::move(source); }

} // namespace vesk
