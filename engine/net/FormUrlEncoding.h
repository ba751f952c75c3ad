#pragma once
// Form URL encoding (application/x-www-form-urlencoded) of one value for a query string:
// letters, digits and "*-._" stay, a space becomes "+", every other byte is %XX. Stateless.

#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::string FormUrlEncode(std::string_view value);

} // namespace engine
