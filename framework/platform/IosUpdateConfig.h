#pragma once
// The update checker's answer, read from the update document: whether an update is offered,
// its version, the prompt's texts, whether it is forced and where it is. A JSON record.

#include <string>

namespace VeskGames::Utils {

struct IosUpdateConfig {
    bool updateOn = false;
    std::string newVersion = "0.0";
    std::string updateTitle = "更新版本";
    std::string updateDesc = "发现新版本，是否更新?";
    bool forceUpdate = false;
    std::string updateURL;

    template <class V>
    void Fields(V& v)
    {
        v("updateOn", updateOn);
        v("newVersion", newVersion);
        v("updateTitle", updateTitle);
        v("updateDesc", updateDesc);
        v("forceUpdate", forceUpdate);
        v("updateURL", updateURL);
    }
};

} // namespace VeskGames::Utils
