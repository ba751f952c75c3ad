#pragma once
// A locked access to a manager component of any type T: Instance() finds the one in the loaded
// scenes (complaining when there are several) or creates an object "(singleton) <full name>"
// kept across scene changes. Once the real instance is destroyed while the application quits,
// Instance() returns null instead of creating a new one during shutdown. Components deriving
// from this base take part in that guard. Call from the main thread.

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/World.h"

#include <mutex>

namespace vesk {

template <typename T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance()
    {
        if (applicationIsQuitting) {
            engine::LogWarning("[Singleton] Instance '" + engine::TypeName<T>::Full() +
                               "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(_lock);
        if (T* current = _instance.Get()) return current;
        engine::World& world = engine::World::Current();
        const std::vector<T*> found = world.FindObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1) {
                engine::LogError("[Singleton] Something went really wrong  - there should never be more than 1 "
                                 "singleton! Reopening the scene might fix it.");
            }
            _instance = found.front();
            return found.front();
        }
        engine::SceneObject& object = world.CreateObject("(singleton) " + engine::TypeName<T>::Full());
        world.DontDestroyOnLoad(object);
        _instance = &object.AddComponent<T>();
        return _instance.Get();
    }

protected:
    void Awake() override { applicationIsQuitting = false; }

    void OnDestroy() override
    {
        // Only the real instance going away during shutdown trips the guard; a duplicate or a
        // manager removed while the game runs leaves Instance() free to find or make another.
        if (GetWorld().IsQuitting() && _instance.Get() == static_cast<Component*>(this)) applicationIsQuitting = true;
    }

private:
    static inline engine::ComponentHandle<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};

} // namespace vesk
