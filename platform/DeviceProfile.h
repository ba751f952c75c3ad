#pragma once
// What the phone would tell the system about itself (ids, language, manifest meta-data, install
// referrer, attribution answers), read from device.json in the data folder; the desktop stand-ins
// of the Java plug-ins and SDKs answer from it. Loaded once; main thread only.

#include "platform/ads/AdUnitScript.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

// One install attribution the attribution SDK reports after it starts.
struct AttributionAnswer {
    std::string network = "Organic";  // the attribution network; "organic" in any case means organic
    float delaySeconds = 0.0f;        // after the SDK starts

    template <class V>
    void Fields(V& v)
    {
        v("network", network);
        v("delaySeconds", delaySeconds);
    }
};

// Every field has a default, so a missing file, a missing key or a bad value still gives a
// complete profile. The file is only read, never written: a tester writes it, and without one
// the Android id falls back to a value derived from this machine (see DefaultAndroidId).
// The ids, the advertising id and the location are personal data and are never logged.
struct DeviceProfile {
    std::string androidId = DefaultAndroidId();  // Settings.Secure "android_id"
    std::string oaid;
    std::string imei;
    std::string deviceModel = "Desktop";
    std::string osVersion = "Android 12";
    std::string language = "en_US";  // as the language plug-in reports it: language_COUNTRY
    std::string country = "US";
    std::string userAgent;
    std::string longitudeAndLatitude;
    float screenDensity = 2.0f;                  // pixels per dp
    // Manifest meta-data by key ("VKChannelID", "VKShow"); the desktop build keeps its log on.
    std::map<std::string, std::string> metaData = {{"VKShow", "1"}};
    // The store's install referrer text, and the answer code of the referrer query: 0 when the
    // store answered with the text, otherwise the store's failure code.
    std::string installReferrer = "utm_source=google-play&utm_medium=organic";
    int installReferrerCode = 0;
    std::vector<AttributionAnswer> attributions{AttributionAnswer{}};  // in the order reported
    std::string googleAdId;                                             // the advertising id
    // How the mediation SDK answers, by ad unit id; a unit not named here fills at once.
    std::map<std::string, ads::AdUnitScript> adUnits;

    template <class V>
    void Fields(V& v)
    {
        v("androidId", androidId);
        v("oaid", oaid);
        v("imei", imei);
        v("deviceModel", deviceModel);
        v("osVersion", osVersion);
        v("language", language);
        v("country", country);
        v("userAgent", userAgent);
        v("longitudeAndLatitude", longitudeAndLatitude);
        v("screenDensity", screenDensity);
        v("metaData", metaData);
        v("installReferrer", installReferrer);
        v("installReferrerCode", installReferrerCode);
        v("attributions", attributions);
        v("googleAdId", googleAdId);
        v("adUnits", adUnits);
    }

    // The profile of this run: the file at Path(), read on first use. The reference stays valid
    // until SetPath, SetCurrent or Reset.
    static const DeviceProfile& Current();
    // Reads another file from now on (empty: back to the data folder's device.json).
    static void SetPath(const std::filesystem::path& file);
    // Uses this profile instead of any file (tests).
    static void SetCurrent(DeviceProfile profile);
    // Forgets the loaded profile and the path set; the next Current() reads the default file.
    static void Reset();
    // The file Current() reads.
    [[nodiscard]] static std::filesystem::path Path();

    // The profile in file: defaults for what it lacks, for bad values (one warning each) and for
    // all of it when the file is missing or is not JSON (one error naming the file and line).
    [[nodiscard]] static DeviceProfile Load(const std::filesystem::path& file);

    // The MD5 hex of the machine id (the file's text without surrounding white space); when
    // that cannot be read, of a random GUID, which lasts only as long as the profile holding it.
    [[nodiscard]] static std::string DefaultAndroidId(const std::filesystem::path& machineIdFile = "/etc/machine-id");
};

} // namespace platform
