#pragma once
// How the desktop mediation SDK answers for one ad unit: whether a load fills, fails with a
// code, fills after a delay or never answers, how long a shown ad counts down, and the revenue
// it reports. Comes from the device profile ("adUnits", by unit id) or from a test. A value.

#include <string>

namespace platform::ads {

enum class AdFill { Fills, Fails, FillsAfterDelay, NeverAnswers };

struct AdUnitScript {
    // "fills", "fails", "delayed" or "never"; any other text fills.
    std::string fill = "fills";
    int errorCode = 204;          // the load failure's code when the unit fails
    float delaySeconds = 0.0f;    // before a load answers (any fill but "never")
    int displayErrorCode = 0;     // not 0: a show fails to display with this code
    float showSeconds = 5.0f;     // the countdown of a shown full-screen ad
    double revenue = 0.01;        // what each display pays, in dollars
    std::string networkName = "DesktopNetwork";

    template <class V>
    void Fields(V& v)
    {
        v("fill", fill);
        v("errorCode", errorCode);
        v("delaySeconds", delaySeconds);
        v("displayErrorCode", displayErrorCode);
        v("showSeconds", showSeconds);
        v("revenue", revenue);
        v("networkName", networkName);
    }

    [[nodiscard]] AdFill Fill() const
    {
        if (fill == "fails") return AdFill::Fails;
        if (fill == "delayed") return AdFill::FillsAfterDelay;
        if (fill == "never") return AdFill::NeverAnswers;
        return AdFill::Fills;
    }
};

} // namespace platform::ads
