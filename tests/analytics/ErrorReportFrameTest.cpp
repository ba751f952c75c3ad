/*
 * Pins down byte layouts: the frame around an error report, at lengths on both sides of the point
 * where its form changes, and a buffer that is filled, flipped, read and compacted in turn.
 */
#include "analytics/ErrorReportFrame.h"

#include "analytics/ByteBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeskGames::Net::FrameErrorReport;

// A text that fits in 32767 bytes with its four zeros takes the short form: 32763 + 4 = 32767. One
// byte more gives four zeros, a two-byte length, the text and two zeros; that length counts the
// whole frame, so 32764 + 8 = 32772 = 0x8004.
TEST(ErrorReportFrameTest, ShortReportsEndInFourZerosAndLongOnesCarryTheirLength)
{
    struct Case {
        std::size_t length;
        std::size_t framed;
        std::vector<std::uint8_t> head;  // the frame's first bytes
        std::vector<std::uint8_t> tail;  // its last bytes
    };
    const Case cases[] = {
        {100, 104, {'x', 'x'}, {'x', 0, 0, 0, 0}},
        {32763, 32767, {'x'}, {'x', 0, 0, 0, 0}},
        {32764, 32772, {0, 0, 0, 0, 0x80, 0x04, 'x'}, {'x', 0, 0}},
        {40000, 40008, {0, 0, 0, 0, 0x9C, 0x48, 'x'}, {'x', 0, 0}},
        {0, 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::vector<std::uint8_t> frame = FrameErrorReport(std::string(c.length, 'x'));
        ASSERT_EQ(frame.size(), c.framed);
        EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(), frame.begin() + static_cast<long>(c.head.size())), c.head);
        EXPECT_EQ(std::vector<std::uint8_t>(frame.end() - static_cast<long>(c.tail.size()), frame.end()), c.tail);
    }
}

TEST(ByteBufferTest, WritesBigEndianReadsZerosPastTheEndAndCompacts)
{
    VeskGames::Net::ByteBuffer buffer;
    buffer.PutShort(0x1234);
    buffer.PutInt(-2);
    EXPECT_EQ(buffer.Bytes(), (std::vector<std::uint8_t>{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE}));
    buffer.Flip();
    // Filled with 7, so the two zeros past the six written bytes must come from Get.
    std::vector<std::uint8_t> read(8, 7);
    buffer.Get(read);
    EXPECT_EQ(read, (std::vector<std::uint8_t>{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0}));
    // The limit stays at 6, so position 4 leaves two bytes for Compact to keep.
    buffer.SetPosition(4);
    EXPECT_EQ(buffer.Remaining(), 2u);
    buffer.Compact();
    EXPECT_EQ(buffer.Bytes(), (std::vector<std::uint8_t>{0xFF, 0xFE}));
    buffer.Clear();
    EXPECT_FALSE(buffer.HasRemaining());
    EXPECT_EQ(buffer.Length(), 0u);
}

} // namespace
