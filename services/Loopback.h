#pragma once
// Whether a peer address is this machine's own: the control endpoints answer only such peers,
// whatever address the services listen on.

#include <string_view>

namespace services {

// 127.0.0.0/8, ::1, and IPv4-mapped 127.x addresses; anything else, or text that is not an
// address, is not loopback.
bool IsLoopbackAddress(std::string_view address);

} // namespace services
