/*
 * Converts between bytes and Base64 text, working in groups of three bytes and four characters
 * held in one 24-bit integer. Encoding writes padded text without line breaks; decoding accepts
 * line breaks anywhere but otherwise insists on complete, correctly padded groups. Both directions
 * use the same alphabet, from which the decoding table is built at compile time.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodeTable()
{
    std::array<std::int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. '=' is among them, so the decoder handles it before
    // the lookup.
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> decodeTable = DecodeTable();

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 77, 97, 110 ("Man") split into the sextets 19, 22, 5, 46, which give "TWFu".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 0x3F];
        text += alphabet[(group >> 12) & 0x3F];
        text += alphabet[(group >> 6) & 0x3F];
        text += alphabet[group & 0x3F];
    }
    // One or two bytes may remain: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        text += alphabet[(group >> 18) & 0x3F];
        text += alphabet[(group >> 12) & 0x3F];
        text += rest == 2 ? alphabet[(group >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::string Base64Encode(std::string_view bytes)
{
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;    // sextets in the current group, padding included
    int padding = 0;  // '=' seen in the current group
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') continue;
        if (c == '=') {
            // Padding stands for the third and fourth sextets only.
            if (count < 2) return std::nullopt;
            ++padding;
            // Shifting in zero bits keeps the real bytes at their usual places in the group.
            group <<= 6;
        } else {
            // The cast matters where char is signed: a byte above 127 would otherwise be a
            // negative index.
            const std::int8_t value = decodeTable[static_cast<unsigned char>(c)];
            if (value < 0 || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        if (++count < 4) continue;
        bytes += static_cast<char>((group >> 16) & 0xFF);
        // Each '=' drops one byte from the end, so "TQ==" yields only "M".
        if (padding < 2) bytes += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) bytes += static_cast<char>(group & 0xFF);
        if (padding > 0) {
            // A padded group ends the text; only line breaks may follow it.
            const std::string_view rest = text.substr(i + 1);
            if (rest.find_first_not_of("\r\n") != std::string_view::npos) return std::nullopt;
            return bytes;
        }
        group = 0;
        count = 0;
    }
    // A text that stops inside a group, such as "TWF", is rejected; an empty text decodes to an
    // empty string.
    if (count != 0) return std::nullopt;
    return bytes;
}

} // namespace engine
