#pragma once
// The game's generated clips by name, all made at once when the library is built (at
// start-up), so nothing is synthesised while the game plays. Owned by whoever starts the game;
// sound banks look clips up in it. Main thread only.

#include "engine/audio/ClipRecipe.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class ClipLibrary {
public:
    // Every recipe of the ClipBook.
    ClipLibrary();
    // The given recipes; a later recipe replaces an earlier one of the same name.
    explicit ClipLibrary(const std::vector<ClipRecipe>& recipes);
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // nullptr for a name the library lacks (the caller knows what the sound was for, and logs).
    [[nodiscard]] std::shared_ptr<AudioClip> Find(std::string_view name) const;
    std::vector<std::string> Names() const;  // sorted
    std::size_t Count() const { return clips.size(); }

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

} // namespace engine
