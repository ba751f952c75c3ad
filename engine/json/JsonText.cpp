#include "engine/json/JsonText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// nlohmann quotes the token it was reading ("; last read: '...'"); that token can be any part
// of the file, a device id or an account included, so it never reaches the log.
// The parser's own position ("parse error at line 3, column 0: ") is dropped too: it counts a
// line break as the start of the next line, and our line:column prefix says it better.
std::string ParserMessage(std::string message)
{
    if (const auto cut = message.find("; last read:"); cut != std::string::npos) message.erase(cut);
    if (const auto at = message.find("parse error"); at != std::string::npos) {
        if (const auto colon = message.find(": ", at); colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
}

// Other parser exceptions (a number too large for a double) quote the token they choked on.
std::string WithoutQuotedText(std::string message)
{
    if (const auto cut = message.find('\''); cut != std::string::npos) message.erase(cut);
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return message;
}

std::string_view Label(std::string_view context)
{
    return context.empty() ? std::string_view("JSON text") : context;
}

} // namespace

TextPosition PositionOfByte(std::string_view text, std::size_t byte)
{
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    TextPosition position;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

std::optional<Json> ParseJson(std::string_view text, std::string_view context)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {  // the parser reports bad text by throwing
        const TextPosition at = PositionOfByte(text, error.byte);
        LogError(Label(context), ':', at.line, ':', at.column, ": not valid JSON (", ParserMessage(error.what()),
                 ")");
    } catch (const Json::exception& error) {  // a number too large for a double, and the like
        LogError(Label(context), ": not valid JSON (", WithoutQuotedText(error.what()), ")");
    }
    return std::nullopt;
}

} // namespace engine
