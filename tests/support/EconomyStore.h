#pragma once
// A preferences file in a fresh folder, routed to engine::Prefs while the object lives, with the
// economy's settings object dropped before and after. Reopen() stands for a restart: the store
// is closed and a new one is opened from the same file. OnDisk() shows what a crash would leave.

#include "tests/support/TempFolder.h"

#include "game/screens/LevelEditorBase.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include <memory>

namespace testing_support {

class EconomyStore {
public:
    EconomyStore() { Reopen(); }
    EconomyStore(const EconomyStore&) = delete;
    EconomyStore& operator=(const EconomyStore&) = delete;
    ~EconomyStore()
    {
        engine::Prefs::Use(nullptr);
        LevelEditorBase::Destroy();
    }

    // Closes the store (saving what is pending) and opens the file again.
    void Reopen()
    {
        engine::Prefs::Use(nullptr);
        LevelEditorBase::Destroy();
        store.reset();
        store = std::make_unique<engine::Preferences>(folder / "prefs.db");
        engine::Prefs::Use(store.get());
    }

    engine::Preferences& Store() { return *store; }
    // A second store on the same file: only what was saved, whatever the live store holds.
    std::unique_ptr<engine::Preferences> OnDisk() const { return std::make_unique<engine::Preferences>(folder / "prefs.db"); }

private:
    TempFolder folder;
    std::unique_ptr<engine::Preferences> store;
};

} // namespace testing_support
