/*
 * Fixes the text rules of Format and ArgumentText. Format replaces indexed placeholders with
 * argument text, and ArgumentText turns a single value into that text. The small types below each
 * stand for a different way a value can become text: a ToString overload, a bare enum, or a stream
 * operator. Cases are built as finished strings and then compared by ExpectCases.
 */
#include "framework/utils/StringFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <string>
#include <string_view>

namespace {

enum class Color { Red, Blue };

std::string ToString(Color color) { return color == Color::Red ? "Red" : "Blue"; }

enum class Plain { Zero, One, Two };
// The underlying type is char, so this shows whether the number 65 or the character 'A' is
// written.
enum class Small : char { Letter = 65 };

struct Money {
    double amount = 0;
};

std::ostream& operator<<(std::ostream& out, const Money& money) { return out << money.amount << " coins"; }

// Groups thousands with ',' and writes ',' as the decimal mark: a locale that must not leak in.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: if this locale leaked in, 1234567 would come out as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

struct Case {
    std::string actual;
    const char* expected;
};

void ExpectCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(StringFormatTest, PlaceholdersTakeTheArgumentOfTheirIndex)
{
    // Indexes may repeat, come in any order and have several digits: {10} picks the eleventh
    // argument.
    ExpectCases({
        {Format("Create singleton object: {0}", "Pool"), "Create singleton object: Pool"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0} of {1}", 3, std::string("five")), "3 of five"},
        {Format("不存在状态:{0}", std::string_view("Win")), "不存在状态:Win"},
        {Format("no placeholders"), "no placeholders"},
        {Format(""), ""},
        {Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten"},
    });
}

TEST(StringFormatTest, BracesAndBadPlaceholdersStayAsWritten)
{
    // Doubled braces become single ones, so {{{0}}} with 5 reads as {, 5, }. A placeholder with an
    // index beyond the arguments, or in a form not understood, is copied unchanged instead of
    // failing.
    ExpectCases({
        {Format("{{0}} is {0}", 5), "{0} is 5"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("{0} {2}", "a", "b"), "a {2}"},
        {Format("{0}"), "{0}"},
        {Format("{99999999999}", 1), "{99999999999}"},
        {Format("{x} {-1} {} { 0}", 1), "{x} {-1} {} { 0}"},
        {Format("a { b } c", 1), "a { b } c"},
        {Format("open {0", 1), "open {0"},
        {Format("{ {0}", 1), "{ 1"},
        {Format("close }", 1), "close }"},
        {Format("{0:F2} {0:} {0,5}", 2.5), "{0:F2} {0:} {0,5}"},
    });
}

TEST(StringFormatTest, ZeroFormatPadsWholeNumbers)
{
    // The number of zeros is a minimum width that leaves out the sign: 7 with 000 gives 007, -7
    // gives -007, and 1234 keeps its four digits. Halves round away from zero, so 2.5 gives 03 and
    // -2.5 gives -3. Text and NaN ignore the format.
    ExpectCases({
        {Format("Level.{0:000}.StarsCount", 7), "Level.007.StarsCount"},
        {Format("Level.{0:000}.StarsCount", 1234), "Level.1234.StarsCount"},
        {Format("{0:00}:{1:00}", 5, 30), "05:30"},
        {Format("{0:000}", -7), "-007"},
        {Format("{0:00}", 2.5), "03"},
        {Format("{0:0}", -2.5f), "-3"},
        {Format("{0:000}", "ab"), "ab"},
        {Format("{0:00}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
    });
}

TEST(StringFormatTest, ArgumentTextFollowsTheClassicLocale)
{
    // The locale takes ownership of the facet. It must be global before the cases below are built,
    // since their strings are made at that point.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* const nothing = nullptr;
    ExpectCases({
        {ArgumentText(true), "True"},
        {ArgumentText(false), "False"},
        {ArgumentText('x'), "x"},
        {ArgumentText(nothing), ""},
        {ArgumentText(-1234567), "-1234567"},
        {ArgumentText(std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
        {ArgumentText(0.1f), "0.1"},
        {ArgumentText(0.1), "0.1"},
        {ArgumentText(1234567.5), "1234567.5"},
        {ArgumentText(1e6f), "1000000"},
        {ArgumentText(0.001), "0.001"},
        {ArgumentText(-0.0), "0"},
        {ArgumentText(1e20), "1E+20"},
        {ArgumentText(1.5e-7), "1.5E-07"},
        {ArgumentText(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {ArgumentText(std::numeric_limits<float>::infinity()), "Infinity"},
        {ArgumentText(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {ArgumentText(Color::Blue), "Blue"},
        {ArgumentText(Plain::Two), "2"},
        {ArgumentText(Small::Letter), "65"},
        {ArgumentText(Money{1.5}), "1.5 coins"},
    });
    // The global locale is shared by the whole process, so later tests would inherit the commas
    // without this.
    std::locale::global(previous);
}

} // namespace
