/*
 * Keeps one first-in, first-out queue of handles per name, and the object's own name is the key
 * that leads it back to its queue. GetObj creates the queue and takes from it, and Recycleobj only
 * fills queues that GetObj has created.
 */
#include "framework/ui/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

ObjectPool::ObjectPool()
{
    engine::LogInfo("构造");
}

engine::SceneObject* ObjectPool::GetObj(const std::string& objName)
{
    // Indexing creates an empty queue for a new name; without it Recycleobj would find no pool and
    // ignore the object.
    std::deque<engine::ObjectHandle>& queue = pool[objName];
    engine::SceneObject* object = nullptr;
    while (!object && !queue.empty()) {
        object = queue.front().Get();   // empty once destroyed
        queue.pop_front();
    }
    if (!object) {
        engine::World& world = engine::World::Current();
        // A path is looked up once; after that the set answers for it, and ClearObjTool does not
        // empty the set.
        if (!templates.contains(objName)) {
            if (!world.Templates().Has(objName)) {
                engine::LogError("ObjectPool: no template at \"", objName, "\"");
                return nullptr;
            }
            templates.insert(objName);
        }
        object = world.Instantiate(objName);
        if (!object) {
            engine::LogError("ObjectPool: the template at \"", objName, "\" made nothing");
            return nullptr;
        }
        // Recycleobj finds the queue by this name, so an object renamed while in use no longer
        // returns here.
        object->SetName(objName);
    }
    object->SetActive(true);
    return object;
}

void ObjectPool::Recycleobj(engine::SceneObject* object)
{
    if (!object || object->IsDestroyed()) return;
    auto found = pool.find(object->Name());
    if (found == pool.end()) return;
    std::deque<engine::ObjectHandle>& queue = found->second;
    const engine::ObjectHandle handle = object->Handle();
    // Pooling one object twice would hand it out to two users.
    if (std::find(queue.begin(), queue.end(), handle) != queue.end()) {
        engine::LogWarning("ObjectPool: \"", object->Name(), "\" is already in the pool");
        return;
    }
    object->SetPosition({0, 0});
    object->SetRotation(0);
    object->SetActive(false);
    queue.push_back(handle);
}

void ObjectPool::ClearObjTool()
{
    // The queues go too, so an object still in use is ignored by Recycleobj until GetObj is called
    // for its name again.
    pool.clear();
}
