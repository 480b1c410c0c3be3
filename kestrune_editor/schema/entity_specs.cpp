/*
 * Describes as data what the editor's forms offer for map contents, list files, module.json and
 * rules.json. A build function lists the FieldSpecs of a kind with options, defaults, limits and
 * visibility tests, and an accessor at the end keeps that result in a function-local static.
 * mapEntitySpecs and fileEntitySpecs gather the entity kinds, except dungeon room monsters, which
 * have only their own accessor. Field order is form order. EntitySpec::create writes only fields
 * that have a default, plus a required id, so defaults decide what a new entity holds; arenas and
 * cut-scenes start from newArena and newCutscene instead.
 */
#include "kestrune_editor/schema/entity_specs.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kestrune_editor/schema/help_texts.hpp"
#include "kestrune_engine/data/builtin_fonts.hpp"
#include "kestrune_engine/data/shop_goods.hpp"

namespace kestrune {

namespace {

using Kind = FieldKind;

// Held as a std::string so that other help texts can be joined to it with +. It is set up during
// program start and read by the build functions, so no spec accessor may be called from another
// file's static initializer, where this string might not exist yet.
const std::string kPlaceholder = kPlaceholderHelp;

// Shared by NPC topics, map objects and events, whose "id" field is not marked required.
// EntitySpec::create writes an id only for a required field, so new objects and events start
// without one.
const std::string kSaveIdHelp =
    "optional, unique in this list; saved games remember \"once\" and opened chests by it "
    "(else by position, which changes when you add or move entries)";

// Options whose values form a set are offered alphabetically.
std::vector<std::string> sorted(std::initializer_list<std::string> words) {
    // An initializer_list hands out const elements, so the words are copied before they are
    // sorted. std::unique drops only equal neighbours and therefore needs the sorted order first:
    // {"wander", "fixed", "wander"} ends as fixed, wander.
    std::vector<std::string> list(words);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// Most visibility tests below rest on this match. A holder that is not an object, a missing key, a
// null or a number all count as no match, so a field that depends on a choice stays off until that
// choice has been made.
bool valueIn(const Json& holder, const std::string& key,
             std::initializer_list<std::string_view> values) {
    if (!holder.is_object()) return false;
    const auto it = holder.find(key);
    if (it == holder.end() || !it->is_string()) return false;
    // The string check above has to come first, because a string reference can only be taken from
    // a string value. Taking a reference spares a copy on each test.
    const std::string& value = it->get_ref<const std::string&>();
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Serves holders whose deciding key is "kind", such as items: one of kind weapon passes {"weapon"}
// and fails {"consumable", "special"}.
bool kindIs(const Json& holder, std::initializer_list<std::string_view> kinds) {
    return valueIn(holder, "kind", kinds);
}

// A shop of a kind that sells items, as the shop goods table knows them
// (the others sell services, priced under "prices").
bool sellsGoods(const Json& shop) {
    if (!shop.is_object()) return false;
    const auto kind = shop.find("kind");
    // The shopGoods lookup decides, not a list of kinds kept here, so a kind it has no goods for
    // counts as a service shop. A missing or non-string kind gives false before the lookup is
    // reached.
    return kind != shop.end() && kind->is_string() && shopGoods(kind->get_ref<const std::string&>()).has_value();
}

// Party death wakes the party somewhere unless the mode ends the game; an
// absent mode means the default, resurrection.
bool resurrect(const Json& holder) { return !valueIn(holder, "mode", {"game_over"}); }

// A whole number from 0: positions, amounts.
FieldSpec nonNegative(const char* key, std::optional<Json> defaultValue = std::nullopt,
                      std::string help = "") {
    // Only the lower limit is set; there is no upper one. Without a default the key stays out of a
    // new entity, which for coordinates differs from 0: absent lets the field's own rule apply, 0
    // is a real position. Designated initializers must follow the order in which FieldSpec
    // declares its members, here and in every list below.
    return FieldSpec{.key = key, .kind = Kind::integer, .help = std::move(help),
                     .defaultValue = std::move(defaultValue), .min = 0};
}

// ---------------------------------------------------------------- maps

EntitySpec buildNpcSpec() {
    // One shape serves both the yes and the no answer of a topic's question. The array is copied
    // into each of them, so the two field lists are independent and the local array may go when
    // the function returns.
    const FieldSpec reply[] = {
        FieldSpec{.key = "text", .kind = Kind::longText, .help = kPlaceholder},
        FieldSpec{.key = "actions", .kind = Kind::actions},
    };
    // A topic nests three levels deep: the topic, its "ask" object, and the yes and no replies
    // inside that. The replies have no "ask" of their own, so a question cannot lead straight to
    // another question.
    const FieldSpec topic[] = {
        FieldSpec{.key = "words", .kind = Kind::textList, .help = "first 4 letters are matched",
                  .required = true},
        FieldSpec{.key = "text", .kind = Kind::longText, .help = kPlaceholder, .required = true},
        FieldSpec{.key = "if", .kind = Kind::condition, .label = "Only if"},
        FieldSpec{.key = "once", .kind = Kind::boolean},
        FieldSpec{.key = "id", .kind = Kind::text, .label = "Save id", .help = kSaveIdHelp},
        FieldSpec{.key = "actions", .kind = Kind::actions},
        FieldSpec{.key = "ask", .kind = Kind::object, .label = "Yes/no question",
                  .fields = {FieldSpec{.key = "yes", .kind = Kind::object,
                                       .fields = {std::begin(reply), std::end(reply)}},
                             FieldSpec{.key = "no", .kind = Kind::object,
                                       .fields = {std::begin(reply), std::end(reply)}}}},
    };
    // With no id prefix given, freshId falls back to the kind and yields npc_1, npc_2 and so on. A
    // new NPC holds its id, name, pronoun, sprite, position, movement and look; fields without a
    // default, such as shop or joinClass, stay absent until they are set. The pronoun options keep
    // the order written here instead of going through sorted.
    return EntitySpec(
        "npc", "NPCs", "maps/*.json", "npcs",
        {
            FieldSpec{.key = "id", .kind = Kind::text, .help = "lowercase_snake_case, unique",
                      .required = true},
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "Stranger", .nameKind = "person"},
            FieldSpec{.key = "pronoun", .kind = Kind::choice,
                      .options = {"he", "she", "they", "it"}, .defaultValue = "they"},
            FieldSpec{.key = "sprite", .kind = Kind::ref, .ref = RefKind::sprite,
                      .defaultValue = "npc_villager"},
            nonNegative("x", 0),
            nonNegative("y", 0),
            FieldSpec{.key = "movement", .kind = Kind::choice,
                      .options = sorted({"fixed", "follow", "hostile", "wander"}),
                      .defaultValue = "fixed"},
            FieldSpec{.key = "look", .kind = Kind::text,
                      .help = "\"You see <look>.\"; " + kPlaceholder, .defaultValue = ""},
            FieldSpec{.key = "greeting", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "job", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "health", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "topics", .kind = Kind::list,
                      .fields = {std::begin(topic), std::end(topic)}},
            FieldSpec{.key = "unknown", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "bye", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "turnAway", .kind = Kind::integer, .label = "Turn away %", .min = 0,
                      .max = 100},
            FieldSpec{.key = "shop", .kind = Kind::ref, .help = "talking opens this shop",
                      .ref = RefKind::shop},
            FieldSpec{.key = "joinClass", .kind = Kind::ref, .help = "set to let the NPC join",
                      .ref = RefKind::klass},
            FieldSpec{.key = "monster", .kind = Kind::ref, .help = "fights as (hostile/guard)",
                      .ref = RefKind::monster},
            FieldSpec{.key = "guard", .kind = Kind::boolean},
            FieldSpec{.key = "if", .kind = Kind::condition, .label = "Present only if"},
        });
}

EntitySpec buildObjectSpec() {
    // Shared by gold, items and trap, so the three appear and vanish together. "chest" is also the
    // default type, which means a newly created object passes this test at once, while a horse,
    // ship or balloon does not.
    const VisibleIf chest = [](const Json& o) { return valueIn(o, "type", {"chest"}); };
    // A new object gets its type and position only. The optional save id sits last in the form and
    // is not filled in by create, even though create is handed an id.
    return EntitySpec(
        "object", "Objects", "maps/*.json", "objects",
        {
            FieldSpec{.key = "type", .kind = Kind::choice,
                      .options = sorted({"balloon", "chest", "horse", "ship"}),
                      .defaultValue = "chest"},
            nonNegative("x", 0),
            nonNegative("y", 0),
            FieldSpec{.key = "gold", .kind = Kind::integer, .min = 0, .visibleIf = chest},
            FieldSpec{.key = "items", .kind = Kind::intMap, .ref = RefKind::item,
                      .visibleIf = chest},
            FieldSpec{.key = "trap", .kind = Kind::choice,
                      .options = sorted({"acid", "bomb", "poison", "sleep"}), .visibleIf = chest},
            FieldSpec{.key = "if", .kind = Kind::condition, .label = "Present only if"},
            FieldSpec{.key = "id", .kind = Kind::text, .label = "Save id", .help = kSaveIdHelp},
        });
}

EntitySpec buildEventSpec() {
    // Neither x nor y has a default here, unlike for NPCs and objects: an event with no x covers
    // the whole map, so writing 0 would tie every new event to the corner. Width and height start
    // at 1 because an area of no squares could never be entered. A new event therefore holds just
    // the trigger "step" and an empty action list. The item field depends on the trigger and shows
    // for use_item alone.
    return EntitySpec(
        "event", "Events", "maps/*.json", "events",
        {
            FieldSpec{.key = "trigger", .kind = Kind::choice,
                      .options = sorted({"descend", "enter", "klimb", "look", "search", "step",
                                         "turn", "use_item"}),
                      .required = true, .defaultValue = "step"},
            nonNegative("x", std::nullopt, "empty = whole map"),
            nonNegative("y"),
            FieldSpec{.key = "w", .kind = Kind::integer, .min = 1},
            FieldSpec{.key = "h", .kind = Kind::integer, .min = 1},
            FieldSpec{.key = "item", .kind = Kind::ref, .ref = RefKind::item,
                      .visibleIf = [](const Json& o) { return valueIn(o, "trigger", {"use_item"}); }},
            FieldSpec{.key = "if", .kind = Kind::condition, .label = "Only if"},
            FieldSpec{.key = "once", .kind = Kind::boolean},
            FieldSpec{.key = "id", .kind = Kind::text, .label = "Save id", .help = kSaveIdHelp},
            FieldSpec{.key = "actions", .kind = Kind::actions, .defaultValue = Json::array()},
        });
}

EntitySpec buildEntranceSpec() {
    // The target is required and also has a default, so its key is present from the start for the
    // form to fill. The arrival position tx, ty has no default on purpose: leaving it out means
    // the target's own start, which a written 0, 0 would override.
    return EntitySpec(
        "entrance", "Entrances", "maps/*.json", "entrances",
        {
            nonNegative("x", 0),
            nonNegative("y", 0),
            FieldSpec{.key = "target", .kind = Kind::ref, .ref = RefKind::place, .required = true,
                      .defaultValue = ""},
            nonNegative("tx", std::nullopt, "arrival x (default: target start)"),
            nonNegative("ty"),
        });
}

EntitySpec buildRoomMonsterSpec() {
    // Positions run from 0 to 10, so a room is addressed as 11 by 11 squares, and a new monster
    // starts at 5, 3, in the middle column. There is no id field at all, so the id passed to
    // create is dropped. The list key "monsters" refers to the list inside one room, not to a list
    // at the top of the dungeon file.
    return EntitySpec(
        "room monster", "Monsters", "dungeons/*.json", "monsters",
        {
            FieldSpec{.key = "monster", .kind = Kind::ref, .ref = RefKind::monster,
                      .required = true, .defaultValue = ""},
            FieldSpec{.key = "x", .kind = Kind::integer, .defaultValue = 5, .min = 0, .max = 10},
            FieldSpec{.key = "y", .kind = Kind::integer, .defaultValue = 3, .min = 0, .max = 10},
        });
}

// ---------------------------------------------------------------- list files

// Row 1 of every list-file entity.
FieldSpec idField() {
    // The required mark does more than guide the form: EntitySpec::create looks for a required
    // field with this key and writes the id only if it finds one. Without the mark, new classes,
    // items or spells would be made with no id.
    return FieldSpec{.key = "id", .kind = Kind::text, .help = "lowercase_snake_case, unique",
                     .required = true};
}

EntitySpec buildClassSpec() {
    // A new class holds only its id and name; sprite, stats, equipment and start level stay out
    // until the user sets them. The weapons and armour lists accept item ids and also the literal
    // "*", which is why they carry options beside their reference kind. The magic points are a
    // nested object, so "stat" and "mult" live under "mp" and not beside the class's own "stats".
    return EntitySpec(
        "class", "Classes", "classes.json", "classes",
        {
            idField(),
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "New Class"},
            FieldSpec{.key = "sprite", .kind = Kind::ref, .help = "default class_<id>",
                      .ref = RefKind::sprite},
            FieldSpec{.key = "stats", .kind = Kind::intMap, .help = "starting stat values",
                      .ref = RefKind::stat},
            FieldSpec{.key = "mp", .kind = Kind::object, .label = "Magic points",
                      .fields = {FieldSpec{.key = "stat", .kind = Kind::ref,
                                           .help = "MP = stat × multiplier (default int)",
                                           .ref = RefKind::stat},
                                 FieldSpec{.key = "mult", .kind = Kind::number,
                                           .label = "Multiplier"}}},
            FieldSpec{.key = "weapons", .kind = Kind::refList, .help = "\"*\" = every weapon",
                      .options = {"*"}, .ref = RefKind::item},
            FieldSpec{.key = "armour", .kind = Kind::refList, .help = "\"*\" = every armor",
                      .options = {"*"}, .ref = RefKind::item},
            FieldSpec{.key = "startWeapon", .kind = Kind::ref, .ref = RefKind::item},
            FieldSpec{.key = "startArmour", .kind = Kind::ref, .ref = RefKind::item},
            FieldSpec{.key = "startLevel", .kind = Kind::integer, .min = 1},
        });
}

EntitySpec buildTileSpec() {
    // No field but the id is filled in, so a new tile is an object with one key, and its name and
    // image follow the id until they are given. The opensTo test accepts both door specials, since
    // one field serves two meanings: the tile shown while a door stands open, or the one left
    // after a locked door is unlocked.
    return EntitySpec(
        "tile", "Tiles", "tiles.json", "tiles",
        {
            idField(),
            FieldSpec{.key = "name", .kind = Kind::text, .help = "default: id"},
            FieldSpec{.key = "image", .kind = Kind::text, .help = "art id in tiles/ (default: id)"},
            FieldSpec{.key = "flags", .kind = Kind::flags,
                      .options = sorted({"fly", "horse", "no_encounters", "opaque", "sail", "swim",
                                         "walk"})},
            FieldSpec{.key = "slow", .kind = Kind::integer, .label = "Slow %", .min = 0,
                      .max = 100},
            FieldSpec{.key = "arena", .kind = Kind::ref, .help = "combat arena on this tile",
                      .ref = RefKind::arena},
            FieldSpec{.key = "special", .kind = Kind::choice,
                      .options = sorted({"counter", "door", "entrance", "ladder_down", "ladder_up",
                                         "locked_door", "portal", "sign"})},
            FieldSpec{.key = "damage", .kind = Kind::choice,
                      .options = sorted({"energy", "fire", "poison", "sleep"})},
            FieldSpec{.key = "opensTo", .kind = Kind::ref,
                      .help = "door: tile while open; locked door: tile once unlocked",
                      .ref = RefKind::tile,
                      .visibleIf =
                          [](const Json& o) { return valueIn(o, "special", {"door", "locked_door"}); }},
        });
}

EntitySpec buildItemSpec() {
    // Damage, range, consumed and alwaysHits hang on this one test, so a further weapon-only field
    // should use it too. It reads the item's own "kind", so it must be given the whole item
    // object.
    const VisibleIf weapon = [](const Json& o) { return kindIs(o, {"weapon"}); };
    // Covers two kinds at once. Since "special" is the default kind, the effect and use fields
    // apply to an item as soon as it is created, while the weapon and defense fields do not.
    const VisibleIf usable = [](const Json& o) { return kindIs(o, {"consumable", "special"}); };
    // A new item holds an id, a name and the kind. Price has no default, so an item without one
    // differs from an item priced at 0. The range starts at 1, whereas damage, defense and price
    // may be 0.
    return EntitySpec(
        "item", "Items", "items.json", "items",
        {
            idField(),
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "New Item"},
            FieldSpec{.key = "short", .kind = Kind::text,
                      .help = "short name for lists (default: name)"},
            FieldSpec{.key = "kind", .kind = Kind::choice,
                      .options = sorted({"armour", "consumable", "reagent", "special", "weapon"}),
                      .required = true, .defaultValue = "special"},
            FieldSpec{.key = "price", .kind = Kind::integer, .min = 0},
            FieldSpec{.key = "damage", .kind = Kind::integer, .min = 0, .visibleIf = weapon},
            FieldSpec{.key = "range", .kind = Kind::integer, .min = 1, .visibleIf = weapon},
            FieldSpec{.key = "consumed", .kind = Kind::boolean, .visibleIf = weapon},
            FieldSpec{.key = "alwaysHits", .kind = Kind::boolean, .visibleIf = weapon},
            FieldSpec{.key = "defense", .kind = Kind::integer, .min = 0,
                      .visibleIf = [](const Json& o) { return kindIs(o, {"armour"}); }},
            FieldSpec{.key = "effect", .kind = Kind::text, .visibleIf = usable},
            FieldSpec{.key = "use", .kind = Kind::actions, .label = "Use actions",
                      .visibleIf = usable},
        });
}

EntitySpec buildSpellSpec() {
    // The default letter is the same for each new spell, so two fresh spells both hold Z until one
    // is changed; create does not look at the other spells. The default effect is heal, for which
    // the gate target is hidden; it shows only for gate, and its map is then required while x and
    // y may stay empty. "where" is a set of flags, and no flag set means the spell works anywhere,
    // so an empty set does not forbid it.
    return EntitySpec(
        "spell", "Spells", "spells.json", "spells",
        {
            idField(),
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "New Spell"},
            FieldSpec{.key = "letter", .kind = Kind::text, .help = "one letter, unique",
                      .required = true, .defaultValue = "Z"},
            FieldSpec{.key = "mp", .kind = Kind::integer, .label = "MP", .defaultValue = 5,
                      .min = 0},
            FieldSpec{.key = "reagents", .kind = Kind::refList, .ref = RefKind::item},
            FieldSpec{.key = "effect", .kind = Kind::choice,
                      .options = sorted({"ascend", "awaken", "blink", "cure", "damage",
                                         "damage_all", "descend", "dispel", "gate", "heal",
                                         "heal_all", "kill", "light", "negate", "open", "protect",
                                         "quick", "repel_undead", "resurrect", "sleep_all", "view",
                                         "wind", "xit"}),
                      .required = true, .defaultValue = "heal"},
            FieldSpec{.key = "target", .kind = Kind::choice,
                      .options = sorted({"area", "direction", "none", "player"})},
            FieldSpec{.key = "power", .kind = Kind::integer, .min = 0},
            FieldSpec{.key = "where", .kind = Kind::flags, .help = "none = anywhere",
                      .options = sorted({"combat", "dungeon", "town", "world"})},
            FieldSpec{.key = "to", .kind = Kind::object, .label = "Gate target",
                      .fields = {FieldSpec{.key = "map", .kind = Kind::ref, .ref = RefKind::place,
                                           .required = true},
                                 nonNegative("x"), nonNegative("y")},
                      .visibleIf = [](const Json& o) { return valueIn(o, "effect", {"gate"}); }},
        });
}

