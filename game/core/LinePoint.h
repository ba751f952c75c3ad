#pragma once
// One dot of the aiming line: streams from its start towards the next dot's place while the
// line is held, and hides itself where there is nowhere to go. Owned by its dot object, which
// the line owns; main thread only.
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

class DrawLine;

class LinePoint : public engine::Component {
public:
    static constexpr float Speed = 1.7f;  // world units per second

    engine::Vector2 startPoint;
    engine::Vector2 nextPoint;
    engine::ComponentHandle<DrawLine> _drawLine;

protected:
    void Update() override;
};
