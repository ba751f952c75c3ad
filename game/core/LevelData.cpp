/*
 * Holds the loaded level of the process, with its goal counter, item table and stage list, in one
 * file-local State that the static methods read and replace. A full load goes from level number to
 * file number, path and text, then through LevelParser into a copy of the model, which is
 * committed together with a new goal counter after the last check that can reject the file. The
 * shorter route through ProcesDataFromString reads the MODE lines alone and leaves the grid, moves
 * and size as they were. Goal queries give neutral answers while there is no counter.
 */
#include "game/core/LevelData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// targetManager stays null until a full load or SetTarget creates a counter, so the readers below
// test it first.
struct State {
    LevelModel model;
    std::unique_ptr<TargetManager> targetManager;
    ItemTable items;
    StageList stages;
};

State state;

bool EnsureItems()
{
    // A failed load leaves the table empty, so the next full load tries again.
    return !state.items.Empty() || LevelData::LoadItems();
}

// The text of a level file: a missing resource is looked up once more before giving up.
std::optional<std::string> LoadLevelText(const std::string& path)
{
    if (std::optional<std::string> text = engine::Resources::LoadText(path)) return text;
    return engine::Resources::LoadText(path);
}

// Logs the failure and hands it back, so callers can return it without logging it a second time.
LevelParseResult Fail(std::string_view context, LevelParseResult result)
{
    engine::LogError(result.Describe(context));
    return result;
}

// The file text of a level number, or the failure that stops the load.
std::optional<std::string> TextOfLevel(int level, std::string& path, LevelParseResult& failure)
{
    const std::optional<int> file = LevelData::FileNumberOf(level);
    if (!file) {
        // No file is known at this point, so the level number serves as the name in the message.
        path = engine::Concat("level ", level);
        failure = Fail(path, LevelParseResult::Failure(0, level < 1 ? "not a level number" : "no stage list entry names its file"));
        return std::nullopt;
    }
    path = LevelData::ResourcePathOf(*file);
    std::optional<std::string> text = LoadLevelText(path);
    if (!text) failure = Fail(path, LevelParseResult::Failure(0, "the level file is missing"));
    return text;
}

} // namespace

const LevelModel& LevelData::Current() { return state.model; }

float LevelData::LimitAmount() { return state.model.limitAmount; }

void LevelData::SetLimitAmount(float moves) { state.model.limitAmount = std::max(moves, 0.0f); }

void LevelData::SetItems(ItemTable table) { state.items = std::move(table); }

const ItemTable& LevelData::Items() { return state.items; }

bool LevelData::LoadItems(std::string_view resourcePath)
{
    std::optional<ItemTable> table = ItemTable::Load(resourcePath);
    if (!table) return false;
    state.items = std::move(*table);
    return true;
}

void LevelData::SetStageList(StageList list) { state.stages = std::move(list); }

const StageList& LevelData::GetStageList() { return state.stages; }

int LevelData::OpenLevel()
{
    const int level = engine::Prefs::GetInt(OpenLevelKey, 0);
    // A negative stored value passes through unchanged and is left to the file number lookup.
    return level == 0 ? 1 : level;
}

bool LevelData::LoadLevel(const SizeCallback& callback)
{
    if (!LoadDataFromLocal(OpenLevel())) return false;
    // Runs after the commit, so the callback can already read the new model. For a file without a
    // SIZE line these are the sizes kept from before.
    if (callback) callback(state.model.maxRows, state.model.maxCols);
    return true;
}

LevelParseResult LevelData::LoadDataFromLocal(int level)
{
    std::string path;
    LevelParseResult failure;
    const std::optional<std::string> text = TextOfLevel(level, path, failure);
    if (!text) return failure;
    return ProcessGameDataFromString(*text, path);
}

bool LevelData::LoadLevel(int level)
{
    engine::LogInfo("读取关卡");
    std::string path;
    LevelParseResult failure;
    const std::optional<std::string> text = TextOfLevel(level, path, failure);
    // failure is not passed on here; TextOfLevel has already logged it.
    return text && ProcesDataFromString(*text, path);
}

