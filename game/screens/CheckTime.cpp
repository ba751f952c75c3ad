/*
 * Keeps two daily counters in the preferences store and refills them when the date changes. One()
 * compares the stored date text with the clock's date, refills on a difference and returns the
 * shared object, whose getters and setters go straight to the store. A caller that skips One() can
 * read counts left from an earlier day.
 */
#include "game/screens/CheckTime.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

namespace InitScriptName {

namespace {

CheckTime sharedCheckTime;  // stateless: every property lives in the preferences store

} // namespace

CheckTime& CheckTime::One(const IEconomyClock& clock)
{
    const std::string today = clock.Now().Date().ToString();
    if (sharedCheckTime.Time() != today) {
        sharedCheckTime.SetLuckTable(DailyAllowance);
        sharedCheckTime.SetLookGemsVideo(DailyAllowance);
        // The date goes last because each setter saves: a stop between the saves leaves the old
        // date, and the next call refills again.
        sharedCheckTime.SetTime(today);
    }
    return sharedCheckTime;
}

std::string CheckTime::Time() const { return engine::Prefs::GetString("CheckTime", "0"); }

void CheckTime::SetTime(const std::string& value)
{
    engine::Prefs::SetString("CheckTime", value);
    Save();
}

int CheckTime::LuckTable() const { return engine::Prefs::GetInt("LuckTable", 3); }

void CheckTime::SetLuckTable(int value)
{
    engine::Prefs::SetInt("LuckTable", value);
    Save();
}

int CheckTime::LookGemsVideo() const { return engine::Prefs::GetInt("GemsVideo", 5); }

void CheckTime::SetLookGemsVideo(int value)
{
    engine::Prefs::SetInt("GemsVideo", value);
    Save();
}

void CheckTime::Save()
{
    if (!engine::Prefs::Save() && engine::Prefs::Current().IsPersistent())
        engine::LogWarning("economy: the daily allowances could not be saved; kept for the next save");
}

} // namespace InitScriptName
