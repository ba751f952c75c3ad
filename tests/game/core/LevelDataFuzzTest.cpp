#include "game/core/LevelData.h"

#include "tests/support/LevelFuzz.h"
#include "tests/support/LevelTestItems.h"
#include "tests/support/LogCapture.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A whole level in the file format: 70 rows, every kind of the test table.
std::string ValidLevel()
{
    std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 4\nSTARS 100/200/300\nPOWERUPS 1/1/0/0\n";
    for (int r = 0; r < 70; ++r) {
        for (int c = 0; c < 11; ++c) {
            if (c > 0) text += ' ';
            text += std::to_string(r < 12 ? (r * 11 + c) % 14 : 0);
        }
        text += '\n';
    }
    return text;
}

} // namespace

// Random and mutated texts never crash or hang the parser; a text that fails leaves the level
// model and its goal exactly as they were, and one that loads leaves a model the game can use.
TEST(LevelDataFuzzTest, RandomAndMutatedFilesNeverCrashNorCommitHalfALevel)
{
    LevelData::Reset();
    LevelData::SetItems(testing_support::MakeLevelTestItems());
    engine::Random::Seed(1234);
    const testing_support::LogCapture quiet;
    const std::string valid = ValidLevel();
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(valid));
    testing_support::LevelFuzzCases cases(valid);
    for (int i = 0; i < 10000; ++i) {
        const std::string text = cases.Next();
        const LevelModel before = LevelData::Current();
        const TargetManager* goal = LevelData::GetTargetManager();
        const LevelParseResult result = LevelData::ProcessGameDataFromString(text);
        if (!result) {
            ASSERT_EQ(LevelData::Current(), before) << "case " << i;
            ASSERT_EQ(LevelData::GetTargetManager(), goal) << "case " << i;
            ASSERT_GE(result.line, 0);
            ASSERT_FALSE(result.problem.empty());
            continue;
        }
        const LevelModel& model = LevelData::Current();
        ASSERT_GE(model.limitAmount, 0.0f) << "case " << i;
        ASSERT_FALSE(model.colorsDict.empty()) << "case " << i;
        std::set<ItemColor> distinct;
        for (const auto& [key, colour] : model.colorsDict) distinct.insert(colour);
        ASSERT_EQ(distinct.size(), model.colorsDict.size()) << "case " << i;
        ASSERT_TRUE(LevelData::IsTargetCubs()) << "case " << i;
        for (const int index : model.map) ASSERT_TRUE(index >= 0 && index < LevelData::Items().Count()) << "case " << i;
        // The goal-only read of the same text must not trip either.
        [[maybe_unused]] const LevelParseResult modes = LevelData::ProcesDataFromString(text);
        ASSERT_TRUE(LevelData::ProcessGameDataFromString(valid));
    }
    LevelData::Reset();
}