std::optional<TargetType> LevelData::GetTargetOnLevel(int level)
{
    if (!LoadLevel(level)) return std::nullopt;
    return GetTarget();
}

std::optional<int> LevelData::FileNumberOf(int level) { return state.stages.FileNumberOf(level); }

std::string LevelData::ResourcePathOf(int fileNumber) { return engine::Concat("Levels/", fileNumber); }

LevelParseResult LevelData::ProcessGameDataFromString(std::string_view text, std::string_view context)
{
    if (!EnsureItems()) return Fail(context, LevelParseResult::Failure(0, "there is no item table to read the grid with"));
    // Starts from the current model because the parser writes only what the file names: a file
    // without a STARS line keeps the earlier thresholds.
    LevelModel parsed = state.model;
    LevelParseResult result = LevelParser::Parse(text, state.items, parsed);
    if (!result) return Fail(context, std::move(result));

    // The goal total needs a counter: the new MODE line's, else the one of the level before.
    std::unique_ptr<TargetManager> goal;
    if (result.mode) goal = std::make_unique<TargetManager>(*result.mode);
    const TargetManager* holder = goal ? goal.get() : state.targetManager.get();
    if (!holder || !holder->HasTarget()) {
        if (result.mode) {
            return Fail(context, LevelParseResult::Failure(result.modeLine, engine::Concat("MODE ", *result.mode,
                                                                                   " has no goal counter; only RescuePets (2) levels can be played")));
        }
        return Fail(context, LevelParseResult::Failure(0, "no MODE line, and no level was loaded before to take the goal kind from"));
    }
    // Without a MODE line the kind carries over, but the rescues of the level before do not.
    if (!goal) goal = std::make_unique<TargetManager>(static_cast<int>(holder->GetTarget()));

    // Colours named by the grid take precedence over COLOR LIMIT; drawing happens only when the
    // grid gave none. Falling short of the limit is just a warning, and the level loads with the
    // colours drawn.
    if (parsed.colorsDict.empty() && !LevelParser::DrawColours(parsed)) {
        engine::LogWarning(context, ": COLOR LIMIT ", parsed.colors, " cannot be met by a grid without colours; it has ",
                           parsed.colorsDict.size());
    }
    // The commit comes after every failing return, so a rejected file leaves model and counter
    // alone. The total is set last because the call goes through the counter just moved in; a grid
    // with three Cub cells gives a total of 3.
    state.model = std::move(parsed);
    state.targetManager = std::move(goal);
    state.targetManager->SetTotalTargetCount(result.cubCount);
    return result;
}

LevelParseResult LevelData::ProcesDataFromString(std::string_view text, std::string_view context)
{
    // Parsed before anything is touched, so a broken MODE line leaves the colour table and the
    // goal as they were.
    LevelParseResult result = LevelParser::ParseModes(text);
    if (!result) return Fail(context, std::move(result));
    state.model.colorsDict.clear();
    // Without a MODE line the earlier counter stays, along with its counts.
    if (result.mode) SetTarget(*result.mode);
    return result;
}

void LevelData::SetTarget(int kind) { state.targetManager = std::make_unique<TargetManager>(kind); }

const TargetManager* LevelData::GetTargetManager() { return state.targetManager.get(); }

std::optional<TargetType> LevelData::GetTarget()
{
    if (!state.targetManager) return std::nullopt;
    return state.targetManager->GetTarget();
}

// An empty optional compares unequal to any kind, so this is false while there is no counter.
bool LevelData::IsTargetCubs() { return GetTarget() == TargetType::RescuePets; }

int LevelData::GetTargetCount() { return state.targetManager ? state.targetManager->GetTargetCount() : 0; }

int LevelData::GetTotalTargetCount() { return state.targetManager ? state.targetManager->GetTotalTargetCount() : 0; }

void LevelData::AddTargetCount(int increment)
{
    if (state.targetManager) state.targetManager->AddTargetCount(increment);
}

void LevelData::SetTotalTargetCount(int total)
{
    if (state.targetManager) state.targetManager->SetTotalTargetCount(total);
}

bool LevelData::CheckTargetComplete() { return state.targetManager && state.targetManager->CheckTargetComplete(); }

void LevelData::Reset() { state = State(); }
