#pragma once
// What a component implements to receive messages that Java code sends to its scene object by
// name (JavaRegistry::SendMessageToScene). Called on the main thread by the JavaMessageReceiver.

#include <string_view>

namespace platform::java {

class MessageTarget {
public:
    virtual ~MessageTarget() = default;

    // Handles the message; false when this component has no method of that name.
    virtual bool OnJavaMessage(std::string_view method, std::string_view text) = 0;
};

} // namespace platform::java
