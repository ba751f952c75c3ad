#pragma once
// UiStage with injected pointer input: each frame runs Input and then the UiEventSystem, as the
// app's input hook does. Header-only.

#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/UiStage.h"

namespace testing_support {

class UiInputStage : public UiStage {
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        world.SetInputHook([this] {
            input.BeginFrame();
            input.HandleEvents();
            events.Process();
        });
    }

    void Tap(engine::Vector2 at)
    {
        input.InjectPointerDown(at);
        input.InjectPointerUp(at);
        Frame();
    }

    // Press, move in a few frames, release.
    void Drag(engine::Vector2 from, engine::Vector2 to)
    {
        input.InjectPointerDown(from);
        Frame();
        for (int step = 1; step <= 4; ++step) {
            input.InjectPointerMove(engine::Lerp(from, to, static_cast<float>(step) / 4.0f));
            Frame();
        }
        input.InjectPointerUp(to);
        Frame();
    }

    engine::Input input;
    engine::UiEventSystem events{world, input};
};

} // namespace testing_support
