#pragma once
// Where a reward module's requests go and where their replies are handed out: the domestic
// route (the red-packet manager) and the overseas one, each filled in by its manager when it
// starts. Until then a route has no base URL and no dispatcher, and sends are refused (logged).
// Main thread.

#include <functional>
#include <string>
#include <string_view>

namespace vesk {

class ReplyDispatcher;

struct RewardRoute {
    std::function<std::string()> baseUrl;                // without the trailing "/"
    std::function<void(std::string_view)> debugLog;      // printed only when the module debugs
    std::function<bool()> needsLogin;                    // domestic: no player id known yet
    std::function<void()> login;                         // domestic: the throttled login request
    ReplyDispatcher* replies = nullptr;                  // the module's; not owned

    static RewardRoute& Domestic();
    static RewardRoute& Overseas();
};

} // namespace vesk
