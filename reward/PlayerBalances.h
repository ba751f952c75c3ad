#pragma once
// Every change of the player's money and gold as the reward modules make it: stores the new
// balance, flies coins when it grew and announces the change. The login reply's setters hand
// over to these. Main thread.

#include "framework/events/FEventRegister.h"

#include <cstdint>
#include <functional>

namespace vesk {

class PlayerBalances {
public:
    // Flies money or gold icons from the old to the new balance and runs the action when they
    // land; filled in by the module that draws the flight (nothing flies until then).
    using Flight = std::function<void(std::function<void()> landed)>;

    // Stores the money rounded to cents; flies when needMoveAnim and it grew; broadcasts
    // moneyChangeEvent when needBroadEvent (right after starting the flight). Returns the stored
    // value.
    static double SetCurrentMoney(double money, bool needBroadEvent, bool needMoveAnim);
    // The same for gold.
    static std::int64_t SetCurrentGold(std::int64_t gold, bool needBroadEvent, bool needMoveAnim);

    static uiframework::FEvent<>& moneyChangeEvent();
    static uiframework::FEvent<>& goldChangeEvent();

    static inline Flight flyMoney;
    static inline Flight flyGold;
    // Run when a flight lands (the overseas module's end-of-flight broadcast).
    static inline std::function<void()> flightLanded;
};

} // namespace vesk
