#pragma once
// The level model of the process: the last level file read (grid, moves, colours, stars, size,
// power-up switches) and its goal holder, with the loads that fill them. Static only; the model
// lives for the whole process and a load replaces it. A load parses into a copy and commits it
// only when the whole file is good: a broken file changes nothing and reports its line. Values
// a file does not set keep those of the level loaded before. Main thread only.

#include "game/core/ItemTable.h"
#include "game/core/LevelModel.h"
#include "game/core/LevelParser.h"
#include "game/core/StageList.h"
#include "game/core/TargetManager.h"
#include "game/core/TargetType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class LevelData {
public:
    using SizeCallback = std::function<void(int rows, int cols)>;

    static constexpr std::string_view OpenLevelKey = "OpenLevel";  // preference: level to play

    LevelData() = delete;

    // The model. Transient: a load replaces it, so keep no reference across one.
    [[nodiscard]] static const LevelModel& Current();
    [[nodiscard]] static float LimitAmount();
    static void SetLimitAmount(float moves);  // stores max(moves, 0)

    // The item table the level files index; loaded from its resource at the first load when
    // none was set. The stage list maps levels beyond the authored ones; the level map sets it.
    static void SetItems(ItemTable table);
    [[nodiscard]] static const ItemTable& Items();
    [[nodiscard]] static bool LoadItems(std::string_view resourcePath = ItemTable::ResourcePath);
    static void SetStageList(StageList list);
    [[nodiscard]] static const StageList& GetStageList();

    // The preference "OpenLevel"; absent or 0 is level 1.
    [[nodiscard]] static int OpenLevel();
    // Full load of OpenLevel(), then callback(maxRows, maxCols), rows first. False (callback not
    // called) when the level cannot be loaded.
    [[nodiscard]] static bool LoadLevel(const SizeCallback& callback);
    // Full load of a level number through its file number.
    [[nodiscard]] static LevelParseResult LoadDataFromLocal(int level);
    // Goal kind only (logs "读取关卡"). False when the file is missing or its MODE line broken.
    [[nodiscard]] static bool LoadLevel(int level);
    // LoadLevel(level), then its goal kind; nullopt when it cannot be read.
    [[nodiscard]] static std::optional<TargetType> GetTargetOnLevel(int level);
    // Level number to file number (the stage list beyond the authored levels).
    [[nodiscard]] static std::optional<int> FileNumberOf(int level);
    [[nodiscard]] static std::string ResourcePathOf(int fileNumber);  // "Levels/" + number

    // Full parse of a level text; context names it in the log ("Levels/7:12: ...").
    [[nodiscard]] static LevelParseResult ProcessGameDataFromString(std::string_view text, std::string_view context = "level");
    // Goal kind only: clears the colour table and takes the last MODE line's goal holder.
    [[nodiscard]] static LevelParseResult ProcesDataFromString(std::string_view text, std::string_view context = "level");

    // The goal holder: replaced by SetTarget (a MODE number) and by every load with a MODE line.
    static void SetTarget(int kind);
    [[nodiscard]] static const TargetManager* GetTargetManager();  // nullptr before any level
    [[nodiscard]] static std::optional<TargetType> GetTarget();
    [[nodiscard]] static bool IsTargetCubs();
    // The goal counter's counts; 0, ignored and false without one.
    [[nodiscard]] static int GetTargetCount();
    [[nodiscard]] static int GetTotalTargetCount();
    static void AddTargetCount(int increment);
    static void SetTotalTargetCount(int total);
    [[nodiscard]] static bool CheckTargetComplete();

    // Back to the state of a new process: default model, no goal holder, no table, no list.
    static void Reset();
};
