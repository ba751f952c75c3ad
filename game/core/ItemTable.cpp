/*
 * Turns the JSON text of the item table into a vector of kinds and answers lookups by index or
 * condition. Load fetches the text and hands it to FromJsonText, which reads the entries in order,
 * each through its own EntryReader, and gives up on the whole table at the first problem. A table
 * therefore comes out complete or not at all. The lookups that return a pointer point into the
 * table's own vector, so such a pointer must not outlive the table or an assignment to it.
 */
#include "game/core/ItemTable.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

// Reads one entry field by field; the first problem is kept and stops the reading.
class EntryReader {
public:
    // Keeps a reference to the entry, so the parsed document must outlive the reader.
    EntryReader(const engine::Json& object, std::string path) : entry(object), where(std::move(path)) {}

    [[nodiscard]] const std::string& Problem() const { return problem; }

    void Text(const char* name, std::string& out)
    {
        const engine::Json* value = Find(name, false);
        // An absent or null field leaves out untouched, so the default from ItemKind stands.
        if (!value) return;
        if (!value->is_string()) return Fail(name, "expected a string");
        out = value->get<std::string>();
    }

    // An integer field; required fields must be present, every value must lie in [min, max].
    bool Integer(const char* name, int& out, bool required, std::int64_t min, std::int64_t max)
    {
        const engine::Json* value = Find(name, required);
        if (!value) return false;
        if (!value->is_number_integer()) {
            Fail(name, "expected an integer");
            return false;
        }
        // A plain cast would turn 18446744073709551615 into -1, which could pass the range test.
        // Capped at INT64_MAX first, it stays above each max used here and is rejected.
        const std::int64_t number = value->is_number_unsigned()
                                        ? static_cast<std::int64_t>(std::min<std::uint64_t>(value->get<std::uint64_t>(), INT64_MAX))
                                        : value->get<std::int64_t>();
        if (number < min || number > max) {
            Fail(name, engine::Concat("expected a number from ", min, " to ", max, ", got ", value->dump()));
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }

    template <class E>
    void Enum(const char* name, E& out, bool required, int min, int max)
    {
        int number = 0;
        // out is written only after the range test has passed, so the cast yields no number
        // outside [min, max].
        if (Integer(name, number, required, min, max)) out = static_cast<E>(number);
    }

private:
    const engine::Json* Find(const char* name, bool required)
    {
        // Once a problem is recorded, later reads find nothing. The caller can thus list all the
        // fields in a row and test Problem() once at the end.
        if (!problem.empty()) return nullptr;
        const auto found = entry.find(name);
        if (found == entry.end() || found->is_null()) {
            if (required) Fail(name, "is missing");
            return nullptr;
        }
        return &*found;
    }

    void Fail(const char* name, std::string_view what)
    {
        if (problem.empty()) problem = engine::Concat(where, ".", name, ": ", what);
    }

    const engine::Json& entry;
    std::string where;
    std::string problem;
};

std::optional<ItemTable> Reject(std::string_view context, std::string_view problem)
{
    engine::LogError(context, ": not a valid item table: ", problem);
    return std::nullopt;
}

} // namespace

std::optional<ItemTable> ItemTable::Load(std::string_view resourcePath)
{
    const std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::LogError("the item table \"", resourcePath, "\" is missing");
        return std::nullopt;
    }
    return FromJsonText(*text, resourcePath);
}

std::optional<ItemTable> ItemTable::FromJsonText(std::string_view text, std::string_view context)
{
    const std::optional<engine::Json> document = engine::ParseJson(text, context);
    if (!document) return std::nullopt;
    const engine::Json& root = *document;
    if (!root.is_object()) return Reject(context, "the document is not an object");
    // The contains test has to come before the subscript: on a const JSON object, operator[] must
    // not be given an absent key.
    if (!root.contains("items") || !root["items"].is_array()) return Reject(context, "no \"items\" array");
    const engine::Json& list = root["items"];
    if (list.empty()) return Reject(context, "\"items\" is empty; entry 0 must exist");

    constexpr std::int64_t intMin = std::numeric_limits<int>::min();
    constexpr std::int64_t intMax = std::numeric_limits<int>::max();
    // Taken from the JSON list, not from kinds, which is still being filled, so an entry may name
    // a later one. With 5 entries the highest index accepted is 4.
    const auto count = static_cast<std::int64_t>(list.size());
    std::vector<ItemKind> kinds;
    kinds.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::Json& entry = list[i];
        const std::string where = engine::Concat("items[", i, "]");
        if (!entry.is_object()) return Reject(context, where + ": expected an object");
        ItemKind kind;
        EntryReader reader(entry, where);
        reader.Text("sprite", kind.sprite);
        reader.Enum("color", kind.color, true, 1, 8);
        reader.Enum("itemType", kind.itemType, true, 0, 4);
        reader.Enum("powerUp", kind.powerUp, false, 0, 4);
        reader.Text("template", kind.template_);
        reader.Enum("applyingTemplate", kind.applyingTemplate, false, 0, 2);
        reader.Text("onDestroyEffect", kind.onDestroyEffect);
        // Zero or less means "no next kind"; anything else must name an entry.
        reader.Integer("appearBallAfterDestroyNum", kind.appearBallAfterDestroyNum, false, intMin, count - 1);
        reader.Integer("score", kind.score, false, intMin, intMax);
        if (!reader.Problem().empty()) return Reject(context, reader.Problem());
        kinds.push_back(std::move(kind));
    }
    // Index 0 is an empty cell in every level file; a Simple entry there would be found as the
    // kind of its colour.
    if (kinds.front().itemType == ItemTypes::Simple) return Reject(context, "items[0] is a Simple kind");
    return ItemTable(std::move(kinds));
}

const ItemKind* ItemTable::At(int index) const
{
    // Tested while still signed; a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= Count()) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

std::optional<int> ItemTable::FirstIndexWhere(const std::function<bool(const ItemKind&)>& accept) const
{
    for (int i = 0; i < Count(); ++i) {
        if (accept(items[static_cast<std::size_t>(i)])) return i;
    }
    return std::nullopt;
}

const ItemKind* ItemTable::SimpleKindOf(ItemColor color) const
{
    // When several Simple kinds share the colour the lowest index wins, so the order of the
    // entries matters.
    const std::optional<int> index =
        FirstIndexWhere([color](const ItemKind& kind) { return kind.itemType == ItemTypes::Simple && kind.color == color; });
    return index ? At(*index) : nullptr;
}
