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

// The kinds of record that module content names by id and that a run makes:
// what a removal must not take away while something that stays still names
// it. A place is a map or a dungeon, which share one id space.
enum class NamedKind { item, variable, monster, shop, cutscene, npc, classDef, place };

struct NamedId {
    NamedKind kind = NamedKind::item;
    std::string id;

    friend auto operator<=>(const NamedId&, const NamedId&) = default;
};

using NamedIds = std::set<NamedId>;

// The kind of the entities of a file's list when module content can name
// them; none for lists nothing names by id (spells) or that are no records.
// Without a list, the kind of a whole file: a place for a map or a dungeon.
std::optional<NamedKind> namedKindOf(std::string_view path, const std::optional<std::string>& listKey);

// Finds the record ids that module JSON names, by where they stand: the
// reference keys of people, objects, events, rooms, shops, classes, actions
// and cut-scenes, the places of exits, entrances and teleports, the items,
// variables and places of conditions, and {var:id} placeholders in texts. Errs on the side of naming too much: a key is read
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

// A thing a removal would take away: an entity of a file's list (the first
// object of the list whose "id" is the text id, and every later one with
// that id), or without a list the whole file, a map or dungeon whose id is
// `id`. A whole file answers to its id and to the ids of the records its
// lists define (the people of a map).
struct NamedThing {
    std::string path;
    std::optional<std::string> list;
    std::string id;
};

// The files that stay in a module, by path, with their values.
using StayingFiles = std::vector<std::pair<std::string, const Json*>>;

// Which of the things that a removal would take away are still named by what
// stays: the files (the things' own files among them) less the things
// themselves, and then every thing kept that way, until nothing more is
// kept. A whole file's thing holds all of the file. `replaced` are files
// that go although things of theirs may stay (a place the run makes again,
// whose people may be named elsewhere): only those things count, and only
// once they are kept. One flag per thing, in order. The cost grows with the
// files and with what is kept, once each.
std::vector<bool> stillNamed(const std::vector<NamedThing>& things, const StayingFiles& files,
                             const StayingFiles& replaced = {});

} // namespace kestrune
