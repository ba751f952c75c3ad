#pragma once
// One value crossing the Java bridge: null, a boolean, an int, a long, a float, a double, a
// string, a string array or an object reference. A plain value; copies share the object an
// object reference points to. Reading it as the wrong type throws JavaException, as a Java
// cast would.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::java {

class JavaInstance;
class JavaObject;

enum class JavaType { Null, Boolean, Int, Long, Float, Double, String, StringArray, Object };

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool flag) : storage(flag) {}
    JavaValue(int number) : storage(number) {}
    JavaValue(std::int64_t number) : storage(number) {}
    JavaValue(float number) : storage(number) {}
    JavaValue(double number) : storage(number) {}
    JavaValue(const char* value);  // nullptr reads as a null string
    JavaValue(std::string text) : storage(std::move(text)) {}
    JavaValue(std::string_view text) : storage(std::string(text)) {}
    JavaValue(std::vector<std::string> items) : storage(std::move(items)) {}
    JavaValue(const JavaObject& object);  // a null object is the null value

    JavaType Type() const { return static_cast<JavaType>(storage.index()); }
    bool IsNull() const { return Type() == JavaType::Null; }
    // Java's name of the type ("int", "java.lang.String", the class of an object, "null").
    std::string TypeName() const;
    // The value as text for journals: strings as they are, numbers in the classic locale,
    // arrays as ["a", "b"], objects as <class name>.
    std::string ToText() const;

    // Each throws JavaException ("java.lang.ClassCastException: ...") for another type. Null
    // reads as an empty string, an empty array and a null object, as Java's null would.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    std::vector<std::string> AsStringArray() const;
    JavaObject AsObject() const;

private:
    using Storage = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string,
                                 std::vector<std::string>, std::shared_ptr<JavaInstance>>;
    [[noreturn]] void ThrowCast(std::string_view wanted) const;

    Storage storage;
};

// The Java type a C++ parameter or result type stands for.
template <class T>
constexpr JavaType JavaTypeOf()
{
    if constexpr (std::is_same_v<T, bool>) return JavaType::Boolean;
    else if constexpr (std::is_same_v<T, int>) return JavaType::Int;
    else if constexpr (std::is_same_v<T, std::int64_t>) return JavaType::Long;
    else if constexpr (std::is_same_v<T, float>) return JavaType::Float;
    else if constexpr (std::is_same_v<T, double>) return JavaType::Double;
    else if constexpr (std::is_same_v<T, std::string>) return JavaType::String;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return JavaType::StringArray;
    else if constexpr (std::is_same_v<T, JavaObject>) return JavaType::Object;
    else static_assert(sizeof(T) == 0, "not a type the Java bridge carries");
}

// Whether a value can be passed where Java expects the type: exactly that type, or null for
// a reference type (string, array, object).
bool Fits(const JavaValue& value, JavaType expected);

} // namespace platform::java