EntitySpec buildMonsterSpec() {
    // Hit points, damage, group size and gold are pairs, written with Json::array so that the
    // default is plainly a list of two numbers. A new monster has 10 to 10 hit points, deals 1 to
    // 4 damage, comes alone because its group is 1 to 1, and carries no gold. "any" in the
    // terrains is an extra option beside the tile ids. With terrains left out, the monster turns
    // up only where map tables or actions name it.
    return EntitySpec(
        "monster", "Monsters", "monsters.json", "monsters",
        {
            idField(),
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "New Monster"},
            FieldSpec{.key = "sprite", .kind = Kind::ref, .help = "default monster_<id>",
                      .ref = RefKind::sprite},
            FieldSpec{.key = "hp", .kind = Kind::range, .label = "HP",
                      .defaultValue = Json::array({10, 10})},
            FieldSpec{.key = "xp", .kind = Kind::integer, .label = "XP", .defaultValue = 1,
                      .min = 0},
            FieldSpec{.key = "damage", .kind = Kind::range, .defaultValue = Json::array({1, 4})},
            FieldSpec{.key = "hit", .kind = Kind::integer, .label = "Hit %", .defaultValue = 50,
                      .min = 0, .max = 100},
            FieldSpec{.key = "defense", .kind = Kind::integer, .min = 0},
            FieldSpec{.key = "flags", .kind = Kind::flags,
                      .options = sorted({"boss", "flies", "hides", "immobile", "magic", "peaceful",
                                         "poison", "ranged", "regenerates", "sails", "sleep",
                                         "steals_food", "steals_gold", "swims", "teleports",
                                         "undead"})},
            FieldSpec{.key = "terrains", .kind = Kind::refList,
                      .help = "random encounters on these tiles (\"any\" = all); empty = only by "
                              "map tables/actions",
                      .options = {"any"}, .ref = RefKind::tile},
            FieldSpec{.key = "group", .kind = Kind::range, .defaultValue = Json::array({1, 1})},
            FieldSpec{.key = "gold", .kind = Kind::range, .defaultValue = Json::array({0, 0})},
            FieldSpec{.key = "rangedEffect", .kind = Kind::choice,
                      .help = "needs the ranged flag; or <kind>_field",
                      .options = sorted({"cannon", "fire", "magic", "poison", "sleep"})},
            FieldSpec{.key = "minTurn", .kind = Kind::integer,
                      .help = "no random spawn before this turn", .min = 0},
        });
}

