#pragma once
// A C++ object that implements a Java interface, handed to Java code as
// JavaObject(std::make_shared<Derived>()), whose class name is the interface's. Derived classes
// add their methods in the constructor. Java code calls them on the Java thread
// (JavaRegistry::PostToJavaThread), never the main thread, so a method touches only what is
// safe from there. Java keeps the proxy alive for as long as it holds the reference.

#include "platform/java/JavaInstance.h"

#include <string>

namespace platform::java {

class JavaProxy : public JavaInstance {
public:
    explicit JavaProxy(std::string interfaceName) : JavaInstance(std::move(interfaceName)) {}

    const std::string& InterfaceName() const { return ClassName(); }
};

} // namespace platform::java
