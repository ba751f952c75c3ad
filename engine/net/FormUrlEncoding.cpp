/*
 * Encodes byte by byte, so a UTF-8 character of several bytes becomes several %XX groups.
 */
#include "engine/net/FormUrlEncoding.h"

namespace engine {

std::string FormUrlEncode(std::string_view value)
{
    constexpr const char* Hex = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        // char may be signed; the shift below needs 0 to 255 to stay within Hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool isKept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                            byte == '*' || byte == '-' || byte == '.' || byte == '_';
        if (isKept) {
            encoded.push_back(c);
        } else if (byte == ' ') {
            encoded.push_back('+');
        } else {
            encoded.push_back('%');
            // High half first: byte 0xC3 gives "%C3".
            encoded.push_back(Hex[byte >> 4]);
            encoded.push_back(Hex[byte & 0x0F]);
        }
    }
    return encoded;
}

} // namespace engine
