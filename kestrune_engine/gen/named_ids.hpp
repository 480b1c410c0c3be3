#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The kinds of record that module content names by id and that a run makes
// as entities of a list: what a removal must not take away while something
// that stays still names it.
enum class NamedKind { item, variable, monster, shop, cutscene, npc, classDef };

struct NamedId {
    NamedKind kind = NamedKind::item;
    std::string id;

    friend auto operator<=>(const NamedId&, const NamedId&) = default;
};

using NamedIds = std::set<NamedId>;

// The kind of the entities of a file's list when module content can name
// them; none for lists nothing names by id (spells) or that are no records.
std::optional<NamedKind> namedKindOf(std::string_view path, std::string_view listKey);

// Finds the record ids that module JSON names, by where they stand: the
// reference keys of people, objects, events, rooms, shops, classes, actions
// and cut-scenes, the items and variables of conditions, and {var:id}
// placeholders in texts. Errs on the side of naming too much: a key is read
// the same in every file. Each distinct condition text is parsed once per
// finder.
class NamedIdFinder {
public:
    // Adds what the value names, wherever it stands in it.
    void find(const Json& value, NamedIds& out);
    // The same for a value that stands under the key in its object.
    void findUnder(std::string_view key, const Json& value, NamedIds& out);

private:
    void member(std::string_view key, const Json& value, NamedIds& out);
    void text(const std::string& text, NamedIds& out) const;
    const std::vector<NamedId>& condition(const std::string& text);

    std::unordered_map<std::string, std::vector<NamedId>> conditions_;
};

// An entity of a file's list: the first object of the list whose "id" is
// the text id, and every later one with that id.
struct ListEntity {
    std::string path;
    std::string list;
    std::string id;
};

// The files that stay in a module, by path, with their values.
using StayingFiles = std::vector<std::pair<std::string, const Json*>>;

// Which of the entities that a removal would take away are still named by
// what stays: the files (the entities' own files among them) less the
// entities themselves, and then every entity kept that way, until nothing
// more is kept. One flag per entity, in order.
std::vector<bool> stillNamed(const std::vector<ListEntity>& entities, const StayingFiles& files);

} // namespace kestrune
