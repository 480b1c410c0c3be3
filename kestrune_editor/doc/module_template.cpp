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
    const TermPreset* preset = termPreset(theme);
    module["terms"] = preset ? preset->toJson() : Json::object();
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

// ---- The shared themed rewrite -----------------------------------------------
//
// Western, cyberpunk, pirate, horror and steampunk make the same changes in
// the same order and differ only in these values.

struct ThemedValues {
    std::string theme;
    std::string font;
    std::string description;
    Json partyItems;   // item id -> count
    Json classes;      // class objects; their ids become the creation classes
    Json intro;        // lines
    std::string moon;  // the second moon's name
    std::string intName;
    Json tileNames;    // patch table
    Json itemNames;    // patch table
    Json weapons;      // inserted after the three base weapons
    Json extraItems;   // appended
    Json spells;       // replace the list
    Json monsterNames; // patch table
    Json monster;      // appended
};

Json classOf(std::string_view id, std::string_view name, std::string_view sprite, int str, int dex, int intel,
             int mult, std::string_view weapons, std::string_view armour, std::string_view startWeapon,
             std::string_view startArmour) {
    Json c = Json::object();
    c["id"] = id;
    c["name"] = name;
    c["sprite"] = sprite;
    c["stats"] = Json{{"str", str}, {"dex", dex}, {"int", intel}};
    c["mp"] = Json{{"stat", "int"}, {"mult", mult}};
    c["weapons"] = J(weapons);
    c["armour"] = J(armour);
    c["startWeapon"] = startWeapon;
    c["startArmour"] = startArmour;
    return c;
}

Json foe(std::string_view id, std::string_view name, std::string_view sprite) {
    Json m = Json::object();
    m["id"] = id;
    m["name"] = name;
    m["sprite"] = sprite;
    m["hp"] = J("[18, 28]");
    m["xp"] = 10;
    m["damage"] = J("[3, 9]");
    m["hit"] = 55;
    m["flags"] = J(R"(["poison"])");
    m["terrains"] = J(R"(["grass", "road"])");
    m["group"] = J("[1, 2]");
    m["gold"] = J("[0, 0]");
    return m;
}

// A healing or curing item whose use takes itself. Some settings' items go
// without a short name: an empty one leaves the key out.
Json consumable(std::string_view id, std::string_view name, std::string_view shortName, const Json& effect,
                std::string_view message) {
    Json item = Json::object();
    item["id"] = id;
    item["name"] = name;
    if (!shortName.empty()) {
        item["short"] = shortName;
    }
    item["kind"] = "consumable";
    item["price"] = 30;
    Json use = Json::array();
    use.push_back(Json{{"take", id}});
    use.push_back(effect);
    use.push_back(Json{{"sound", "heal"}});
    use.push_back(Json{{"message", message}});
    item["use"] = std::move(use);
    return item;
}

void themed(ModuleFileSet& files, const ThemedValues& v) {
    setModuleWords(files, v.theme, v.font, v.description);
    Json party = Json::object();
    party["gold"] = 80;
    party["food"] = 200;
    party["items"] = v.partyItems;
    obj(files, "module.json")["party"] = std::move(party);

    Json classIds = Json::array();
    for (const Json& c : v.classes) {
        classIds.push_back(c.at("id"));
    }
    setCreation(files, "classes", classIds);
    setCreation(files, "intro", v.intro);

    Json moons = J(R"([{"name": "Moon", "phases": 8, "turnsPerPhase": 8}])");
    moons.push_back(Json{{"name", v.moon}, {"phases", 8}, {"turnsPerPhase", 3}});
    setRules(files, moons, Json{{"id", "int"}, {"name", v.intName}, {"cap", 50}});

    obj(files, "classes.json")["classes"] = v.classes;
    rename(files, "tiles.json", "tiles", v.tileNames);

    rename(files, "items.json", "items", v.itemNames);
    Json& items = list(files, "items.json", "items");
    insertAt(items, 3, v.weapons);
    append(items, v.extraItems);

    obj(files, "spells.json")["spells"] = v.spells;

    rename(files, "monsters.json", "monsters", v.monsterNames);
    list(files, "monsters.json", "monsters").push_back(v.monster);
}

