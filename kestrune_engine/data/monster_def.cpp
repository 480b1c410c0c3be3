/*
 * Turns one JSON record into a MonsterDef, filling absent keys with the same defaults the struct's
 * members carry, and builds a default monster from bare looks.
 */
#include "kestrune_engine/data/monster_def.hpp"

#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

MonsterDef MonsterDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "sprite", "hp", "xp", "damage", "hit", "defense", "flags", "terrains", "group",
                    "gold", "rangedEffect", "minTurn"});
    MonsterDef m;
    m.id = node.str("id");
    m.flags = readNameSet(node, "flags", flagChoices, "flag");
    m.name = node.str("name");
    // The default sprite is built from the id, so the id must be read first: "orc" gives
    // "monster_orc".
    m.sprite = node.str("sprite", "monster_" + m.id);
    m.hp = node.range("hp", {10, 10});
    m.xp = node.integer("xp", 1, 0);
    m.damage = node.range("damage", {1, 4});
    m.hit = node.integer("hit", 50, 0, 100);
    m.defense = node.integer("defense", 0, 0);
    m.terrains = node.strList("terrains");
    m.group = node.range("group", {1, 1});
    m.gold = node.range("gold", {0, 0});
    m.rangedEffect = node.optStr("rangedEffect");
    m.minTurn = node.integer("minTurn", 0, 0);
    return m;
}

// Everything not passed in keeps its member default, such as damage 1 to 4, so those defaults must
// stay equal to the ones in fromJson.
MonsterDef MonsterDef::fallback(std::string id, std::string name, std::string sprite) {
    MonsterDef m;
    m.id = std::move(id);
    m.name = std::move(name);
    m.sprite = std::move(sprite);
    return m;
}

} // namespace kestrune
