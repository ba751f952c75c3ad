#pragma once
// The touch target under the launcher that swaps the loaded ball and the next one: a press on
// it (outside interface elements) while playing asks the controller to swap. Reads the pointer
// the balls read (Ball::pointerSource). Owned by its scene object; main thread only.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

class ChangeButton : public engine::Component {
public:
    // Whether a world point lies on one of the button's colliders.
    [[nodiscard]] bool Contains(engine::Vector2 worldPoint) const;
    // A press at a world point: swaps when it is on the button and the game is playing.
    bool Press(engine::Vector2 worldPoint);

    bool _touchBegin = false;

protected:
    void Update() override;
};
