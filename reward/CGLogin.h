#pragma once
// The login request ("login/v2"): who the device and the build are. Every value is read when the
// record is made. The login of both reward modules; its reply is GCLogin. Main thread.

#include "reward/CGBase.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vesk {

class CGLogin : public engine::Record<CGLogin, CGBase> {
public:
    // The package name reported as "gamePackage"; the overseas module fills this (its
    // configured stand-in name). Unset, the application identifier.
    using PackageNameSource = std::function<std::string()>;

    CGLogin();

    static void SetPackageNameSource(PackageNameSource source);

    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("device", device);
        v("deviceidfa", deviceidfa);
        v("appversion", appversion);
        v("deviceudid", deviceudid);
        v("gamePackage", gamePackage);
        v("realGamePackage", realGamePackage);
        v("channelId", channelId);
        v("IMEI", IMEI);
        v("OAID", OAID);
        v("Android_id", Android_id);
        v("language", language);
        v("deviceidfv", deviceidfv);
        v("gps_adid", gps_adid);
        v("InstallReferrer", InstallReferrer);
    }

    std::string device;
    std::string deviceidfa;
    std::string appversion;
    std::string deviceudid;
    std::string gamePackage;
    std::string realGamePackage;
    std::string channelId;
    std::string IMEI;
    std::string OAID;
    std::string Android_id;  // never filled: the Android id travels as deviceidfa
    std::int32_t language = 0;
    std::string deviceidfv;
    std::string gps_adid;
    std::string InstallReferrer;

private:
    static inline PackageNameSource packageNameSource;
};

} // namespace vesk
