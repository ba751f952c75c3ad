#pragma once
// Keeps its object across scene changes from its first frame on (a root object; a child is
// refused with a warning by the world). Main thread.

#include "engine/scene/Component.h"

class DontDestroy : public engine::Component {
protected:
    void Start() override;
};
