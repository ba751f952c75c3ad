#pragma once
// A callable with an identity, so that a handler added to a list can be removed again by an
// equal value: a bound member function equals every other binding of the same object and
// method; any other callable equals only its own copies. Cheap to copy.

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
std::uint64_t NextDelegateSerial();
}

template <typename... Args>
class Delegate {
public:
    Delegate() = default;
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F callable)  // NOLINT: any callable converts
        : function(std::move(callable)), serial(detail::NextDelegateSerial())
    {
    }

    // The same object and method give equal delegates, as often as they are bound.
    template <typename T>
    static Delegate Bind(T* object, void (T::*method)(Args...))
    {
        Delegate bound;
        bound.function = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        bound.target = object;
        static_assert(sizeof(method) <= sizeof(bound.methodBytes));
        std::memcpy(bound.methodBytes, &method, sizeof(method));
        return bound;
    }

    void operator()(Args... args) const
    {
        if (function) function(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(function); }
    bool operator==(const Delegate& other) const
    {
        if (target || other.target) {
            return target == other.target && std::memcmp(methodBytes, other.methodBytes, sizeof(methodBytes)) == 0;
        }
        return serial != 0 && serial == other.serial;
    }

private:
    std::function<void(Args...)> function;
    std::uint64_t serial = 0;
    const void* target = nullptr;
    unsigned char methodBytes[2 * sizeof(void*)] = {};
};

} // namespace engine
