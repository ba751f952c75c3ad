#pragma once
// Where the economy reads the current local time: lives regained while away and the daily
// allowances depend on it, so tests pass their own. SystemEconomyClock is the real one.

#include "engine/core/DateTime.h"

namespace InitScriptName {

class IEconomyClock {
public:
    virtual ~IEconomyClock() = default;
    [[nodiscard]] virtual engine::DateTime Now() const = 0;  // local time
};

class SystemEconomyClock final : public IEconomyClock {
public:
    [[nodiscard]] engine::DateTime Now() const override { return engine::DateTime::Now(); }
};

// The default clock of the economy; it has no state, so one instance serves everyone.
inline const SystemEconomyClock DefaultEconomyClock{};

} // namespace InitScriptName
