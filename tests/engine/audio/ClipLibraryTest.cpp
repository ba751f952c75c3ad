/*
 * Checks that a library turns recipes into clips that can be found by name. Built without
 * arguments it holds the whole ClipBook, while the other tests pass small recipe lists of their
 * own to try lookups and duplicate names.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::ClipLibrary;

TEST(ClipLibraryTest, HoldsAClipForEveryRecipeOfTheBook)
{
    const ClipLibrary library;
    std::vector<std::string> expected;
    for (const engine::ClipRecipe& recipe : engine::ClipBook::Recipes()) expected.push_back(recipe.name);
    // Names must come back sorted, because comparing vectors also compares their order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(library.Names(), expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const auto clip = library.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->LengthSeconds(), 0.0f);
    }
}

TEST(ClipLibraryTest, AnUnknownNameFindsNothing)
{
    const ClipLibrary library({{.name = "only", .notes = {{.durationSeconds = 0.1f}}}});
    EXPECT_NE(library.Find("only"), nullptr);
    // Lookup is by exact name, including upper and lower case.
    EXPECT_EQ(library.Find("Only"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
}

TEST(ClipLibraryTest, ALaterRecipeReplacesAnEarlierOfTheSameName)
{
    const ClipLibrary library({{.name = "x", .notes = {{.durationSeconds = 0.1f}}},
                               {.name = "x", .notes = {{.durationSeconds = 0.3f}}}});
    // The name is listed once, and the length of 0.3 rather than 0.1 seconds shows that the second
    // recipe won.
    EXPECT_EQ(library.Names(), std::vector<std::string>{"x"});
    EXPECT_FLOAT_EQ(library.Find("x")->LengthSeconds(), 0.3f);
}
