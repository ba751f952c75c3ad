#pragma once
// The command line of bubbles-services:
//   bubbles-services --port N --data DIR [--bind ADDRESS]

#include "services/ServicesServer.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace services {

inline constexpr const char* ServicesUsage = "usage: bubbles-services --port N --data DIR [--bind ADDRESS]";

// The settings the arguments (without the program name) ask for. --data is required, --port
// defaults to 0 (any free port), --bind to 127.0.0.1. On failure, nothing, and `error` says why.
[[nodiscard]] std::optional<ServicesSettings> ParseServicesOptions(std::span<const std::string_view> args,
                                                                  std::string& error);

} // namespace services
