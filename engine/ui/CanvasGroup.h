#pragma once
// Fades and locks a UI subtree at once: its alpha multiplies every graphic below it, and a
// non-interactable or non-blocking group turns off interaction or raycasts for the subtree.

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;                      // 0..1, multiplied down the tree
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
};

} // namespace engine
