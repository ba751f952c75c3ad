/*
 * Tests that the level generator is repeatable, obeys the checker's rules and gets harder with the
 * level number. Most tests load the authored item table, build a generator on it and compare or
 * check the text it returns for a level and a seed. One test compares that text with the level
 * files under the resource root, and another with files the generator writes itself.
 */
#include "tools/levelcheck/LevelGenerator.h"

#include "tools/levelcheck/LevelChecker.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "game/core/StageList.h"

#include "engine/core/Random.h"
#include "engine/files/FileUtil.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The generator is made for the authored table: a pet of every colour, every power-up.
ItemTable BuiltInItems()
{
    engine::Resources::SetRoot({});
    std::optional<ItemTable> items = ItemTable::Load();
    // A failed load gives a default-constructed table instead of reading an empty optional.
    return items ? std::move(*items) : ItemTable();
}

} // namespace

TEST(LevelGeneratorTest, TheSameSeedMakesTheSameLevel)
{
    const ItemTable items = BuiltInItems();
    const LevelGenerator generator(items);
    ASSERT_TRUE(generator.Valid());
    const std::optional<std::string> first = generator.Generate(50, 7);
    ASSERT_TRUE(first);
    EXPECT_EQ(generator.Generate(50, 7), first);
    // Both the seed and the level number must influence the text, so changing either one alone has
    // to give another level.
    EXPECT_NE(generator.Generate(50, 8), first);
    EXPECT_NE(generator.Generate(51, 7), first);
}

TEST(LevelGeneratorTest, EveryGeneratedLevelKeepsTheAuthoringRules)
{
    const ItemTable items = BuiltInItems();
    const LevelGenerator generator(items);
    const LevelChecker checker(items);
    // Both list items must have the same type for the loop's list to be deduced, hence the
    // explicit std::uint64_t.
    for (const std::uint64_t seed : {LevelGenerator::DefaultSeed, std::uint64_t{1}}) {
        for (int level = LevelGenerator::FirstLevel; level <= StageList::AuthoredLevels; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            const std::optional<std::string> text = generator.Generate(level, seed);
            ASSERT_TRUE(text);
            const std::vector<LevelProblem> problems = checker.Check(*text);
            // The streamed part is evaluated only when the assertion fails, so front() is not
            // called on an empty list.
            ASSERT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().message;
        }
    }
}

TEST(LevelGeneratorTest, DifficultyRisesWithTheLevel)
{
    // RecipeFor takes no seed, so the engine's shared random state is fixed first to keep any draw
    // it makes repeatable.
    engine::Random::Seed(3);
    const LevelRecipe early = LevelGenerator::RecipeFor(22);
    const LevelRecipe late = LevelGenerator::RecipeFor(209);
    EXPECT_LT(early.colours, late.colours);
    EXPECT_LE(late.colours, 6);
    EXPECT_LT(early.rows, late.rows);
    EXPECT_LT(early.pets, late.pets);
    EXPECT_GT(early.moves, late.moves);
    // Blockers come in one after another.
    EXPECT_EQ(early.ice, 0);
    EXPECT_EQ(early.stones, 0);
    EXPECT_EQ(early.thickIce, 0);
    EXPECT_EQ(early.randomBalls, 0);
    EXPECT_GT(late.ice, 0);
    EXPECT_GT(late.stones, 0);
    EXPECT_GT(late.thickIce, 0);
    EXPECT_GT(early.powerBalls, 0);
}

// Ties the level files to the generator's exact output for DefaultSeed. A change that alters that
// output, even by one character, fails here until the files are generated again.
TEST(LevelGeneratorTest, TheBuiltInLevelsAreWhatTheGeneratorMakes)
{
    const ItemTable items = BuiltInItems();
    const LevelGenerator generator(items);
    for (int level = LevelGenerator::FirstLevel; level <= StageList::AuthoredLevels; ++level) {
        SCOPED_TRACE(level);
        // The root was set by BuiltInItems, so that call has to come before this path is built.
        const std::optional<std::string> file =
            engine::FileUtil::ReadFile(engine::Resources::Root() / "Levels" / (std::to_string(level) + ".txt"));
        ASSERT_TRUE(file);
        EXPECT_EQ(generator.Generate(level, LevelGenerator::DefaultSeed), *file);
    }
}

TEST(LevelGeneratorTest, WritesOneFilePerLevel)
{
    const ItemTable items = BuiltInItems();
    const LevelGenerator generator(items);
    const testing_support::TempFolder folder;
    // Both ends of the range are included: 30 to 32 must give 32.txt but no 33.txt.
    ASSERT_TRUE(generator.WriteLevels(30, 32, 5, folder.Path()));
    EXPECT_EQ(engine::FileUtil::ReadFile(folder / "31.txt"), generator.Generate(31, 5));
    EXPECT_TRUE(engine::FileUtil::ReadFile(folder / "32.txt"));
    EXPECT_FALSE(engine::FileUtil::ReadFile(folder / "33.txt"));
}

TEST(LevelGeneratorTest, ATableWithoutTheKindsItPlacesIsRefused)
{
    // Two kinds only, neither of them a pet, so the generator cannot place what it needs. It must
    // say so through Valid and return no text, not a partial level.
    const ItemTable items(std::vector<ItemKind>{ItemKind("", ItemColor::random, ItemTypes::Extra), ItemKind("b", ItemColor::BLUE, ItemTypes::Simple)});
    const testing_support::LogCapture log;
    const LevelGenerator generator(items);
    EXPECT_FALSE(generator.Valid());
    EXPECT_FALSE(generator.Generate(30, 1));
}
