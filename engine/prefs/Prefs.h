#pragma once
// The static face of the preferences the game calls from anywhere: every call goes to the store
// given to Use(), or, before start-up or after Use(nullptr), to a built-in in-memory store so an
// early call never crashes. Does not own the store. Main thread only.

#include <string>
#include <string_view>

namespace engine {

class Preferences;

class Prefs {
public:
    // Routes every call to `store` (not owned; call Use(nullptr) before it is destroyed).
    // nullptr selects the built-in in-memory store.
    static void Use(Preferences* store);
    static Preferences& Current();

    // See Preferences: one type per key; reading another type returns the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // True when the pending changes are on disk; false for the in-memory store.
    [[nodiscard]] static bool Save();
};

} // namespace engine
