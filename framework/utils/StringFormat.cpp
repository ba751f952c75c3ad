#include "framework/utils/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace StringFormatDetail {
namespace {

// Fixed notation keeps every digit readable from 1E-05 up to below 1E+15, as the system's
// texts expect ("1000000", "0.001"); beyond that the exponent form stays short.
constexpr int SmallestFixedExponent = -5;
constexpr int LargestFixedExponent = 14;

template <typename Number>
std::string ShortestText(Number value, std::chars_format format)
{
    char buffer[400];   // a fixed double needs up to about 330 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// "1.5e+20" becomes "1.5E+20"; the exponent keeps at least two digits, as to_chars writes it.
std::string UpperExponent(std::string text)
{
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

template <typename Number>
std::string FloatingText(Number value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    const std::string scientific = ShortestText(value, std::chars_format::scientific);
    const std::size_t mark = scientific.find('e');
    const int exponent = mark == std::string::npos ? 0 : std::atoi(scientific.c_str() + mark + 1);
    if (exponent >= SmallestFixedExponent && exponent <= LargestFixedExponent) {
        return ShortestText(value, std::chars_format::fixed);
    }
    return UpperExponent(scientific);
}

struct Placeholder {
    std::size_t index = 0;
    std::string_view format;   // the text after ':', empty when none
};

// Reads "index" or "index:format" (the text between the braces).
std::optional<Placeholder> ParsePlaceholder(std::string_view inside)
{
    const std::size_t colon = inside.find(':');
    const std::string_view digits = inside.substr(0, colon);
    constexpr std::size_t maxDigits = 9;   // keeps the index far from overflow
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    Placeholder placeholder;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), placeholder.index);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    if (colon != std::string_view::npos) {
        placeholder.format = inside.substr(colon + 1);
        if (placeholder.format.empty()) return std::nullopt;
    }
    return placeholder;
}

bool IsZeroPadding(std::string_view format)
{
    return !format.empty() && format.find_first_not_of('0') == std::string_view::npos;
}

// "-7" with "000" gives "-007": the sign stays in front of the padding.
std::string PadWhole(const std::string& whole, std::size_t width)
{
    const bool isNegative = !whole.empty() && whole.front() == '-';
    const std::size_t digitCount = whole.size() - (isNegative ? 1 : 0);
    if (digitCount >= width) return whole;
    std::string padded = whole;
    padded.insert(isNegative ? 1 : 0, width - digitCount, '0');
    return padded;
}

// The replacement of one placeholder, or nothing when it must stay as written.
std::optional<std::string> Replacement(const Placeholder& placeholder, std::span<const FormatArgument> arguments)
{
    if (placeholder.index >= arguments.size()) return std::nullopt;
    const FormatArgument& argument = arguments[placeholder.index];
    if (placeholder.format.empty()) return argument.text;
    if (!IsZeroPadding(placeholder.format)) return std::nullopt;
    if (!argument.wholeText) return argument.text;
    return PadWhole(*argument.wholeText, placeholder.format.size());
}

} // namespace

std::string IntegerText(long long value)
{
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string IntegerText(unsigned long long value)
{
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FloatText(float value) { return FloatingText(value); }

std::string FloatText(double value) { return FloatingText(value); }

std::optional<std::string> RoundedWholeText(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::round(value);
    if (std::fabs(rounded) < 9.0e18) return IntegerText(static_cast<long long>(rounded));
    return ShortestText(rounded, std::chars_format::fixed);
}

} // namespace StringFormatDetail

std::string FormatArguments(std::string_view pattern, std::span<const FormatArgument> arguments)
{
    std::string result;
    result.reserve(pattern.size());
    std::size_t position = 0;
    while (position < pattern.size()) {
        const char c = pattern[position];
        const bool isDoubled = position + 1 < pattern.size() && pattern[position + 1] == c;
        if ((c == '{' || c == '}') && isDoubled) {
            result += c;
            position += 2;
            continue;
        }
        if (c != '{') {
            result += c;
            ++position;
            continue;
        }
        // A brace that another '{' follows before any '}' opens nothing: it is plain text.
        const std::size_t close = pattern.find_first_of("{}", position + 1);
        if (close == std::string_view::npos || pattern[close] == '{') {
            result += c;
            ++position;
            continue;
        }
        const std::string_view written = pattern.substr(position, close - position + 1);
        const auto placeholder = StringFormatDetail::ParsePlaceholder(written.substr(1, written.size() - 2));
        const auto replacement = placeholder ? StringFormatDetail::Replacement(*placeholder, arguments) : std::nullopt;
        result.append(replacement ? std::string_view(*replacement) : written);
        position = close + 1;
    }
    return result;
}
