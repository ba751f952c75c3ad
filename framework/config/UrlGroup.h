#pragma once
// One group of server addresses of the game configuration's "serverURL". A value record.

#include <string>
#include <vector>

namespace NewLogic::Config {

struct UrlGroup {
    std::vector<std::string> urls;

    template <class V>
    void Fields(V& v)
    {
        v("urls", urls);
    }
};

} // namespace NewLogic::Config
