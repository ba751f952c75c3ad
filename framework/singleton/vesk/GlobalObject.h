#pragma once
// The base of managers built from an object template named after the type: GetInstance()
// instantiates the template under the persistent root "GameManagers" and takes its T
// component. Without such a template it logs an error and returns null (the next call tries
// again). Main thread only.

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/World.h"

#include "framework/singleton/PersistentRoot.h"

namespace vesk {

template <typename T>
class GlobalObject : public engine::Component {
public:
    static T* GetInstance()
    {
        if (T* current = s_instance.Get()) return current;
        engine::World& world = engine::World::Current();
        const std::string& name = engine::TypeName<T>::Short();
        if (!world.Templates().Has(name)) {
            engine::LogError("Prefab for game manager " + name + " is not found");
            return nullptr;
        }
        engine::SceneObject* copy = world.Instantiate(name, &framework::FindOrCreatePersistentRoot("GameManagers"));
        T* found = copy ? copy->GetComponent<T>() : nullptr;
        if (!found) {
            engine::LogError("Prefab for game manager " + name + " is not found");
            if (copy) world.Destroy(copy);
            return nullptr;
        }
        s_instance = found;
        return found;
    }

private:
    static inline engine::ComponentHandle<T> s_instance;
};

} // namespace vesk
