#pragma once
// A plain process-wide object made once, the first time the type is used, with its
// parameterless constructor; Instance() never makes another. Construction is thread-safe.

namespace vesk {

template <typename T>
class Singleton {
public:
    static T& Instance()
    {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    ~Singleton() = default;
};

} // namespace vesk
