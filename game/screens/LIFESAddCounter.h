#pragma once
// The life regeneration timer and its countdown text. Works on the holder's counters (the holder
// must outlive it); the period is taken from the holder when the counter is made. Time away
// (since DateOfExit) is counted once, on the first frame after start, enable or resume. Main
// thread only.

#include <string>

namespace InitScriptName {

class InitScript;

class LIFESAddCounter {
public:
    explicit LIFESAddCounter(InitScript& holder);

    // Counts the time since DateOfExit (then clears it, so it is never counted twice). Every whole
    // period earns a life up to the cap, and what is left of a period runs on in the timer. A clock
    // set back counts as no time; an exit time that cannot be read is logged and counts as none.
    // False when the lives are full, so there is nothing to run.
    bool CheckPassedTime();
    // Runs the timer for the given seconds, adding a life at each period's end.
    void TimeCount(double seconds);
    void ResetTimer();

    // One frame: applies pending time away, else runs the timer for the frame time.
    void Update(float frameSeconds);
    // Enabling and resuming make the next frame count the time away.
    void OnEnable() { startTimer = false; }
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // The text is shown only while lives are missing: "mm:ss", or "hh:mm:ss" when the period
    // setting has hours; every part truncated.
    [[nodiscard]] bool IsTextShown() const;
    [[nodiscard]] std::string CountdownText() const;

    [[nodiscard]] float TotalTimeForRestLife() const { return totalTimeForRestLife; }
    [[nodiscard]] bool IsTimerStarted() const { return startTimer; }

private:
    InitScript& holder;
    float totalTimeForRestLife = 900.0f;
    bool startTimer = false;
};

} // namespace InitScriptName
