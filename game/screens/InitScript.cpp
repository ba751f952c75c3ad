/*
 * Holds the economy counters in memory and mirrors them to the preferences store. Awake() loads or
 * seeds the fields and must run before they are used, since later writes store the fields over
 * whatever the store holds. The gem, life and boost methods check or clamp the new value, set the
 * field, write its key and save. The pause, quit and disable handlers write all the counters
 * together, with or without a new exit stamp that LIFESAddCounter later turns into regained lives.
 */
#include "game/screens/InitScript.h"

#include "game/screens/LevelEditorBase.h"

#include "game/core/LevelData.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace InitScriptName {

namespace {

constexpr const char* AimBoostKey = "AimBoost";
constexpr const char* ExtraSwitchBallsBoostKey = "ExtraSwitchBallsBoost";
constexpr const char* ColorBallBoostKey = "ColorBallBoost";

// Null for a value outside the enum. ChangeItemCount() has already refused such a value through
// BoostField() by the time it asks for the key, so a new boost must be added to both switches.
const char* BoostKey(BoostType type)
{
    switch (type) {
    case BoostType::AimBoost: return AimBoostKey;
    case BoostType::ExtraSwitchBallsBoost: return ExtraSwitchBallsBoostKey;
    case BoostType::ColorBallBoost: return ColorBallBoostKey;
    }
    return nullptr;
}

// The audio source of the scene object "Music", when there is a world and one.
engine::AudioSource* MusicSource()
{
    if (!engine::World::HasCurrent()) return nullptr;
    engine::SceneObject* music = engine::World::Current().Find(InitScript::MusicObject);
    return music ? music->GetComponent<engine::AudioSource>() : nullptr;
}

} // namespace

InitScript::InitScript(const IEconomyClock& economyClock) : clock(economyClock) {}

InitScript::~InitScript()
{
    // Another holder may have taken over Instance in its own Awake(), and destroying this one must
    // not unregister it.
    if (Instance == this) Instance = nullptr;
}

void InitScript::Awake()
{
    Instance = this;
    LevelEditorBase& settings = LevelEditorBase::THIS ? *LevelEditorBase::THIS : LevelEditorBase::CreateFromTemplate();

    RestLifeTimer = engine::Prefs::GetFloat("RestLifeTimer");
    DateOfExit = engine::Prefs::GetString("DateOfExit");
    Gems = engine::Prefs::GetInt("Gems");
    Lifes = engine::Prefs::GetInt("Lifes");
    // The field's present value is the fallback, so a missing key leaves the count unchanged.
    AimBoost = engine::Prefs::GetInt(AimBoostKey, AimBoost);
    ExtraSwitchBallsBoost = engine::Prefs::GetInt(ExtraSwitchBallsBoostKey, ExtraSwitchBallsBoost);
    ColorBallBoost = engine::Prefs::GetInt(ColorBallBoostKey, ColorBallBoost);

    CapOfLife = settings.CapOfLife;
    TotalTimeForRestLifeHours = settings.TotalTimeForRestLifeHours;
    TotalTimeForRestLifeMin = settings.TotalTimeForRestLifeMin;
    TotalTimeForRestLifeSec = settings.TotalTimeForRestLifeSec;

    // Zero or a missing key means first run, and the values just loaded are replaced. Renaming
    // this key would make existing stores look new and wipe their gems, lives and boosts.
    if (engine::Prefs::GetInt("Lauched") == 0) {
        Lifes = CapOfLife;
        Gems = settings.FirstGems;
        AimBoost = ExtraSwitchBallsBoost = ColorBallBoost = 0;
        engine::Prefs::SetInt("Gems", Gems);
        engine::Prefs::SetInt("Lifes", Lifes);
        engine::Prefs::SetInt("Lauched", 1);
        engine::Prefs::SetFloat("Music", 1.0f);
        engine::Prefs::SetInt("Sound", 1);
        // "0" matches no date text, so the next CheckTime::One() sees a new day and fills the
        // allowances.
        engine::Prefs::SetString("CheckTime", "0");
        engine::Prefs::SetInt(AimBoostKey, 0);
        engine::Prefs::SetInt(ExtraSwitchBallsBoostKey, 0);
        engine::Prefs::SetInt(ColorBallBoostKey, 0);
        SaveStore("the first-run economy");
    }
    // A store edited by hand or from an older build may hold a negative count.
    Lifes = std::max(Lifes, 0);

    // Comes after the seeding, so a first run already reads the volume of 1 written above.
    if (engine::AudioSource* music = MusicSource()) music->SetVolume(engine::Prefs::GetFloat("Music"));
}

