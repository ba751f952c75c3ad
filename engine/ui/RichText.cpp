/*
 * Splits markup into styled runs in one pass from left to right. ParseRichText collects plain
 * characters in a pending string and asks ReadTag about each '<'; a recognised tag closes the
 * pending run and then changes the current style, and anything else stays text. Colour, size and
 * bold are tracked separately, so tags of different kinds may overlap without being properly
 * nested. StripRichText reuses the same parser, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Color, Size, Bold };

// The kind decides which fields count: color and size are filled in only for an opening tag of
// that kind.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
    std::size_t length = 0;               // bytes of the whole tag
};

std::optional<std::uint8_t> HexByte(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character it can't use, so the end check is what rejects a
    // pair such as "1g".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<Color> ParseHexColor(std::string_view value)
{
    if (value.size() < 2 || value.front() != '#') return std::nullopt;
    value.remove_prefix(1);
    // Fixing the length here keeps the substr calls below in range and gives HexByte two digits at
    // a time.
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    Color color;
    const auto r = HexByte(value.substr(0, 2));
    const auto g = HexByte(value.substr(2, 2));
    const auto b = HexByte(value.substr(4, 2));
    const auto a = value.size() == 8 ? HexByte(value.substr(6, 2)) : std::optional<std::uint8_t>(255);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color{*r, *g, *b, *a};
}

// A recognised tag at the start of `text`, which begins with '<'.
std::optional<Tag> ReadTag(std::string_view text)
{
    // The nearest '>' ends the candidate, even if another '<' lies between. In "<<b>" the first
    // body is "<b", which fails, so one '<' becomes text and the scan then finds the real <b>.
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    // Bold is the starting kind, so an opening <b> can be returned without setting more. Its
    // length is 3: the '>' is at index 2, plus one.
    Tag tag{.kind = TagKind::Bold, .length = close + 1};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") tag.kind = TagKind::Bold;
        else if (body == "color") tag.kind = TagKind::Color;
        else if (body == "size") tag.kind = TagKind::Size;
        else return std::nullopt;
        return tag;
    }
    if (body == "b") return tag;
    if (body.starts_with("color=")) {
        const auto color = ParseHexColor(body.substr(6));
        if (!color) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    if (body.starts_with("size=")) {
        const std::string_view number = body.substr(5);
        int size = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
        // Rejects an empty number, trailing characters, a value too large for int, and zero or
        // negative sizes; such a tag remains visible as text.
        if (error != std::errc{} || end != number.data() + number.size() || size <= 0) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, Color color, int fontSize, bool bold)
{
    std::vector<TextRun> runs;
    // The bottom entry of each stack is the caller's base style. The unmatched check keeps it from
    // being popped, so back() is valid throughout.
    std::vector<Color> colors{color};
    std::vector<int> sizes{fontSize};
    int boldDepth = bold ? 1 : 0;
    std::string pending;
    // Stores the pending text under the style in force now. In "a<b></b>c" the empty bold part
    // adds nothing and "c" has the style of "a", so the two merge into one run "ac".
    const auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), colors.back(), sizes.back(), boldDepth > 0};
        // A moved-from string has unspecified contents, so it is cleared before it is reused.
        pending.clear();
        if (!runs.empty() && runs.back().color == run.color && runs.back().fontSize == run.fontSize &&
            runs.back().bold == run.bold) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    };
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] != '<') {
            pending += markup[at++];
            continue;
        }
        const std::optional<Tag> tag = ReadTag(markup.substr(at));
        // A closing tag with nothing open stays literal, like any tag that does not parse.
        const bool unmatched = tag && tag->closing &&
                               ((tag->kind == TagKind::Color && colors.size() == 1) ||
                                (tag->kind == TagKind::Size && sizes.size() == 1) ||
                                (tag->kind == TagKind::Bold && boldDepth == (bold ? 1 : 0)));
        if (!tag || unmatched) {
            // Only the '<' is taken as text; the characters after it are scanned again and may
            // hold a valid tag.
            pending += markup[at++];
            continue;
        }
        // Must come before the style changes, or the text ahead of the tag would get the tag's
        // style.
        flush();
        switch (tag->kind) {
        case TagKind::Color: tag->closing ? colors.pop_back() : colors.push_back(tag->color); break;
        case TagKind::Size: tag->closing ? sizes.pop_back() : sizes.push_back(tag->size); break;
        case TagKind::Bold: boldDepth += tag->closing ? -1 : 1; break;
        }
        at += tag->length;
    }
    // Text after the last tag is still pending here. Tags left open need no closing, as their
    // style simply runs to the end.
    flush();
    return runs;
}

std::string StripRichText(std::string_view markup)
{
    std::string plain;
    // The style passed in is arbitrary, because only the text of the runs is used.
    for (const TextRun& run : ParseRichText(markup, Color::White(), 1, false)) plain += run.text;
    return plain;
}

} // namespace engine
