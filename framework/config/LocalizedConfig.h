#pragma once
// One language's entry of the build-time configuration, with the address template of the
// remote game configuration.

#include <string>

namespace VeskGames::BuildTools::Config {

struct LocalizedConfig {
    std::string lang;  // "cn" or "en"
    std::string configURL;
    std::string logo;
    std::string iosLangName;
    std::string applicationName;
    std::string talkingDataKey;

    template <class V>
    void Fields(V& v)
    {
        v("lang", lang);
        v("configURL", configURL);
        v("logo", logo);
        v("iosLangName", iosLangName);
        v("applicationName", applicationName);
        v("talkingDataKey", talkingDataKey);
    }
};

} // namespace VeskGames::BuildTools::Config
