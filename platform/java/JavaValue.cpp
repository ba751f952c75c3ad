/*
 * Builds, names, prints and reads back the values that cross the Java bridge. The variant's index
 * is the value's type, so the order of JavaType and of the variant's alternatives must stay the
 * same. The readers check that type first and go through ThrowCast when it differs. Fits answers
 * the same question without throwing, for a value about to be passed as an argument.
 */
#include "platform/java/JavaValue.h"

#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"

#include <charconv>
#include <string>

namespace platform::java {

namespace {

// Gives the shortest text that reads back as the same number, whatever the locale. The float keeps
// its own type for this: 0.1f prints as 0.1, but widened to double it would print as
// 0.10000000149011612.
template <class Number>
std::string NumberText(Number number)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, number);
    // to_chars writes no terminating zero, so the end it returns sets the length.
    return std::string(text, written.ptr);
}

std::string TypeNameOf(JavaType type)
{
    switch (type) {
    case JavaType::Null: return "null";
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Long: return "long";
    case JavaType::Float: return "float";
    case JavaType::Double: return "double";
    case JavaType::String: return "java.lang.String";
    case JavaType::StringArray: return "java.lang.String[]";
    case JavaType::Object: return "java.lang.Object";
    }
    return "?";
}

} // namespace

// Without this overload a string literal would turn into a bool, since C++ prefers that conversion
// to building a std::string. A null pointer leaves the storage at its first alternative, the null
// value.
JavaValue::JavaValue(const char* text)
{
    if (text) storage = std::string(text);
}

JavaValue::JavaValue(const JavaObject& object)
{
    // A null object is not stored, so a value of type Object holds a non-null instance. TypeName
    // relies on this when it dereferences the pointer unchecked.
    if (object) storage = object.Instance();
}

std::string JavaValue::TypeName() const
{
    if (const auto* object = std::get_if<std::shared_ptr<JavaInstance>>(&storage)) return (*object)->ClassName();
    return TypeNameOf(Type());
}

std::string JavaValue::ToText() const
{
    switch (Type()) {
    case JavaType::Null: return "null";
    case JavaType::Boolean: return std::get<bool>(storage) ? "true" : "false";
    case JavaType::Int: return std::to_string(std::get<int>(storage));
    case JavaType::Long: return std::to_string(std::get<std::int64_t>(storage));
    case JavaType::Float: return NumberText(std::get<float>(storage));
    case JavaType::Double: return NumberText(std::get<double>(storage));
    case JavaType::String: return std::get<std::string>(storage);
    case JavaType::StringArray: {
        std::string text = "[";
        for (const std::string& item : std::get<std::vector<std::string>>(storage)) {
            // Only the opening bracket has length 1. An empty first item already adds two quotes,
            // so the separator still comes before the second: ["", "a"].
            if (text.size() > 1) text += ", ";
            text += '"';
            text += item;
            text += '"';
        }
        text += ']';
        return text;
    }
    case JavaType::Object: {
        std::string text = "<";
        text += TypeName();
        text += '>';
        return text;
    }
    }
    return "?";
}

void JavaValue::ThrowCast(std::string_view wanted) const
{
    throw JavaException("java.lang.ClassCastException: " + TypeName() + " cannot be cast to " + std::string(wanted));
}

bool JavaValue::AsBool() const
{
    if (Type() != JavaType::Boolean) ThrowCast("boolean");
    return std::get<bool>(storage);
}

int JavaValue::AsInt() const
{
    if (Type() != JavaType::Int) ThrowCast("int");
    return std::get<int>(storage);
}

// There is no widening: a value built from an int throws here, although Java would accept an int
// where a long is wanted.
std::int64_t JavaValue::AsLong() const
{
    if (Type() != JavaType::Long) ThrowCast("long");
    return std::get<std::int64_t>(storage);
}

float JavaValue::AsFloat() const
{
    if (Type() != JavaType::Float) ThrowCast("float");
    return std::get<float>(storage);
}

double JavaValue::AsDouble() const
{
    if (Type() != JavaType::Double) ThrowCast("double");
    return std::get<double>(storage);
}

std::string JavaValue::AsString() const
{
    if (IsNull()) return {};
    if (Type() != JavaType::String) ThrowCast("java.lang.String");
    return std::get<std::string>(storage);
}

std::vector<std::string> JavaValue::AsStringArray() const
{
    if (IsNull()) return {};
    if (Type() != JavaType::StringArray) ThrowCast("java.lang.String[]");
    return std::get<std::vector<std::string>>(storage);
}

JavaObject JavaValue::AsObject() const
{
    if (IsNull()) return JavaObject();
    if (Type() != JavaType::Object) ThrowCast("java.lang.Object");
    return JavaObject(std::get<std::shared_ptr<JavaInstance>>(storage));
}

bool Fits(const JavaValue& value, JavaType expected)
{
    if (value.Type() == expected) return true;
    // Primitives refuse null: null fits String but not Int, and an Int does not fit Long.
    const bool isReference = expected == JavaType::String || expected == JavaType::StringArray || expected == JavaType::Object;
    return isReference && value.IsNull();
}

} // namespace platform::java
