/*
 * Ties a class name to the registry: construction checks that the class exists, and later calls
 * look it up again by name.
 */
#include "platform/java/JavaClass.h"

#include "platform/java/JavaRegistry.h"

#include <utility>

namespace platform::java {

JavaClass::JavaClass(std::string className) : name(std::move(className)) { JavaRegistry::RequireClass(name); }

JavaValue JavaClass::CallStaticWith(std::string_view method, std::span<const JavaValue> args) const
{
    return JavaRegistry::CallStatic(name, method, args);
}

JavaValue JavaClass::GetStaticValue(std::string_view field) const { return JavaRegistry::GetStatic(name, field); }

} // namespace platform::java
