#pragma once
// A growable byte buffer with a read/write position, for building binary request bodies. Plain
// value; not shared between threads.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace VeskGames::Net {

class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t capacity = 0) { bytes.reserve(capacity); }

    // Writes at the position (growing the buffer as needed) and moves the position past them.
    void Put(std::span<const std::uint8_t> data);
    // Two bytes, high byte first.
    void PutShort(std::int16_t value);
    // Four bytes, high byte first.
    void PutInt(std::int32_t value);
    // Fills `out` from the position and moves the position on; bytes past the written end
    // are zero.
    void Get(std::span<std::uint8_t> out);

    void SetPosition(std::size_t at) { position = at; }
    [[nodiscard]] std::size_t Position() const { return position; }
    // Bytes written so far.
    [[nodiscard]] std::size_t Length() const { return bytes.size(); }
    [[nodiscard]] std::size_t Remaining() const { return position < limit() ? limit() - position : 0; }
    [[nodiscard]] bool HasRemaining() const { return Remaining() > 0; }
    // Ends writing: what was written up to the position becomes the readable part, read from 0.
    void Flip();
    // Drops what was read, keeping the unread rest at the start.
    void Compact();
    void Clear();

    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    [[nodiscard]] std::size_t limit() const { return bytes.size(); }

    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

} // namespace VeskGames::Net
