#pragma once
// The base of managers that live under the persistent root "MonoSington": Instance creates an
// object named with the type's full name on first use (it never searches the scene) and runs
// Init(); Dispose() removes it so the next Instance makes a fresh one. Main thread only.

#include "engine/core/TypeName.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/World.h"

#include "framework/singleton/PersistentRoot.h"

template <typename T>
class ComponentSington : public engine::Component {
public:
    static T* Instance()
    {
        if (T* current = _instance.Get()) return current;
        engine::World& world = engine::World::Current();
        engine::SceneObject& object = world.CreateObject(engine::TypeName<T>::Full());
        T& created = object.AddComponent<T>();
        _instance = &created;
        world.DontDestroyOnLoad(object);
        created.Init();
        object.SetParent(&framework::FindOrCreatePersistentRoot("MonoSington"));
        return &created;
    }

    virtual void Init() {}

    virtual void Dispose()
    {
        _instance = {};
        GetWorld().Destroy(&Object());
    }

private:
    static inline engine::ComponentHandle<T> _instance;
};
