#pragma once
// A reference to a Java object: its class name and the implementation that answers its
// methods. Cheap to copy; copies share the object, which lives as long as any reference does
// (as Java's garbage collector would keep it). Calls go through the JavaRegistry, which
// journals them and may inject failures; any failure throws JavaException.

#include "platform/java/JavaValue.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::java {

class JavaInstance;

// The value as the C++ type a caller asked for (void ignores it); throws JavaException when
// the value is of another type.
template <class T>
T FromJava(const JavaValue& value);

class JavaObject {
public:
    JavaObject() = default;  // null
    explicit JavaObject(std::shared_ptr<JavaInstance> target) : instance(std::move(target)) {}

    bool IsNull() const { return instance == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    // "" for null.
    std::string ClassName() const;
    const std::shared_ptr<JavaInstance>& Instance() const { return instance; }
    bool operator==(const JavaObject& other) const { return instance == other.instance; }

    // Calls an instance method; a null reference throws java.lang.NullPointerException.
    template <class T = void, class... Args>
    T Call(std::string_view method, const Args&... args) const
    {
        const std::array<JavaValue, sizeof...(Args)> values{JavaValue(args)...};
        return FromJava<T>(CallWith(method, values));
    }
    JavaValue CallWith(std::string_view method, std::span<const JavaValue> args) const;

private:
    std::shared_ptr<JavaInstance> instance;
};

template <class T>
T FromJava(const JavaValue& value)
{
    if constexpr (std::is_void_v<T>) {
        static_cast<void>(value);
    } else if constexpr (std::is_same_v<T, JavaValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::is_same_v<T, int>) {
        return value.AsInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return value.AsLong();
    } else if constexpr (std::is_same_v<T, float>) {
        return value.AsFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        return value.AsDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.AsString();
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        return value.AsStringArray();
    } else if constexpr (std::is_same_v<T, JavaObject>) {
        return value.AsObject();
    } else {
        static_assert(sizeof(T) == 0, "not a type the Java bridge carries");
    }
}

} // namespace platform::java
