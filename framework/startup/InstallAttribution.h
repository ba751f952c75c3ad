#pragma once
// How the start-up asks the attribution layer whether this install came organically: the
// analytics layer (above the framework) fills the query at start-up; while it is empty the
// answer never comes, as it would not from an attribution service that is not configured.
// Main thread.

#include <functional>
#include <utility>

class InstallAttribution {
public:
    using Answer = std::function<void(bool isOrganic)>;
    using Query = std::function<void(Answer answer)>;

    static void SetAdjustQuery(Query query) { adjust = std::move(query); }
    // Asks Adjust; the answer may come now or in a later frame. False when nobody can answer.
    static bool AskAdjust(Answer answer)
    {
        if (!adjust) return false;
        adjust(std::move(answer));
        return true;
    }

private:
    static inline Query adjust;
};