// A blank grass arena, the party starting along the bottom and the foes
// along the top.
Json newArena(const std::string& id) {
    // Builds the grid as 11 strings of 11 characters, one character per square. Each character
    // must have an entry in the legend below, and the start squares must lie within 0 to 10 both
    // ways.
    Json rows = Json::array();
    // The round brackets matter: std::string(11, '.') is eleven dots, while braces would make a
    // string of two characters, the one with code 11 and a dot.
    for (int i = 0; i < 11; ++i) rows.push_back(std::string(11, '.'));
    Json party = Json::array();
    Json monsters = Json::array();
    // Gives both sides eight start squares, x from 1 to 8, with the party on row 9 and the foes on
    // row 1. That leaves rows 0 and 10 free as an edge and seven empty rows between the two lines.
    // Eight is also the highest partyMax that the rules form allows, so a full party has a square
    // for each member.
    for (int x = 1; x <= 8; ++x) {
        party.push_back(Json{{"x", x}, {"y", 9}});
        monsters.push_back(Json{{"x", x}, {"y", 1}});
    }
    Json arena = Json::object();
    arena["id"] = id;
    // The key has to be the same character that fills the rows above. A different filler there
    // would need its own legend entry.
    arena["legend"] = Json{{".", "grass"}};
    // The three lists are not used again after this point, so they are moved into the arena rather
    // than copied.
    arena["rows"] = std::move(rows);
    arena["party"] = std::move(party);
    arena["monsters"] = std::move(monsters);
    return arena;
}

