/*
 * Drains the registry's message queue once per Update and offers each message to the targets on
 * the named object. Attach makes sure a world has one receiver to do this, reusing an existing
 * one.
 */
#include "platform/java/JavaMessageReceiver.h"

#include "platform/java/JavaRegistry.h"
#include "platform/java/MessageTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <exception>

namespace platform::java {

namespace {

void Deliver(engine::World& world, const SceneMessage& message)
{
    engine::SceneObject* object = world.Find(message.objectName);
    if (!object) {
        engine::LogWarning("Java message ", message.methodName, ": no active object named ", message.objectName);
        return;
    }
    bool isHandled = false;
    for (MessageTarget* target : object->GetComponents<MessageTarget>()) {
        try {
            // The call stands left of the ||, so later targets still get the message after one has
            // handled it.
            isHandled = target->OnJavaMessage(message.methodName, message.text) || isHandled;
        } catch (const std::exception& error) {
            // A throwing target counts as having the method, which avoids a second, misleading
            // warning below.
            isHandled = true;
            engine::LogError("Java message ", message.methodName, " to ", message.objectName, " failed: ", error.what());
        }
    }
    if (!isHandled) engine::LogWarning("Java message ", message.methodName, ": object ", message.objectName, " has no such method");
}

} // namespace

JavaMessageReceiver& JavaMessageReceiver::Attach(engine::World& world)
{
    if (JavaMessageReceiver* existing = world.FindObjectOfType<JavaMessageReceiver>(true)) return *existing;
    engine::SceneObject& object = world.CreateObject(ObjectName);
    world.DontDestroyOnLoad(object);
    return object.AddComponent<JavaMessageReceiver>();
}

void JavaMessageReceiver::Update()
{
    // The queue is emptied before delivery starts, so messages sent by a target wait for the next
    // Update.
    for (const SceneMessage& message : JavaRegistry::TakeSceneMessages()) Deliver(GetWorld(), message);
}

} // namespace platform::java
