#pragma once
// Breathes its object: from the scale it starts with to 0.2 more on each axis and back, over
// durationTime seconds each way, without end. Starts with the component; main thread.

#include "engine/scene/Component.h"

class ImageBreathAnim : public engine::Component {
public:
    float durationTime = 0;   // seconds of one way

protected:
    void Start() override;
};