EntitySpec buildArenaSpec() {
    // The form shows only the id; the grid and start squares are listed as hidden keys because
    // they are edited elsewhere, and they are the keys newArena writes besides the id. If the
    // template gains another key that is not edited as raw JSON, it belongs in that set too. No
    // prefix is given, so ids run arena_1, arena_2.
    return EntitySpec("arena", "Arenas", "arenas.json", "arenas", {idField()}, std::nullopt,
                      newArena, {"legend", "rows", "party", "monsters"});
}

EntitySpec buildVariableSpec() {
    // The prefix "var" makes ids short, var_1 instead of variable_1. The type names offered here
    // are the ones ConditionClause::kind compares against: "bool" gives is and is not, "string"
    // gives a text test, and anything else is treated as a number. Renaming a type here without
    // changing that method would turn such tests into number comparisons. A new variable has type
    // int with the initial value 0, so the two defaults agree and should be changed together.
    return EntitySpec(
        "variable", "Variables", "variables.json", "variables",
        {
            idField(),
            FieldSpec{.key = "type", .kind = Kind::choice,
                      .options = sorted({"bool", "int", "string"}), .defaultValue = "int"},
            // The numeric default makes the text field store numbers and
            // truth values as such.
            FieldSpec{.key = "initial", .kind = Kind::text, .help = "matches the type",
                      .defaultValue = 0},
            FieldSpec{.key = "description", .kind = Kind::longText, .defaultValue = ""},
        },
        "var");
}

EntitySpec buildShopSpec() {
    // The default kind is weapons, and a new shop also gets a name, but neither stock nor prices.
    // Whether stock shows depends on sellsGoods, and so on the shop goods table: a kind added to
    // the options here gets a stock field only when that table knows it. Prices have no visibility
    // test and can be set for every kind of shop. The stock map runs from item id to price, so an
    // item can appear once per shop.
    return EntitySpec(
        "shop", "Shops", "shops.json", "shops",
        {
            idField(),
            FieldSpec{.key = "kind", .kind = Kind::choice,
                      .options = sorted({"armour", "food", "guild", "healer", "inn", "reagents",
                                         "stable", "tavern", "weapons"}),
                      .required = true, .defaultValue = "weapons"},
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "New Shop", .nameKind = "shop"},
            FieldSpec{.key = "greeting", .kind = Kind::longText},
            FieldSpec{.key = "stock", .kind = Kind::intMap, .help = "item → price",
                      .ref = RefKind::item,
                      .visibleIf = sellsGoods},
            FieldSpec{.key = "prices", .kind = Kind::intMap,
                      .help = "services: inn room, healer cure/heal/resurrect, food per25, tavern "
                              "meal, stable horse"},
        });
}