Json heal() { return J(R"({"heal": 40})"); }
Json cureAll() { return J(R"({"cure": "all"})"); }

// ---- Western -----------------------------------------------------------------

void toWestern(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "western";
    v.font = "frontier";
    v.description = "A frontier western adventure.";
    v.partyItems = J(R"({"torch": 3, "willow": 3, "snakeroot": 3, "whiskey": 2, "powder": 2, "bandages": 2})");
    v.classes = Json::array({
        classOf("gunslinger", "Gunslinger", "class_fighter", 18, 24, 10, 0, R"(["*"])", R"(["*"])", "revolver", "leather"),
        classOf("cowhand", "Cowhand", "class_ranger", 23, 18, 11, 0, R"(["*"])", R"(["*"])", "rifle", "cloth"),
        classOf("doc", "Doc", "class_cleric", 13, 16, 21, 1, R"(["dagger", "staff", "revolver"])",
                R"(["cloth", "leather"])", "staff", "cloth"),
        classOf("peddler", "Tonic Peddler", "class_wizard", 11, 17, 24, 2, R"(["dagger", "staff"])", R"(["cloth"])",
                "dagger", "cloth"),
    });
    v.intro = J(R"(["The stage drops you at the edge of a dusty cattle town with a carpetbag and a few dollars.",
                    "Somewhere out on the range, a herd has gone missing and nobody wants to say why."])");
    v.moon = "Cattle";
    v.intName = "WITS";
    v.tileNames = J(R"({
        "grass": {"name": "prairie"}, "road": {"name": "wagon trail"}, "forest": {"name": "pine woods"},
        "mountains": {"name": "buttes"}, "water": {"name": "river"}, "town": {"name": "town"},
        "dungeon_entrance": {"name": "mine"}, "floor_stone": {"name": "flagstones"},
        "floor_wood": {"name": "floorboards"}, "wall": {"name": "log wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "bar"}
    })");
    v.itemNames = J(R"({
        "dagger": {"name": "Bowie Knife", "short": "Knife"}, "staff": {"name": "Walking Cane", "short": "Cane"},
        "sword": {"name": "Cavalry Saber", "short": "Saber"}, "cloth": {"name": "Work Clothes", "short": "Clothes"},
        "leather": {"name": "Leather Duster", "short": "Duster"}, "torch": {"name": "Lantern Oil", "short": "Oil"}
    })");
    v.weapons = J(R"([
        {"id": "revolver", "name": "Six-Shooter", "short": "Revolver", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "rifle", "name": "Lever Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])");
    v.extraItems = J(R"([
        {"id": "willow", "name": "Willow Bark", "short": "Willow", "kind": "reagent", "price": 3},
        {"id": "snakeroot", "name": "Snakeroot", "kind": "reagent", "price": 4},
        {"id": "whiskey", "name": "Rotgut Whiskey", "short": "Whiskey", "kind": "reagent", "price": 5},
        {"id": "powder", "name": "Black Powder", "short": "Powder", "kind": "reagent", "price": 8},
        {"id": "lockpick", "name": "Lockpick", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "survey_map", "name": "Survey Map", "short": "Map", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    v.extraItems.push_back(consumable("bandages", "Bandages", "", heal(), "You bind the wounds tight. The bleeding stops."));
    v.extraItems.push_back(
        consumable("antivenom", "Antivenom", "", cureAll(), "A bitter swallow from a brown bottle. The fever breaks."));
    v.spells = J(R"([
        {"id": "dynamite", "name": "Dynamite", "letter": "D", "mp": 5, "reagents": ["powder"], "target": "direction",
         "effect": "damage", "power": 20, "where": ["combat"]},
        {"id": "painkiller", "name": "Painkiller Tonic", "letter": "P", "mp": 8, "reagents": ["willow", "whiskey"],
         "target": "player", "effect": "heal", "power": 40},
        {"id": "cure", "name": "Snakebite Cure", "letter": "C", "mp": 4, "reagents": ["snakeroot"], "target": "player",
         "effect": "cure"},
        {"id": "flare", "name": "Miner's Flare", "letter": "F", "mp": 3, "reagents": ["powder", "whiskey"],
         "target": "none", "effect": "light", "where": ["dungeon"]},
        {"id": "laudanum", "name": "Laudanum Haze", "letter": "L", "mp": 10, "reagents": ["willow", "snakeroot"],
         "target": "none", "effect": "sleep_all", "where": ["combat"]},
        {"id": "blast", "name": "Lock Blaster", "letter": "B", "mp": 5, "reagents": ["powder", "snakeroot"],
         "target": "direction", "effect": "open"}
    ])");
    v.monsterNames = J(R"({
        "rat": {"name": "Pack Rat", "sprite": "monster_pack_rat"}, "wolf": {"name": "Coyote", "sprite": "monster_coyote"},
        "goblin": {"name": "Bandit", "sprite": "monster_bandit"}
    })");
    v.monster = foe("rattler", "Rattlesnake", "monster_rattlesnake");
    themed(files, v);
}

