/*
 * Turns the JSON of a map into a MapDef, along with the entrances and objects that stand on it.
 * MapDef::fromJson settles the kind first, because several defaults depend on it, and the grid
 * before the start, because the default start is worked out from the grid's size. The lists are
 * then walked in order, each element going to the reader for its type.
 */
#include "kestrune_engine/data/map_def.hpp"

#include "kestrune_engine/data/choice_read.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

MapObject MapObject::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "type", "x", "y", "gold", "items", "trap", "if"});
    MapObject o;
    o.type = readChoice(node, "type", std::nullopt, typeChoices);
    // A name outside trapChoices is reported but stays in the record, so code using trap cannot
    // count on one of the listed names.
    if (node["trap"].present()) {
        o.trap = node.optStr("trap");
        if (o.trap && !isOneOf(*o.trap, trapChoices)) {
            node.report().error(node.file(), node.childPath("trap"), "must be one of " + joinNames(trapChoices, "/"));
        }
    }
    o.at = readPosition(node);
    o.gold = node.range("gold", {0, 0});
    o.items = node["items"].intMap();
    o.condition = node.optStr("if");
    o.id = node.optStr("id");
    return o;
}

namespace {

Entrance readEntrance(const JsonNode& node) {
    Entrance e;
    e.at = readPosition(node);
    e.target = node.str("target");
    if (node["tx"].present()) e.targetAt = Position{node.integer("tx"), node.integer("ty")};
    return e;
}

} // namespace

MapDef MapDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "displayName", "kind", "width", "height", "wrap", "legend", "rows", "music",
                    "start", "exit", "entrances", "npcs", "objects", "events", "encounterPct", "encounters", "lit",
                    "lineOfSight"});
    MapDef m;
    m.kind = readChoice(node, "kind", "town", kindChoices);
    const bool world = m.kind == "world";
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    if (node["width"].present()) width = node.integer("width");
    if (node["height"].present()) height = node.integer("height");
    m.grid = Grid::parse(node, width, height);

    // The name defaults to the id, which is read after it.
    const Json* id = node["id"].value();
    // The raw value is checked here, so an id that is not a string just leaves the default name
    // empty; the read of id below deals with the id itself.
    m.name = node.str("name", id != nullptr && id->is_string() ? id->get<std::string>() : std::string());
    m.id = node.str("id");
    m.displayName = node.optStr("displayName").value_or(m.name);
    m.wrap = node.boolean("wrap", world);
    // The result is dropped, as with lit and lineOfSight below: MapDef has no field for these
    // keys.
    node.optStr("music");
    if (node["start"].present()) {
        m.start = readPosition(node["start"]);
    } else {
        // Middle column, bottom row: on a grid 20 wide and 15 high the party starts at (10, 14).
        m.start = Position{m.grid.width() / 2, m.grid.height() - 1};
    }
    m.exit = readDestination(node, "exit");
    for (const JsonNode& e : node["entrances"].items()) m.entrances.push_back(readEntrance(e));
    for (const JsonNode& n : node["npcs"].items()) m.npcs.push_back(NpcDef::fromJson(n));
    for (const JsonNode& o : node["objects"].items()) m.objects.push_back(MapObject::fromJson(o));
    for (const JsonNode& e : node["events"].items()) m.events.push_back(EventDef::fromJson(e));
    m.encounterPct = node.integer("encounterPct", world ? 4 : 0, 0, 100);
    m.encounters = node.strList("encounters");
    node.boolean("lit", true);
    node.boolean("lineOfSight", world);
    return m;
}

} // namespace kestrune