// Used both as the default of the stage field and by newCutscene, so the two cannot drift apart.
// Each call returns a fresh value, which the caller may change freely.
Json stageDefault() { return Json{{"map", ""}, {"x", 0}, {"y", 0}}; }

// A new scene: the party leader on a map stage and one line of narration.
Json newCutscene(const std::string& id) {
    // create returns this object as it stands and does not add field defaults to it, so whatever a
    // new scene needs must be written here, the id included.
    Json scene = Json::object();
    scene["id"] = id;
    scene["stage"] = stageDefault();
    // Json::array states outright that this is a list, though it holds a single object. The
    // actor's id, "hero", is the name by which steps refer to it.
    scene["actors"] =
        Json::array({Json{{"id", "hero"}, {"party", "leader"}, {"x", 0}, {"y", 0}}});
    // The template starts with one step to edit, while the default of the steps field is an empty
    // list; only the template counts for scenes made by create.
    scene["steps"] = Json::array({Json{{"say", ""}, {"text", "Once upon a time..."}}});
    return scene;
}

EntitySpec buildCutsceneSpec() {
    // The empty map id counts: a new scene's stage is a map stage still to be
    // chosen.
    const VisibleIf mapStage = [](const Json& o) {
        // Reads "map" directly from the object it is given, so it has to be handed the stage
        // object and not the whole scene. Only a missing or null map turns the test off; whether
        // the named map exists is not checked.
        if (!o.is_object()) return false;
        const auto it = o.find("map");
        return it != o.end() && !it->is_null();
    };
    // Arena and map are both offered at all times, because the test applies only to x, y and npcs,
    // which have a meaning on a map stage alone. The list is copied into the spec below, so it
    // need not outlive this function.
    const FieldSpec stage[] = {
        FieldSpec{.key = "arena", .kind = Kind::ref,
                  .help = "actor positions are arena squares (0..10)", .ref = RefKind::arena},
        FieldSpec{.key = "map", .kind = Kind::ref, .help = "actor positions are map squares",
                  .ref = RefKind::map},
        FieldSpec{.key = "x", .kind = Kind::integer, .help = "map stage: center of the view",
                  .min = 0, .visibleIf = mapStage},
        FieldSpec{.key = "y", .kind = Kind::integer, .min = 0, .visibleIf = mapStage},
        FieldSpec{.key = "npcs", .kind = Kind::boolean,
                  .help = "map stage: show the map's people where they stand (when it is the "
                          "party's map)",
                  .visibleIf = mapStage},
    };
    // An actor may take its looks from an NPC, a monster, a party member or a plain sprite, and
    // these four are separate optional keys; nothing in the list itself rules out setting two.
    // "party" is a text field marked scalar because it takes either the word leader or a member
    // number. The id is required but has no default, so the user has to supply it before steps can
    // refer to the actor.
    const FieldSpec actor[] = {
        FieldSpec{.key = "id", .kind = Kind::text, .help = "name used by the steps",
                  .required = true},
        FieldSpec{.key = "npc", .kind = Kind::ref, .help = "looks and is named like this NPC",
                  .ref = RefKind::npc},
        FieldSpec{.key = "monster", .kind = Kind::ref, .ref = RefKind::monster},
        FieldSpec{.key = "party", .kind = Kind::text,
                  .help = "\"leader\" or a member number (1, 2…)", .scalar = true},
        FieldSpec{.key = "sprite", .kind = Kind::ref, .help = "any sprite (when none of the above)",
                  .ref = RefKind::sprite},
        nonNegative("x", 0),
        nonNegative("y", 0),
        FieldSpec{.key = "name", .kind = Kind::text,
                  .help = "shown for its lines; empty = from the NPC / monster / member",
                  .nameKind = "person"},
        FieldSpec{.key = "portrait", .kind = Kind::ref,
                  .help = "picture over the roster box while it speaks (PNG up to 120×64; import "
                          "on the Art & sound page)",
                  .ref = RefKind::picture},
        FieldSpec{.key = "hidden", .kind = Kind::boolean,
                  .help = "off stage until a \"Show an actor\" step"},
    };
    // The prefix makes ids such as scene_1 instead of cutscene_1. Since newCutscene always returns
    // an object, create never reaches the field defaults given here; a change to what a new scene
    // should contain has to be made in the template. "skippable" has no default either: an absent
    // key means the scene can be skipped, so only switching it off needs to be stored.
    return EntitySpec(
        "cutscene", "Cut-scenes", "cutscenes.json", "cutscenes",
        {
            idField(),
            FieldSpec{.key = "title", .kind = Kind::text,
                      .help = "shown in the bottom of the map frame while it plays; empty = the "
                              "place name"},
            FieldSpec{.key = "stage", .kind = Kind::object,
                      .help = "an arena, or a window of a map centered on x, y",
                      .fields = {std::begin(stage), std::end(stage)}, .required = true,
                      .defaultValue = stageDefault()},
            FieldSpec{.key = "music", .kind = Kind::ref, .help = "empty = keep the music playing",
                      .ref = RefKind::music},
            FieldSpec{.key = "skippable", .kind = Kind::boolean,
                      .help = "Esc skips to the end (default on; \"then\" still runs)"},
            FieldSpec{.key = "stepMs", .kind = Kind::integer,
                      .help = "time per square of a walk (default 300)", .min = 0},
            FieldSpec{.key = "actors", .kind = Kind::list,
                      .help = "who is on stage; each looks like an NPC, a monster, a party member "
                              "or a sprite",
                      .fields = {std::begin(actor), std::end(actor)}},
            FieldSpec{.key = "steps", .kind = Kind::steps,
                      .help = "played in order; presentation only", .defaultValue = Json::array()},
            FieldSpec{.key = "then", .kind = Kind::actions, .label = "Then",
                      .help = "actions run when the scene ends or is skipped (quest variables, "
                              "rewards, a fight…)"},
        },
        "scene", newCutscene);
}

// ---------------------------------------------------------------- module.json

FieldSpec fontField() {
    // The help text is put together from the built-in font table, and the options come from the
    // same class, so a font added there shows up in both without a change here.
    std::string help = "built-in screen font: ";
    bool first = true;
    for (const BuiltinFont& font : BuiltinFonts::all()) {
        // The separator goes before every font but the first, so two fonts read "a = first · b =
        // second" with nothing left over at either end.
        if (!first) help += " · ";
        first = false;
        help += font.id + " = " + font.description;
    }
    help += ". Empty = the theme's font, else classic. A module fonts/font_8x8.png replaces it "
            "(Art & sound)";
    // There is no default, because an absent font has a meaning of its own: the theme's font is
    // used, or classic if the theme names none.
    return FieldSpec{.key = "font", .kind = Kind::choice, .help = std::move(help),
                     .options = BuiltinFonts::ids()};
}

