/*
 * Keeps one position for both writing and reading: Put fills, Flip turns to reading, and Compact
 * returns to appending behind the unread rest.
 */
#include "analytics/ByteBuffer.h"

#include <algorithm>

namespace VeskGames::Net {

void ByteBuffer::Put(std::span<const std::uint8_t> data)
{
    // Only the missing part is added: 4 bytes put at position 2 of a 5-byte buffer grow it to 6. A
    // position past the end leaves zeros in the gap.
    if (position + data.size() > bytes.size()) bytes.resize(position + data.size());
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
    position += data.size();
}

void ByteBuffer::PutShort(std::int16_t value)
{
    // Unsigned bits keep the sign out of the shift: -2 is written as FF FE.
    const auto bits = static_cast<std::uint16_t>(value);
    const std::uint8_t pair[] = {static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits & 0xFF)};
    Put(pair);
}

void ByteBuffer::PutInt(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t four[] = {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>((bits >> 16) & 0xFF),
                                 static_cast<std::uint8_t>((bits >> 8) & 0xFF), static_cast<std::uint8_t>(bits & 0xFF)};
    Put(four);
}

void ByteBuffer::Get(std::span<std::uint8_t> out)
{
    for (std::uint8_t& each : out) {
        each = position < bytes.size() ? bytes[position] : 0;
        ++position;
    }
}

void ByteBuffer::Flip()
{
    bytes.resize(std::min(position, bytes.size()));
    position = 0;
}

void ByteBuffer::Compact()
{
    const std::size_t from = std::min(position, bytes.size());
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(from));
    // With 3 of 10 bytes read, 7 stay and the next Put starts at 7.
    position = bytes.size();
}

void ByteBuffer::Clear()
{
    bytes.clear();
    position = 0;
}

} // namespace VeskGames::Net
