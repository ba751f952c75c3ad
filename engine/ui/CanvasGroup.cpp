/*
 * Decides whether an object accepts interaction by climbing from it through its parents; one
 * enabled, non-interactable group on the way locks it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->IsEnabled() && !group->interactable) return false;
        }
    }
    return true;
}

} // namespace engine
