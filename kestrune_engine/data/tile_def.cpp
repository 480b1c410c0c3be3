/*
 * Builds a tile record from its JSON node and answers questions about it. An unknown special or
 * damage name is reported but stays in the record, so reading goes on with the remaining fields.
 * The id is read first because the name and image fall back to it.
 */
#include "kestrune_engine/data/tile_def.hpp"

#include <algorithm>

#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/data/tile_names.hpp"

namespace kestrune {

TileDef TileDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "image", "flags", "slow", "arena", "special", "damage", "opensTo"});
    TileDef t;
    t.id = node.str("id");
    t.flags = readNameSet(node, "flags", flagChoices, "flag");
    t.special = node.optStr("special");
    if (t.special && !isOneOf(*t.special, specialChoices)) {
        node.report().error(node.file(), node.childPath("special"),
                            "unknown special \"" + *t.special + "\" (known: " + joinNames(specialChoices, ", ") + ")");
    }
    t.damage = node.optStr("damage");
    if (t.damage && !isOneOf(*t.damage, damageChoices)) {
        node.report().error(node.file(), node.childPath("damage"), "unknown damage \"" + *t.damage + "\"");
    }
    t.name = node.str("name", t.id);
    t.image = node.str("image", t.id);
    t.slow = node.integer("slow", 0, 0, 100);
    t.arena = node.optStr("arena");
    t.opensTo = node.optStr("opensTo");
    return t;
}

std::string TileDef::lookName() const {
    // A name equal to the id is what the fallback in fromJson leaves, so it counts as no name of
    // its own.
    if (!name.empty() && name != id) return name;
    return TileNames::describe(id);
}

bool TileDef::hasFlag(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

} // namespace kestrune
