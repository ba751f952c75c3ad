#pragma once
// The life regeneration timer and its countdown text, a component on the countdown's Text. It
// works on the live holder (InitScript::Instance), or on the holder it was made with (which must
// outlive it); the period is taken from the holder when the counter starts. Time away (since
// DateOfExit) is counted once, on the first frame after start, enable or resume. Main thread only.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

#include <string>

namespace engine {
class Text;
}

namespace InitScriptName {

class InitScript;

class LIFESAddCounter : public engine::Component {
public:
    // Works on whichever holder is live, frame by frame.
    LIFESAddCounter() = default;
    // Works on this holder alone, its period taken now.
    explicit LIFESAddCounter(InitScript& holder);

    // Counts the time since DateOfExit (then clears it, so it is never counted twice). Every whole
    // period earns a life up to the cap, and what is left of a period runs on in the timer. A clock
    // set back counts as no time; an exit time that cannot be read is logged and counts as none.
    // False when the lives are full (or there is no holder), so there is nothing to run.
    bool CheckPassedTime();
    // Runs the timer for the given seconds, adding a life at each period's end.
    void TimeCount(double seconds);
    void ResetTimer();

    // One frame: applies pending time away, else runs the timer for the frame time.
    void Update(float frameSeconds);
    // Enabling and resuming make the next frame count the time away.
    void OnEnable() override { startTimer = false; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The text is shown only while lives are missing: "mm:ss", or "hh:mm:ss" when the period
    // setting has hours; every part truncated.
    [[nodiscard]] bool IsTextShown() const;
    [[nodiscard]] std::string CountdownText() const;

    [[nodiscard]] float TotalTimeForRestLife() const { return totalTimeForRestLife; }
    [[nodiscard]] bool IsTimerStarted() const { return startTimer; }

protected:
    // The Text of its own object becomes the countdown's widget.
    void Awake() override;
    void Start() override;
    // A frame of the timer, then the text switched on and refreshed while lives are missing.
    void Update() override;

private:
    InitScript* Holder() const;

    InitScript* boundHolder = nullptr;
    engine::ComponentHandle<engine::Text> text;
    float totalTimeForRestLife = 900.0f;  // until the counter starts
    bool startTimer = false;
};

} // namespace InitScriptName