float InitScript::RestLifePeriodSeconds() const
{
    // The three parts add up: the field defaults of 0 hours, 15 minutes and 60 seconds give 0 +
    // 900 + 60 = 960 seconds.
    return TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMin * 60.0f + TotalTimeForRestLifeSec;
}

void InitScript::AddGems(int amount)
{
    // Summed in a wider type so that it cannot overflow before the clamp. A negative amount is
    // accepted and stops at zero: 5 gems with -8 gives 0. Use SpendGems() where a shortfall must
    // be refused.
    const long long sum = static_cast<long long>(Gems) + amount;
    Gems = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    engine::Prefs::SetInt("Gems", Gems);
    SaveStore("gems");
}

bool InitScript::SpendGems(int amount)
{
    if (amount < 0 || amount > Gems) {
        engine::LogWarning("economy: cannot spend ", amount, " gems with a balance of ", Gems);
        return false;
    }
    Gems -= amount;
    engine::Prefs::SetInt("Gems", Gems);
    SaveStore("gems");
    return true;
}

void InitScript::RestoreLifes()
{
    Lifes = CapOfLife;
    WriteLifes();
}

void InitScript::AddLife(int amount)
{
    const long long sum = static_cast<long long>(Lifes) + amount;
    // std::clamp needs its upper bound to be no lower than its lower one, so a negative cap is
    // treated as 0. With a cap of 20, 19 lives plus 3 gives 20.
    Lifes = static_cast<int>(std::clamp<long long>(sum, 0, std::max(CapOfLife, 0)));
    WriteLifes();
}

int InitScript::GetLife()
{
    // Not a plain read: lives above the cap are cut down to it, stored and saved here.
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        WriteLifes();
    }
    return Lifes;
}

bool InitScript::SpendLife(int amount)
{
    // An amount larger than the lives held still succeeds and takes what is there: 2 lives with an
    // amount of 5 leaves 0 and returns true.
    if (Lifes <= 0 || amount < 0) return false;
    Lifes = std::max(Lifes - amount, 0);
    WriteLifes();
    return true;
}

// Gives ChangeItemCount() the field to modify, so one path serves all three boosts; null for a
// value outside the enum.
int* InitScript::BoostField(BoostType type)
{
    switch (type) {
    case BoostType::AimBoost: return &AimBoost;
    case BoostType::ExtraSwitchBallsBoost: return &ExtraSwitchBallsBoost;
    case BoostType::ColorBallBoost: return &ColorBallBoost;
    }
    return nullptr;
}

int InitScript::BoostTypeSwitch(BoostType type) const
{
    switch (type) {
    case BoostType::AimBoost: return AimBoost;
    case BoostType::ExtraSwitchBallsBoost: return ExtraSwitchBallsBoost;
    case BoostType::ColorBallBoost: return ColorBallBoost;
    }
    // Reached for a value outside the enum, which counts as none owned.
    engine::LogError("错误");
    return 0;
}