// Each cue is an optional reference to a piece of music under the given key. The keys are passed
// by buildModuleFields, so a new situation needs one more call there.
FieldSpec musicCue(const char* key) {
    return FieldSpec{.key = key, .kind = Kind::ref, .ref = RefKind::music};
}

// Victory and defeat share this shape, and that is why the help texts name the defaults of both.
// Nothing in it is required, so an ending may set only its title, for instance, and leave the
// music to the cue for that outcome.
FieldSpec ending(const char* key) {
    return FieldSpec{
        .key = key, .kind = Kind::object,
        .fields = {
            FieldSpec{.key = "title", .kind = Kind::text, .help = "default Victory! / The End"},
            FieldSpec{.key = "text", .kind = Kind::textList, .help = "paragraphs, one per line"},
            FieldSpec{.key = "music", .kind = Kind::ref,
                      .help = "default: the victory / defeat cue", .ref = RefKind::music},
            FieldSpec{.key = "cutscene", .kind = Kind::ref,
                      .help = "played before the end screen opens", .ref = RefKind::cutscene},
        }};
}

std::vector<FieldSpec> buildModuleFields() {
    // The class of a companion is required and has a default, so the key exists from the start for
    // the form to fill. The sex options keep their written order, with the default first, instead
    // of being sorted.
    const FieldSpec companion[] = {
        FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                  .defaultValue = "COMPANION", .nameKind = "person"},
        FieldSpec{.key = "class", .kind = Kind::ref, .ref = RefKind::klass, .required = true,
                  .defaultValue = ""},
        FieldSpec{.key = "sex", .kind = Kind::choice, .options = {"male", "female"},
                  .defaultValue = "male"},
    };
    // The class of an answer is optional, so an answer may give only stat bonuses, or nothing at
    // all. With a class set, choosing the answer scores one point for that class.
    const FieldSpec answer[] = {
        FieldSpec{.key = "text", .kind = Kind::text, .required = true, .defaultValue = "ANSWER"},
        FieldSpec{.key = "class", .kind = Kind::ref, .ref = RefKind::klass},
        FieldSpec{.key = "stats", .kind = Kind::intMap, .help = "stat bonuses",
                  .ref = RefKind::stat},
    };
    // The lists are declared from the inside out, answer, then question, then creation, because
    // each one copies the list before it. Moving question above answer would not compile.
    const FieldSpec question[] = {
        FieldSpec{.key = "text", .kind = Kind::longText, .required = true},
        FieldSpec{.key = "options", .kind = Kind::list, .label = "Answers",
                  .fields = {std::begin(answer), std::end(answer)}},
    };
    // The mode default is pick, under which the questions are hidden. The test on questions reads
    // "mode" from the creation object itself, not from the module. A missing mode also hides them,
    // in line with the default. Name length is held between 1 and 9, and its stated default is the
    // upper limit, so a module can only shorten names.
    const FieldSpec creation[] = {
        FieldSpec{.key = "mode", .kind = Kind::choice,
                  .help = "questionnaire: answers pick the class · pick: choose the class directly",
                  .options = sorted({"pick", "questionnaire"}), .defaultValue = "pick"},
        FieldSpec{.key = "intro", .kind = Kind::textList, .help = "paragraphs shown first"},
        FieldSpec{.key = "askSex", .kind = Kind::boolean, .label = "Ask male/female"},
        FieldSpec{.key = "nameLength", .kind = Kind::integer, .help = "default 9", .min = 1,
                  .max = 9},
        FieldSpec{.key = "classes", .kind = Kind::refList,
                  .help = "pick mode: classes offered (empty = all)", .ref = RefKind::klass},
        FieldSpec{.key = "questions", .kind = Kind::list,
                  .help = "each answer scores 1 for its class and adds its stats",
                  .fields = {std::begin(question), std::end(question)},
                  .visibleIf = [](const Json& o) { return valueIn(o, "mode", {"questionnaire"}); }},
    };
    // These are plain fields of one object, not an EntitySpec, so there is no create or freshId
    // and the required mark on id only affects the form. The map and dungeon lists refer to files,
    // mapFile and dungeonFile, while the start position and title screen refer to maps by
    // RefKind::map; mixing them up would offer the wrong choices. For idlePassSeconds, 0 is a
    // meaningful value that turns the auto-pass off, so the minimum must stay 0.
    return {
        FieldSpec{.key = "id", .kind = Kind::text, .required = true},
        FieldSpec{.key = "title", .kind = Kind::text, .required = true},
        FieldSpec{.key = "version", .kind = Kind::text},
        FieldSpec{.key = "minEngineVersion", .kind = Kind::text,
                  .help = "oldest Kestrune Engine version that can play this module, e.g. \"0.8\" "
                          "(this editor's engine); older engines refuse to load it. Empty = any "
                          "version"},
        FieldSpec{.key = "author", .kind = Kind::text},
        FieldSpec{.key = "description", .kind = Kind::longText},
        FieldSpec{.key = "theme", .kind = Kind::ref,
                  .help = "built-in art set (tiles, sprites, frame, colors, music) used for every "
                          "file the module does not ship itself; empty = the default fantasy art. "
                          "Words: see Terms",
                  .ref = RefKind::theme},
        fontField(),
        FieldSpec{.key = "start", .kind = Kind::object, .label = "Start position",
                  .fields = {FieldSpec{.key = "map", .kind = Kind::ref, .ref = RefKind::map,
                                       .required = true},
                             nonNegative("x"), nonNegative("y")}},
        FieldSpec{.key = "maps", .kind = Kind::refList,
                  .help = "maps to load (files maps/<id>.json)", .ref = RefKind::mapFile},
        FieldSpec{.key = "dungeons", .kind = Kind::refList,
                  .help = "dungeons to load (files dungeons/<id>.json)",
                  .ref = RefKind::dungeonFile},
        FieldSpec{.key = "party", .kind = Kind::object, .label = "Starting party",
                  .fields = {nonNegative("gold"), nonNegative("food"),
                             FieldSpec{.key = "items", .kind = Kind::intMap,
                                       .help = "item → count", .ref = RefKind::item},
                             FieldSpec{.key = "members", .kind = Kind::list, .label = "Companions",
                                       .help = "join after the created character",
                                       .fields = {std::begin(companion), std::end(companion)}}}},
        FieldSpec{.key = "creation", .kind = Kind::object, .label = "Character creation",
                  .fields = {std::begin(creation), std::end(creation)}},
        FieldSpec{.key = "text", .kind = Kind::object, .label = "Text options",
                  .fields = {FieldSpec{.key = "npcUppercase", .kind = Kind::boolean,
                                       .label = "NPC speech in capitals",
                                       .help = "default off"}}},
        FieldSpec{.key = "idlePassSeconds", .kind = Kind::integer,
                  .help = "auto-pass a turn after this many idle seconds; 0 = the world waits for "
                          "the player (players can change it in Options)",
                  .min = 0},
        FieldSpec{.key = "music", .kind = Kind::object, .label = "Music cues",
                  .help = "music played per situation",
                  .fields = {musicCue("title"), musicCue("world"), musicCue("town"),
                             musicCue("dungeon"), musicCue("combat"), musicCue("sailing"),
                             musicCue("victory"), musicCue("defeat")}},
        FieldSpec{.key = "intro", .kind = Kind::ref, .label = "Intro cut-scene",
                  .help = "played once when a new game starts, after character creation",
                  .ref = RefKind::cutscene},
        FieldSpec{.key = "titleScreen", .kind = Kind::object,
                  .fields = {FieldSpec{.key = "map", .kind = Kind::ref, .ref = RefKind::map},
                             nonNegative("x"), nonNegative("y"),
                             FieldSpec{.key = "byline", .kind = Kind::text}}},
        FieldSpec{.key = "endings", .kind = Kind::object,
                  .fields = {ending("victory"), ending("defeat")}},
    };
}

