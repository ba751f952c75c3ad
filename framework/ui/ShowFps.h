#pragma once
// Measures the frame rate every f_UpdateInterval seconds of real time into f_Fps without
// showing it (the text is kept for a designer to wire up). Main thread.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"

namespace engine {
class Text;
}

class ShowFps : public engine::Component {
public:
    engine::ComponentHandle<engine::Text> text;
    float f_UpdateInterval = 0.2f;        // seconds of real time
    double f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;

protected:
    void Start() override;
    void Update() override;
};
