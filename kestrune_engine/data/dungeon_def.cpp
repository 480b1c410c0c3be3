/*
 * Turns dungeon JSON into levels, rooms and encounter settings. DungeonDef settles the size and
 * the checked legend first, because each level grid is parsed against both, and then hands the
 * rooms to DungeonRoom. A room's grid is parsed without the dungeon's legend.
 */
#include "kestrune_engine/data/dungeon_def.hpp"

#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

DungeonRoom DungeonRoom::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "level", "x", "y", "legend", "rows", "monsters", "party", "events"});
    DungeonRoom r;
    r.id = node.str("id");
    r.level = node.integer("level", std::nullopt, 0);
    r.at = readPosition(node);
    // Unlike dungeon levels, whose side comes from "size", a room has a fixed 11 by 11 grid.
    r.grid = Grid::parse(node, 11, 11);
    for (const JsonNode& m : node["monsters"].items()) {
        RoomMonster monster;
        monster.monster = m.str("monster");
        monster.at = readPosition(m);
        r.monsters.push_back(std::move(monster));
    }
    // Sides are kept as a list of pairs in the order they are visited, each with its own cells,
    // and the side names are not checked here.
    for (const auto& [side, list] : node["party"].entries(true)) {
        std::vector<Position> cells;
        for (const JsonNode& cell : list.items()) cells.push_back(readPosition(cell));
        r.party.emplace_back(side, std::move(cells));
    }
    for (const JsonNode& e : node["events"].items()) r.events.push_back(EventDef::fromJson(e));
    return r;
}

DungeonDef DungeonDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "music", "size", "legend", "levels", "rooms", "start", "encounterPct",
                    "encounters", "arena", "textures"});
    DungeonDef d;
    d.size = node.integer("size", 8, 2, 32);
    Grid::Legend legend;
    for (const auto& [key, entry] : node["legend"].entries(true)) {
        const Json* value = entry.value();
        // Only a string found in cellTypes enters the legend: "#" mapped to "wall" is added, while
        // "#" mapped to "lava" is reported on that entry.
        if (value != nullptr && value->is_string() && isOneOf(value->get_ref<const std::string&>(), cellTypes)) {
            legend.emplace_back(key, value->get<std::string>());
        } else {
            // Puts the faulty value into the message as text: a missing value shows as null, a
            // string without its JSON quotes, and anything else as compact JSON, so [1, 2] appears
            // as [1,2].
            const std::string written = value == nullptr        ? std::string("null")
                                        : value->is_string() ? value->get<std::string>()
                                                             : compactText(*value);
            entry.error("unknown dungeon cell type \"" + written + "\"");
        }
    }
    d.id = node.str("id");
    d.name = node.str("name");
    node.optStr("music");
    for (const JsonNode& level : node["levels"].items(true)) d.levels.push_back(Grid::parse(level, d.size, d.size, &legend));
    for (const JsonNode& room : node["rooms"].items()) d.rooms.push_back(DungeonRoom::fromJson(room));
    d.start = readPosition(node["start"]);
    d.encounterPct = node.integer("encounterPct", 6, 0, 100);
    d.encounters = node.strList("encounters");
    d.arena = node.optStr("arena");
    d.textures = node.optStr("textures");
    return d;
}

} // namespace kestrune
