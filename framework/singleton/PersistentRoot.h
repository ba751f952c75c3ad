#pragma once
// The named root objects under which singletons gather ("UIFramework", "GameManagers",
// "MonoSington"): found by name among the active objects, or created and kept across scene
// changes. Main thread.

#include <string_view>

namespace engine {
class SceneObject;
}

namespace framework {

engine::SceneObject& FindOrCreatePersistentRoot(std::string_view name);

} // namespace framework
