#include "kestrune_editor/doc/module_template.hpp"

#include <stdexcept>

#include "kestrune_editor/doc/term_presets.hpp"

namespace kestrune {

namespace {

struct TemplateInfo {
    ModuleTemplate member;
    std::string_view name;
    std::string_view label;
    std::string_view description;
};

const std::vector<TemplateInfo>& templateTable() {
    static const std::vector<TemplateInfo> table = {
        {ModuleTemplate::fantasy, "fantasy", "Fantasy",
         "the default fantasy art and the \"fantasy\" font: a fighter and a mage, torches, rats, wolves and goblins"},
        {ModuleTemplate::scifi, "scifi", "Sci-fi colony world",
         "the \"scifi\" theme (station art, steel frame, synth music) and sci-fi words: a marine and a psion, lamp "
         "cells, drones, crawlers and raiders"},
        {ModuleTemplate::modern, "modern", "Modern spy thriller",
         "the \"modern\" theme (city, office and casino art, black-and-gold frame, crime-jazz music) and modern "
         "words: an agent, a soldier, a hacker and a medic, flashlights, rats, guard dogs, thugs and henchmen"},
        {ModuleTemplate::postapoc, "postapoc", "Post-apocalyptic wasteland",
         "the \"postapoc\" theme (cracked earth, wrecks, scrap settlements, rust frame, dusty twang music) and "
         "wasteland words: a brawler, a scavenger, a tinker and a doc, scrap money, salvage and old-world gadgets "
         "instead of spells, mutant rats, feral dogs, raiders and giant scorpions"},
        {ModuleTemplate::western, "western", "Frontier western",
         "the \"western\" theme (prairie, cattle, false-front towns, gold mines, plank-and-rope frame, harmonica "
         "music), the \"frontier\" font and western words: a gunslinger, a cowhand, a doc and a tonic peddler, "
         "dollars, herbs and powders brewed into tonics instead of spells, pack rats, coyotes, bandits and "
         "rattlesnakes"},
        {ModuleTemplate::cyberpunk, "cyberpunk", "Cyberpunk sprawl",
         "the \"cyberpunk\" theme (neon megacity, arcologies, slums, corporate facilities, neon-tube frame, "
         "synthwave music), the \"cyber\" font and cyberpunk words: a merc, a hacker, a street doc and a nomad, "
         "creds, data shards compiled into programs instead of spells, cyber rats, robo-hounds, gangers and spider "
         "drones"},
        {ModuleTemplate::pirate, "pirate", "Pirate isles",
         "the \"pirate\" theme (tropical islands, reefs, port towns, forts, sea caves, navy-and-gold frame, jig and "
         "shanty music), the \"fantasy\" font and pirate words: a buccaneer, a navigator, a ship's surgeon and a "
         "tide caller, doubloons, sea charms mixed from salt, rum and powder, bilge rats, boars, cutthroats and "
         "giant crabs"},
        {ModuleTemplate::horror, "horror", "Gothic horror",
         "the \"horror\" theme (fog-bound moors, graveyards, manors, crypts, wrought-iron frame, organ and "
         "music-box music), the \"spy\" typewriter font and horror words: a hunter, an occultist, a physician and "
         "a medium, shillings, rites prepared from wolfsbane, grave dirt and silver, plague rats, black wolves, "
         "cultists and ghouls"},
        {ModuleTemplate::steampunk, "steampunk", "Steampunk empire",
         "the \"steampunk\" theme (sooty cities, canals, factories, airship masts, brass-and-copper frame, "
         "calliope and clockwork music), the \"frontier\" font and steampunk words: a brawler, an engineer, a "
         "surgeon and an aeronaut, crowns, devices assembled from cogs, coal and aether, clockwork rats, "
         "mechanical hounds, footpads and clockwork spiders"},
    };
    return table;
}

const TemplateInfo& infoOf(ModuleTemplate t) {
    for (const TemplateInfo& info : templateTable()) {
        if (info.member == t) {
            return info;
        }
    }
    throw std::invalid_argument("unknown module template");
}

// Template content is written as JSON literals so that it reads like the
// files it becomes; each parse builds fresh values, so nothing a caller
// changes can leak into a constant or another module.
Json J(std::string_view literal) { return Json::parse(literal); }

// ---- Base files ------------------------------------------------------------

Json line(int y, int count, int x0) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) {
        out.push_back(Json{{"x", x0 + i}, {"y", y}});
    }
    return out;
}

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
    for (Json& p : line(2, 8, 2)) {
        monsters.push_back(std::move(p));
    }
    a["monsters"] = std::move(monsters);
    return a;
}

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
    module["start"] = J(R"({"map": "world", "x": 16, "y": 16})");
    module["maps"] = J(R"(["world"])");
    module["dungeons"] = Json::array();
    module["party"] = J(R"({"gold": 100, "food": 200, "items": {"torch": 2}})");
    module["creation"] =
        J(R"({"mode": "pick", "classes": ["fighter", "mage"], "intro": ["Your journey begins."], "nameLength": 9})");
    files.emplace_back("module.json", std::move(module));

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

