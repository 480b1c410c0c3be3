/*
 * Turns the fantasy module into eight other settings by changing its files in place. The base ids
 * of tiles, stats, items and monsters are kept and only what is shown for them is patched, so
 * references such as a class's start weapon or a tile in the map legend keep working. Sci-fi,
 * modern and post-apocalyptic call the rewrite steps one by one; the other five fill a
 * ThemedValues and hand it to themed, which does the editing at the end. The functions expect
 * freshly built fantasy files, and running two of them on one set would mix their content.
 */
#include "kestrune_editor/doc/module_template_settings.hpp"

#include "kestrune_editor/doc/module_template_base.hpp"
#include "kestrune_editor/doc/module_template_rewrite.hpp"

namespace kestrune::templates {

// ---- Sci-fi ------------------------------------------------------------------

void toScifi(ModuleFileSet& files) {
    setModuleWords(files, "scifi", "scifi", "A sci-fi adventure.");
    // Replaces the party whole, with the same numbers as the fantasy base. A later change to the
    // base party will therefore not reach this setting.
    obj(files, "module.json")["party"] = J(R"({"gold": 100, "food": 200, "items": {"torch": 2}})");
    // Only the intro changes here. The creation list keeps "fighter" and "mage", which is right
    // because the class patch further down leaves those ids alone.
    setCreation(files, "intro",
                J(R"(["Your drop pod hisses open on a wild colony world.", "Find the colonists, and find out what went silent."])"));

    // The stat is shown as PSI but keeps the id "int". Both classes store their value under that
    // id and name it as their mp stat, so a new id would leave those references pointing at
    // nothing.
    setRules(files,
             J(R"([{"name": "Ves", "phases": 8, "turnsPerPhase": 8}, {"name": "Orro", "phases": 8, "turnsPerPhase": 3}])"),
             J(R"({"id": "int", "name": "PSI", "cap": 50})"));

    // Patches the two base classes instead of replacing them, so their stats, sprites and
    // permitted gear stay. The marine's "sword" and "leather" are item ids, shown to the player as
    // Pulse Rifle and Armor Vest after the item patch.
    rename(files, "classes.json", "classes", J(R"({
        "fighter": {"name": "Marine", "startWeapon": "sword", "startArmour": "leather"},
        "mage": {"name": "Psion"}
    })"));

    // Covers all thirteen base tiles. Flags, arenas and specials are not in the patch and so stay:
    // the crystal grove still has the forest's slow value of 30, and the airlock still opens to
    // "door_open".
    rename(files, "tiles.json", "tiles", J(R"({
        "grass": {"name": "moss plain"}, "road": {"name": "walkway"}, "forest": {"name": "crystal grove"},
        "mountains": {"name": "ridge"}, "water": {"name": "coolant sea"}, "town": {"name": "colony"},
        "dungeon_entrance": {"name": "hatch"}, "floor_stone": {"name": "deck"}, "floor_wood": {"name": "grating"},
        "wall": {"name": "bulkhead"}, "door": {"name": "airlock"}, "door_open": {"name": "open airlock"},
        "counter": {"name": "console"}
    })"));

    // Only the wording changes, so the Pulse Rifle is the base sword underneath, with damage 16,
    // price 140 and no range key. To rebalance it, add those keys to this patch rather than
    // changing the base, which the other settings share.
    rename(files, "items.json", "items", J(R"({
        "dagger": {"name": "Vibro Knife", "short": "Knife"}, "staff": {"name": "Stun Baton", "short": "Baton"},
        "sword": {"name": "Pulse Rifle", "short": "Rifle"}, "cloth": {"name": "Flight Suit", "short": "Suit"},
        "leather": {"name": "Armor Vest", "short": "Vest"}, "torch": {"name": "Lamp Cell", "short": "Lamp"}
    })"));

    // With only a name in each patch, the monsters keep the fantasy sprites, numbers and terrains.
    // The Vermin Drone still uses "monster_rat" and has 6 to 12 hp.
    rename(files, "monsters.json", "monsters", J(R"({
        "rat": {"name": "Vermin Drone"}, "wolf": {"name": "Crawler"}, "goblin": {"name": "Raider"}
    })"));
}

// ---- Modern ------------------------------------------------------------------

void toModern(ModuleFileSet& files) {
    // The theme and the font are separate choices: the theme also selects the term preset, while
    // the font is only stored. Horror uses the same "spy" font under its own theme.
    setModuleWords(files, "modern", "spy", "A modern spy thriller.");
    // These four ids must match the class list set below, because nothing derives one from the
    // other here as themed does. The party is not touched, so the group starts with the base 100
    // gold, 200 food and two of the item "torch".
    setCreation(files, "classes", J(R"(["agent", "soldier", "hacker", "medic"])"));
    setCreation(files, "intro",
                J(R"(["A coded message, a one-way ticket and a cover name.", "Find out who is buying the stolen plans before midnight."])"));

    // Both moons are given, since the list is replaced and not patched. The numbers repeat the
    // base ones, 8 phases of 8 turns and 8 phases of 3 turns, so only the names differ.
    setRules(files,
             J(R"([{"name": "Moon", "phases": 8, "turnsPerPhase": 8}, {"name": "Tide", "phases": 8, "turnsPerPhase": 3}])"),
             J(R"({"id": "int", "name": "TECH", "cap": 50})"));

    // The fantasy classes are dropped entirely, so every class here has to be complete. Start gear
    // must be something the class may use: the hacker's "staff" is in its weapon list, and the
    // soldier's "rifle" is covered by "*". That rifle does not exist in the base and is added to
    // the items further down.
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

    // These names replace only what the player reads. The city keeps the id "town" and its
    // entrance special, and the harbor keeps the flags for sailing, swimming and flying, so the
    // world map needs no change of its own.
    rename(files, "tiles.json", "tiles", J(R"({
        "grass": {"name": "park"}, "road": {"name": "street"}, "forest": {"name": "woods"},
        "mountains": {"name": "cliffs"}, "water": {"name": "harbor"}, "town": {"name": "city"},
        "dungeon_entrance": {"name": "bunker"}, "floor_stone": {"name": "tiled floor"},
        "floor_wood": {"name": "parquet"}, "wall": {"name": "brick wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })"));

    // The sword becomes the Pistol and the staff the Stun Gun, which is why the class lists above
    // speak of "sword" and "staff". The flashlight is still the item "torch", so the starting
    // party's two torches carry over.
    rename(files, "items.json", "items", J(R"({
        "dagger": {"name": "Pocket Knife", "short": "Knife"}, "staff": {"name": "Stun Gun", "short": "Stunner"},
        "sword": {"name": "Pistol", "short": "Pistol"}, "cloth": {"name": "Business Suit", "short": "Suit"},
        "leather": {"name": "Kevlar Vest", "short": "Vest"}, "torch": {"name": "Flashlight", "short": "Light"}
    })"));
    // Index 3 puts the rifle right after the Pistol and before the Business Suit, keeping weapons
    // together ahead of armour. At damage 20 and price 300 it stands above the Pistol's 16 and
    // 140.
    insertAt(list(files, "items.json", "items"), 3,
             J(R"([{"id": "rifle", "name": "Assault Rifle", "short": "Rifle", "kind": "weapon", "damage": 20, "price": 300}])"));

    // The new monster is appended after this patch, but the order does not matter: rename changes
    // only entries whose id it finds, and "henchman" is not among the keys.
    rename(files, "monsters.json", "monsters", J(R"({
        "rat": {"name": "Sewer Rat"}, "wolf": {"name": "Guard Dog"}, "goblin": {"name": "Street Thug"}
    })"));
    // The henchman is listed for road only, where the base has just the rat. Its 25 to 35 hp and
    // 10 to 40 gold put it above the Street Thug, who keeps the goblin's 15 to 25 hp and 5 to 20
    // gold.
    append(list(files, "monsters.json", "monsters"), J(R"([
        {"id": "henchman", "name": "Henchman", "sprite": "monster_henchman", "hp": [25, 35], "xp": 12,
         "damage": [4, 10], "hit": 55, "terrains": ["road"], "group": [1, 3], "gold": [10, 40]}
    ])"));
}

// ---- Post-apocalyptic --------------------------------------------------------

void toPostapoc(ModuleFileSet& files) {
    setModuleWords(files, "postapoc", "wasteland", "A post-apocalyptic wasteland adventure.");
    // The whole party is replaced, so gold and food must be given again. Apart from the torch, the
    // item ids exist only once the items are appended below. The bag holds three of the four
    // reagents; "circuit" is left out, so the Lock Buster is the one spell the party cannot supply
    // at the start.
    obj(files, "module.json")["party"] =
        J(R"({"gold": 60, "food": 150, "items": {"torch": 3, "wire": 4, "cell": 4, "chems": 3, "med_patch": 2}})");
    // Must list the same ids as the class array below; the two are written out separately and
    // nothing compares them.
    setCreation(files, "classes", J(R"(["brawler", "scavenger", "tinker", "doc"])"));
    setCreation(files, "intro", J(R"([
        "Forty years after the sky burned, the shelter doors finally grind open.",
        "You step out into the dust with a canteen, a few flares and a bag of old-world junk."
    ])"));

    // The id "int" is kept under the name TECH, so the class entries below go on writing "int" in
    // their stats and mp.
    setRules(files,
             J(R"([{"name": "Moon", "phases": 8, "turnsPerPhase": 8}, {"name": "Dust", "phases": 8, "turnsPerPhase": 3}])"),
             J(R"({"id": "int", "name": "TECH", "cap": 50})"));

    // The mp multiplier separates the roles: 0 for the brawler and scavenger, 2 for the tinker, 1
    // for the doc. Start weapons mix base ids with a new one: the brawler's "staff" is the Lead
    // Pipe, while the scavenger's "pistol" is inserted into the items below. Removing that pistol
    // would also break the lists of the tinker and the doc.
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

    // Names all thirteen base tiles, including "door" and "door_open", which are linked through
    // the base's opensTo key. Their ids must stay as they are for that link to hold.
    rename(files, "tiles.json", "tiles", J(R"({
        "grass": {"name": "cracked earth"}, "road": {"name": "old highway"}, "forest": {"name": "dead woods"},
        "mountains": {"name": "mesa"}, "water": {"name": "murky water"}, "town": {"name": "settlement"},
        "dungeon_entrance": {"name": "bunker stairs"}, "floor_stone": {"name": "concrete"},
        "floor_wood": {"name": "planks"}, "wall": {"name": "scrap wall"}, "door": {"name": "scrap door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })"));

    // Prices, damage and effects stay those of the base. The Road Flare keeps the torch's "light"
    // effect, and the Tire Armor keeps the leather's defense of 2.
    rename(files, "items.json", "items", J(R"({
        "dagger": {"name": "Shiv", "short": "Shiv"}, "staff": {"name": "Lead Pipe", "short": "Pipe"},
        "sword": {"name": "Machete", "short": "Machete"}, "cloth": {"name": "Patched Leathers", "short": "Leathers"},
        "leather": {"name": "Tire Armor", "short": "Tire Armor"}, "torch": {"name": "Road Flare", "short": "Flare"}
    })"));
    // Both edits below go through this one reference. It remains good after insertAt, which
    // assigns the rebuilt array back into the same value.
    Json& items = list(files, "items.json", "items");
    // The two guns carry a range, which the base weapons lack. The pistol's damage of 12 is below
    // the Machete's 16, and the rifle's 18 is slightly above it at more than twice the price, 320
    // against 140.
    insertAt(items, 3, J(R"([
        {"id": "pistol", "name": "Pipe Pistol", "short": "Pistol", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "rifle", "name": "Hunting Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])"));
    // The four reagents are the ones the spells below consume, so their ids must agree. The
    // crowbar and map name a built-in effect, while the patch and pills spell out their use as
    // steps, starting with taking their own id. They follow the layout of consumable(), written
    // out by hand; the Med Patch costs 40, where that helper sets 30.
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

    // Replaces the empty base list. The six letters Z, M, P, L, K and B are all different, and a
    // new spell should keep them so. Reagents are item ids from the list above. A "where" key
    // names combat or dungeon; the Auto-Mender, Rad Purge and Lock Buster go without one.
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

    // Only the goblin gets a new sprite along with its name; the rat and the dog keep the fantasy
    // pictures. The Raider's numbers are still the goblin's, with 15 to 25 hp.
    rename(files, "monsters.json", "monsters", J(R"({
        "rat": {"name": "Mutant Rat"}, "wolf": {"name": "Feral Dog"},
        "goblin": {"name": "Raider", "sprite": "monster_raider"}
    })"));
    // The scorpion carries the "poison" flag, and both Rad Purge and the Anti-Rad Pills offer a
    // cure. It is written out instead of built with foe(), whose numbers are lower: 18 to 28 hp
    // against 25 to 35 here.
    append(list(files, "monsters.json", "monsters"), J(R"([
        {"id": "scorpion", "name": "Giant Scorpion", "sprite": "monster_scorpion", "hp": [25, 35], "xp": 12,
         "damage": [4, 10], "hit": 55, "flags": ["poison"], "terrains": ["grass", "road"], "group": [1, 2],
         "gold": [0, 0]}
    ])"));
}

// ---- Western -----------------------------------------------------------------

void toWestern(ModuleFileSet& files) {
    // Nothing in the file set changes while this struct is being filled. The assignments can
    // therefore stand in any order, except that the extra items must be assigned before the two
    // consumables are pushed onto them.
    ThemedValues v;
    v.theme = "western";
    v.font = "frontier";
    v.description = "A frontier western adventure.";
    // Holds all four reagents, so every spell's ingredients are in the bag from the start. Apart
    // from "torch", the ids refer to extra items defined below. Gold and food are not set here:
    // themed gives 80 and 200.
    v.partyItems = J(R"({"torch": 3, "willow": 3, "snakeroot": 3, "whiskey": 2, "powder": 2, "bandages": 2})");
    // The ids become the creation list, in this order. The gunslinger's "revolver" and the
    // cowhand's "rifle" come from the weapons below, while "staff", "dagger", "cloth" and
    // "leather" are base items. Of the numbers, 18, 24, 10, 0 for the gunslinger means str 18, dex
    // 24, int 10 and an mp multiplier of 0.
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
    // Names the second moon only; the first is called Moon in all themed settings. This one gets 8
    // phases of 3 turns from themed.
    v.moon = "Cattle";
    v.intName = "WITS";
    // The counter is shown as a bar but keeps its "counter" special, and the mine keeps the
    // dungeon entrance's. All thirteen base tiles are named, so no fantasy wording is left over.
    v.tileNames = J(R"({
        "grass": {"name": "prairie"}, "road": {"name": "wagon trail"}, "forest": {"name": "pine woods"},
        "mountains": {"name": "buttes"}, "water": {"name": "river"}, "town": {"name": "town"},
        "dungeon_entrance": {"name": "mine"}, "floor_stone": {"name": "flagstones"},
        "floor_wood": {"name": "floorboards"}, "wall": {"name": "log wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "bar"}
    })");
    // The Cavalry Saber is the base sword and the Walking Cane the base staff, which is how the
    // doc's and the peddler's weapon lists can name "staff". Lantern Oil keeps the torch's effect
    // and its price of 4.
    v.itemNames = J(R"({
        "dagger": {"name": "Bowie Knife", "short": "Knife"}, "staff": {"name": "Walking Cane", "short": "Cane"},
        "sword": {"name": "Cavalry Saber", "short": "Saber"}, "cloth": {"name": "Work Clothes", "short": "Clothes"},
        "leather": {"name": "Leather Duster", "short": "Duster"}, "torch": {"name": "Lantern Oil", "short": "Oil"}
    })");
    // These land after the saber and before the Work Clothes, since themed inserts them at index
    // 3. Their ids must match the start weapons and weapon lists of the classes above.
    v.weapons = J(R"([
        {"id": "revolver", "name": "Six-Shooter", "short": "Revolver", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "rifle", "name": "Lever Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])");
    // Listed first are the four reagents the spells use, then two items that work through a named
    // effect. The healing and curing items are pushed on afterwards, making eight extras in all.
    v.extraItems = J(R"([
        {"id": "willow", "name": "Willow Bark", "short": "Willow", "kind": "reagent", "price": 3},
        {"id": "snakeroot", "name": "Snakeroot", "kind": "reagent", "price": 4},
        {"id": "whiskey", "name": "Rotgut Whiskey", "short": "Whiskey", "kind": "reagent", "price": 5},
        {"id": "powder", "name": "Black Powder", "short": "Powder", "kind": "reagent", "price": 8},
        {"id": "lockpick", "name": "Lockpick", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "survey_map", "name": "Survey Map", "short": "Map", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    // The empty short name makes consumable() leave the "short" key out, as it does for the
    // antivenom next.
    v.extraItems.push_back(consumable("bandages", "Bandages", "", heal(), "You bind the wounds tight. The bleeding stops."));
    v.extraItems.push_back(
        consumable("antivenom", "Antivenom", "", cureAll(), "A bitter swallow from a brown bottle. The fever breaks."));
    // Powder goes into three of the six spells, Dynamite, Miner's Flare and Lock Blaster, yet the
    // party starts with only two. It is also the dearest reagent, at 8. The letters D, P, C, F, L
    // and B do not repeat.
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
    // Name and sprite are patched together, so picture and wording match. The Coyote otherwise
    // stays the base wolf: 12 to 20 hp, found in forest and grass, in groups of one to three.
    v.monsterNames = J(R"({
        "rat": {"name": "Pack Rat", "sprite": "monster_pack_rat"}, "wolf": {"name": "Coyote", "sprite": "monster_coyote"},
        "goblin": {"name": "Bandit", "sprite": "monster_bandit"}
    })");
    // The rattlesnake has the poison flag from foe(), and the antivenom and the Snakebite Cure are
    // there to answer it.
    v.monster = foe("rattler", "Rattlesnake", "monster_rattlesnake");
    // The files are edited only now, so every field has to be filled before this call.
    themed(files, v);
}

// ---- Cyberpunk ---------------------------------------------------------------

void toCyberpunk(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "cyberpunk";
    v.font = "cyber";
    v.description = "A cyberpunk adventure in a corporate megacity.";
    // Three each of the two cheapest reagents, two each of the dearer ones, and two healing stims.
    // A reagent renamed below has to be renamed here and in the spells as well.
    v.partyItems = J(R"({"torch": 3, "code": 3, "cell": 3, "nanite": 2, "spike": 2, "stim": 2})");
    // The merc starts with the base "sword", here a Katana, and the hacker with the new "pistol",
    // which is also in its weapon list. The id "medic" is shown as Street Doc; only the id goes
    // into the creation list.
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
    // The rooftops are the forest tile by another name, so they are still walkable, opaque and
    // slow at 30. The megatowers, like the mountains, have no walk flag.
    v.tileNames = J(R"({
        "grass": {"name": "vacant lot"}, "road": {"name": "street"}, "forest": {"name": "rooftops"},
        "mountains": {"name": "megatowers"}, "water": {"name": "harbor"}, "town": {"name": "district"},
        "dungeon_entrance": {"name": "service hatch"}, "floor_stone": {"name": "deck plating"},
        "floor_wood": {"name": "laminate"}, "wall": {"name": "ferrocrete wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })");
    // The Katana and the Glowstick have no short name. Since rename adds only the keys a patch
    // contains, those two entries simply end up without a "short" key.
    v.itemNames = J(R"({
        "dagger": {"name": "Carbon Knife", "short": "Knife"}, "staff": {"name": "Shock Baton", "short": "Baton"},
        "sword": {"name": "Katana"}, "cloth": {"name": "Street Clothes", "short": "Clothes"},
        "leather": {"name": "Armored Jacket", "short": "Jacket"}, "torch": {"name": "Glowstick"}
    })");
    // The pistol costs 140, the same as the Katana, which keeps the sword's price: 12 damage with
    // a range of 5 against 16 damage without a range.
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
    // Both consumables name themselves in their first use step, through the id passed here. The
    // party starts with two of "stim", so that id must stay the same in both places.
    v.extraItems.push_back(
        consumable("stim", "Med Stim", "Stim", heal(), "The stim hisses into your neck. The pain goes far away."));
    v.extraItems.push_back(
        consumable("detox", "Detox Shot", "Detox", cureAll(), "A cold shot of filter-bots. Your blood runs clean."));
    // Toxin Purge takes the letter T because Nano Patch already holds P. Night Vision and Door
    // Hack use the same pair, code and cell, so they draw on the same supplies. The cell also goes
    // into Nano Patch, which makes it part of half the spells.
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
    // The ids "rat", "wolf" and "goblin" are the keys rename looks for. A misspelt key would raise
    // no error; the base monster would just keep its fantasy name and picture.
    v.monsterNames = J(R"({
        "rat": {"name": "Cyber Rat", "sprite": "monster_cyber_rat"},
        "wolf": {"name": "Robo-Hound", "sprite": "monster_robo_hound"},
        "goblin": {"name": "Ganger", "sprite": "monster_ganger"}
    })");
    // A machine in name only: foe() gives it the same numbers, terrains and poison flag as the
    // other settings' extra monster.
    v.monster = foe("spider_drone", "Spider Drone", "monster_spider_drone");
    themed(files, v);
}

// ---- Pirate ------------------------------------------------------------------

void toPirate(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "pirate";
    // This is the font the base already has, so the look of the module differs through its theme
    // and terms.
    v.font = "fantasy";
    v.description = "A pirate adventure among sunny, dangerous islands.";
    // All four reagents are included, with two each of powder and kelp, the dearer ones at 8 and
    // 6. The poultice id must match the consumable built below.
    v.partyItems = J(R"({"torch": 3, "salt": 3, "rum": 3, "powder": 2, "kelp": 2, "poultice": 2})");
    // The navigator's "musket" takes the place that "rifle" has in the western and cyberpunk
    // lists, so the id must be spelled that way here and in the weapons. The caller and the
    // surgeon have nonzero mp multipliers, 2 and 1.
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
    // The sea keeps the water tile's sail, swim and fly flags. The island grass and sandy track
    // keep theirs too, so the map's single road runs on as a track across the same landscape.
    v.tileNames = J(R"({
        "grass": {"name": "island grass"}, "road": {"name": "sandy track"}, "forest": {"name": "palm grove"},
        "mountains": {"name": "volcanic peaks"}, "water": {"name": "sea"}, "town": {"name": "port"},
        "dungeon_entrance": {"name": "sea cave"}, "floor_stone": {"name": "flagstones"},
        "floor_wood": {"name": "deck planks"}, "wall": {"name": "coral-stone wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "bar"}
    })");
    // The Cutlass goes without a short name and so gets no such key. It is still the item "sword",
    // which the buccaneer starts with.
    v.itemNames = J(R"({
        "dagger": {"name": "Boarding Knife", "short": "Knife"}, "staff": {"name": "Belaying Pin", "short": "Pin"},
        "sword": {"name": "Cutlass"}, "cloth": {"name": "Sailcloth Shirt", "short": "Shirt"},
        "leather": {"name": "Buff Coat", "short": "Coat"}, "torch": {"name": "Lantern Oil", "short": "Oil"}
    })");
    // Two guns with the same damage, range and price as the western pair, 12 at range 5 for 120
    // and 18 at range 7 for 320. Only the names and the second id differ.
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
    // The healing effect comes from heal(), 40 points, which equals the power of the Sea Mend
    // spell below. Changing one does not change the other.
    v.extraItems.push_back(
        consumable("poultice", "Rum Poultice", "Poultice", heal(), "It stings like fire, then the wound closes."));
    v.extraItems.push_back(
        consumable("limes", "Lime Juice", "Limes", cureAll(), "Sour enough to curl your toes. The sickness ebbs."));
    // Brine Cure uses the letter C, as B belongs to Powder Blast. Salt is needed by Sea Mend,
    // Brine Cure and Kelp Glow. The id "blast" is the damage spell here but the lock opener in the
    // western setting, so compare spells by effect, not by id.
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
    // The Wild Boar replaces the wolf in name and picture and still appears in forest and grass,
    // shown here as palm grove and island grass.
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
    // The "water" in this table is the Spring Water item defined below, not the map tile of the
    // same id. The other entries are the three remaining reagents, the torch and two smelling
    // salts.
    v.partyItems = J(R"({"torch": 3, "wolfsbane": 3, "dirt": 3, "silver": 2, "water": 2, "salts": 2})");
    // The only setting with three casting classes: the occultist has an mp multiplier of 2, the
    // physician and the medium 1, and the hunter alone 0. The hunter's "crossbow" is inserted with
    // the weapons, and the medium may use the new "pistol" though it starts with the dagger.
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
    // The entry "water" patches the tile list only. rename looks through one list in one file, so
    // the item with the same id is not affected.
    v.tileNames = J(R"({
        "grass": {"name": "moor"}, "road": {"name": "cobbled road"}, "forest": {"name": "dead woods"},
        "mountains": {"name": "black crags"}, "water": {"name": "black lake"}, "town": {"name": "village"},
        "dungeon_entrance": {"name": "mausoleum"}, "floor_stone": {"name": "flagstones"},
        "floor_wood": {"name": "floorboards"}, "wall": {"name": "stone wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })");
    // Saber and Candle have no short names. The Silver Knife is unrelated to the Silver Dust
    // reagent: it is the base dagger, with damage 8 and price 15.
    v.itemNames = J(R"({
        "dagger": {"name": "Silver Knife", "short": "Knife"}, "staff": {"name": "Gravenwick Cane", "short": "Cane"},
        "sword": {"name": "Saber"}, "cloth": {"name": "Traveling Clothes", "short": "Clothes"},
        "leather": {"name": "Oilskin Coat", "short": "Coat"}, "torch": {"name": "Candle"}
    })");
    // The second weapon is a crossbow, but it fills the same slot as the rifles elsewhere, with
    // damage 18, range 7 and price 320.
    v.weapons = J(R"([
        {"id": "pistol", "name": "Pepperbox Pistol", "short": "Pistol", "kind": "weapon", "damage": 12, "range": 5, "price": 120},
        {"id": "crossbow", "name": "Crossbow", "kind": "weapon", "damage": 18, "range": 7, "price": 320}
    ])");
    // Item ids need to be distinct only among the items, which is why "water" can be used here
    // beside the tile. Wolfsbane has no short name; the other entries do.
    v.extraItems = J(R"([
        {"id": "wolfsbane", "name": "Wolfsbane", "kind": "reagent", "price": 3},
        {"id": "dirt", "name": "Grave Dirt", "short": "Dirt", "kind": "reagent", "price": 4},
        {"id": "silver", "name": "Silver Dust", "short": "Silver", "kind": "reagent", "price": 8},
        {"id": "water", "name": "Spring Water", "short": "Water", "kind": "reagent", "price": 6},
        {"id": "skeleton_key", "name": "Skeleton Key", "short": "Key", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "old_map", "name": "Old Map", "short": "Map", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    // The id "salts" is also in the starting party, with a count of two.
    v.extraItems.push_back(consumable("salts", "Smelling Salts", "Salts", heal(),
                                      "A sharp breath of salts. Your head clears and your strength returns."));
    // Laudanum is an item with the curing effect here, while the western setting uses the same id
    // for a sleep spell.
    v.extraItems.push_back(
        consumable("laudanum", "Laudanum", "Laudanum", cureAll(), "A bitter draught. The fever and the shaking pass."));
    // Spring Water goes into three spells, Warding Salve, Cleansing and Corpse Light, and the
    // party starts with two. Corpse Light uses L because C is taken by Cleansing. Banishment needs
    // silver, the dearest reagent at 8.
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
    // The Black Wolf and the Plague Rat keep the numbers of the base wolf and rat; to make them
    // tougher, add keys such as "hp" to the patch, and they will replace the base values whole.
    v.monsterNames = J(R"({
        "rat": {"name": "Plague Rat", "sprite": "monster_plague_rat"},
        "wolf": {"name": "Black Wolf", "sprite": "monster_black_wolf"},
        "goblin": {"name": "Cultist", "sprite": "monster_cultist"}
    })");
    // Added last, after the three renamed monsters, with 18 to 28 hp, the same as in the other
    // four themed settings.
    v.monster = foe("ghoul", "Ghoul", "monster_ghoul");
    themed(files, v);
}

// ---- Steampunk ---------------------------------------------------------------

void toSteampunk(ModuleFileSet& files) {
    ThemedValues v;
    v.theme = "steampunk";
    v.font = "frontier";
    v.description = "A steampunk adventure of brass, steam and airships.";
    // The two cheapest reagents come in threes and the other two in twos. Cogs serve just one
    // spell, the Clockwork Key, so those three go a long way.
    v.partyItems = J(R"({"torch": 3, "cogs": 3, "coal": 3, "coil": 2, "aether": 2, "tonic": 2})");
    // The engineer's and the surgeon's weapon lists both name "raygun", a new weapon, so its id
    // has to be changed in three places if at all. The aeronaut's "airrifle" is one word, as in
    // the weapon list below.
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
    // Cyberpunk uses the same name for its second moon. That does no harm, since a module is built
    // from one setting only.
    v.moon = "Shift";
    v.intName = "WIT";
    // The sewer outfall and the city stand for the base's two entrance tiles. Neither appears in
    // the generated world map, whose legend has only water, grass, forest, mountains and road.
    v.tileNames = J(R"({
        "grass": {"name": "park"}, "road": {"name": "cobbles"}, "forest": {"name": "park trees"},
        "mountains": {"name": "peaks"}, "water": {"name": "canal"}, "town": {"name": "city"},
        "dungeon_entrance": {"name": "sewer outfall"}, "floor_stone": {"name": "marble"},
        "floor_wood": {"name": "parquet"}, "wall": {"name": "brick wall"}, "door": {"name": "door"},
        "door_open": {"name": "open door"}, "counter": {"name": "counter"}
    })");
    // The Steam Hammer is the item "sword", which the brawler starts with. Every entry gives a
    // short name here, so all six base items get that key.
    v.itemNames = J(R"({
        "dagger": {"name": "Pocket Knife", "short": "Knife"}, "staff": {"name": "Brass Cane", "short": "Cane"},
        "sword": {"name": "Steam Hammer", "short": "Hammer"}, "cloth": {"name": "Tweed Suit", "short": "Tweeds"},
        "leather": {"name": "Riveted Coat", "short": "Coat"}, "torch": {"name": "Lamp Oil", "short": "Oil"}
    })");
    // The Ray Pistol costs as much as the Steam Hammer, 140, for less damage but with a range of
    // 5.
    v.weapons = J(R"([
        {"id": "raygun", "name": "Ray Pistol", "short": "Raygun", "kind": "weapon", "damage": 12, "range": 5, "price": 140},
        {"id": "airrifle", "name": "Air Rifle", "short": "Rifle", "kind": "weapon", "damage": 18, "range": 7, "price": 340}
    ])");
    // "aether" here is a reagent; the spell list below has the similar id "ether" for a spell.
    // Mixing them up in a reagents list would name an item that does not exist.
    v.extraItems = J(R"([
        {"id": "cogs", "name": "Brass Cogs", "short": "Cogs", "kind": "reagent", "price": 3},
        {"id": "coal", "name": "Coal", "kind": "reagent", "price": 4},
        {"id": "coil", "name": "Copper Coil", "short": "Coil", "kind": "reagent", "price": 6},
        {"id": "aether", "name": "Aether Vial", "short": "Aether", "kind": "reagent", "price": 8},
        {"id": "lockpick", "name": "Lockpick", "kind": "consumable", "price": 25, "effect": "unlock"},
        {"id": "survey", "name": "Aerial Survey", "short": "Survey", "kind": "consumable", "price": 60, "effect": "view"}
    ])");
    // Tonic and antidote bring the extras to eight, so themed ends with sixteen items here as
    // well.
    v.extraItems.push_back(consumable("tonic", "Restorative Tonic", "Tonic", heal(),
                                      "Fizzing and faintly blue. Warmth floods back into your limbs."));
    v.extraItems.push_back(
        consumable("antidote", "Antidote", "Antidote", cureAll(), "Chalky and foul. The poison loses its grip."));
    // The copper coil is used by Tesla Bolt, Galvanic Mend and Arc Lamp, and the party has two.
    // The lock opener has the id "skeleton" but is shown as Clockwork Key with the letter K. T, G,
    // P, A, E and K are all different.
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
    // The Footpad is still listed for grass only, like the goblin it replaces, which in this
    // setting reads as the park.
    v.monsterNames = J(R"({
        "rat": {"name": "Clockwork Rat", "sprite": "monster_clockwork_rat"},
        "wolf": {"name": "Mech Hound", "sprite": "monster_mech_hound"},
        "goblin": {"name": "Footpad", "sprite": "monster_footpad"}
    })");
    // The poison flag comes with foe(), and the antidote and the Purifier spell provide the cure.
    v.monster = foe("clockwork_spider", "Clockwork Spider", "monster_clockwork_spider");
    themed(files, v);
}

} // namespace kestrune::templates
