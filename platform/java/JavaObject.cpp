/*
 * Forwards instance calls, null references included, to the registry, which turns a null into a
 * Java exception; only ClassName handles null here.
 */
#include "platform/java/JavaObject.h"

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaRegistry.h"

#include <string>

namespace platform::java {

std::string JavaObject::ClassName() const { return instance ? instance->ClassName() : std::string(); }

JavaValue JavaObject::CallWith(std::string_view method, std::span<const JavaValue> args) const
{
    return JavaRegistry::CallInstance(instance, method, args);
}

} // namespace platform::java