// ---- Cyberpunk ---------------------------------------------------------------

void toCyberpunk(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "cyberpunk";
    v.font = "cyber";
    v.description = "A cyberpunk adventure in a corporate megacity.";
    v.partyItems = J(R"({"torch": 3, "code": 3, "cell": 3, "nanite": 2, "spike": 2, "stim": 2})");
    v.classes = Json::array({
        classOf("merc", "Merc", "class_fighter", 22, 21, 10, 0, R"(["*"])", R"(["*"])", "sword", "leather"),
        classOf("hacker", "Hacker", "class_wizard", 11, 17, 24, 2, R"(["dagger", "staff", "pistol"])", R"(["cloth"])",
                "pistol", "cloth"),
        classOf("medic", "Street Doc", "class_cleric", 13, 16, 21, 1, R"(["dagger", "staff", "pistol"])",
                R"(["cloth", "leather"])", "staff", "cloth"),
        classOf("nomad", "Nomad", "class_ranger", 21, 20, 12, 0, R"(["*"])", R"(["*"])", "rifle", "cloth"),
    });
    v.intro = J(R"(["Rain hisses on the neon. You wake in a capsule hotel with a borrowed deck and a few creds.",
                    "Somewhere above the smog, a corporation wants something you carry, and it does not ask twice."])");
    v.moon = "Shift";
    v.intName = "TECH";
    v.tileNames = J(R"({
        "grass": {"name": "vacant lot"}, "road": {"name": "street"}, "forest": {"name": "rooftops"},
        "mountains": {"name": "megatowers"}, "water": {"name": "harbor"}, "town": {"name": "district"},
        "dungeon_entrance": {"name": "service hatch"}, "floor_stone": {"name": "deck plating"},
        "floor_wood": {"name": "laminate"}, "wall": {"name": "ferrocrete wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })");
    v.itemNames = J(R"({
        "dagger": {"name": "Carbon Knife", "short": "Knife"}, "staff": {"name": "Shock Baton", "short": "Baton"},
        "sword": {"name": "Katana"}, "cloth": {"name": "Street Clothes", "short": "Clothes"},
        "leather": {"name": "Armored Jacket", "short": "Jacket"}, "torch": {"name": "Glowstick"}
    })");
    v.weapons = J(R"([
        {"id": "pistol", "name": "Heavy Pistol", "short": "Pistol", "kind": "weapon", "damage": 12, "range": 5, "price": 140},
        {"id": "rifle", "name": "Pulse Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 360}
    ])");
    v.extraItems = J(R"([
        {"id": "code", "name": "Code Shard", "short": "Code", "kind": "reagent", "price": 3},
        {"id": "cell", "name": "Power Cell", "short": "Cell", "kind": "reagent", "price": 4},
        {"id": "nanite", "name": "Nanite Vial", "short": "Nanites", "kind": "reagent", "price": 6},
        {"id": "spike", "name": "Signal Spike", "short": "Spike", "kind": "reagent", "price": 8},
        {"id": "bypass", "name": "Bypass Chip", "short": "Bypass", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "uplink", "name": "Sat Uplink", "short": "Uplink", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    v.extraItems.push_back(
        consumable("stim", "Med Stim", "Stim", heal(), "The stim hisses into your neck. The pain goes far away."));
    v.extraItems.push_back(
        consumable("detox", "Detox Shot", "Detox", cureAll(), "A cold shot of filter-bots. Your blood runs clean."));
    v.spells = J(R"([
        {"id": "overload", "name": "Overload", "letter": "O", "mp": 5, "reagents": ["spike"], "target": "direction",
         "effect": "damage", "power": 20, "where": ["combat"]},
        {"id": "patch", "name": "Nano Patch", "letter": "P", "mp": 8, "reagents": ["nanite", "cell"], "target": "player",
         "effect": "heal", "power": 40},
        {"id": "purge", "name": "Toxin Purge", "letter": "T", "mp": 4, "reagents": ["nanite"], "target": "player",
         "effect": "cure"},
        {"id": "nightvision", "name": "Night Vision", "letter": "N", "mp": 3, "reagents": ["code", "cell"],
         "target": "none", "effect": "light", "where": ["dungeon"]},
        {"id": "static", "name": "Neural Static", "letter": "S", "mp": 10, "reagents": ["code", "spike"],
         "target": "none", "effect": "sleep_all", "where": ["combat"]},
        {"id": "doorhack", "name": "Door Hack", "letter": "D", "mp": 5, "reagents": ["code", "cell"],
         "target": "direction", "effect": "open"}
    ])");
    v.monsterNames = J(R"({
        "rat": {"name": "Cyber Rat", "sprite": "monster_cyber_rat"},
        "wolf": {"name": "Robo-Hound", "sprite": "monster_robo_hound"},
        "goblin": {"name": "Ganger", "sprite": "monster_ganger"}
    })");
    v.monster = foe("spider_drone", "Spider Drone", "monster_spider_drone");
    themed(files, v);
}

