/*
 * Turns elapsed time into lives on an InitScript holder. The first frame after a start, enable or
 * resume goes through CheckPassedTime(), which uses up the holder's exit stamp and passes the time
 * away to TimeCount(); later frames pass their frame time to the same method. The timer and lives
 * belong to the holder, while this component keeps the period and the flag that picks between the
 * two paths.
 */
#include "game/screens/LIFESAddCounter.h"

#include "game/screens/InitScript.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace InitScriptName {

LIFESAddCounter::LIFESAddCounter(InitScript& owner) : boundHolder(&owner), totalTimeForRestLife(owner.RestLifePeriodSeconds()) {}

// Looked up on each use because Instance can change or become null between frames; a bound holder
// takes precedence.
InitScript* LIFESAddCounter::Holder() const { return boundHolder ? boundHolder : InitScript::Instance; }

void LIFESAddCounter::Awake() { text = Object().GetComponent<engine::Text>(); }

void LIFESAddCounter::Start()
{
    if (const InitScript* holder = Holder()) totalTimeForRestLife = holder->RestLifePeriodSeconds();
}

void LIFESAddCounter::Update()
{
    Update(GetWorld().Clock().deltaTime);
    engine::Text* label = text.Get();
    if (!label || !IsTextShown()) return;
    label->SetEnabled(true);
    label->text = CountdownText();
}

bool LIFESAddCounter::CheckPassedTime()
{
    if (!Holder()) return false;
    InitScript& holder = *Holder();
    const std::string exitText = holder.DateOfExit;
    double awaySeconds = 0.0;
    if (!exitText.empty() && exitText != InitScript::ZeroDateText()) {
        const std::optional<engine::DateTime> exit = engine::DateTime::ParseDefault(exitText);
        if (!exit) {
            engine::LogWarning("economy: the stored exit time \"", exitText, "\" is not a date; time away is not counted");
        } else {
            const double elapsed = static_cast<double>(holder.Clock().Now().ToUnixMillis() - exit->ToUnixMillis()) / 1000.0;
            if (elapsed < 0.0) engine::LogInfo("economy: the clock is before the last exit; time away is not counted");
            awaySeconds = std::max(elapsed, 0.0);
        }
    }
    if (!exitText.empty()) {
        // Consumed: a later enable or resume must not count the same time again, nor a crash
        // before the next pause.
        holder.DateOfExit.clear();
        engine::Prefs::SetString("DateOfExit", "");
    }
    if (holder.Lifes >= holder.CapOfLife) {
        holder.RestLifeTimer = 0.0f;
        // No life is written on this path, so the cleared stamp is saved here.
        if (!engine::Prefs::Save() && engine::Prefs::Current().IsPersistent())
            engine::LogWarning("economy: the counted exit time could not be saved");
        return false;
    }
    TimeCount(awaySeconds);
    // Update() keeps this as startTimer. While lives are full it stays false and the check repeats
    // each frame, so a life spent later is noticed and the timer starts.
    return holder.Lifes < holder.CapOfLife;
}

void LIFESAddCounter::TimeCount(double seconds)
{
    if (!Holder()) return;
    InitScript& holder = *Holder();
    if (holder.Lifes >= holder.CapOfLife) {
        holder.RestLifeTimer = 0.0f;
        return;
    }
    const double period = totalTimeForRestLife;
    // A period of zero or less means no waiting: lives fill at once, and the divisions below never
    // see a zero period.
    if (period <= 0.0) {
        holder.RestoreLifes();
        holder.RestLifeTimer = 0.0f;
        return;
    }
    // A timer that is not running starts from a full period.
    const double timer = holder.RestLifeTimer > 0.0f ? holder.RestLifeTimer : period;
    const double left = timer - std::max(seconds, 0.0);
    if (left > 0.0) {
        holder.RestLifeTimer = static_cast<float>(left);
        return;
    }
    const double overrun = -left;
    // The first life comes when the timer runs out, then one for each whole period beyond it. With
    // a period of 960, 100 left and 2100 seconds passed, the overrun is 2000: 1 + 2 = 3 lives, and
    // 960 - 80 = 880 seconds remain.
    const double earned = 1.0 + std::floor(overrun / period);
    const int missing = holder.CapOfLife - holder.Lifes;
    // Compared as a double before the cast below, so a very long absence cannot overflow the int.
    if (earned >= missing) {
        holder.RestoreLifes();
        holder.RestLifeTimer = 0.0f;
        return;
    }
    holder.AddLife(static_cast<int>(earned));
    holder.RestLifeTimer = static_cast<float>(period - std::fmod(overrun, period));
}

void LIFESAddCounter::ResetTimer()
{
    if (InitScript* holder = Holder()) holder->RestLifeTimer = totalTimeForRestLife;
}

void LIFESAddCounter::Update(float frameSeconds)
{
    if (!Holder()) return;
    // The frame that counts the time away does not add its own frame time.
    if (!startTimer) {
        startTimer = CheckPassedTime();
        return;
    }
    TimeCount(frameSeconds);
}

void LIFESAddCounter::OnApplicationPause(bool paused)
{
    InitScript* holder = Holder();
    // Sets the field alone; the store is written by the holder's own pause handler.
    if (paused && holder) holder->DateOfExit = holder->NowText();
    else if (!paused) startTimer = false;
}

void LIFESAddCounter::OnApplicationQuit()
{
    if (InitScript* holder = Holder()) holder->DateOfExit = holder->NowText();
}

bool LIFESAddCounter::IsTextShown() const
{
    const InitScript* holder = Holder();
    return holder && holder->Lifes < holder->CapOfLife;
}

std::string LIFESAddCounter::CountdownText() const
{
    if (!Holder()) return {};
    const InitScript& holder = *Holder();
    // Fractions are dropped: 125.9 seconds shows "02:05". Without an hours setting the minutes may
    // pass 59, so 3700 shows "61:40"; with one, 3725 shows "01:02:05".
    const long long total = static_cast<long long>(std::max(holder.RestLifeTimer, 0.0f));
    char countdown[48];
    if (holder.TotalTimeForRestLifeHours <= 0.0f)
        std::snprintf(countdown, sizeof countdown, "%02lld:%02lld", total / 60, total % 60);
    else
        std::snprintf(countdown, sizeof countdown, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return countdown;
}

} // namespace InitScriptName
