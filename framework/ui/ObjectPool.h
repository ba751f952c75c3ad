#pragma once
// A process-wide pool of objects made from templates by resource path: GetObj takes a pooled
// object of that name or makes a new copy, Recycleobj puts one back switched off. Objects are
// held by handle, so one destroyed meanwhile (a scene change) is simply passed over. Made the
// first time the type is used; main thread.

#include "framework/singleton/vesk/Singleton.h"

#include "engine/scene/ObjectHandle.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine {
class SceneObject;
}

class ObjectPool : public vesk::Singleton<ObjectPool> {
public:
    ObjectPool();

    // A pooled object of the name, else a copy of the template at that resource path, named
    // after it; activated. Null (logged) when there is no such template.
    engine::SceneObject* GetObj(const std::string& objName);
    // Back into the pool of its name, at the world origin without rotation and switched off;
    // ignored unless that pool exists, and for an object already pooled.
    void Recycleobj(engine::SceneObject* object);
    // Forgets every pooled object (they stay in the scene).
    void ClearObjTool();

private:
    std::map<std::string, std::deque<engine::ObjectHandle>> pool;
    std::set<std::string> templates;   // template paths found once
};
