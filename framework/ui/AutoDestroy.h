#pragma once
// Removes its object sec seconds (scaled time) after each time it is enabled; Hide() only
// switches the object off. Main thread.

#include "engine/scene/Component.h"

class AutoDestroy : public engine::Component {
public:
    float sec = 1;   // seconds

    void Hide();

protected:
    void OnEnable() override;
};
