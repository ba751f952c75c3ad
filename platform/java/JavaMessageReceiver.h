#pragma once
// Delivers the messages Java code sends to scene objects by name: a component, on a persistent
// object the program creates once (Attach), whose Update hands each queued message to every
// MessageTarget component of the active object with that name. A message sent from the Java
// thread is thus delivered on the main thread in the next frame. Main thread.

#include "engine/scene/Component.h"

namespace engine {
class World;
}

namespace platform::java {

class JavaMessageReceiver : public engine::Component {
public:
    static constexpr const char* ObjectName = "JavaMessageReceiver";

    // The world's receiver: the one already there, or a new one on a persistent object.
    static JavaMessageReceiver& Attach(engine::World& world);

protected:
    // An unknown object, or an object none of whose targets knows the method, is logged as a
    // warning and the message dropped; a target that throws is logged as an error.
    void Update() override;
};

} // namespace platform::java
