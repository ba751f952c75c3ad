#pragma once
// Shows the frame rate on its own text: frames counted and, once more than updateInterval
// seconds of real time have passed, "FPS：" and the whole frames per second. Main thread.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

namespace engine {
class Text;
}

class FpsDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;          // seconds of real time
    engine::ComponentHandle<engine::Text> text;
    double lastInterval = 0;              // real time of the last update
    int frames = 0;
    float fps = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
