#pragma once
// The slot behaviours of the three launcher cells: refill an empty slot (from the slot behind it
// or with a new ball) and let go of a ball that has left. Owned by its cell; main thread only.

class Square;

class BoxAction {
public:
    explicit BoxAction(Square& cell) : BoxSquare(&cell) {}
    virtual ~BoxAction() = default;
    BoxAction(const BoxAction&) = delete;
    BoxAction& operator=(const BoxAction&) = delete;

    // The cell holds no ball.
    virtual void UnBusy() = 0;
    // The cell holds a ball.
    virtual void InBusy() = 0;

    Square* BoxSquare;
};

// The loaded slot: takes the next ball when empty, lets go of its ball once shot.
class BoxCatapult : public BoxAction {
public:
    using BoxAction::BoxAction;
    void UnBusy() override;
    void InBusy() override;
};

// The next-ball slot: takes the third ball (extra-switch boost) or a new one.
class BoxSecond : public BoxAction {
public:
    using BoxAction::BoxAction;
    void UnBusy() override;
    void InBusy() override;

private:
    void InExtra();
    void UnExtra();
};

// The third slot, used only while the extra-switch boost is active.
class BoxFirst : public BoxAction {
public:
    using BoxAction::BoxAction;
    void UnBusy() override;
    void InBusy() override;

    // Switches the extra-switch boost on and off for every third slot; off at start.
    static inline bool ExtraSwitchBallsBoost = false;
    bool _enabledWheel = false;
};
