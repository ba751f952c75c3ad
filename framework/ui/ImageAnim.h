#pragma once
// A designer's choice of idle animation for a picture: HuXi breathes it to animValue on each
// axis and back over animDuration seconds each way, steadily, without end; None leaves it.
// Starts with the component; main thread.

#include "engine/scene/Component.h"

enum class AnimType { None = 0, HuXi = 1 };

class ImageAnim : public engine::Component {
public:
    AnimType currAnimType = AnimType::None;
    float animValue = 1.1f;
    float animDuration = 1.2f;   // seconds of one way

protected:
    void Start() override;
};