// ---- Pirate ------------------------------------------------------------------

void toPirate(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "pirate";
    v.font = "fantasy";
    v.description = "A pirate adventure among sunny, dangerous islands.";
    v.partyItems = J(R"({"torch": 3, "salt": 3, "rum": 3, "powder": 2, "kelp": 2, "poultice": 2})");
    v.classes = Json::array({
        classOf("buccaneer", "Buccaneer", "class_fighter", 22, 21, 10, 0, R"(["*"])", R"(["*"])", "sword", "leather"),
        classOf("navigator", "Navigator", "class_ranger", 18, 22, 13, 0, R"(["*"])", R"(["*"])", "musket", "cloth"),
        classOf("surgeon", "Ship's Surgeon", "class_cleric", 13, 16, 21, 1, R"(["dagger", "staff", "pistol"])",
                R"(["cloth", "leather"])", "staff", "cloth"),
        classOf("caller", "Tide Caller", "class_wizard", 11, 17, 24, 2, R"(["dagger", "staff"])", R"(["cloth"])",
                "dagger", "cloth"),
    });
    v.intro = J(R"(["You wash up on a white beach with a sea chest, a cutlass and a handful of doubloons.",
                    "Somewhere in these islands a treasure waits, and every crew in the harbor wants it first."])");
    v.moon = "Tide";
    v.intName = "LUCK";
    v.tileNames = J(R"({
        "grass": {"name": "island grass"}, "road": {"name": "sandy track"}, "forest": {"name": "palm grove"},
        "mountains": {"name": "volcanic peaks"}, "water": {"name": "sea"}, "town": {"name": "port"},
        "dungeon_entrance": {"name": "sea cave"}, "floor_stone": {"name": "flagstones"},
        "floor_wood": {"name": "deck planks"}, "wall": {"name": "coral-stone wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "bar"}
    })");
    v.itemNames = J(R"({
        "dagger": {"name": "Boarding Knife", "short": "Knife"}, "staff": {"name": "Belaying Pin", "short": "Pin"},
        "sword": {"name": "Cutlass"}, "cloth": {"name": "Sailcloth Shirt", "short": "Shirt"},
        "leather": {"name": "Buff Coat", "short": "Coat"}, "torch": {"name": "Lantern Oil", "short": "Oil"}
    })");
    v.weapons = J(R"([
        {"id": "pistol", "name": "Flintlock Pistol", "short": "Pistol", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "musket", "name": "Musket", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])");
    v.extraItems = J(R"([
        {"id": "salt", "name": "Sea Salt", "short": "Salt", "kind": "reagent", "price": 3},
        {"id": "rum", "name": "Dark Rum", "short": "Rum", "kind": "reagent", "price": 4},
        {"id": "powder", "name": "Gunpowder", "short": "Powder", "kind": "reagent", "price": 8},
        {"id": "kelp", "name": "Glowing Kelp", "short": "Kelp", "kind": "reagent", "price": 6},
        {"id": "lockpick", "name": "Lockpick", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "chart", "name": "Sea Chart", "short": "Chart", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    v.extraItems.push_back(
        consumable("poultice", "Rum Poultice", "Poultice", heal(), "It stings like fire, then the wound closes."));
    v.extraItems.push_back(
        consumable("limes", "Lime Juice", "Limes", cureAll(), "Sour enough to curl your toes. The sickness ebbs."));
    v.spells = J(R"([
        {"id": "blast", "name": "Powder Blast", "letter": "B", "mp": 5, "reagents": ["powder"], "target": "direction",
         "effect": "damage", "power": 20, "where": ["combat"]},
        {"id": "mend", "name": "Sea Mend", "letter": "M", "mp": 8, "reagents": ["salt", "rum"], "target": "player",
         "effect": "heal", "power": 40},
        {"id": "brine", "name": "Brine Cure", "letter": "C", "mp": 4, "reagents": ["salt"], "target": "player",
         "effect": "cure"},
        {"id": "glow", "name": "Kelp Glow", "letter": "G", "mp": 3, "reagents": ["kelp", "salt"], "target": "none",
         "effect": "light", "where": ["dungeon"]},
        {"id": "mist", "name": "Sea Mist", "letter": "S", "mp": 10, "reagents": ["kelp", "rum"], "target": "none",
         "effect": "sleep_all", "where": ["combat"]},
        {"id": "keg", "name": "Powder Keg", "letter": "K", "mp": 5, "reagents": ["powder", "rum"],
         "target": "direction", "effect": "open"}
    ])");
    v.monsterNames = J(R"({
        "rat": {"name": "Bilge Rat", "sprite": "monster_bilge_rat"}, "wolf": {"name": "Wild Boar", "sprite": "monster_boar"},
        "goblin": {"name": "Cutthroat", "sprite": "monster_cutthroat"}
    })");
    v.monster = foe("crab", "Giant Crab", "monster_crab");
    themed(files, v);
}

