#pragma once
// How personal values (device ids, advertising ids, location, keys) appear in logs and
// journals: masked, never in clear. Stateless; any thread.

#include <string>
#include <string_view>

namespace platform {

// The first four characters, then "***" and the length in characters: "9774***(16)". A value
// shorter than eight characters shows no characters at all ("***(5)"), since four of them would
// give most of it away; "" stays "". Counts UTF-8 characters, never cutting one in half.
[[nodiscard]] std::string MaskPersonal(std::string_view value);

// Whether a parameter or member name holds personal data: player and user ids, accounts,
// tokens, device ids (Android id, advertising ids, UDID, IMEI, OAID), location, withdrawal
// amounts. Compared without regard to case and to "_" or "-".
[[nodiscard]] bool IsPersonalKey(std::string_view key);

} // namespace platform
