#pragma once
// The named sorting layers, back to front. A layer's id is its place in the table, which is the
// value Drawable::sortingLayer holds, so drawing sorts by it directly. The game defines its table
// once at start-up, before it names layers; main thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // The table before any Define: "Default", "Ball", "Effect", "UI".
    static std::vector<std::string> DefaultNames();

    static const std::vector<std::string>& Names();
    static std::optional<int> Find(std::string_view name);
    // The id of the named layer; an unknown name logs a warning and gives the id of "Default"
    // (0 when the table has none).
    static int IdOf(std::string_view name);
    // The name of an id; empty for an id outside the table.
    static std::string NameOf(int id);

    // Replaces the table; false (logged, table kept) when it is empty or names a layer twice.
    [[nodiscard]] static bool Define(std::vector<std::string> backToFront);
    static void Reset() { table = DefaultNames(); }

private:
    static inline std::vector<std::string> table = DefaultNames();
};

} // namespace engine