bool InitScript::ChangeItemCount(BoostType type, int amount)
{
    int* count = BoostField(type);
    if (!count) return false;
    // A positive amount adds and a negative one spends. With 2 owned, -2 leaves 0, while -3 sums
    // to -1 and is refused before the field or the store changes. Gains stop at the largest int.
    const long long sum = static_cast<long long>(*count) + amount;
    if (sum < 0) {
        engine::LogWarning("economy: cannot spend ", -amount, " of boost ", static_cast<int>(type), " with ", *count, " owned");
        return false;
    }
    *count = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    engine::Prefs::SetInt(BoostKey(type), *count);
    SaveStore("a boost count");
    return true;
}

LevelClickOutcome InitScript::OnLevelClicked(int level, bool pointerOverUi, bool dialogShowing)
{
    if (pointerOverUi || dialogShowing) return LevelClickOutcome::Ignored;
    // Read the level before anything changes, so a level that does not load leaves the map as it was.
    if (!LevelData::GetTargetOnLevel(level)) {
        engine::LogWarning("economy: level ", level, " cannot be read; staying on the map");
        if (mapHooks.showNotice) mapHooks.showNotice("This level cannot be opened right now.");
        return LevelClickOutcome::NotLoaded;
    }
    // The chosen level is already in the store when openLevelPanel runs, so the panel may read it
    // from there.
    engine::Prefs::SetInt(LevelData::OpenLevelKey, level);
    SaveStore("the chosen level");
    if (mapHooks.openLevelPanel) mapHooks.openLevelPanel(level);
    return LevelClickOutcome::Opened;
}

void InitScript::OnApplicationPause(bool paused)
{
    // Stamping on a resume would replace the time of the pause, and the time away would be lost to
    // LIFESAddCounter.
    if (!paused) return;
    DateOfExit = NowText();
    WriteAll(true);
}

void InitScript::OnApplicationQuit()
{
    DateOfExit = NowText();
    WriteAll(true);
}

void InitScript::OnDisable() { OnDisable(GetWorld().ActiveScene().Name()); }

void InitScript::OnApplicationFocus(bool /*hasFocus*/)
{
    engine::AudioSource* music = MusicSource();
    if (music && music->IsActiveAndEnabled()) music->Play();
}

void InitScript::OnDisable(std::string_view activeScene)
{
    // In the "game" scene the stored DateOfExit is left as it was, while the counters and the
    // timer are still written.
    const bool stampExit = activeScene != "game";
    if (stampExit) DateOfExit = NowText();
    WriteAll(stampExit);
}

std::string InitScript::NowText() const { return clock.Now().ToString(); }

// The text of a default-constructed date. LIFESAddCounter compares DateOfExit with it and counts
// no time away on a match.
std::string InitScript::ZeroDateText() { return engine::DateTime().ToString(); }

void InitScript::WriteLifes()
{
    engine::Prefs::SetInt("Lifes", Lifes);
    SaveStore("lives");
}

void InitScript::WriteAll(bool stampExit)
{
    // A timer that is not running has its key removed instead of a zero or negative value being
    // stored.
    if (RestLifeTimer > 0.0f) engine::Prefs::SetFloat("RestLifeTimer", RestLifeTimer);
    else engine::Prefs::DeleteKey("RestLifeTimer");
    engine::Prefs::SetInt("Lifes", Lifes);
    if (stampExit) engine::Prefs::SetString("DateOfExit", DateOfExit);
    engine::Prefs::SetInt("Gems", Gems);
    engine::Prefs::SetInt(AimBoostKey, AimBoost);
    engine::Prefs::SetInt(ExtraSwitchBallsBoostKey, ExtraSwitchBallsBoost);
    engine::Prefs::SetInt(ColorBallBoostKey, ColorBallBoost);
    SaveStore("the economy");
}

// A failed save is logged and not reported to the caller: the fields keep their new values, and a
// later save can still store them. The argument names the data in the warning.
void InitScript::SaveStore(std::string_view what)
{
    // The in-memory store (tests, a data folder that cannot be used) never saves; that is no news.
    if (!engine::Prefs::Save() && engine::Prefs::Current().IsPersistent())
        engine::LogWarning("economy: ", what, " could not be saved; kept for the next save");
}

} // namespace InitScriptName
