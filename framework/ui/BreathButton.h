#pragma once
// Pulses a button: its uniform scale grows from 1 to maxScale and shrinks back at scaleSpeed
// per second, frame by frame. Main thread.

#include "engine/scene/Component.h"

class BreathButton : public engine::Component {
public:
    float maxScale = 1.1f;
    float direction = 1;         // +1 growing, -1 shrinking
    float currentScale = 1;
    float scaleSpeed = 0.5f;     // scale per second

protected:
    void Update() override;
};
