#pragma once
// A Java class by name, for static calls and static fields. Constructing one for a class the
// Java side does not have throws java.lang.ClassNotFoundException, as on the phone. Cheap to
// copy; every call goes through the JavaRegistry and may throw JavaException.

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace platform::java {

class JavaClass {
public:
    explicit JavaClass(std::string className);

    const std::string& Name() const { return name; }

    template <class T = void, class... Args>
    T CallStatic(std::string_view method, const Args&... args) const
    {
        const std::array<JavaValue, sizeof...(Args)> values{JavaValue(args)...};
        return FromJava<T>(CallStaticWith(method, values));
    }
    JavaValue CallStaticWith(std::string_view method, std::span<const JavaValue> args) const;

    template <class T>
    T GetStatic(std::string_view field) const
    {
        return FromJava<T>(GetStaticValue(field));
    }
    JavaValue GetStaticValue(std::string_view field) const;

private:
    std::string name;
};

} // namespace platform::java