// ---------------------------------------------------------------- rules.json

struct RuleConstant {
    // The key under "constants" in rules.json. It also keys the hints and defaults in
    // constantsField, so each name may appear only once in the table. The pointers refer to string
    // literals, which live for the whole run and let the table be constexpr.
    const char* name;
    // A whole number, shown in the hint and offered as the option's default. Percentages are
    // stored as whole percents, so 75 means 75 %.
    int64_t defaultValue;
    // Follows the default value in the hint, so it is worded as a short phrase without a full
    // stop.
    const char* description;
};

// The numeric tuning of rules.json "constants", in the order offered.
constexpr RuleConstant kRuleConstants[] = {
    {"armourHitFactor", 3, "armor defense × this lowers the hit chance"},
    {"cannonHitPct", 75, "ship cannon hit chance %"},
    {"cannonRange", 3, "ship cannon range in cells"},
    {"chestTrapAvoidPct", 50, "chance % to avoid a chest trap"},
    {"combatMaxIdleRounds", 50, "rounds without action before a fight ends"},
    {"damageStrDivisor", 5, "STR / this is added to damage"},
    {"doorOpenTurns", 4, "turns a door stays open"},
    {"dropChestTrapPct", 25, "chance % a dropped chest is trapped"},
    {"dungeonChestGoldMax", 60, "dungeon chest gold, max"},
    {"dungeonChestGoldMin", 10, "dungeon chest gold, min"},
    {"dungeonSpawnDistance", 3, "dungeon monsters appear this far away"},
    {"dungeonViewDepth", 3, "cells seen ahead with light"},
    {"fieldDamage", 8, "damage from fire/energy fields"},
    {"fleeChancePct", 50, "chance % to flee"},
    {"foeFleeHpPct", 25, "foes below this HP % may flee"},
    {"foePoisonPct", 50, "chance % a poisonous hit poisons"},
    {"foeRangedPct", 75, "chance % a ranged foe shoots"},
    {"foeSleepPct", 25, "chance % a sleep attack works"},
    {"handsDamage", 4, "unarmed damage"},
    {"hitBase", 50, "base hit chance %"},
    {"hitDexDivisor", 2, "DEX / this is added to the hit chance"},
    {"killSpellPct", 75, "chance % a kill spell works"},
    {"levelStatGainMax", 3, "stat gain per level, max"},
    {"levelStatGainMin", 1, "stat gain per level, min"},
    {"monsterDespawnDistance", 12, "roaming monsters vanish this far away"},
    {"monsterMax", 4, "roaming monsters on a map at once"},
    {"monsterMovePct", 67, "chance % a monster moves per turn"},
    {"monsterSpawnDistance", 7, "roaming monsters appear this far away (default: just out of view)"},
    {"mpRegenTurns", 4, "turns per MP regained"},
    {"npcFollowBackOff", 3, "turns a follower backs off"},
    {"npcFollowPatience", 2, "turns a follower waits"},
    {"npcWanderPct", 50, "chance % a wandering NPC moves"},
    {"npcWanderRadius", 4, "how far wandering NPCs roam"},
    {"orbDamage", 20, "damage from touching an orb"},
    {"orbStatGain", 2, "stat gain from an orb"},
    {"poisonDamage", 1, "poison damage per turn"},
    {"regenerateHp", 2, "HP regained per round by regenerating foes"},
    {"repelUndeadPct", 75, "chance % turn undead works"},
    {"shipIntoWindSlowPct", 50, "chance % of slow progress sailing into the wind"},
    {"shopSellPct", 50, "shops buy at this % of the price"},
    {"sleepSpellPct", 75, "chance % the sleep spell works"},
    {"sleepWakePct", 20, "chance % a sleeper wakes per round"},
    {"starveDamage", 2, "damage per turn without food"},
    {"stealFoodMax", 25, "max food stolen"},
    {"stealGoldMax", 50, "max gold stolen"},
    {"tavernMealFood", 10, "food per tavern meal"},
    {"teleportPct", 25, "chance % a teleporting foe blinks"},
    {"torchTurns", 100, "turns a torch burns"},
    {"trapAvoidPct", 50, "chance % to avoid a dungeon trap"},
    {"trapDamage", 10, "trap damage"},
};

// Turns the constants table into one map field whose options are the constant names. The field
// itself has no default, so the table's numbers are offered for each name but a new rules file
// does not get them all written into it.
FieldSpec constantsField() {
    FieldSpec field{.key = "constants", .kind = Kind::intMap,
                    .help = "numeric tuning; missing ones use the default"};
    // Options keep the table's order. The first row gives the option armourHitFactor with the hint
    // "default 3 · armor defense × this lowers the hit chance" and the default 3.
    for (const RuleConstant& constant : kRuleConstants) {
        field.options.push_back(constant.name);
        field.optionHints[constant.name] = "default " + std::to_string(constant.defaultValue) +
                                           " · " + constant.description;
        field.optionDefaults[constant.name] = constant.defaultValue;
    }
    return field;
}

