/*
 * Keeps the built-in tiles as a compact table of C strings and turns them, on first use, into the
 * JSON definitions handed to callers. rows() feeds definitionOf(), and table() gathers the results
 * and the sign tiles into one list with two lookup maps beside it. The lookups by id and the full
 * list all read that one constant table, so the references and pointers they return stay good
 * until the program ends. tileCompanions() stands apart and answers from its own literals.
 */
#include "kestrune_engine/gen/default_tiles.hpp"

#include <unordered_map>

namespace kestrune {

namespace {

// One built-in tile in source form. A null pointer stands for a field that is not given, and the
// strings are literals, so nothing here owns memory except the flags vector.
struct Row {
    const char* id;
    char preferred;  // 0: none
    std::vector<const char*> flags;
    int slow;  // 0: not given
    const char* arena;
    const char* special;
    const char* opensTo;
    const char* damage;
    const char* name;
    const char* image;
};

// The order of the rows is the order in which defaultTileDefs() lists the named tiles. No two rows
// ask for the same preferred character, and none asks for an upper-case letter, since those are
// kept for the sign tiles.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"deep_water", '~', {"sail", "swim", "fly"}, 0, "@sea", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"water", 'w', {"sail", "swim", "fly"}, 0, "@sea", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"shallow_water", '-', {"sail", "swim", "fly"}, 0, "@sea", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"grass", '.', {"walk", "fly", "horse"}, 0, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"scrub", ',', {"walk", "fly", "horse"}, 15, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"forest", 't', {"walk", "fly", "opaque"}, 30, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"hills", 'n', {"walk", "fly"}, 25, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"mountains", '^', {"opaque"}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"swamp", '%', {"walk", "fly"}, 20, "@open", nullptr, nullptr, "poison", nullptr, nullptr},
        {"desert", ':', {"walk", "fly", "horse"}, 0, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"road", '=', {"walk", "fly", "horse"}, 0, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"bridge", 'b', {"walk", "fly", "horse"}, 0, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"town", '1', {"walk", "fly", "horse"}, 0, nullptr, "entrance", nullptr, nullptr, nullptr, nullptr},
        {"village", '2', {"walk", "fly", "horse"}, 0, nullptr, "entrance", nullptr, nullptr, nullptr, nullptr},
        {"castle", '3', {"walk", "fly", "horse"}, 0, nullptr, "entrance", nullptr, nullptr, nullptr, nullptr},
        {"dungeon_entrance", '4', {"walk", "fly"}, 0, nullptr, "entrance", nullptr, nullptr, nullptr, nullptr},
        {"ruins", 'r', {"walk", "fly"}, 0, "@open", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"floor_stone", '_', {"walk", "no_encounters"}, 0, "@town", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"floor_wood", 'f', {"walk", "no_encounters"}, 0, "@town", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"floor_brick", 'k', {"walk", "no_encounters"}, 0, "@town", nullptr, nullptr, nullptr, nullptr, nullptr},
        {"wall", '#', {"opaque"}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"wall_wood", 'h', {"opaque"}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"door", '+', {"walk", "opaque"}, 0, nullptr, "door", "door_open", nullptr, nullptr, nullptr},
        {"door_open", 0, {"walk", "no_encounters"}, 0, nullptr, nullptr, nullptr, nullptr, "open door", nullptr},
        {"locked_door", 'l', {"opaque"}, 0, nullptr, "locked_door", "door", nullptr, nullptr, nullptr},
        {"window", 'o', {}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"counter", 'c', {}, 0, nullptr, "counter", nullptr, nullptr, nullptr, nullptr},
        {"column", 'i', {"opaque"}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"altar", 'a', {}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"rocks", 'x', {}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"chest", '$', {"walk"}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"campfire", '*', {}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"fountain", 'u', {}, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"field_poison", 'p', {"walk"}, 0, nullptr, nullptr, nullptr, "poison", nullptr, nullptr},
        {"field_fire", 'q', {"walk"}, 0, nullptr, nullptr, nullptr, "fire", nullptr, nullptr},
        {"field_sleep", 'z', {"walk"}, 0, nullptr, nullptr, nullptr, "sleep", nullptr, nullptr},
        {"lava", 'v', {"walk"}, 0, "@open", nullptr, nullptr, "fire", nullptr, nullptr},
        {"sealed_gate", '&', {}, 0, nullptr, nullptr, nullptr, nullptr, "sealed gate", "barrier"},
    };
    return table;
}

