#pragma once
// Composite formatting for log and key texts: "{0}", "{1}", ... are replaced by the text of the
// arguments (classic locale). "{{" and "}}" write a brace. Stateless; safe from any thread.

#include <array>
#include <concepts>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// One argument's text, plus its whole-number text (sign and digits) when it is a finite number,
// for the zero-padding form "{0:000}".
struct FormatArgument {
    std::string text;
    std::optional<std::string> wholeText;
};

namespace StringFormatDetail {

// Blocks ordinary lookup so that only a ToString found by argument-dependent lookup is used.
void ToString() = delete;

template <typename T>
concept HasAdlToString = requires(const T& value) {
    requires std::constructible_from<std::string, decltype(ToString(value))>;
};

template <typename T>
concept Streamable = requires(std::ostream& stream, const T& value) { stream << value; };

template <typename T>
std::string AdlToString(const T& value)
{
    return std::string(ToString(value));
}

std::string IntegerText(long long value);
std::string IntegerText(unsigned long long value);
// Shortest text that reads back as the same value; fixed notation for ordinary magnitudes,
// "1.5E+20" style outside them; "NaN", "Infinity", "-Infinity".
std::string FloatText(float value);
std::string FloatText(double value);
// Rounded half away from zero; empty when the value is not finite.
std::optional<std::string> RoundedWholeText(double value);

} // namespace StringFormatDetail

// The argument and its text: strings as they are (a null C string as ""), bool as "True" or
// "False", a char as itself, numbers in the classic locale, a type with a ToString(value) found
// by argument-dependent lookup through it, any other enumeration as its number, else operator<<.
template <typename T>
FormatArgument MakeFormatArgument(const T& value)
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<Plain>) {
            if (value == nullptr) return {};
        }
        return {std::string(std::string_view(value)), std::nullopt};
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return {value ? "True" : "False", std::nullopt};
    } else if constexpr (std::is_same_v<Plain, char>) {
        return {std::string(1, value), std::nullopt};
    } else if constexpr (std::is_integral_v<Plain>) {
        std::string text = std::is_signed_v<Plain>
            ? StringFormatDetail::IntegerText(static_cast<long long>(value))
            : StringFormatDetail::IntegerText(static_cast<unsigned long long>(value));
        return {text, text};
    } else if constexpr (std::is_floating_point_v<Plain>) {
        const auto precise = static_cast<std::conditional_t<std::is_same_v<Plain, float>, float, double>>(value);
        return {StringFormatDetail::FloatText(precise),
                StringFormatDetail::RoundedWholeText(static_cast<double>(value))};
    } else if constexpr (StringFormatDetail::HasAdlToString<Plain>) {
        return {StringFormatDetail::AdlToString(value), std::nullopt};
    } else if constexpr (std::is_enum_v<Plain>) {
        using Underlying = std::underlying_type_t<Plain>;   // a char-based enumeration still prints a number
        return MakeFormatArgument(
            static_cast<std::conditional_t<std::is_signed_v<Underlying>, long long, unsigned long long>>(value));
    } else {
        static_assert(StringFormatDetail::Streamable<Plain>, "Format needs text for this argument type");
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        return {stream.str(), std::nullopt};
    }
}

// The text of one value, as Format writes it.
template <typename T>
std::string ArgumentText(const T& value)
{
    return MakeFormatArgument(value).text;
}

// Replaces each "{index}" of the pattern by the text of that argument. "{index:000}" writes a
// number with at least as many digits as there are zeros (a fraction rounded half away from
// zero); other texts ignore it. A placeholder whose index is missing, or with any other format,
// is left in the result as it was written; an unmatched brace is kept as text.
std::string FormatArguments(std::string_view pattern, std::span<const FormatArgument> arguments);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    const std::array<FormatArgument, sizeof...(Args)> arguments{MakeFormatArgument(args)...};
    return FormatArguments(pattern, arguments);
}