// ---- Horror ------------------------------------------------------------------

void toHorror(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "horror";
    v.font = "spy";
    v.description = "A gothic horror adventure on the fog-bound moors.";
    v.partyItems = J(R"({"torch": 3, "wolfsbane": 3, "dirt": 3, "silver": 2, "water": 2, "salts": 2})");
    v.classes = Json::array({
        classOf("hunter", "Hunter", "class_ranger", 20, 22, 11, 0, R"(["*"])", R"(["*"])", "crossbow", "leather"),
        classOf("occultist", "Occultist", "class_wizard", 11, 17, 24, 2, R"(["dagger", "staff"])", R"(["cloth"])",
                "dagger", "cloth"),
        classOf("physician", "Physician", "class_cleric", 13, 16, 21, 1, R"(["dagger", "staff", "pistol"])",
                R"(["cloth", "leather"])", "staff", "cloth"),
        classOf("medium", "Medium", "class_bard", 12, 19, 22, 1, R"(["dagger", "staff", "pistol"])", R"(["cloth"])",
                "dagger", "cloth"),
    });
    v.intro = J(R"(["The coach leaves you at a crossroads on the moor as the light fails. The village is close.",
                    "They say something walks between the graves at night, and the bells have rung all week."])");
    v.moon = "Night";
    v.intName = "WILL";
    v.tileNames = J(R"({
        "grass": {"name": "moor"}, "road": {"name": "cobbled road"}, "forest": {"name": "dead woods"},
        "mountains": {"name": "black crags"}, "water": {"name": "black lake"}, "town": {"name": "village"},
        "dungeon_entrance": {"name": "mausoleum"}, "floor_stone": {"name": "flagstones"},
        "floor_wood": {"name": "floorboards"}, "wall": {"name": "stone wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })");
    v.itemNames = J(R"({
        "dagger": {"name": "Silver Knife", "short": "Knife"}, "staff": {"name": "Gravenwick Cane", "short": "Cane"},
        "sword": {"name": "Saber"}, "cloth": {"name": "Traveling Clothes", "short": "Clothes"},
        "leather": {"name": "Oilskin Coat", "short": "Coat"}, "torch": {"name": "Candle"}
    })");
    v.weapons = J(R"([
        {"id": "pistol", "name": "Pepperbox Pistol", "short": "Pistol", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "crossbow", "name": "Crossbow", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])");
    v.extraItems = J(R"([
        {"id": "wolfsbane", "name": "Wolfsbane", "kind": "reagent", "price": 3},
        {"id": "dirt", "name": "Grave Dirt", "short": "Dirt", "kind": "reagent", "price": 4},
        {"id": "silver", "name": "Silver Dust", "short": "Silver", "kind": "reagent", "price": 8},
        {"id": "water", "name": "Spring Water", "short": "Water", "kind": "reagent", "price": 6},
        {"id": "skeleton_key", "name": "Skeleton Key", "short": "Key", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "old_map", "name": "Old Map", "short": "Map", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    v.extraItems.push_back(consumable("salts", "Smelling Salts", "Salts", heal(),
                                      "A sharp breath of salts. Your head clears and your strength returns."));
    v.extraItems.push_back(
        consumable("laudanum", "Laudanum", "Laudanum", cureAll(), "A bitter draught. The fever and the shaking pass."));
    v.spells = J(R"([
        {"id": "banish", "name": "Banishment", "letter": "B", "mp": 5, "reagents": ["silver"], "target": "direction",
         "effect": "damage", "power": 20, "where": ["combat"]},
        {"id": "ward", "name": "Warding Salve", "letter": "W", "mp": 8, "reagents": ["wolfsbane", "water"],
         "target": "player", "effect": "heal", "power": 40},
        {"id": "cleanse", "name": "Cleansing", "letter": "C", "mp": 4, "reagents": ["water"], "target": "player",
         "effect": "cure"},
        {"id": "corpselight", "name": "Corpse Light", "letter": "L", "mp": 3, "reagents": ["dirt", "water"],
         "target": "none", "effect": "light", "where": ["dungeon"]},
        {"id": "slumber", "name": "Grave Slumber", "letter": "S", "mp": 10, "reagents": ["dirt", "wolfsbane"],
         "target": "none", "effect": "sleep_all", "where": ["combat"]},
        {"id": "unbar", "name": "Unbarring", "letter": "U", "mp": 5, "reagents": ["silver", "dirt"],
         "target": "direction", "effect": "open"}
    ])");
    v.monsterNames = J(R"({
        "rat": {"name": "Plague Rat", "sprite": "monster_plague_rat"},
        "wolf": {"name": "Black Wolf", "sprite": "monster_black_wolf"},
        "goblin": {"name": "Cultist", "sprite": "monster_cultist"}
    })");
    v.monster = foe("ghoul", "Ghoul", "monster_ghoul");
    themed(files, v);
}

