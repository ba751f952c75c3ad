#pragma once
// An economy clock that stands still until the test moves it (forwards or back).

#include "game/screens/EconomyClock.h"

#include "engine/core/DateTime.h"

#include <cstdint>

namespace testing_support {

class ManualEconomyClock final : public InitScriptName::IEconomyClock {
public:
    explicit ManualEconomyClock(engine::DateTime start = engine::DateTime::FromFields(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Local))
        : now(start)
    {
    }
    [[nodiscard]] engine::DateTime Now() const override { return now; }
    void Advance(double seconds) { now = now.AddMillis(static_cast<std::int64_t>(seconds * 1000.0)); }
    void Set(engine::DateTime time) { now = time; }

private:
    engine::DateTime now;
};

} // namespace testing_support
