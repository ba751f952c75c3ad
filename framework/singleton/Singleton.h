#pragma once
// A plain process-wide object created on first use under a lock (checked before and after
// taking it); Init() runs as part of the creation, before Instance() returns it. Depose()
// lets the next Instance() create a new one; the old one stays alive for anyone still holding
// it, so no reference ever dangles.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace VeskGames::Singleton {

template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T& Instance()
    {
        if (T* current = _instance.load(std::memory_order_acquire)) return *current;
        std::lock_guard<std::mutex> guard(_objLock);
        if (T* current = _instance.load(std::memory_order_relaxed)) return *current;
        auto created = std::make_unique<T>();
        created->Init();
        T* published = created.get();
        Owned().push_back(std::move(created));
        _instance.store(published, std::memory_order_release);
        return *published;
    }

    static void Depose() { _instance.store(nullptr, std::memory_order_release); }

protected:
    Singleton() = default;
    virtual void Init() {}

private:
    static std::vector<std::unique_ptr<T>>& Owned()
    {
        static std::vector<std::unique_ptr<T>> owned;
        return owned;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

} // namespace VeskGames::Singleton
