#pragma once
// A headless world with physics attached, stepped one fixed step per frame, with builders for
// the bodies the physics tests drop, throw and stack. Header-only, so benchmarks can use it too.

#include "engine/core/Assert.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>

namespace testing_support {

class PhysicsStage {
public:
    static constexpr double StepSeconds = 0.02;  // the world's fixed step: one per frame

    explicit PhysicsStage(engine::PhysicsWorldDef def = {}) : physics(engine::PhysicsWorld::Attach(world, def)) {}

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) world.Step(StepSeconds);
    }

    // A circle on its own object, with a rigidbody unless body is null.
    engine::SceneObject& Ball(std::string name, engine::Vector2 position, float radius = 0.5f,
                              const engine::Rigidbody2DDef* body = nullptr, engine::PhysicsMaterial2D material = {})
    {
        engine::SceneObject& object = world.CreateObject(std::move(name));
        object.SetPosition(position);
        object.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = radius, .material = material});
        if (body) object.AddComponent<engine::Rigidbody2D>(*body);
        return object;
    }
    engine::SceneObject& DynamicBall(std::string name, engine::Vector2 position, float radius = 0.5f,
                                     engine::PhysicsMaterial2D material = {})
    {
        const engine::Rigidbody2DDef body{};
        return Ball(std::move(name), position, radius, &body, material);
    }
    // A static box (no rigidbody).
    engine::SceneObject& Wall(std::string name, engine::Vector2 position, engine::Vector2 size,
                              engine::PhysicsMaterial2D material = {}, bool isTrigger = false)
    {
        engine::SceneObject& object = world.CreateObject(std::move(name));
        object.SetPosition(position);
        object.AddComponent<engine::BoxCollider2D>(
            engine::BoxCollider2DDef{.size = size, .isTrigger = isTrigger, .material = material});
        return object;
    }

    // The object's component of the type, which the test knows is there.
    template <typename T>
    static T& Get(const engine::SceneObject& object)
    {
        T* component = object.GetComponent<T>();
        BUBBLES_ASSERT(component != nullptr);
        return *component;
    }

    // Declared in this order so the physics goes before the world it belongs to.
    engine::World world;
    std::unique_ptr<engine::PhysicsWorld> physics;
};

} // namespace testing_support
