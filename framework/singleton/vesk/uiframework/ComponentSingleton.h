#pragma once
// The base of the window framework's managers: GetInstance() finds the one in the loaded
// scenes or creates it under the persistent root "UIFramework". The first instance is kept
// across scene changes and runs Init(); a duplicate removes its own object without running
// Init(). DestroyInstance() removes the instance. Main thread only.

#include "engine/core/TypeName.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/World.h"

#include "framework/singleton/PersistentRoot.h"

namespace vesk::uiframework {

template <typename T>
class ComponentSingleton : public engine::Component {
public:
    static T* GetInstance()
    {
        if (T* current = instance.Get()) return current;
        engine::World& world = engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        engine::SceneObject& object = world.CreateObject(engine::TypeName<T>::Short());
        object.AddComponent<T>();
        object.SetParent(&framework::FindOrCreatePersistentRoot("UIFramework"));
        return instance.Get();
    }

    static void DestroyInstance()
    {
        if (T* current = instance.Get()) current->GetWorld().Destroy(&current->Object());
        instance = {};
    }

protected:
    virtual void Init() {}
    // Runs when the component is destroyed.
    virtual void OnSingletonDestroy() {}

    void Awake() override
    {
        T* existing = instance.Get();
        if (existing && &existing->Object() != &Object()) {
            GetWorld().Destroy(&Object());
            return;
        }
        if (existing) return;  // a second one on the instance's own object stays idle
        instance = static_cast<T*>(this);
        if (!Object().Parent()) GetWorld().DontDestroyOnLoad(Object());
        Init();
    }

    void OnDestroy() override { OnSingletonDestroy(); }

private:
    static inline engine::ComponentHandle<T> instance;
};

} // namespace vesk::uiframework
