#pragma once
// The recipes of every sound the game plays, under the names its sound banks ask for ("click",
// "combo_3", "music"). Lists that a bank picks from are numbered from 1 ("combo_1" to
// "combo_5"). Built fresh on each call; any thread.

#include "engine/audio/ClipRecipe.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class ClipBook {
public:
    static std::vector<ClipRecipe> Recipes();
    // The recipe of that name; empty when the book has none.
    [[nodiscard]] static std::optional<ClipRecipe> Find(std::string_view name);
};

} // namespace engine
