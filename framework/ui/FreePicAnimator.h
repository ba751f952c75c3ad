#pragma once
// Wobbles a picture every 0.75 s of physics time: a short sideways hop there and back, a puff
// to 1.1 and back, and a tilt by angle and back; each cycle leans to the other side. Stepped on
// the physics step; main thread.

#include "engine/scene/Component.h"

class FreePicAnimator : public engine::Component {
public:
    static constexpr float CycleSeconds = 0.75f;

    float timer = 0;       // seconds since the last cycle began
    float dis = 1;         // sideways hop, local units; its sign turns after each hop
    float angle = 20;      // degrees of the tilt; its sign turns after each tilt

protected:
    void FixedUpdate() override;

private:
    void StartCycle();
};
