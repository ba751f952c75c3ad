#pragma once
// Turns its object clockwise at rotateSpeed degrees per second, frame by frame; the angle kept
// in rotateCount stays within one turn. Main thread.

#include "engine/scene/Component.h"

class ImageSelfRotate : public engine::Component {
public:
    float rotateSpeed = 60;   // degrees per second
    float rotateCount = 0;    // degrees, counter-clockwise positive

protected:
    void Update() override;
};
