#pragma once
// Where the program keeps what must survive a restart: preferences, the device profile, logs.
// Chosen once, in this order: an override set by the program (the --data-dir flag), the
// BUBBLES_DATA_DIR variable, $XDG_DATA_HOME/bubbles, ~/.local/share/bubbles. Main thread.

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // The folder, created on first use. Later calls return the same path.
    static std::filesystem::path Path();
    // Sets the folder before (or instead of) the environment; an empty path clears the override.
    static void SetOverride(const std::filesystem::path& folder);
    // Forgets the chosen folder so the next Path() chooses again (tests).
    static void Reset();
};

} // namespace engine
