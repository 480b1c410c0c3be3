/*
 * Pins down the entity specs behind the list files: their order, files, form fields, defaults,
 * options, help texts and visibility rules. Each spec is reached through its own accessor, and its
 * fields form a tree that fieldAt walks by a path of keys. The tests look at that tree from
 * several sides, while others call create and freshId and compare the resulting JSON as text.
 * Several facts are therefore stated more than once, and a changed default, option or help text
 * usually has to be updated both in its own test and in the row tables at the end.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::expectRows;
using testing::fieldAt;
using testing::FieldRow;
using testing::keyOutline;
using testing::shownFor;
using Options = std::vector<std::string>;

// The table is compared by position, so row i must describe specs[i]. Adding a kind or moving one
// means changing the table at the same place.
TEST(ListFileEntitySpecs, TreeOrderKindsFilesAndFieldOutlines) {
    const struct {
        const char* kind;
        const char* title;
        const char* file;
        const char* listKey;
        // Counts top-level fields only. The class form has 10, although its outline shows 12 keys,
        // because stat and mult belong to mp.
        std::size_t fieldCount;
        // The keys in form order, with the children of a nested field in brackets after its key.
        const char* outline;
    } cases[] = {
        {"class", "Classes", "classes.json", "classes", 10,
         "id name sprite stats mp(stat mult) weapons armour startWeapon startArmour startLevel"},
        {"tile", "Tiles", "tiles.json", "tiles", 9,
         "id name image flags slow arena special damage opensTo"},
        {"item", "Items", "items.json", "items", 12,
         "id name short kind price damage range consumed alwaysHits defense effect use"},
        {"spell", "Spells", "spells.json", "spells", 10,
         "id name letter mp reagents effect target power where to(map x y)"},
        {"monster", "Monsters", "monsters.json", "monsters", 14,
         "id name sprite hp xp damage hit defense flags terrains group gold rangedEffect minTurn"},
        {"arena", "Arenas", "arenas.json", "arenas", 1, "id"},
        {"variable", "Variables", "variables.json", "variables", 4,
         "id type initial description"},
        {"shop", "Shops", "shops.json", "shops", 6, "id kind name greeting stock prices"},
        {"cutscene", "Cut-scenes", "cutscenes.json", "cutscenes", 9,
         "id title stage(arena map x y npcs) music skippable stepMs "
         "actors(id npc monster party sprite x y name portrait hidden) steps then"},
    };
    const auto& specs = fileEntitySpecs();
    // Fatal, because the loop runs to specs.size() and would read past the end of cases if there
    // were more specs than rows.
    ASSERT_EQ(specs.size(), std::size(cases));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const EntitySpec& spec = *specs[i];
        const auto& c = cases[i];
        EXPECT_EQ(spec.kind(), c.kind);
        EXPECT_EQ(spec.title(), c.title);
        EXPECT_EQ(spec.file(), c.file);
        EXPECT_EQ(spec.listKey(), c.listKey);
        EXPECT_EQ(spec.fields().size(), c.fieldCount) << c.kind;
        EXPECT_EQ(keyOutline(spec.fields()), c.outline) << c.kind;
        // Every list-file entity starts with the same required id field.
        const FieldSpec& id = spec.fields().front();
        EXPECT_EQ(id.key, "id");
        EXPECT_TRUE(id.required);
        EXPECT_EQ(id.help, "lowercase_snake_case, unique");
    }
    // Compares addresses, not contents: the list has to point at the very objects the accessors
    // return. Index 8 is the last of the nine.
    EXPECT_EQ(specs[0], &classSpec());
    EXPECT_EQ(specs[8], &cutsceneSpec());
    // The arena form shows only its id, yet a new arena also holds these four keys. Naming them as
    // hidden accounts for the data that has no field of its own. The comparison is between sets,
    // so their order doesn't matter here.
    EXPECT_EQ(arenaSpec().hiddenKeys(),
              (std::set<std::string>{"legend", "rows", "party", "monsters"}));
    // The prefix replaces the kind in fresh ids: a variable becomes var_1 and a cut-scene scene_1.
    // A shop has no prefix, and its fresh ids start with its kind, as in shop_2.
    EXPECT_EQ(variableSpec().idPrefix(), "var");
    EXPECT_EQ(cutsceneSpec().idPrefix(), "scene");
    EXPECT_FALSE(shopSpec().idPrefix());
}

// Except for the cut-scene, the expected entry is the given id plus the defaults of the fields
// that have one, in form order. A tile has no defaults and so gets its id alone, while a spell
// gets name, letter, mp and effect but no power or target. Arenas have a test of their own.
TEST(ListFileEntitySpecs, CreateGivesTheNewEntryOfEachKind) {
    const struct {
        const EntitySpec& spec;
        const char* expected;
    } cases[] = {
        {classSpec(), R"({"id":"x_1","name":"New Class"})"},
        {tileSpec(), R"({"id":"x_1"})"},
        {itemSpec(), R"({"id":"x_1","name":"New Item","kind":"special"})"},
        {spellSpec(), R"({"id":"x_1","name":"New Spell","letter":"Z","mp":5,"effect":"heal"})"},
        {monsterSpec(), R"({"id":"x_1","name":"New Monster","hp":[10,10],"xp":1,"damage":[1,4],)"
                        R"("hit":50,"group":[1,1],"gold":[0,0]})"},
        {variableSpec(), R"({"id":"x_1","type":"int","initial":0,"description":""})"},
        {shopSpec(), R"({"id":"x_1","kind":"weapons","name":"New Shop"})"},
        // The template alone: no "steps" default or other field default.
        {cutsceneSpec(), R"({"id":"x_1","stage":{"map":"","x":0,"y":0},)"
                         R"("actors":[{"id":"hero","party":"leader","x":0,"y":0}],)"
                         R"("steps":[{"say":"","text":"Once upon a time..."}]})"},
    };
    for (const auto& c : cases) {
        // The id is stored as given: "x_1" is kept even for kinds whose fresh ids have another
        // prefix. As whole texts are compared, the order of the keys counts too.
        EXPECT_EQ(compactText(c.spec.create("x_1")), c.expected) << c.spec.kind();
    }
}

TEST(ListFileEntitySpecs, NewArenaIsABlankGrassFieldWithEightStartsASide) {
    // With no ids taken, freshId starts the numbering at 1, hence "arena_1" below.
    const Json arena = arenaSpec().create(arenaSpec().freshId({}));
    std::string keys;
    // Collects the keys in stored order, which the size checks further down would not notice. Each
    // key adds a space, so the expected text ends in one.
    for (const auto& [key, value] : arena.items()) keys += key + " ";
    EXPECT_EQ(keys, "id legend rows party monsters ");
    EXPECT_EQ(arena["id"], "arena_1");
    // One legend sign is enough because the rows consist of nothing but dots. Eleven rows of
    // eleven dots make a field with squares 0 to 10 in both directions, the range that the help of
    // the cut-scene's arena stage gives.
    EXPECT_EQ(compactText(arena["legend"]), R"({".":"grass"})");
    ASSERT_EQ(arena["rows"].size(), 11u);
    for (const Json& row : arena["rows"]) EXPECT_EQ(row, "...........");
    // Both sizes are fatal checks, since the loop reads entries 0 to 7 of each list.
    ASSERT_EQ(arena["party"].size(), 8u);
    ASSERT_EQ(arena["monsters"].size(), 8u);
    // n is the column and n - 1 the index: party[0] stands at x 1, y 9 and party[7] at x 8, y 9,
    // with the monsters facing them on y 1. Rows 0 and 10 at the edges stay free on both sides.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(compactText(arena["party"][n - 1]), R"({"x":)" + std::to_string(n) + R"(,"y":9})");
        EXPECT_EQ(compactText(arena["monsters"][n - 1]),
                  R"({"x":)" + std::to_string(n) + R"(,"y":1})");
    }
}

TEST(ListFileEntitySpecs, FreshIdsAndIndependentResults) {
    // The ids passed in are those already taken: with var_1 and var_2 in use the next is var_3,
    // and with none in use it is number 1.
    EXPECT_EQ(variableSpec().freshId({"var_1", "var_2"}), "var_3");
    EXPECT_EQ(cutsceneSpec().freshId({}), "scene_1");
    EXPECT_EQ(shopSpec().freshId({"shop_1"}), "shop_2");

    // A created entry must be a deep copy. The nested stage and the first actor are changed here,
    // and if they were shared with the template, the next new scene would start on "town" with its
    // hero at x 4.
    Json scene = cutsceneSpec().create("scene_1");
    scene["stage"]["map"] = "town";
    scene["actors"][0]["x"] = 4;
    const Json again = cutsceneSpec().create("scene_1");
    EXPECT_EQ(again["stage"]["map"], "");
    EXPECT_EQ(again["actors"][0]["x"], 0);
    // The default kept in the field itself must be unchanged as well, not just the next created
    // entry.
    EXPECT_EQ(compactText(*fieldAt(cutsceneSpec().fields(), {"stage"}).defaultValue),
              R"({"map":"","x":0,"y":0})");

    // The same check for an array default: writing 1 into one monster's hp must leave [10,10] for
    // the next.
    Json monster = monsterSpec().create("m");
    monster["hp"][0] = 1;
    EXPECT_EQ(compactText(monsterSpec().create("m")["hp"]), "[10,10]");
}

// A field's visibility is decided by the JSON object that directly holds it, so each check hands
// shownFor a sample holder instead of a whole entity.
TEST(ListFileEntitySpecs, VisibilityFollowsTheHoldingObject) {
    const auto& item = itemSpec().fields();
    const auto& tile = tileSpec().fields();
    const auto& shop = shopSpec().fields();
    const auto& spell = spellSpec().fields();
    // These are the fields inside the stage, so their holder is the stage object and not the
    // cut-scene around it.
    const auto& stage = fieldAt(cutsceneSpec().fields(), {"stage"}).fields;
    const char* weaponOnly[] = {"damage", "range", "consumed", "alwaysHits"};
    const char* usableOnly[] = {"effect", "use"};
    for (const char* kind : {"weapon", "armour", "consumable", "special", "reagent", ""}) {
        // The empty kind stands for an item without the key at all, not for one whose kind is an
        // empty text.
        const Json holder = std::string(kind).empty() ? Json::object() : Json{{"kind", kind}};
        const std::string k = kind;
        for (const char* key : weaponOnly) {
            // Comparing with a condition tests both directions at once: damage must be shown for a
            // weapon and hidden for the other five holders.
            EXPECT_EQ(shownFor(fieldAt(item, {key}), holder), k == "weapon") << key << " " << k;
        }
        EXPECT_EQ(shownFor(fieldAt(item, {"defense"}), holder), k == "armour") << k;
        for (const char* key : usableOnly) {
            // Two kinds share these fields, so switching an item from consumable to special keeps
            // both on the form.
            EXPECT_EQ(shownFor(fieldAt(item, {key}), holder), k == "consumable" || k == "special")
                << key << " " << k;
        }
        // The price has no rule and stays visible even when the kind is missing.
        EXPECT_TRUE(shownFor(fieldAt(item, {"price"}), holder));
    }

    // Each rule is tried with holders that meet it and holders that don't. An inn hides its stock
    // but still shows prices, and a stage offers the arena field even when a map is filled in, so
    // that the author can change from one to the other.
    const struct {
        const FieldSpec& field;
        const char* holder;
        bool shown;
    } cases[] = {
        {fieldAt(tile, {"opensTo"}), R"({"special":"door"})", true},
        {fieldAt(tile, {"opensTo"}), R"({"special":"locked_door"})", true},
        {fieldAt(tile, {"opensTo"}), R"({"special":"ladder_up"})", false},
        {fieldAt(tile, {"opensTo"}), R"({})", false},
        {fieldAt(shop, {"stock"}), R"({"kind":"weapons"})", true},
        {fieldAt(shop, {"stock"}), R"({"kind":"guild"})", true},
        {fieldAt(shop, {"stock"}), R"({"kind":"inn"})", false},
        {fieldAt(shop, {"prices"}), R"({"kind":"inn"})", true},
        {fieldAt(spell, {"to"}), R"({"effect":"gate"})", true},
        {fieldAt(spell, {"to"}), R"({"effect":"heal"})", false},
        // The empty map id still makes a map stage; a removed or null one not.
        {fieldAt(stage, {"x"}), R"({"map":"","x":0,"y":0})", true},
        {fieldAt(stage, {"y"}), R"({"map":"town"})", true},
        {fieldAt(stage, {"npcs"}), R"({"map":"town"})", true},
        {fieldAt(stage, {"x"}), R"({"arena":"grass"})", false},
        {fieldAt(stage, {"npcs"}), R"({"map":null})", false},
        {fieldAt(stage, {"arena"}), R"({"map":"town"})", true},
        {fieldAt(stage, {"map"}), R"({})", true},
    };
    // The holder is parsed afresh from its text for each row, and the text is repeated in the
    // failure message to tell rows of the same field apart.
    for (const auto& c : cases) {
        EXPECT_EQ(shownFor(c.field, parseJson(c.holder)), c.shown)
            << c.field.key << " for " << c.holder;
    }
}

// Options are vectors, so their order is part of the check. The lists with several entries are
// alphabetical, and a new option has to be put in its sorted place. The default need not come
// first: a new shop is "weapons", the last in its list.
TEST(ListFileEntitySpecs, OptionOrders) {
    EXPECT_EQ(fieldAt(tileSpec().fields(), {"flags"}).options,
              (Options{"fly", "horse", "no_encounters", "opaque", "sail", "swim", "walk"}));
    // "door" and "locked_door" are the two values that make the opensTo field appear, so renaming
    // either also affects that rule.
    EXPECT_EQ(fieldAt(tileSpec().fields(), {"special"}).options,
              (Options{"counter", "door", "entrance", "ladder_down", "ladder_up", "locked_door",
                       "portal", "sign"}));
    EXPECT_EQ(fieldAt(tileSpec().fields(), {"damage"}).options,
              (Options{"energy", "fire", "poison", "sleep"}));
    // These kinds are singular where the shop kinds below are plural: an item is a "weapon" or a
    // "reagent", a shop sells "weapons" or "reagents". The visibility rules compare the exact
    // words.
    EXPECT_EQ(fieldAt(itemSpec().fields(), {"kind"}).options,
              (Options{"armour", "consumable", "reagent", "special", "weapon"}));
    // "gate" is the effect that brings up the spell's target place in the "to" field.
    EXPECT_EQ(fieldAt(spellSpec().fields(), {"effect"}).options,
              (Options{"ascend", "awaken", "blink", "cure", "damage", "damage_all", "descend",
                       "dispel", "gate", "heal", "heal_all", "kill", "light", "negate", "open",
                       "protect", "quick", "repel_undead", "resurrect", "sleep_all", "view",
                       "wind", "xit"}));
    EXPECT_EQ(fieldAt(spellSpec().fields(), {"target"}).options,
              (Options{"area", "direction", "none", "player"}));
    EXPECT_EQ(fieldAt(spellSpec().fields(), {"where"}).options,
              (Options{"combat", "dungeon", "town", "world"}));
    EXPECT_EQ(fieldAt(monsterSpec().fields(), {"flags"}).options,
              (Options{"boss", "flies", "hides", "immobile", "magic", "peaceful", "poison",
                       "ranged", "regenerates", "sails", "sleep", "steals_food", "steals_gold",
                       "swims", "teleports", "undead"}));
    // These are not the only values: according to the field's help a <kind>_field name is accepted
    // too, and that form isn't among the options.
    EXPECT_EQ(fieldAt(monsterSpec().fields(), {"rangedEffect"}).options,
              (Options{"cannon", "fire", "magic", "poison", "sleep"}));
    // The field refers to tiles, so its options hold just the extra word that is no tile id. The
    // "*" of the class weapons below works the same way beside item ids.
    EXPECT_EQ(fieldAt(monsterSpec().fields(), {"terrains"}).options, (Options{"any"}));
    EXPECT_EQ(fieldAt(classSpec().fields(), {"weapons"}).options, (Options{"*"}));
    EXPECT_EQ(fieldAt(variableSpec().fields(), {"type"}).options,
              (Options{"bool", "int", "string"}));
    EXPECT_EQ(fieldAt(shopSpec().fields(), {"kind"}).options,
              (Options{"armour", "food", "guild", "healer", "inn", "reagents", "stable", "tavern",
                       "weapons"}));
}

TEST(ListFileEntitySpecs, KindsReferencesAndFlags) {
    const auto& scene = cutsceneSpec().fields();
    // The path goes down one level per key: first the list "actors", then "party" among the fields
    // of one actor.
    const FieldSpec& party = fieldAt(scene, {"actors", "party"});
    EXPECT_EQ(party.kind, FieldKind::text);
    // The value may be a word such as "leader" or a member number, so the field is a text one that
    // is also marked as scalar.
    EXPECT_TRUE(party.scalar);
    EXPECT_EQ(fieldAt(scene, {"actors", "portrait"}).ref, RefKind::picture);
    EXPECT_EQ(fieldAt(scene, {"actors", "name"}).nameKind, "person");
    EXPECT_EQ(fieldAt(scene, {"steps"}).kind, FieldKind::steps);
    EXPECT_EQ(fieldAt(scene, {"then"}).kind, FieldKind::actions);
    EXPECT_TRUE(fieldAt(scene, {"stage"}).required);
    // A new actor item starts at the origin.
    std::string actorDefaults;
    // Collects only the fields that have a default, so the test also fails if another actor field
    // gains one. The required id has none and must be filled in by the author.
    for (const FieldSpec& f : fieldAt(scene, {"actors"}).fields) {
        if (f.defaultValue) actorDefaults += f.key + "=" + compactText(*f.defaultValue) + " ";
    }
    EXPECT_EQ(actorDefaults, "x=0 y=0 ");

    EXPECT_EQ(fieldAt(shopSpec().fields(), {"name"}).nameKind, "shop");
    // The keys of prices are names of services, not ids, so there is nothing to refer to. The
    // stock below is keyed by item ids and does have a reference.
    EXPECT_FALSE(fieldAt(shopSpec().fields(), {"prices"}).ref);
    EXPECT_TRUE(fieldAt(shopSpec().fields(), {"prices"}).options.empty());
    EXPECT_EQ(fieldAt(shopSpec().fields(), {"stock"}).ref, RefKind::item);
    // A number default: the variable's initial value is typed as a scalar.
    EXPECT_TRUE(fieldAt(variableSpec().fields(), {"initial"}).defaultValue->is_number_integer());
    EXPECT_EQ(fieldAt(classSpec().fields(), {"mp", "mult"}).kind, FieldKind::number);
    EXPECT_EQ(fieldAt(classSpec().fields(), {"stats"}).ref, RefKind::stat);
    // A gate leads to a "place", whereas the cut-scene stage refers to a "map"; the two reference
    // kinds are not interchangeable. The map is required inside "to", although "to" itself is
    // optional.
    EXPECT_EQ(fieldAt(spellSpec().fields(), {"to", "map"}).ref, RefKind::place);
    EXPECT_TRUE(fieldAt(spellSpec().fields(), {"to", "map"}).required);
    EXPECT_EQ(fieldAt(monsterSpec().fields(), {"hit"}).max, 100);
    // "Slow %" and "Use actions" are labels set on the field. alwaysHits has no label, so its
    // title is made from the key: split at the capital, with only the first letter in upper case.
    EXPECT_EQ(fieldAt(tileSpec().fields(), {"slow"}).title(), "Slow %");
    EXPECT_EQ(fieldAt(itemSpec().fields(), {"use"}).title(), "Use actions");
    EXPECT_EQ(fieldAt(itemSpec().fields(), {"alwaysHits"}).title(), "Always hits");
}

TEST(ListFileEntitySpecs, HelpTexts) {
    // A selection of the longer texts, which also stand in the row tables below. The wording must
    // match to the letter, including the "armor" in the help of the field whose key is "armour".
    const struct {
        const FieldSpec& field;
        const char* help;
    } cases[] = {
        {fieldAt(classSpec().fields(), {"mp", "stat"}), "MP = stat × multiplier (default int)"},
        {fieldAt(classSpec().fields(), {"weapons"}), "\"*\" = every weapon"},
        {fieldAt(classSpec().fields(), {"armour"}), "\"*\" = every armor"},
        {fieldAt(tileSpec().fields(), {"opensTo"}),
         "door: tile while open; locked door: tile once unlocked"},
        {fieldAt(monsterSpec().fields(), {"terrains"}),
         "random encounters on these tiles (\"any\" = all); empty = only by map tables/actions"},
        {fieldAt(shopSpec().fields(), {"prices"}),
         "services: inn room, healer cure/heal/resurrect, food per25, tavern meal, stable horse"},
        {fieldAt(cutsceneSpec().fields(), {"skippable"}),
         "Esc skips to the end (default on; \"then\" still runs)"},
        {fieldAt(cutsceneSpec().fields(), {"actors", "party"}),
         "\"leader\" or a member number (1, 2…)"},
        {fieldAt(cutsceneSpec().fields(), {"actors", "portrait"}),
         "picture over the roster box while it speaks (PNG up to 120×64; import on the Art & "
         "sound page)"},
        {fieldAt(cutsceneSpec().fields(), {"actors", "hidden"}),
         "off stage until a \"Show an actor\" step"},
        {fieldAt(cutsceneSpec().fields(), {"then"}),
         "actions run when the scene ends or is skipped (quest variables, rewards, a fight…)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.field.help, c.help) << c.field.key;
}

// Every field of every list-file form, row by row (see the map forms).
TEST(ListFileEntitySpecs, EveryFieldRow) {
    // Each row gives a field's path, its traits and its help. A slash leads into a nested field,
    // "req" marks a required one, "def" its default and "vis" one with a visibility rule. The 12
    // rows are the 10 top-level fields plus the two inside mp, listed right after their parent.
    const std::vector<FieldRow> classRows = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"name", "text req def=\"New Class\"", ""},
        {"sprite", "ref ref=sprite", "default class_<id>"},
        {"stats", "intMap ref=stat", "starting stat values"},
        {"mp", "object label=Magic points", ""},
        {"mp/stat", "ref ref=stat", "MP = stat × multiplier (default int)"},
        {"mp/mult", "number label=Multiplier", ""},
        {"weapons", "refList ref=item opts=*", "\"*\" = every weapon"},
        {"armour", "refList ref=item opts=*", "\"*\" = every armor"},
        {"startWeapon", "ref ref=item", ""},
        {"startArmour", "ref ref=item", ""},
        {"startLevel", "integer min=1", ""},
    };
    expectRows(classSpec().fields(), classRows, "class");
    // Only opensTo depends on another value of the tile, its special. The slow percentage is held
    // between 0 and 100.
    const std::vector<FieldRow> tile = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"name", "text", "default: id"},
        {"image", "text", "art id in tiles/ (default: id)"},
        {"flags", "flags opts=fly,horse,no_encounters,opaque,sail,swim,walk", ""},
        {"slow", "integer label=Slow % min=0 max=100", ""},
        {"arena", "ref ref=arena", "combat arena on this tile"},
        {"special",
         "choice opts=counter,door,entrance,ladder_down,ladder_up,locked_door,portal,sign", ""},
        {"damage", "choice opts=energy,fire,poison,sleep", ""},
        {"opensTo", "ref ref=tile vis", "door: tile while open; locked door: tile once unlocked"},
    };
    expectRows(tileSpec().fields(), tile, "tile");
    // Seven rows are marked "vis": four for weapons, defense for armour, and effect and use for
    // consumable and special items. Damage may be 0, but a range starts at 1.
    const std::vector<FieldRow> item = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"name", "text req def=\"New Item\"", ""},
        {"short", "text", "short name for lists (default: name)"},
        {"kind", "choice req def=\"special\" opts=armour,consumable,reagent,special,weapon", ""},
        {"price", "integer min=0", ""},
        {"damage", "integer min=0 vis", ""},
        {"range", "integer min=1 vis", ""},
        {"consumed", "boolean vis", ""},
        {"alwaysHits", "boolean vis", ""},
        {"defense", "integer min=0 vis", ""},
        {"effect", "text vis", ""},
        {"use", "actions label=Use actions vis", ""},
    };
    expectRows(itemSpec().fields(), item, "item");
    // Only "to" has a visibility rule. Its three children carry no "vis" of their own, as they
    // belong to an object that is hidden as a whole unless the effect is "gate".
    const std::vector<FieldRow> spell = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"name", "text req def=\"New Spell\"", ""},
        {"letter", "text req def=\"Z\"", "one letter, unique"},
        {"mp", "integer label=MP def=5 min=0", ""},
        {"reagents", "refList ref=item", ""},
        {"effect",
         "choice req def=\"heal\" "
         "opts=ascend,awaken,blink,cure,damage,damage_all,descend,dispel,gate,heal,heal_all,kill,"
         "light,negate,open,protect,quick,repel_undead,resurrect,sleep_all,view,wind,xit",
         ""},
        {"target", "choice opts=area,direction,none,player", ""},
        {"power", "integer min=0", ""},
        {"where", "flags opts=combat,dungeon,town,world", "none = anywhere"},
        {"to", "object label=Gate target vis", ""},
        {"to/map", "ref ref=place req", ""},
        {"to/x", "integer min=0", ""},
        {"to/y", "integer min=0", ""},
    };
    expectRows(spellSpec().fields(), spell, "spell");
    // The range fields have pairs as defaults: a new monster's hp of [10,10] has both ends equal,
    // while its damage of [1,4] leaves room between them. rangedEffect is listed without "vis", so
    // it stays on the form even when the ranged flag it needs is missing.
    const std::vector<FieldRow> monster = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"name", "text req def=\"New Monster\"", ""},
        {"sprite", "ref ref=sprite", "default monster_<id>"},
        {"hp", "range label=HP def=[10,10]", ""},
        {"xp", "integer label=XP def=1 min=0", ""},
        {"damage", "range def=[1,4]", ""},
        {"hit", "integer label=Hit % def=50 min=0 max=100", ""},
        {"defense", "integer min=0", ""},
        {"flags",
         "flags "
         "opts=boss,flies,hides,immobile,magic,peaceful,poison,ranged,regenerates,sails,sleep,"
         "steals_food,steals_gold,swims,teleports,undead",
         ""},
        {"terrains", "refList ref=tile opts=any",
         "random encounters on these tiles (\"any\" = all); empty = only by map tables/actions"},
        {"group", "range def=[1,1]", ""},
        {"gold", "range def=[0,0]", ""},
        {"rangedEffect", "choice opts=cannon,fire,magic,poison,sleep",
         "needs the ranged flag; or <kind>_field"},
        {"minTurn", "integer min=0", "no random spawn before this turn"},
    };
    expectRows(monsterSpec().fields(), monster, "monster");
    // A single row, as the legend, rows and starting squares are hidden keys and not form fields.
    const std::vector<FieldRow> arena = {
        {"id", "text req", "lowercase_snake_case, unique"},
    };
    expectRows(arenaSpec().fields(), arena, "arena");
    // The initial value is a text field with the number 0 as its default, written without quotes,
    // in keeping with the default type "int". The description's default is an empty text, so a new
    // variable has that key from the start.
    const std::vector<FieldRow> variable = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"type", "choice def=\"int\" opts=bool,int,string", ""},
        {"initial", "text def=0", "matches the type"},
        {"description", "longText def=\"\"", ""},
    };
    expectRows(variableSpec().fields(), variable, "variable");
    // The stock is hidden for some kinds, such as an inn, but prices has no "vis" and shows for
    // all of them. The name is the only field here tied to a name kind.
    const std::vector<FieldRow> shop = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"kind",
         "choice req def=\"weapons\" "
         "opts=armour,food,guild,healer,inn,reagents,stable,tavern,weapons",
         ""},
        {"name", "text req def=\"New Shop\" name=shop", ""},
        {"greeting", "longText", ""},
        {"stock", "intMap ref=item vis", "item → price"},
        {"prices", "intMap",
         "services: inn room, healer cure/heal/resurrect, food per25, tavern meal, stable horse"},
    };
    expectRows(shopSpec().fields(), shop, "shop");
    // 24 rows: nine top-level fields, five inside the stage and ten inside an actor. The default
    // of steps is an empty list, but a newly created scene starts with one "say" step, because
    // create uses the cut-scene's template and not this default. Of the stage fields only x, y and
    // npcs are "vis", as they have a meaning for a map stage alone.
    const std::vector<FieldRow> cutscene = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"title", "text",
         "shown in the bottom of the map frame while it plays; empty = the place name"},
        {"stage", "object req def={\"map\":\"\",\"x\":0,\"y\":0}",
         "an arena, or a window of a map centered on x, y"},
        {"stage/arena", "ref ref=arena", "actor positions are arena squares (0..10)"},
        {"stage/map", "ref ref=map", "actor positions are map squares"},
        {"stage/x", "integer min=0 vis", "map stage: center of the view"},
        {"stage/y", "integer min=0 vis", ""},
        {"stage/npcs", "boolean vis",
         "map stage: show the map's people where they stand (when it is the party's map)"},
        {"music", "ref ref=music", "empty = keep the music playing"},
        {"skippable", "boolean", "Esc skips to the end (default on; \"then\" still runs)"},
        {"stepMs", "integer min=0", "time per square of a walk (default 300)"},
        {"actors", "list",
         "who is on stage; each looks like an NPC, a monster, a party member or a sprite"},
        {"actors/id", "text req", "name used by the steps"},
        {"actors/npc", "ref ref=npc", "looks and is named like this NPC"},
        {"actors/monster", "ref ref=monster", ""},
        {"actors/party", "text scalar", "\"leader\" or a member number (1, 2…)"},
        {"actors/sprite", "ref ref=sprite", "any sprite (when none of the above)"},
        {"actors/x", "integer def=0 min=0", ""},
        {"actors/y", "integer def=0 min=0", ""},
        {"actors/name", "text name=person",
         "shown for its lines; empty = from the NPC / monster / member"},
        {"actors/portrait", "ref ref=picture",
         "picture over the roster box while it speaks (PNG up to 120×64; import on the Art & sound "
         "page)"},
        {"actors/hidden", "boolean", "off stage until a \"Show an actor\" step"},
        {"steps", "steps def=[]", "played in order; presentation only"},
        {"then", "actions label=Then",
         "actions run when the scene ends or is skipped (quest variables, rewards, a fight…)"},
    };
    expectRows(cutsceneSpec().fields(), cutscene, "cutscene");
}

} // namespace
} // namespace kestrune
