#pragma once
// A static registry from key to value, one per pair of types (each closed form has its own map,
// empty until first used). The game's configuration tables derive from it and fill it once per
// process; it is never emptied. No instance state; main thread only.

#include "engine/core/Log.h"

#include <map>
#include <optional>
#include <utility>

namespace Zelvor2::FrameWorks {

template <typename TKey, typename TValue>
class ConfigBase {
public:
    // Adds the pair; a key already present keeps its first value and logs a warning.
    static void AddData(TKey key, TValue value)
    {
        if (!Data().try_emplace(std::move(key), std::move(value)).second) engine::LogWarning("It has existed");
    }

    // The value of the key; empty, with a warning, when the key is absent.
    [[nodiscard]] static std::optional<TValue> GetData(const TKey& key)
    {
        const auto found = Data().find(key);
        if (found == Data().end()) {
            engine::LogWarning("not find key");
            return std::nullopt;
        }
        return found->second;
    }

    [[nodiscard]] static bool HasData(const TKey& key) { return Data().contains(key); }

protected:
    ConfigBase() = default;

private:
    static std::map<TKey, TValue>& Data() { return data; }

    static inline std::map<TKey, TValue> data;  // one per closed type
};

} // namespace Zelvor2::FrameWorks
