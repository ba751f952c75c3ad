/*
 * Pins down two helpers that treat an element as null when it holds nothing. AllNull scans a
 * sequence and answers with a bool, while WhereNotNull returns a view that filters as it is
 * walked. Raw pointers, optionals and smart pointers serve as elements.
 */
#include "framework/utils/LinqUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(LinqUtilsTest, AllNullIsTrueOnlyWhenNoElementIsSet)
{
    int value = 1;
    struct Case { const char* name; std::vector<int*> sequence; bool expected; };
    // An empty sequence counts as all null, because nothing in it is set.
    const Case cases[] = {
        {"empty", {}, true},
        {"all null", {nullptr, nullptr}, true},
        {"one set", {nullptr, &value, nullptr}, false},
        {"all set", {&value}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinqUtils::AllNull(c.sequence), c.expected);
    }
}

TEST(LinqUtilsTest, AllNullReadsOptionalsAndSmartPointers)
{
    EXPECT_TRUE(LinqUtils::AllNull(std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
    // The optional holding 0 counts as set: presence decides, not the value inside.
    EXPECT_FALSE(LinqUtils::AllNull(std::vector<std::optional<int>>{std::nullopt, 0}));

    std::vector<std::unique_ptr<int>> owners(2);
    EXPECT_TRUE(LinqUtils::AllNull(owners));
    owners[1] = std::make_unique<int>(0);
    EXPECT_FALSE(LinqUtils::AllNull(owners));
}

TEST(LinqUtilsTest, WhereNotNullKeepsTheSetElementsInOrder)
{
    int a = 1, b = 2;
    std::vector<int*> found;

    for (int* element : LinqUtils::WhereNotNull(std::vector<int*>{nullptr, &a, nullptr, &b, nullptr})) {
        found.push_back(element);
    }

    EXPECT_EQ(found, (std::vector<int*>{&a, &b}));
}

TEST(LinqUtilsTest, WhereNotNullTestsTheElementsOnlyWhenWalked)
{
    int a = 1, b = 2;
    std::vector<std::shared_ptr<int>> sequence{nullptr, nullptr, std::make_shared<int>(a)};
    auto view = LinqUtils::WhereNotNull(sequence);

    // Slot 0 is filled after the view is made, yet the walk yields 2 before 1. The view reads the
    // caller's vector late, so that vector must outlive it.
    sequence[0] = std::make_shared<int>(b);
    std::vector<int> found;
    for (const std::shared_ptr<int>& element : view) found.push_back(*element);

    EXPECT_EQ(found, (std::vector<int>{2, 1}));
}

} // namespace
