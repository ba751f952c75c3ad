#pragma once
// A key and a text value, as the build-time configuration lists them.

#include <string>

namespace VeskGames::BuildTools::Config {

struct KeyValuePair {
    std::string key;
    std::string value;

    template <class V>
    void Fields(V& v)
    {
        v("key", key);
        v("value", value);
    }
};

} // namespace VeskGames::BuildTools::Config
