/*
 * Packs a report's UTF-8 bytes into one of two layouts, chosen by size.
 */
#include "analytics/ErrorReportFrame.h"

#include "analytics/ByteBuffer.h"

#include <span>

namespace VeskGames::Net {

std::vector<std::uint8_t> FrameErrorReport(std::string_view utf8Report)
{
    const std::span<const std::uint8_t> report(reinterpret_cast<const std::uint8_t*>(utf8Report.data()),
                                               utf8Report.size());
    const std::uint8_t zeros[4] = {};
    // 32763 bytes give 32767 and stay short; 32764 reach the limit, and the long frame's length
    // field then holds 32772, counting all eight added bytes.
    const bool isShort = report.size() + 4 < ShortFrameLimit;
    const std::size_t total = report.size() + (isShort ? 4 : 8);
    ByteBuffer buffer(total);
    if (isShort) {
        buffer.Put(report);
        buffer.Put(zeros);
    } else {
        buffer.PutShort(0);
        buffer.PutInt(static_cast<std::int32_t>(total));
        buffer.Put(report);
        buffer.PutShort(0);
    }
    // Writing left the position at the end; Get has to read from the start.
    buffer.SetPosition(0);
    std::vector<std::uint8_t> frame(total);
    buffer.Get(frame);
    return frame;
}

} // namespace VeskGames::Net
