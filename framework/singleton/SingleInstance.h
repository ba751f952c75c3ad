#pragma once
// A plain process-wide object created under a lock on first use. Release() lets the next call
// create a new one; the old one stays alive for anyone still holding it.

#include <memory>
#include <mutex>
#include <vector>

template <typename T>
class SingleInstance {
public:
    static T& GetInstance()
    {
        std::lock_guard<std::mutex> guard(m_lockObj);
        if (!m_Instance) {
            Owned().push_back(std::make_unique<T>());
            m_Instance = Owned().back().get();
        }
        return *m_Instance;
    }
    static T& Instance() { return GetInstance(); }

    static void Release()
    {
        std::lock_guard<std::mutex> guard(m_lockObj);
        m_Instance = nullptr;
    }

private:
    static std::vector<std::unique_ptr<T>>& Owned()
    {
        static std::vector<std::unique_ptr<T>> owned;
        return owned;
    }
    static inline T* m_Instance = nullptr;
    static inline std::mutex m_lockObj;
};
