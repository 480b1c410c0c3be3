/*
 * Builds the complete fantasy module in memory as path and JSON pairs, ready to be used as it is
 * or rewritten for another setting. The small fixed parts come from JSON literals, while the
 * battle arenas and the world map's rows are generated by loops. The files refer to one another by
 * id: classes name items, tiles name arenas, monsters and the map legend name tiles. An id changed
 * in one place therefore has to change in the others. The rewrites also find entries by these ids
 * and, for stats and items, by position.
 */
#include "kestrune_editor/doc/module_template_base.hpp"

#include <string>

namespace kestrune::templates {

// Template content is written as JSON literals so that it reads like the
// files it becomes; each parse builds fresh values, so nothing a caller
// changes can leak into a constant or another module.
Json J(std::string_view literal) { return Json::parse(literal); }

namespace {

// Lays out a horizontal run of cells on row y, going right from x0. For example, line(9, 8, 2)
// gives x 2 to 9 on row 9. A count of zero or less gives an empty array.
Json line(int y, int count, int x0) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) {
        out.push_back(Json{{"x", x0 + i}, {"y", y}});
    }
    return out;
}

// Builds an 11 by 11 field of a single tile. Counting from 0, the eight party cells sit on row 9
// and the sixteen monster cells on rows 1 and 2, all with x 2 to 9, which leaves rows 3 to 8
// between the sides. The eight party cells match partyMax in the rules.
Json arena(std::string_view id, std::string_view tile) {
    Json a = Json::object();
    a["id"] = id;
    a["legend"] = Json{{".", tile}};
    Json rows = Json::array();
    for (int i = 0; i < 11; ++i) {
        rows.push_back(std::string(11, '.'));
    }
    a["rows"] = std::move(rows);
    a["party"] = line(9, 8, 2);
    Json monsters = line(1, 8, 2);
    // The temporary array lives until the loop ends, so its cells can be moved out instead of
    // copied.
    for (Json& p : line(2, 8, 2)) {
        monsters.push_back(std::move(p));
    }
    a["monsters"] = std::move(monsters);
    return a;
}

// Picks each column's character by the first test that matches, border first. On row 16, x 0 and 1
// are water, 2 to 5 grass, 6 to 25 road, 26 to 29 grass, 30 and 31 water. The areas do not
// overlap; if one is widened into another, the earlier test wins. A new character also needs an
// entry in the world's legend.
std::string worldRow(int y) {
    std::string row;
    for (int x = 0; x < 32; ++x) {
        char c = '.';
        if (x < 2 || y < 2 || x > 29 || y > 29) {
            c = '~';
        } else if (y == 16 && x >= 6 && x <= 25) {
            c = '=';
        } else if (x >= 5 && x <= 10 && y >= 5 && y <= 10) {
            c = 't';
        } else if (x >= 21 && x <= 26 && y >= 21 && y <= 25) {
            c = '^';
        }
        row.push_back(c);
    }
    return row;
}

} // namespace

