/*
 * Forwards each static preference call to whichever store Current() picks at that moment, so a
 * switch made with Use() takes effect from the next call. The chosen pointer and the fallback
 * store share one function-local state; Use() writes only the pointer and copies no values between
 * stores.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/Preferences.h"

#include <memory>

namespace engine {
namespace {

struct PrefsState {
    Preferences* current = nullptr;
    std::unique_ptr<Preferences> builtIn;   // made on first need, lives until exit
};

PrefsState& State()
{
    static PrefsState state;   // constructed on first use, so calls from static initialisers are safe
    return state;
}

} // namespace

void Prefs::Use(Preferences* store)
{
    State().current = store;
}

// The fallback is kept once made: a value set before the first Use(store) is hidden while that
// store is current and readable again after Use(nullptr).
Preferences& Prefs::Current()
{
    PrefsState& state = State();
    if (state.current != nullptr) return *state.current;
    if (!state.builtIn) state.builtIn = Preferences::InMemory();
    return *state.builtIn;
}

int Prefs::GetInt(std::string_view key, int defaultValue)
{
    return Current().GetInt(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue)
{
    return Current().GetFloat(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return Current().GetString(key, defaultValue);
}

bool Prefs::HasKey(std::string_view key)
{
    return Current().HasKey(key);
}

void Prefs::SetInt(std::string_view key, int value)
{
    Current().SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Current().SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    Current().SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key)
{
    Current().DeleteKey(key);
}

void Prefs::DeleteAll()
{
    Current().DeleteAll();
}

bool Prefs::Save()
{
    return Current().Save();
}

} // namespace engine