// ---- Rewrite steps -----------------------------------------------------------
//
// A rewrite changes the base files in place: setting a key keeps an existing
// key's place (a new key goes last), lists are replaced, patched by id,
// inserted into or appended to. The steps expect the base files' shapes and
// fail with a type error on anything else.

Json& obj(ModuleFileSet& files, std::string_view path) {
    for (auto& [p, value] : files) {
        if (p == path) {
            if (!value.is_object()) {
                throw std::runtime_error(std::string(path) + " is not an object");
            }
            return value;
        }
    }
    throw std::runtime_error(std::string(path) + " is missing");
}

Json& list(ModuleFileSet& files, std::string_view path, const std::string& key) {
    Json& o = obj(files, path);
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) {
        throw std::runtime_error(std::string(path) + " " + key + " is not a list");
    }
    return *it;
}

// Merges each patch into the entry of the list whose "id" is the patch's key,
// top level only. Entries without a patch and patches without an entry are
// left alone.
void rename(ModuleFileSet& files, std::string_view path, const std::string& key, const Json& patches) {
    for (Json& entry : list(files, path, key)) {
        if (!entry.is_object()) {
            throw std::runtime_error(std::string(path) + " " + key + " holds an entry that is not an object");
        }
        auto id = entry.find("id");
        if (id == entry.end() || !id->is_string()) {
            continue;
        }
        auto patch = patches.find(id->get<std::string>());
        if (patch == patches.end()) {
            continue;
        }
        for (auto& [k, v] : patch->items()) {
            entry[k] = v;
        }
    }
}

void insertAt(Json& target, std::size_t index, const Json& entries) {
    Json result = Json::array();
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (i == index) {
            for (const Json& e : entries) {
                result.push_back(e);
            }
        }
        result.push_back(std::move(target[i]));
    }
    if (index >= target.size()) {
        for (const Json& e : entries) {
            result.push_back(e);
        }
    }
    target = std::move(result);
}

void append(Json& target, const Json& entries) {
    for (const Json& e : entries) {
        target.push_back(e);
    }
}

// The opening steps every rewrite shares: theme, font, words and
// description, in that order.
void setModuleWords(ModuleFileSet& files, std::string_view theme, std::string_view font, std::string_view description) {
    Json& module = obj(files, "module.json");
    module["theme"] = theme;
    module["font"] = font;
    module["terms"] = termPresetJson(theme);
    module["description"] = description;
}

void setCreation(ModuleFileSet& files, const char* key, const Json& value) {
    Json& creation = obj(files, "module.json")["creation"];
    if (!creation.is_object()) {
        throw std::runtime_error("module.json creation is not an object");
    }
    creation[key] = value;
}

void setRules(ModuleFileSet& files, const Json& moons, const Json& thirdStat) {
    obj(files, "rules.json")["moons"] = moons;
    Json& stats = list(files, "rules.json", "stats");
    if (stats.size() < 3) {
        throw std::runtime_error("rules.json stats has fewer than three entries");
    }
    stats[2] = thirdStat;
}

// ---- Sci-fi ------------------------------------------------------------------

