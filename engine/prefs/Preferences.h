#pragma once
// The game's key store of int, float and string values, kept in memory and saved to one SQLite
// file. Gets and sets touch only memory (cheap enough for every frame); Save() writes what changed
// since the last Save in one transaction. Never throws; a file that cannot be used leaves a store
// that works in memory for the session. Main thread only.

#include "engine/prefs/PreferencesFile.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Preferences {
public:
    // Opens (creating) the store and loads every value. A file that is not a valid store is moved
    // aside as "<name>.corrupt-<unix seconds>" and replaced by a fresh one; if no file can be used
    // (no permission, a folder or file in the way), the store stays in memory: IsPersistent() false.
    explicit Preferences(std::filesystem::path file);
    // A store without a file, for tests and as a fallback.
    static std::unique_ptr<Preferences> InMemory();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Saves pending changes (see Save).
    ~Preferences();

    // A key holds one value of one type. Reading it as another type returns the default: an int
    // is not read as a float, nor a float as an int, nor a number as a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // The file given at construction (empty for InMemory()), even when it could not be used.
    const std::filesystem::path& File() const { return file; }
    // False when values live only in memory: InMemory(), or a file that could not be used.
    bool IsPersistent() const { return isPersistent; }

    // Setting a key that holds another type replaces the value and its type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction; when it returns true they are on disk and
    // survive a crash or power loss. On failure (disk full, file locked, folder gone) it logs and
    // keeps the changes for the next Save. If the file was removed while open, the error is
    // logged and every value is written to a new file. Always false for a store in memory.
    [[nodiscard]] bool Save();

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    Preferences() = default;
    bool HasPendingChanges() const { return isRewritePending || !pendingKeys.empty(); }
    template <typename T> const T* Find(std::string_view key) const;
    template <typename T, typename Input> void Store(std::string_view key, const Input& value);
    void MarkPending(std::string_view key);
    [[nodiscard]] bool ReopenFile();

    std::filesystem::path file;
    std::unique_ptr<PreferencesFile> store;   // null in memory, or after the file was lost until reopened
    bool isPersistent = false;
    ValueMap values;                          // the truth; the file catches up at Save
    KeySet pendingKeys;                       // keys whose current state (value or absence) is unsaved
    bool isRewritePending = false;            // the file must be cleared and every value written
};

} // namespace engine
