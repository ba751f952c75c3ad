#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Whether storing `value` over `current` changes nothing (and so needs no write). Floats compare
// by bits: a NaN stays unchanged, and -0 differs from +0.
bool IsSame(int current, int value) { return current == value; }
bool IsSame(float current, float value)
{
    return std::bit_cast<std::uint32_t>(current) == std::bit_cast<std::uint32_t>(value);
}
bool IsSame(const std::string& current, std::string_view value) { return current == value; }

} // namespace

Preferences::Preferences(std::filesystem::path path) : file(std::move(path))
{
    const auto add = [this](std::string_view key, PrefValue value) {
        values.insert_or_assign(std::string(key), std::move(value));
    };
    store = PreferencesFile::Open(file);
    if (store && !store->LoadAll(add)) {
        store.reset();
        values.clear();
    }
    if (!store) {
        LogWarning("preferences are kept in memory only for this session: '", file.string(), "' cannot be used");
        return;
    }
    if (store->IsReadOnly()) {
        // The values are loaded; writing them back is impossible, so the file is left untouched.
        LogError("preferences file '", file.string(), "' is read-only; changes are kept in memory only");
        store.reset();
        return;
    }
    isPersistent = true;
}

std::unique_ptr<Preferences> Preferences::InMemory()
{
    return std::unique_ptr<Preferences>(new Preferences());
}

Preferences::~Preferences()
{
    if (isPersistent && HasPendingChanges()) {
        [[maybe_unused]] const bool isSaved = Save();   // Save logs a failure; nothing more to do at exit
    }
}

template <typename T>
const T* Preferences::Find(std::string_view key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

template <typename T, typename Input>
void Preferences::Store(std::string_view key, const Input& value)
{
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), PrefValue(std::in_place_type<T>, value));
    } else if (T* current = std::get_if<T>(&found->second)) {
        if (IsSame(*current, value)) return;
        *current = value;
    } else {
        found->second.template emplace<T>(value);
    }
    MarkPending(key);
}

void Preferences::SetInt(std::string_view key, int value)
{
    Store<int>(key, value);
}

void Preferences::SetFloat(std::string_view key, float value)
{
    Store<float>(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    Store<std::string>(key, value);
}

void Preferences::DeleteKey(std::string_view key)
{
    const auto found = values.find(key);
    if (found == values.end()) return;   // memory mirrors the file: absent here means absent there
    values.erase(found);
    MarkPending(key);
}

void Preferences::DeleteAll()
{
    values.clear();
    pendingKeys.clear();
    isRewritePending = true;
}

void Preferences::MarkPending(std::string_view key)
{
    if (isRewritePending) return;   // everything is written anyway
    if (pendingKeys.find(key) == pendingKeys.end()) pendingKeys.emplace(key);
}

bool Preferences::ReopenFile()
{
    store = PreferencesFile::Open(file);
    if (store && store->IsReadOnly()) {
        LogError("cannot save preferences to '", file.string(), "': the file is read-only");
        store.reset();
    }
    return store != nullptr;
}

bool Preferences::Save()
{
    if (!isPersistent) return false;
    if (store && !store->IsInPlace()) {
        // SQLite would go on writing to the unlinked file and report success; every value saved
        // so far is gone from disk, so all of them are written again.
        LogError("preferences file '", file.string(), "' was removed or replaced while open; writing all values anew");
        store.reset();
        isRewritePending = true;
    }
    if (!store) {
        if (!ReopenFile()) return false;
        isRewritePending = true;   // whatever the reopened file holds, memory is the truth
    }
    if (!HasPendingChanges()) return true;

    std::vector<PrefChange> changes;
    if (isRewritePending) {
        changes.reserve(values.size());
        for (const auto& [key, value] : values) changes.push_back({key, &value});
    } else {
        changes.reserve(pendingKeys.size());
        for (const std::string& key : pendingKeys) {
            const auto found = values.find(key);
            changes.push_back({key, found == values.end() ? nullptr : &found->second});
        }
    }
    // In key order the file's index is filled front to back, the cheapest way for it to grow.
    std::sort(changes.begin(), changes.end(), [](const PrefChange& a, const PrefChange& b) { return a.key < b.key; });
    if (!store->Write(isRewritePending, changes)) return false;
    pendingKeys.clear();
    isRewritePending = false;
    return true;
}

} // namespace engine