void toScifi(ModuleFileSet& files) {
    setModuleWords(files, "scifi", "scifi", "A sci-fi adventure.");
    obj(files, "module.json")["party"] = J(R"({"gold": 100, "food": 200, "items": {"torch": 2}})");
    setCreation(files, "intro",
                J(R"(["Your drop pod hisses open on a wild colony world.", "Find the colonists, and find out what went silent."])"));

    setRules(files,
             J(R"([{"name": "Ves", "phases": 8, "turnsPerPhase": 8}, {"name": "Orro", "phases": 8, "turnsPerPhase": 3}])"),
             J(R"({"id": "int", "name": "PSI", "cap": 50})"));

    rename(files, "classes.json", "classes", J(R"({
        "fighter": {"name": "Marine", "startWeapon": "sword", "startArmour": "leather"},
        "mage": {"name": "Psion"}
    })"));

    rename(files, "tiles.json", "tiles", J(R"({
        "grass": {"name": "moss plain"}, "road": {"name": "walkway"}, "forest": {"name": "crystal grove"},
        "mountains": {"name": "ridge"}, "water": {"name": "coolant sea"}, "town": {"name": "colony"},
        "dungeon_entrance": {"name": "hatch"}, "floor_stone": {"name": "deck"}, "floor_wood": {"name": "grating"},
        "wall": {"name": "bulkhead"}, "door": {"name": "airlock"}, "door_open": {"name": "open airlock"},
        "counter": {"name": "console"}
    })"));

    rename(files, "items.json", "items", J(R"({
        "dagger": {"name": "Vibro Knife", "short": "Knife"}, "staff": {"name": "Stun Baton", "short": "Baton"},
        "sword": {"name": "Pulse Rifle", "short": "Rifle"}, "cloth": {"name": "Flight Suit", "short": "Suit"},
        "leather": {"name": "Armor Vest", "short": "Vest"}, "torch": {"name": "Lamp Cell", "short": "Lamp"}
    })"));

    rename(files, "monsters.json", "monsters", J(R"({
        "rat": {"name": "Vermin Drone"}, "wolf": {"name": "Crawler"}, "goblin": {"name": "Raider"}
    })"));
}

// ---- Modern ------------------------------------------------------------------

void toModern(ModuleFileSet& files) {
    setModuleWords(files, "modern", "spy", "A modern spy thriller.");
    setCreation(files, "classes", J(R"(["agent", "soldier", "hacker", "medic"])"));
    setCreation(files, "intro",
                J(R"(["A coded message, a one-way ticket and a cover name.", "Find out who is buying the stolen plans before midnight."])"));

    setRules(files,
             J(R"([{"name": "Moon", "phases": 8, "turnsPerPhase": 8}, {"name": "Tide", "phases": 8, "turnsPerPhase": 3}])"),
             J(R"({"id": "int", "name": "TECH", "cap": 50})"));

    obj(files, "classes.json")["classes"] = J(R"([
        {"id": "agent", "name": "Agent", "sprite": "class_paladin", "stats": {"str": 18, "dex": 20, "int": 14},
         "mp": {"stat": "int", "mult": 0}, "weapons": ["*"], "armour": ["*"], "startWeapon": "sword",
         "startArmour": "cloth"},
        {"id": "soldier", "name": "Soldier", "sprite": "class_fighter", "stats": {"str": 23, "dex": 16, "int": 11},
         "mp": {"stat": "int", "mult": 0}, "weapons": ["*"], "armour": ["*"], "startWeapon": "rifle",
         "startArmour": "leather"},
        {"id": "hacker", "name": "Hacker", "sprite": "class_wizard", "stats": {"str": 11, "dex": 17, "int": 24},
         "mp": {"stat": "int", "mult": 2}, "weapons": ["dagger", "staff"], "armour": ["cloth"],
         "startWeapon": "staff", "startArmour": "cloth"},
        {"id": "medic", "name": "Medic", "sprite": "class_cleric", "stats": {"str": 14, "dex": 16, "int": 20},
         "mp": {"stat": "int", "mult": 1}, "weapons": ["dagger", "staff", "sword"], "armour": ["cloth", "leather"],
         "startWeapon": "staff", "startArmour": "cloth"}
    ])");

    rename(files, "tiles.json", "tiles", J(R"({
        "grass": {"name": "park"}, "road": {"name": "street"}, "forest": {"name": "woods"},
        "mountains": {"name": "cliffs"}, "water": {"name": "harbor"}, "town": {"name": "city"},
        "dungeon_entrance": {"name": "bunker"}, "floor_stone": {"name": "tiled floor"},
        "floor_wood": {"name": "parquet"}, "wall": {"name": "brick wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })"));

    rename(files, "items.json", "items", J(R"({
        "dagger": {"name": "Pocket Knife", "short": "Knife"}, "staff": {"name": "Stun Gun", "short": "Stunner"},
        "sword": {"name": "Pistol", "short": "Pistol"}, "cloth": {"name": "Business Suit", "short": "Suit"},
        "leather": {"name": "Kevlar Vest", "short": "Vest"}, "torch": {"name": "Flashlight", "short": "Light"}
    })"));
    insertAt(list(files, "items.json", "items"), 3,
             J(R"([{"id": "rifle", "name": "Assault Rifle", "short": "Rifle", "kind": "weapon", "damage": 20, "price": 300}])"));

    rename(files, "monsters.json", "monsters", J(R"({
        "rat": {"name": "Sewer Rat"}, "wolf": {"name": "Guard Dog"}, "goblin": {"name": "Street Thug"}
    })"));
    append(list(files, "monsters.json", "monsters"), J(R"([
        {"id": "henchman", "name": "Henchman", "sprite": "monster_henchman", "hp": [25, 35], "xp": 12,
         "damage": [4, 10], "hit": 55, "terrains": ["road"], "group": [1, 3], "gold": [10, 40]}
    ])"));
}

