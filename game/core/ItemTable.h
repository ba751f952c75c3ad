#pragma once
// The item table: the ball kinds that level files name by index. Entry 0 stands for an empty
// cell and is never a Simple kind, so "the first Simple kind of a colour" never finds it.
// Authored as the built-in resource "LevelEditorBase" ({"items": [...]}), read strictly: an
// entry the game could misread fails the whole table. A plain value. Main thread only.

#include "game/core/ItemColor.h"
#include "game/core/ItemKind.h"
#include "game/core/ItemTypes.h"
#include "game/core/Powerups.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class ItemTable {
public:
    static constexpr std::string_view ResourcePath = "LevelEditorBase";

    ItemTable() = default;
    explicit ItemTable(std::vector<ItemKind> kinds) : items(std::move(kinds)) {}

    // The table of a resource; nullopt (logged) when it is missing or not a valid table.
    [[nodiscard]] static std::optional<ItemTable> Load(std::string_view resourcePath = ResourcePath);
    // context names the document in the log ("LevelEditorBase: items[3].color: ...").
    [[nodiscard]] static std::optional<ItemTable> FromJsonText(std::string_view text, std::string_view context);

    [[nodiscard]] int Count() const { return static_cast<int>(items.size()); }
    [[nodiscard]] bool Empty() const { return items.empty(); }
    [[nodiscard]] const std::vector<ItemKind>& Items() const { return items; }
    // The entry at index; nullptr outside the table.
    [[nodiscard]] const ItemKind* At(int index) const;
    // The index of the first entry the predicate accepts.
    [[nodiscard]] std::optional<int> FirstIndexWhere(const std::function<bool(const ItemKind&)>& accept) const;
    // The first Simple entry of the colour, or nullptr.
    [[nodiscard]] const ItemKind* SimpleKindOf(ItemColor color) const;

private:
    std::vector<ItemKind> items;
};
