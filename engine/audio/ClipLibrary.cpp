/*
 * Fills the name-to-clip map once, in the constructor, by running each recipe through
 * ClipSynth::Make. Lookups afterwards only read the map and hand out shared ownership of the
 * stored clips.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipBook.h"
#include "engine/audio/ClipSynth.h"

namespace engine {

ClipLibrary::ClipLibrary() : ClipLibrary(ClipBook::Recipes()) {}

ClipLibrary::ClipLibrary(const std::vector<ClipRecipe>& recipes)
{
    for (const ClipRecipe& recipe : recipes) clips.insert_or_assign(recipe.name, ClipSynth::Make(recipe));
}

std::shared_ptr<AudioClip> ClipLibrary::Find(std::string_view name) const
{
    // The map's transparent comparator takes the string_view directly, without building a
    // temporary string.
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

std::vector<std::string> ClipLibrary::Names() const
{
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

} // namespace engine