std::vector<FieldSpec> buildRulesFields() {
    // Unlike the other visibility tests, this one answers true when the key is missing. An empty
    // death object and one with mode resurrect both show the wake-up place and the gold penalty;
    // only game_over hides them. It reads "mode" from the death object, so that is the object it
    // must be given.
    const VisibleIf wakes = resurrect;
    // List entries carry defaults for the values a new row needs: a new moon has 8 phases of 10
    // turns each, so its full cycle takes 80 turns. A new stat gets the id "stat", the same for
    // every row, so it has to be renamed before a second one is added. The order of the stats has
    // a meaning, since the first three are shown on the character sheet. Party size is capped at
    // 8, which matches the eight party squares newArena lays out.
    return {
        FieldSpec{.key = "stats", .kind = Kind::list,
                  .help = "character stats; the first three show on the sheet",
                  .fields = {FieldSpec{.key = "id", .kind = Kind::text, .required = true,
                                       .defaultValue = "stat"},
                             FieldSpec{.key = "name", .kind = Kind::text,
                                       .help = "short name, 3 letters", .required = true,
                                       .defaultValue = "STAT"},
                             FieldSpec{.key = "cap", .kind = Kind::integer, .help = "default 50",
                                       .min = 1}}},
        FieldSpec{.key = "maxLevel", .kind = Kind::integer, .min = 1},
        FieldSpec{.key = "xp", .kind = Kind::intList, .label = "XP table",
                  .help = "Comma-separated list: the XP needed for level 1, 2, 3… in order, e.g. "
                          "0, 100, 200, 400 (at least maxLevel numbers; spaces also work)"},
        FieldSpec{.key = "hpPerLevel", .kind = Kind::integer, .label = "HP per level", .min = 1},
        FieldSpec{.key = "partyMax", .kind = Kind::integer, .min = 1, .max = 8},
        FieldSpec{.key = "foodMovesPerUnit", .kind = Kind::integer, .min = 0},
        FieldSpec{.key = "peerNeedsItem", .kind = Kind::boolean,
                  .label = "Peer needs a gem outside dungeons",
                  .help = "off (default): Peer is free on towns and world maps; dungeons always "
                          "need an item with effect \"view\""},
        FieldSpec{.key = "moons", .kind = Kind::list,
                  .fields = {FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                                       .defaultValue = "Moon"},
                             FieldSpec{.key = "phases", .kind = Kind::integer, .defaultValue = 8,
                                       .min = 1, .max = 8},
                             FieldSpec{.key = "turnsPerPhase", .kind = Kind::integer,
                                       .defaultValue = 10, .min = 1}}},
        FieldSpec{.key = "wind", .kind = Kind::object,
                  .fields = {FieldSpec{.key = "changePct", .kind = Kind::integer,
                                       .label = "Change %",
                                       .help = "chance per move; 0 = no wind", .min = 0,
                                       .max = 100}}},
        FieldSpec{.key = "death", .kind = Kind::object, .label = "Party death",
                  .fields = {FieldSpec{.key = "mode", .kind = Kind::choice,
                                       .help = "resurrect: wake at a place · game_over: end screen",
                                       .options = sorted({"game_over", "resurrect"}),
                                       .required = true, .defaultValue = "resurrect"},
                             FieldSpec{.key = "map", .kind = Kind::ref,
                                       .help = "default: module start", .ref = RefKind::map,
                                       .visibleIf = wakes},
                             FieldSpec{.key = "x", .kind = Kind::integer, .min = 0,
                                       .visibleIf = wakes},
                             FieldSpec{.key = "y", .kind = Kind::integer, .min = 0,
                                       .visibleIf = wakes},
                             FieldSpec{.key = "goldPenaltyPct", .kind = Kind::integer,
                                       .label = "Gold lost %", .min = 0, .max = 100,
                                       .visibleIf = wakes}}},
        constantsField(),
    };
}

} // namespace

// The static inside the function is built on the first call, once even if several threads call at
// the same time, and the same object is returned from then on. Its address therefore never
// changes, which the pointer lists below rely on. The other accessors work the same way.
const EntitySpec& npcSpec() {
    static const EntitySpec spec = buildNpcSpec();
    return spec;
}

const EntitySpec& objectSpec() {
    static const EntitySpec spec = buildObjectSpec();
    return spec;
}

const EntitySpec& eventSpec() {
    static const EntitySpec spec = buildEventSpec();
    return spec;
}

const EntitySpec& entranceSpec() {
    static const EntitySpec spec = buildEntranceSpec();
    return spec;
}

// Not part of mapEntitySpecs, because room monsters live inside the rooms of a dungeon file and
// not in a list at the top of a map file. Code that goes through the map kinds has to handle them
// separately.
const EntitySpec& roomMonsterSpec() {
    static const EntitySpec spec = buildRoomMonsterSpec();
    return spec;
}

const std::vector<const EntitySpec*>& mapEntitySpecs() {
    static const std::vector<const EntitySpec*> specs{&npcSpec(), &objectSpec(), &eventSpec(),
                                                      &entranceSpec()};
    return specs;
}

const EntitySpec& classSpec() {
    static const EntitySpec spec = buildClassSpec();
    return spec;
}

const EntitySpec& tileSpec() {
    static const EntitySpec spec = buildTileSpec();
    return spec;
}

const EntitySpec& itemSpec() {
    static const EntitySpec spec = buildItemSpec();
    return spec;
}

const EntitySpec& spellSpec() {
    static const EntitySpec spec = buildSpellSpec();
    return spec;
}

const EntitySpec& monsterSpec() {
    static const EntitySpec spec = buildMonsterSpec();
    return spec;
}

// Its template is a function pointer to newArena held in a std::function, so create on this spec
// gives a complete grid and not just an id.
const EntitySpec& arenaSpec() {
    static const EntitySpec spec = buildArenaSpec();
    return spec;
}

const EntitySpec& variableSpec() {
    static const EntitySpec spec = buildVariableSpec();
    return spec;
}

const EntitySpec& shopSpec() {
    static const EntitySpec spec = buildShopSpec();
    return spec;
}

const EntitySpec& cutsceneSpec() {
    static const EntitySpec spec = buildCutsceneSpec();
    return spec;
}

// One entry per list file, each kind with a file of its own, such as classes.json or shops.json.
// The pointers stay valid because they refer to the accessors' statics. A kind left out here keeps
// a working accessor but is missed by code that goes through this list.
const std::vector<const EntitySpec*>& fileEntitySpecs() {
    static const std::vector<const EntitySpec*> specs{
        &classSpec(), &tileSpec(),     &itemSpec(), &spellSpec(),    &monsterSpec(),
        &arenaSpec(), &variableSpec(), &shopSpec(), &cutsceneSpec(),
    };
    return specs;
}

// The build reads the built-in fonts, so their list is fixed in the font field at the first call;
// fonts added to the table afterwards would not show.
const std::vector<FieldSpec>& moduleFields() {
    static const std::vector<FieldSpec> fields = buildModuleFields();
    return fields;
}

// The constants table is expanded into options, hints and defaults during this one build, so later
// calls cost no more than returning a reference.
const std::vector<FieldSpec>& rulesFields() {
    static const std::vector<FieldSpec> fields = buildRulesFields();
    return fields;
}

} // namespace kestrune