ModuleFileSet fantasyFiles(std::string_view id, std::string_view title) {
    ModuleFileSet files;

    Json module = Json::object();
    module["id"] = id;
    module["title"] = title;
    module["version"] = "0.1";
    module["minEngineVersion"] = "0.8";
    module["author"] = "";
    module["description"] = "";
    module["font"] = "fantasy";
    // This cell lies on the road that worldRow draws along row 16. It is repeated in the rules'
    // death entry and in the world's own start, so moving it means changing all three.
    module["start"] = J(R"({"map": "world", "x": 16, "y": 16})");
    module["maps"] = J(R"(["world"])");
    module["dungeons"] = Json::array();
    module["party"] = J(R"({"gold": 100, "food": 200, "items": {"torch": 2}})");
    // The class ids here have to match classes.json; a rewrite that swaps the class list must set
    // this list too.
    module["creation"] =
        J(R"({"mode": "pick", "classes": ["fighter", "mage"], "intro": ["Your journey begins."], "nameLength": 9})");
    files.emplace_back("module.json", std::move(module));

    // maxLevel and the xp table go together: 8 levels, 8 entries. The int stat has to stay third,
    // because setRules replaces that stat by its index.
    files.emplace_back("rules.json", J(R"({
        "stats": [{"id": "str", "name": "STR", "cap": 50}, {"id": "dex", "name": "DEX", "cap": 50},
                  {"id": "int", "name": "INT", "cap": 50}],
        "maxLevel": 8,
        "xp": [0, 100, 200, 400, 800, 1600, 3200, 6400],
        "hpPerLevel": 100,
        "partyMax": 8,
        "foodMovesPerUnit": 10,
        "moons": [{"name": "Pale", "phases": 8, "turnsPerPhase": 8}, {"name": "Ember", "phases": 8, "turnsPerPhase": 3}],
        "death": {"mode": "resurrect", "map": "world", "x": 16, "y": 16, "goldPenaltyPct": 50}
    })"));

    files.emplace_back("classes.json", J(R"({"classes": [
        {"id": "fighter", "name": "Fighter", "sprite": "class_fighter", "stats": {"str": 22, "dex": 17, "int": 11},
         "mp": {"stat": "int", "mult": 0}, "weapons": ["*"], "armour": ["*"], "startWeapon": "sword",
         "startArmour": "leather"},
        {"id": "mage", "name": "Mage", "sprite": "class_wizard", "stats": {"str": 12, "dex": 16, "int": 24},
         "mp": {"stat": "int", "mult": 2}, "weapons": ["dagger", "staff"], "armour": ["cloth"], "startWeapon": "staff",
         "startArmour": "cloth"}
    ]})"));

    files.emplace_back("tiles.json", J(R"({"tiles": [
        {"id": "grass", "flags": ["walk", "fly", "horse"], "arena": "arena_grass"},
        {"id": "road", "flags": ["walk", "fly", "horse"], "arena": "arena_grass"},
        {"id": "forest", "flags": ["walk", "fly", "opaque"], "slow": 30, "arena": "arena_grass"},
        {"id": "mountains", "flags": ["opaque"]},
        {"id": "water", "flags": ["sail", "swim", "fly"]},
        {"id": "town", "flags": ["walk", "fly", "horse"], "special": "entrance"},
        {"id": "dungeon_entrance", "flags": ["walk", "fly"], "special": "entrance"},
        {"id": "floor_stone", "flags": ["walk", "no_encounters"], "arena": "arena_town"},
        {"id": "floor_wood", "flags": ["walk", "no_encounters"], "arena": "arena_town"},
        {"id": "wall", "flags": ["opaque"]},
        {"id": "door", "flags": ["walk", "opaque"], "special": "door", "opensTo": "door_open"},
        {"id": "door_open", "name": "open door", "flags": ["walk", "no_encounters"]},
        {"id": "counter", "flags": [], "special": "counter"}
    ]})"));

    // The three weapons come first because rewrites insert theirs at index 3, after the sword and
    // before the cloth.
    files.emplace_back("items.json", J(R"({"items": [
        {"id": "dagger", "name": "Dagger", "kind": "weapon", "damage": 8, "price": 15},
        {"id": "staff", "name": "Staff", "kind": "weapon", "damage": 6, "price": 10},
        {"id": "sword", "name": "Sword", "kind": "weapon", "damage": 16, "price": 140},
        {"id": "cloth", "name": "Cloth", "kind": "armour", "defense": 1, "price": 10},
        {"id": "leather", "name": "Leather", "kind": "armour", "defense": 2, "price": 60},
        {"id": "torch", "name": "Torch", "kind": "consumable", "price": 4, "effect": "light"}
    ]})"));

    files.emplace_back("spells.json", J(R"({"spells": []})"));

    files.emplace_back("monsters.json", J(R"({"monsters": [
        {"id": "rat", "name": "Giant Rat", "sprite": "monster_rat", "hp": [6, 12], "xp": 2, "damage": [1, 4],
         "hit": 40, "terrains": ["grass", "road"], "group": [2, 4], "gold": [0, 5]},
        {"id": "wolf", "name": "Wolf", "sprite": "monster_wolf", "hp": [12, 20], "xp": 5, "damage": [2, 6],
         "hit": 50, "terrains": ["forest", "grass"], "group": [1, 3], "gold": [0, 0]},
        {"id": "goblin", "name": "Goblin", "sprite": "monster_goblin", "hp": [15, 25], "xp": 8, "damage": [2, 8],
         "hit": 50, "terrains": ["grass"], "group": [1, 4], "gold": [5, 20]}
    ]})"));

    // The two ids are the ones tiles.json names under "arena", and the tile passed in must itself
    // be an id from tiles.json.
    Json arenas = Json::array();
    arenas.push_back(arena("arena_grass", "grass"));
    arenas.push_back(arena("arena_town", "floor_stone"));
    files.emplace_back("arenas.json", Json{{"arenas", std::move(arenas)}});

    files.emplace_back("variables.json", J(R"({"variables": []})"));
    files.emplace_back("shops.json", J(R"({"shops": []})"));
    files.emplace_back("cutscenes.json", J(R"({"cutscenes": []})"));

    Json world = Json::object();
    world["id"] = "world";
    world["name"] = title;
    world["kind"] = "world";
    world["width"] = 32;
    world["height"] = 32;
    world["wrap"] = true;
    world["start"] = J(R"({"x": 16, "y": 16})");
    world["legend"] = J(R"({"~": "water", ".": "grass", "t": "forest", "^": "mountains", "=": "road"})");
    Json rows = Json::array();
    // The 32 here, the 32 in worldRow and the width and height above must agree, and worldRow's
    // border test assumes the same size.
    for (int y = 0; y < 32; ++y) {
        rows.push_back(worldRow(y));
    }
    world["rows"] = std::move(rows);
    world["encounterPct"] = 4;
    world["entrances"] = Json::array();
    world["npcs"] = Json::array();
    world["objects"] = Json::array();
    world["events"] = Json::array();
    files.emplace_back("maps/world.json", std::move(world));

    return files;
}

} // namespace kestrune::templates
