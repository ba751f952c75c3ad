/*
 * Reads the member as a long long and checks its range before narrowing, so a huge number is
 * refused, not wrapped into range.
 */
#include "services/ControlJson.h"

namespace services {

std::optional<int> ReadControlInt(const engine::Json& body, const char* key, int fallback, int low, int high)
{
    const auto found = body.find(key);
    if (found == body.end()) return fallback;
    if (!found->is_number_integer()) return std::nullopt;
    const auto number = found->get<long long>();
    if (number < low || number > high) return std::nullopt;
    return static_cast<int>(number);
}

} // namespace services
