#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Tries the usual names of locales that write a decimal comma.
std::optional<std::locale> CommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {  // not installed here
        }
    }
    return std::nullopt;
}

// Puts the process back to classic even when a check fails half-way.
struct ClassicAtExit {
    ~ClassicAtExit() { engine::Culture::UseClassicForProcess(); }
};

void ExpectClassicNumbers()
{
    char printed[32];
    std::snprintf(printed, sizeof(printed), "%.2f", 1234.5);
    EXPECT_STREQ(printed, "1234.50");

    char chars[32];
    const auto result = std::to_chars(chars, chars + sizeof(chars), 0.25);
    EXPECT_EQ(std::string(chars, result.ptr), "0.25");

    std::ostringstream stream;  // takes the global locale when made
    stream << 1234567.5 << ' ' << 1234567;
    EXPECT_EQ(stream.str(), "1.23457e+06 1234567");

    std::ostringstream fixed;
    fixed.setf(std::ios::fixed);
    fixed.precision(1);
    fixed << 1234.5;
    EXPECT_EQ(fixed.str(), "1234.5");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
}

TEST(CultureTest, ADecimalCommaLocaleIsUndone)
{
    const std::optional<std::locale> comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed (see locale -a)";
    const ClassicAtExit restore;
    std::locale::global(*comma);
    char printed[32];
    std::snprintf(printed, sizeof(printed), "%.2f", 1.5);
    ASSERT_STREQ(printed, "1,50");  // the locale really took effect

    engine::Culture::UseClassicForProcess();
    ExpectClassicNumbers();
}

TEST(CultureTest, TheEnvironmentsLocaleIsUndone)
{
    const ClassicAtExit restore;
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {  // LANG names a locale that is not installed
    }
    engine::Culture::UseClassicForProcess();
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    EXPECT_EQ(std::locale().name(), "C");
    ExpectClassicNumbers();
}

// Writes numbers the German way without needing the German locale installed.
class CommaPunctuation : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(CultureTest, ACommaInTheGlobalLocaleAndTheStreamsIsUndone)
{
    const ClassicAtExit restore;
    // The locale owns and frees its facets.
    const std::locale comma(std::locale::classic(), new CommaPunctuation);
    std::locale::global(comma);
    std::cout.imbue(comma);
    std::ostringstream before;
    before << 1234.5;
    ASSERT_EQ(before.str(), "1.234,5");  // the facet really took effect

    engine::Culture::UseClassicForProcess();
    ExpectClassicNumbers();
    EXPECT_EQ(std::cout.getloc(), std::locale::classic());
    EXPECT_EQ(std::cerr.getloc(), std::locale::classic());
}

} // namespace
