/*
 * Reads one arena from its JSON node: an 11 by 11 grid, then the start cells of each side in the
 * order the node lists them.
 */
#include "kestrune_engine/data/arena_def.hpp"

namespace kestrune {

ArenaDef ArenaDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "legend", "rows", "party", "monsters"});
    ArenaDef a;
    a.id = node.str("id");
    a.grid = Grid::parse(node, 11, 11);
    for (const JsonNode& cell : node["party"].items(true)) a.party.push_back(readPosition(cell));
    for (const JsonNode& cell : node["monsters"].items(true)) a.monsters.push_back(readPosition(cell));
    return a;
}

} // namespace kestrune