// ---- Post-apocalyptic --------------------------------------------------------

void toPostapoc(ModuleFileSet& files) {
    setModuleWords(files, "postapoc", "wasteland", "A post-apocalyptic wasteland adventure.");
    obj(files, "module.json")["party"] =
        J(R"({"gold": 60, "food": 150, "items": {"torch": 3, "wire": 4, "cell": 4, "chems": 3, "med_patch": 2}})");
    setCreation(files, "classes", J(R"(["brawler", "scavenger", "tinker", "doc"])"));
    setCreation(files, "intro", J(R"([
        "Forty years after the sky burned, the shelter doors finally grind open.",
        "You step out into the dust with a canteen, a few flares and a bag of old-world junk."
    ])"));

    setRules(files,
             J(R"([{"name": "Moon", "phases": 8, "turnsPerPhase": 8}, {"name": "Dust", "phases": 8, "turnsPerPhase": 3}])"),
             J(R"({"id": "int", "name": "TECH", "cap": 50})"));

    obj(files, "classes.json")["classes"] = J(R"([
        {"id": "brawler", "name": "Brawler", "sprite": "class_fighter", "stats": {"str": 24, "dex": 16, "int": 10},
         "mp": {"stat": "int", "mult": 0}, "weapons": ["*"], "armour": ["*"], "startWeapon": "staff",
         "startArmour": "leather"},
        {"id": "scavenger", "name": "Scavenger", "sprite": "class_rogue", "stats": {"str": 15, "dex": 23, "int": 14},
         "mp": {"stat": "int", "mult": 0}, "weapons": ["*"], "armour": ["cloth", "leather"], "startWeapon": "pistol",
         "startArmour": "cloth"},
        {"id": "tinker", "name": "Tinker", "sprite": "class_wizard", "stats": {"str": 11, "dex": 17, "int": 24},
         "mp": {"stat": "int", "mult": 2}, "weapons": ["dagger", "staff", "pistol"], "armour": ["cloth"],
         "startWeapon": "dagger", "startArmour": "cloth"},
        {"id": "doc", "name": "Doc", "sprite": "class_cleric", "stats": {"str": 13, "dex": 16, "int": 21},
         "mp": {"stat": "int", "mult": 1}, "weapons": ["dagger", "staff", "pistol"], "armour": ["cloth", "leather"],
         "startWeapon": "staff", "startArmour": "cloth"}
    ])");

    rename(files, "tiles.json", "tiles", J(R"({
        "grass": {"name": "cracked earth"}, "road": {"name": "old highway"}, "forest": {"name": "dead woods"},
        "mountains": {"name": "mesa"}, "water": {"name": "murky water"}, "town": {"name": "settlement"},
        "dungeon_entrance": {"name": "bunker stairs"}, "floor_stone": {"name": "concrete"},
        "floor_wood": {"name": "planks"}, "wall": {"name": "scrap wall"}, "door": {"name": "scrap door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })"));

    rename(files, "items.json", "items", J(R"({
        "dagger": {"name": "Shiv", "short": "Shiv"}, "staff": {"name": "Lead Pipe", "short": "Pipe"},
        "sword": {"name": "Machete", "short": "Machete"}, "cloth": {"name": "Patched Leathers", "short": "Leathers"},
        "leather": {"name": "Tire Armor", "short": "Tire Armor"}, "torch": {"name": "Road Flare", "short": "Flare"}
    })"));
    Json& items = list(files, "items.json", "items");
    insertAt(items, 3, J(R"([
        {"id": "pistol", "name": "Pipe Pistol", "short": "Pistol", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "rifle", "name": "Hunting Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])"));
    append(items, J(R"([
        {"id": "wire", "name": "Copper Wire", "short": "Wire", "kind": "reagent", "price": 3},
        {"id": "cell", "name": "Battery Cell", "short": "Cell", "kind": "reagent", "price": 4},
        {"id": "chems", "name": "Chem Vial", "short": "Chems", "kind": "reagent", "price": 5},
        {"id": "circuit", "name": "Circuit Board", "short": "Circuit", "kind": "reagent", "price": 8},
        {"id": "crowbar", "name": "Crowbar", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "old_map", "name": "Old Road Map", "short": "Old Map", "kind": "consumable", "price": 60, "effect": "view"},
        {"id": "med_patch", "name": "Med Patch", "kind": "consumable", "price": 40,
         "use": [{"take": "med_patch"}, {"heal": 40}, {"sound": "heal"},
                 {"message": "The old-world patch hisses and goes cold. Cuts close up."}]},
        {"id": "rad_pills", "name": "Anti-Rad Pills", "short": "Rad Pills", "kind": "consumable", "price": 30,
         "use": [{"take": "rad_pills"}, {"cure": "all"}, {"sound": "heal"},
                 {"message": "Chalky pills from a sealed tin. The sickness ebbs."}]}
    ])"));

    obj(files, "spells.json")["spells"] = J(R"([
        {"id": "zapper", "name": "Arc Zapper", "letter": "Z", "mp": 5, "reagents": ["wire", "cell"],
         "target": "direction", "effect": "damage", "power": 20, "where": ["combat"]},
        {"id": "mender", "name": "Auto-Mender", "letter": "M", "mp": 8, "reagents": ["chems", "cell"],
         "target": "player", "effect": "heal", "power": 40},
        {"id": "purge", "name": "Rad Purge", "letter": "P", "mp": 4, "reagents": ["chems"], "target": "player",
         "effect": "cure"},
        {"id": "lamp", "name": "Glow Lamp", "letter": "L", "mp": 3, "reagents": ["cell"], "target": "none",
         "effect": "light", "where": ["dungeon"]},
        {"id": "knockout", "name": "Knockout Gas", "letter": "K", "mp": 10, "reagents": ["chems", "wire"],
         "target": "none", "effect": "sleep_all", "where": ["combat"]},
        {"id": "buster", "name": "Lock Buster", "letter": "B", "mp": 5, "reagents": ["circuit", "wire"],
         "target": "direction", "effect": "open"}
    ])");

    rename(files, "monsters.json", "monsters", J(R"({
        "rat": {"name": "Mutant Rat"}, "wolf": {"name": "Feral Dog"},
        "goblin": {"name": "Raider", "sprite": "monster_raider"}
    })"));
    append(list(files, "monsters.json", "monsters"), J(R"([
        {"id": "scorpion", "name": "Giant Scorpion", "sprite": "monster_scorpion", "hp": [25, 35], "xp": 12,
         "damage": [4, 10], "hit": 55, "flags": ["poison"], "terrains": ["grass", "road"], "group": [1, 2],
         "gold": [0, 0]}
    ])"));
}

} // namespace

const std::vector<ModuleTemplate>& allModuleTemplates() {
    static const std::vector<ModuleTemplate> all = [] {
        std::vector<ModuleTemplate> out;
        for (const TemplateInfo& info : templateTable()) {
            out.push_back(info.member);
        }
        return out;
    }();
    return all;
}

std::string_view moduleTemplateName(ModuleTemplate t) { return infoOf(t).name; }
std::string_view moduleTemplateLabel(ModuleTemplate t) { return infoOf(t).label; }
std::string_view moduleTemplateDescription(ModuleTemplate t) { return infoOf(t).description; }

ModuleFileSet newModuleFiles(std::string_view id, ModuleTemplate t, std::string_view title) {
    ModuleFileSet files = fantasyFiles(id, title);
    switch (t) {
    case ModuleTemplate::fantasy:
        break;
    case ModuleTemplate::scifi:
        toScifi(files);
        break;
    case ModuleTemplate::modern:
        toModern(files);
        break;
    case ModuleTemplate::postapoc:
        toPostapoc(files);
        break;
    default:
        throw std::invalid_argument(std::string("no template builder for ") + std::string(moduleTemplateName(t)));
    }
    return files;
}

} // namespace kestrune
