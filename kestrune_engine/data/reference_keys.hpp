#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

// The kinds of record that module content names by id.
enum class RecordKind { tile, item, spell, monster, classDef, arena, variable, shop, stat, cutscene, npc, map, dungeon };

// A key whose text, or whose list of texts, names records of a kind, and
// where that holds for certain: in one file only (`onlyIn`; empty for every
// file), right under one key only (`under`: the key of the object or list
// that holds it; empty for anywhere). The validator checks the references,
// renaming rewrites them where it is certain, and taking a generation run
// away spares what they name.
struct ReferenceKey {
    std::string_view key;
    RecordKind kind;
    std::string_view onlyIn{};
    std::string_view under{};
};

std::span<const ReferenceKey> referenceKeys();

// The row of a key; nullptr for a key that names no record.
const ReferenceKey* referenceKey(std::string_view key);

// Whether the row holds at a key standing in the file, right under `parent`
// (empty at a file's top).
bool holdsAt(const ReferenceKey& row, std::string_view file, std::string_view parent);

// The kind of the ids that an object's member names are, by the object's key
// in the file: a shop's stock and an object's or a party's items are counts
// by item, a class's stats values by stat (rules.json's "stats" is the list
// that defines them).
std::optional<RecordKind> keyedKindOf(std::string_view file, std::string_view key);

// The kind of the records a list of a file defines, each by its "id": the
// list files, the stats of rules.json and the people of a map.
std::optional<RecordKind> definitionKindOf(std::string_view file, std::string_view listKey);

// A condition function whose text argument names a record: has_item("sword")
// an item, visited("crypt") a map or a dungeon. The validator checks these
// names, and taking a generation run away spares what they name.
struct ConditionArgument {
    std::string_view function;
    RecordKind kind;
};

// In the order the validator reports them.
std::span<const ConditionArgument> conditionArguments();

} // namespace kestrune
