#pragma once
// What a Java method is to the bridge: a function of the call's arguments giving its result
// (null for void), kept in tables by name. JavaMethodOf turns a typed C++ function into one
// that checks the arguments like a Java signature: another count or type throws
// JavaArgumentMismatch, which the registry reports as java.lang.NoSuchMethodError.

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace platform::java {

using JavaMethod = std::function<JavaValue(std::span<const JavaValue> args)>;
using JavaMethodTable = std::map<std::string, JavaMethod, std::less<>>;
// A static field is read through a function, so that it can hand out a shared object.
using JavaField = std::function<JavaValue()>;
using JavaFieldTable = std::map<std::string, JavaField, std::less<>>;

// The arguments of a call do not fit the method's parameters.
class JavaArgumentMismatch : public std::exception {
public:
    const char* what() const noexcept override { return "the arguments do not fit the method"; }
};

namespace detail {

template <class R, class... P, std::size_t... I>
JavaValue InvokeTyped(const std::function<R(P...)>& body, std::span<const JavaValue> args,
                      std::index_sequence<I...>)
{
    if (args.size() != sizeof...(P)) throw JavaArgumentMismatch();
    if (!(Fits(args[I], JavaTypeOf<std::remove_cvref_t<P>>()) && ...)) throw JavaArgumentMismatch();
    if constexpr (std::is_void_v<R>) {
        body(FromJava<std::remove_cvref_t<P>>(args[I])...);
        return JavaValue();
    } else {
        return JavaValue(body(FromJava<std::remove_cvref_t<P>>(args[I])...));
    }
}

template <class R, class... P>
JavaMethod MakeTyped(std::function<R(P...)> body)
{
    return [body = std::move(body)](std::span<const JavaValue> args) {
        return InvokeTyped(body, args, std::index_sequence_for<P...>{});
    };
}

} // namespace detail

// A Java method from a function (a non-generic lambda) whose parameters and result are types
// the bridge carries: bool, int, std::int64_t, float, double, std::string,
// std::vector<std::string>, JavaObject (parameters by value or const reference), or void.
template <class F>
JavaMethod JavaMethodOf(F function)
{
    return detail::MakeTyped(std::function(std::move(function)));
}

} // namespace platform::java
