#pragma once
// Asks the application for a frame rate when it is created (300 unless a designer set one).
// Main thread.

#include "engine/scene/Component.h"

class UpdateFrame : public engine::Component {
public:
    int targetFrameRate = 300;

protected:
    void Awake() override;
};
