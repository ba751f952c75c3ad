#pragma once
// Reading the members of a control body (POST /control/...) the services share: a whole number
// in a range, with a default when the member is absent. Any thread.

#include "engine/json/Json.h"

#include <optional>

namespace services {

// The integer under key, `fallback` when absent; nothing when present but not an integer in
// [low, high].
[[nodiscard]] std::optional<int> ReadControlInt(const engine::Json& body, const char* key, int fallback, int low, int high);

} // namespace services
