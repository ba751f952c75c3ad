#pragma once
// The base of most managers: a component whose first instance becomes the process-wide one
// and is kept across scene changes. Instance() finds one in the loaded scenes or creates an
// object named after the type; a later duplicate removes itself (its object stays) before its
// start-up code runs. Managers put their start-up code in AwakeValidly(). Main thread only.

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/World.h"

namespace VeskGames::Singleton {

template <typename T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance()
    {
        if (T* current = instance.Get()) return current;
        engine::World& world = engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        const std::string& name = engine::TypeName<T>::Short();
        engine::LogInfo("Create singleton object: " + name);
        engine::SceneObject& object = world.CreateObject(name);
        world.DontDestroyOnLoad(object);
        object.AddComponent<T>();
        if (T* created = instance.Get()) return created;
        engine::LogWarning("Can't find singleton object: " + name);
        engine::LogError("Can't create singleton object: " + name);
        return nullptr;
    }

    static bool IsInstantiated() { return static_cast<bool>(instance); }

protected:
    virtual void AwakeValidly() {}

    // Keeps this component's object across scene changes (again, for a derived class).
    void DontDestroyOnLoadSelf() { GetWorld().DontDestroyOnLoad(Object()); }

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            DontDestroyOnLoadSelf();
            AwakeValidly();
        } else if (instance.Get() != self) {
            GetWorld().Destroy(this);
        } else {
            AwakeValidly();
        }
    }

private:
    static inline engine::ComponentHandle<T> instance;
};

} // namespace VeskGames::Singleton
