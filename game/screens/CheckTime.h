#pragma once
// The map screen's two daily allowances, lucky-wheel spins and gem videos, kept in the
// preferences store. One() resets both to 5 on the first call of each new day. No state of its
// own; main thread only.

#include "game/screens/EconomyClock.h"

#include <string>

namespace InitScriptName {

class CheckTime {
public:
    static constexpr int DailyAllowance = 5;

    // The shared instance, after the daily check against the given clock.
    static CheckTime& One(const IEconomyClock& clock = DefaultEconomyClock);

    // The date of the last daily reset as date-and-time text; "0" before the first.
    [[nodiscard]] std::string Time() const;
    void SetTime(const std::string& value);
    [[nodiscard]] int LuckTable() const;
    void SetLuckTable(int value);
    [[nodiscard]] int LookGemsVideo() const;
    void SetLookGemsVideo(int value);

private:
    static void Save();
};

} // namespace InitScriptName
