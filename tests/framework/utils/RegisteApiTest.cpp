/*
 * Exercises the list helpers: removing repeats, merging one list into another in place, and
 * drawing a random element. Order matters in the first two, so results are compared as whole
 * lists.
 */
#include "framework/utils/RegisteApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(RegisteApiTest, ToAloneKeepsTheFirstOccurrenceOfEachElement)
{
    struct Case { const char* name; Names list; Names expected; };
    const Case cases[] = {
        {"repeats", {"a", "b", "a", "c", "b"}, {"a", "b", "c"}},
        {"empty", {}, {}},
        {"one value", {"x", "x", "x"}, {"x"}},
        {"already distinct", {"c", "b", "a"}, {"c", "b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegisteApi::ToAlone(c.list), c.expected);
    }
}

TEST(RegisteApiTest, AddFromAppendsWhatTheFirstListLacksInOrder)
{
    struct Case { const char* name; Names list1; Names list2; Names expected; };
    // The second list is checked against the growing result: from an empty start, a, a, b, a adds
    // a, skips a, adds b, skips a. Repeats already in the first list are left alone.
    const Case cases[] = {
        {"overlap", {"a", "b"}, {"b", "c", "a", "d"}, {"a", "b", "c", "d"}},
        {"repeats in the second", {}, {"a", "a", "b", "a"}, {"a", "b"}},
        {"nothing to add", {"a"}, {}, {"a"}},
        {"first keeps its own repeats", {"a", "a"}, {"b"}, {"a", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddFrom changes its first argument, so it works on a copy of the const case.
        Names list1 = c.list1;
        RegisteApi::AddFrom(list1, c.list2);
        EXPECT_EQ(list1, c.expected);
    }
}

TEST(RegisteApiTest, AddFromOfAListIntoItselfChangesNothing)
{
    Names list{"a", "b", "a"};

    // Both parameters are the same vector here, so appending while reading must not disturb the
    // walk.
    RegisteApi::AddFrom(list, list);

    EXPECT_EQ(list, (Names{"a", "b", "a"}));
}

TEST(RegisteApiTest, RandomInListDrawsElementsOfTheList)
{
    EXPECT_EQ(RegisteApi::RandomInList(Names{"only"}), "only");

    const Names list{"a", "b", "c"};
    // The draws are random, so the loop checks membership and not how often an element comes up.
    for (int draw = 0; draw < 100; ++draw) {
        const std::string drawn = RegisteApi::RandomInList(list);
        EXPECT_NE(std::find(list.begin(), list.end(), drawn), list.end()) << drawn;
    }
}

TEST(RegisteApiDeathTest, RandomInListOfAnEmptyListIsACallerError)
{
    // The threadsafe style runs the death test in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RegisteApi::RandomInList(Names{}), "assertion failed");
}

} // namespace