// A field that is not given leaves no key at all, rather than a null. The row "scrub", for
// example, becomes flags walk, fly and horse, then slow 15 and arena "@open", and nothing else.
Json definitionOf(const Row& row) {
    Json def = Json::object();
    if (row.name) def["name"] = row.name;
    if (row.image) def["image"] = row.image;
    Json flags = Json::array();
    for (const char* flag : row.flags) flags.push_back(flag);
    // Written even when the list is empty, as for "window", so each definition has a "flags"
    // array.
    def["flags"] = std::move(flags);
    if (row.slow) def["slow"] = row.slow;
    if (row.arena) def["arena"] = row.arena;
    if (row.special) def["special"] = row.special;
    if (row.opensTo) def["opensTo"] = row.opensTo;
    if (row.damage) def["damage"] = row.damage;
    return def;
}

// The index maps an id to a position in defs, not to an address, so it does not depend on where
// the vector keeps its elements.
struct Table {
    std::vector<std::pair<std::string, Json>> defs;
    std::unordered_map<std::string, std::size_t> index;
    std::unordered_map<std::string, char> preferred;
};

const Table& table() {
    // Initialised by the first call; the language makes later and concurrent callers wait for, and
    // then share, the one result.
    static const Table built = [] {
        Table t;
        for (const Row& row : rows()) {
            t.defs.emplace_back(row.id, definitionOf(row));
            // Only "door_open" has no preferred character; it gets no entry, which is how
            // preferredChar() comes to answer none for it.
            if (row.preferred) t.preferred.emplace(row.id, row.preferred);
        }
        // Counts on the letters having consecutive codes, as in ASCII. The signs follow the 38
        // rows, at positions 38 to 63, and have no preferred character either.
        for (char c = 'a'; c <= 'z'; ++c) {
            Json sign = Json::object();
            sign["flags"] = Json::array();
            sign["special"] = "sign";
            t.defs.emplace_back(std::string("letter_") + c, std::move(sign));
        }
        // Runs after the last append so that the signs are indexed too. Were an id listed twice,
        // emplace would keep the first position.
        for (std::size_t i = 0; i < t.defs.size(); ++i) t.index.emplace(t.defs[i].first, i);
        return t;
    }();
    return built;
}

} // namespace

const std::vector<std::pair<std::string, Json>>& defaultTileDefs() {
    return table().defs;
}

// The map is keyed by std::string, so the view is copied for the lookup. The pointer leads into
// the shared table; a caller that wants a changed definition has to copy it.
const Json* defaultTileDef(std::string_view id) {
    const auto& t = table();
    const auto it = t.index.find(std::string(id));
    return it == t.index.end() ? nullptr : &t.defs[it->second].second;
}

std::optional<char> preferredChar(std::string_view id) {
    const auto& t = table();
    const auto it = t.preferred.find(std::string(id));
    if (it == t.preferred.end()) return std::nullopt;
    return it->second;
}

// Follows the "opensTo" chain of the table: a locked door opens to a door, and that to an open
// door. The chain is written out by hand, so a change to "opensTo" in rows() needs the matching
// change here.
std::vector<std::string> tileCompanions(std::string_view id) {
    if (id == "door") return {"door_open"};
    if (id == "locked_door") return {"door", "door_open"};
    return {};
}

} // namespace kestrune