// ---- Steampunk ---------------------------------------------------------------

void toSteampunk(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "steampunk";
    v.font = "frontier";
    v.description = "A steampunk adventure of brass, steam and airships.";
    v.partyItems = J(R"({"torch": 3, "cogs": 3, "coal": 3, "coil": 2, "aether": 2, "tonic": 2})");
    v.classes = Json::array({
        classOf("brawler", "Brawler", "class_fighter", 23, 19, 10, 0, R"(["*"])", R"(["*"])", "sword", "leather"),
        classOf("engineer", "Engineer", "class_wizard", 11, 17, 24, 2, R"(["dagger", "staff", "raygun"])",
                R"(["cloth"])", "raygun", "cloth"),
        classOf("surgeon", "Surgeon", "class_cleric", 13, 16, 21, 1, R"(["dagger", "staff", "raygun"])",
                R"(["cloth", "leather"])", "staff", "cloth"),
        classOf("aeronaut", "Aeronaut", "class_ranger", 18, 22, 13, 0, R"(["*"])", R"(["*"])", "airrifle", "cloth"),
    });
    v.intro = J(R"(["The airship drops you at the mooring mast with a toolbag, a ray pistol and a few crowns.",
                    "Below, the city hisses and clanks. Somebody has stolen the plans, and the clocks have stopped."])");
    v.moon = "Shift";
    v.intName = "WIT";
    v.tileNames = J(R"({
        "grass": {"name": "park"}, "road": {"name": "cobbles"}, "forest": {"name": "park trees"},
        "mountains": {"name": "peaks"}, "water": {"name": "canal"}, "town": {"name": "city"},
        "dungeon_entrance": {"name": "sewer outfall"}, "floor_stone": {"name": "marble"},
        "floor_wood": {"name": "parquet"}, "wall": {"name": "brick wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })");
    v.itemNames = J(R"({
        "dagger": {"name": "Pocket Knife", "short": "Knife"}, "staff": {"name": "Brass Cane", "short": "Cane"},
        "sword": {"name": "Steam Hammer", "short": "Hammer"}, "cloth": {"name": "Tweed Suit", "short": "Tweeds"},
        "leather": {"name": "Riveted Coat", "short": "Coat"}, "torch": {"name": "Lamp Oil", "short": "Oil"}
    })");
    v.weapons = J(R"([
        {"id": "raygun", "name": "Ray Pistol", "short": "Raygun", "kind": "weapon", "damage": 12, "range": 5, "price": 140},
        {"id": "airrifle", "name": "Air Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 340}
    ])");
    v.extraItems = J(R"([
        {"id": "cogs", "name": "Brass Cogs", "short": "Cogs", "kind": "reagent", "price": 3},
        {"id": "coal", "name": "Coal", "kind": "reagent", "price": 4},
        {"id": "coil", "name": "Copper Coil", "short": "Coil", "kind": "reagent", "price": 6},
        {"id": "aether", "name": "Aether Vial", "short": "Aether", "kind": "reagent", "price": 8},
        {"id": "lockpick", "name": "Lockpick", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "survey", "name": "Aerial Survey", "short": "Survey", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    v.extraItems.push_back(consumable("tonic", "Restorative Tonic", "Tonic", heal(),
                                      "Fizzing and faintly blue. Warmth floods back into your limbs."));
    v.extraItems.push_back(
        consumable("antidote", "Antidote", "Antidote", cureAll(), "Chalky and foul. The poison loses its grip."));
    v.spells = J(R"([
        {"id": "tesla", "name": "Tesla Bolt", "letter": "T", "mp": 5, "reagents": ["coil"], "target": "direction",
         "effect": "damage", "power": 20, "where": ["combat"]},
        {"id": "galvanic", "name": "Galvanic Mend", "letter": "G", "mp": 8, "reagents": ["aether", "coil"],
         "target": "player", "effect": "heal", "power": 40},
        {"id": "purifier", "name": "Purifier", "letter": "P", "mp": 4, "reagents": ["aether"], "target": "player",
         "effect": "cure"},
        {"id": "arclamp", "name": "Arc Lamp", "letter": "A", "mp": 3, "reagents": ["coal", "coil"], "target": "none",
         "effect": "light", "where": ["dungeon"]},
        {"id": "ether", "name": "Ether Cloud", "letter": "E", "mp": 10, "reagents": ["aether", "coal"],
         "target": "none", "effect": "sleep_all", "where": ["combat"]},
        {"id": "skeleton", "name": "Clockwork Key", "letter": "K", "mp": 5, "reagents": ["cogs", "coal"],
         "target": "direction", "effect": "open"}
    ])");
    v.monsterNames = J(R"({
        "rat": {"name": "Clockwork Rat", "sprite": "monster_clockwork_rat"},
        "wolf": {"name": "Mech Hound", "sprite": "monster_mech_hound"},
        "goblin": {"name": "Footpad", "sprite": "monster_footpad"}
    })");
    v.monster = foe("clockwork_spider", "Clockwork Spider", "monster_clockwork_spider");
    themed(files, v);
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
    case ModuleTemplate::western:
        toWestern(files);
        break;
    case ModuleTemplate::cyberpunk:
        toCyberpunk(files);
        break;
    case ModuleTemplate::pirate:
        toPirate(files);
        break;
    case ModuleTemplate::horror:
        toHorror(files);
        break;
    case ModuleTemplate::steampunk:
        toSteampunk(files);
        break;
    }
    return files;
}

} // namespace kestrune
