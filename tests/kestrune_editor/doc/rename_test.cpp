/*
 * Checks how an id of one kind, such as an item, map or tile, is replaced throughout a module's
 * files. Most tests build a small table of JSON files, turn it into the renamer's input with
 * renameFilesOf, rename one id and then compare the returned files with the expected JSON. A
 * result carries the changed files, the paths that disappeared and the number of replacements, and
 * countReferences has to agree with that number. The last tests cover the text built from such a
 * count and the check of a newly typed id.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kestrune_editor/doc/rename.hpp"

using namespace kestrune;

namespace {

using FileTable = ModuleDocument::FileTable;

// The ids here collide on purpose. "sword" is an item id but also an item's name, an npc's name
// and a topic's text, and "town" is a map id, a map name and part of the dungeon id "town_crypt".
// A rename that merely searched for the word would change too much and fail. One test reads
// items.json by its index 4, so new files belong after it or that index has to move too.
FileTable sampleFiles() {
    return {
        {"module.json", Json::parse(R"({"id": "m", "maps": ["town", "world"], "dungeons": ["town_crypt", "crypt"],
                                        "start": {"map": "town", "x": 1, "y": 1}, "classes": ["fighter"]})")},
        {"rules.json", Json::parse(R"({"stats": [{"id": "str"}], "mp": {"stat": "str"}})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter", "weapons": ["sword", "axe"], "armour": ["sword"],
                                          "startWeapon": "sword", "stats": {"str": 2}}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "grass"}, {"id": "wall", "image": "stone"}]})")},
        {"items.json", Json::parse(R"({"items": [{"id": "sword", "name": "sword"}, {"id": "axe"}]})")},
        {"monsters.json", Json::parse(R"({"monsters": [{"id": "orc", "drops": {"items": {"sword": 1}}}]})")},
        {"shops.json", Json::parse(R"({"shops": [{"id": "smith", "stock": {"sword": 10, "axe": 5}}]})")},
        {"variables.json", Json::parse(R"({"variables": [{"id": "door_open"}]})")},
        {"maps/town.json", Json::parse(R"({
            "id": "town", "name": "town", "legend": {".": "grass", "#": "wall"},
            "entrances": [{"x": 1, "y": 1, "target": "crypt"}, {"x": 2, "y": 1, "target": "world"}],
            "npcs": [{"id": "bob", "name": "sword", "greeting": "Hi {var:door_open} and {VAR:door_open}, {var:door_openx}",
                      "topics": [{"text": "sword", "if": "has_item('sword') and count_item(\"sword\") > 1 and var('door_open') == 1",
                                  "actions": [{"give": "sword"}, {"take": "sword"}, {"set": "door_open"}]}]}],
            "events": [{"if": "door_open == 1 and door_open(2) and has_item('door_open') and 'door_open' == x", "actions": [{"map": "town"}]}]})")},
        {"maps/world.json", Json::parse(R"({"id": "world", "exit": {"map": "town"}})")},
        {"dungeons/crypt.json", Json::parse(R"({"id": "crypt", "legend": {"#": "wall", ".": "floor"},
            "levels": [{"rows": ["#"], "legend": {"w": "wall"}}],
            "rooms": [{"id": "r", "legend": {"#": "wall"}}]})")},
    };
}

// Gives a pointer into the result, so the result has to stay alive in a named variable while the
// pointer or a reference taken from it is used. A null pointer means the rename left that path
// out, which the tests use to show that a file had no match or has moved.
const Json* fileIn(const RenameResult& result, const std::string& path) {
    for (const auto& [file, content] : result.files) {
        if (file == path) return &content;
    }
    return nullptr;
}

TEST(RenameId, AnItemChangesEveryReferenceButNotNamesOrTexts) {
    // Kept as a named table because the end of the test compares it with a fresh sample, to show
    // that renaming works on copies.
    const FileTable files = sampleFiles();
    const RenameResult result = renameId(renameFilesOf(files), RefKind::item, "sword", "blade");
    const Json* items = fileIn(result, "items.json");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ((*items)["items"][0], Json::parse(R"({"id": "blade", "name": "sword"})"));
    const Json* classes = fileIn(result, "classes.json");
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ((*classes)["classes"][0]["weapons"], Json::parse(R"(["blade", "axe"])"));
    EXPECT_EQ((*classes)["classes"][0]["armour"], Json::parse(R"(["blade"])"));
    EXPECT_EQ((*classes)["classes"][0]["startWeapon"], "blade");
    const Json* shops = fileIn(result, "shops.json");
    ASSERT_NE(shops, nullptr);
    EXPECT_EQ(canonicalText((*shops)["shops"][0]["stock"]), canonicalText(Json::parse(R"({"blade": 10, "axe": 5})")));
    EXPECT_EQ((*fileIn(result, "monsters.json"))["monsters"][0]["drops"]["items"], Json::parse(R"({"blade": 1})"));
    // The npc puts matches next to lookalikes: its name and the topic's text are the bare word
    // "sword" and have to stay, while the condition and the actions around them change.
    const Json& npc = (*fileIn(result, "maps/town.json"))["npcs"][0];
    EXPECT_EQ(npc["name"], "sword");
    EXPECT_EQ(npc["topics"][0]["text"], "sword");
    // Both quote styles are recognised and kept as they were. The argument of var() stays because
    // it names a variable, not an item.
    EXPECT_EQ(npc["topics"][0]["if"],
              "has_item('blade') and count_item(\"blade\") > 1 and var('door_open') == 1");
    EXPECT_EQ(npc["topics"][0]["actions"], Json::parse(R"([{"give": "blade"}, {"take": "blade"}, {"set": "door_open"}])"));
    // definition, weapons, armour, startWeapon, drops key, stock key, two in
    // the condition, give and take
    EXPECT_EQ(result.count, 10);
    // Counting goes through the same kinds of places as renaming, so the number shown before a
    // rename has to equal the number changed by it.
    EXPECT_EQ(countReferences(renameFilesOf(files), RefKind::item, "sword"), 10);
    EXPECT_TRUE(result.removed.empty());
    // Files without a match are left out; the input is not changed.
    EXPECT_EQ(fileIn(result, "tiles.json"), nullptr);
    EXPECT_EQ(fileIn(result, "module.json"), nullptr);
    EXPECT_EQ(canonicalText(files[4].second), canonicalText(sampleFiles()[4].second));
}

// The expected 6 is made up of two placeholders in the greeting, the var() argument in the topic's
// condition, the "set" action, one bare name in the event's condition and the definition in
// variables.json.
TEST(RenameId, AVariableChangesPlaceholdersActionsAndBareNames) {
    const FileTable files = sampleFiles();
    const RenameResult result = renameId(renameFilesOf(files), RefKind::variable, "door_open", "gate_open");
    const Json& town = *fileIn(result, "maps/town.json");
    // The word before the colon matches in either case and keeps its spelling. The name after it
    // has to match as a whole, so door_openx is a different variable and stays.
    EXPECT_EQ(town["npcs"][0]["greeting"], "Hi {var:gate_open} and {VAR:gate_open}, {var:door_openx}");
    EXPECT_EQ(town["npcs"][0]["topics"][0]["if"],
              "has_item('sword') and count_item(\"sword\") > 1 and var('gate_open') == 1");
    EXPECT_EQ(town["npcs"][0]["topics"][0]["actions"][2]["set"], "gate_open");
    // Only the first of four occurrences is a variable. The second is followed by a bracket and so
    // is a function call, the third is an item id inside has_item, and the fourth is a plain
    // quoted string.
    EXPECT_EQ(town["events"][0]["if"],
              "gate_open == 1 and door_open(2) and has_item('door_open') and 'door_open' == x");
    EXPECT_EQ((*fileIn(result, "variables.json"))["variables"][0]["id"], "gate_open");
    EXPECT_EQ(result.count, 6);
}

// Each row is a single condition, renamed on its own, so a failing row points to one token rule.
// The replacement is "warrior" for every kind, whether or not it suits a map or a stat.
TEST(RenameId, ConditionTokenRules) {
    struct Case {
        RefKind kind;
        const char* from;
        const char* condition;
        const char* expected;
    };
    // A quoted class id counts only when compared by == or != with class_of(...), on either side
    // and even if the call holds another call. The same string in in_party or next to x stays. The
    // argument of visited can be a map or a dungeon, and a space before the bracket does no harm.
    // In the last row x>1 holds the variable, x_2 and 2x are other tokens, and "x ( 1 )" is still
    // a call despite the space.
    const Case cases[] = {
        {RefKind::klass, "fighter", "class_of(1) == 'fighter'", "class_of(1) == 'warrior'"},
        {RefKind::klass, "fighter", "'fighter' != class_of(2)", "'warrior' != class_of(2)"},
        {RefKind::klass, "fighter", "class_of(stat(1, 'x')) == 'fighter'", "class_of(stat(1, 'x')) == 'warrior'"},
        {RefKind::klass, "fighter", "in_party('fighter') or 'fighter' == x", "in_party('fighter') or 'fighter' == x"},
        {RefKind::map, "crypt", "visited ('crypt')", "visited ('warrior')"},
        {RefKind::dungeon, "crypt", "visited(\"crypt\")", "visited(\"warrior\")"},
        {RefKind::npc, "bob", "in_party('bob') and has_item('bob')", "in_party('warrior') and has_item('bob')"},
        {RefKind::stat, "str", "stat(1, 'str') > 3", "stat(1, 'warrior') > 3"},
        // A quote without its partner is a plain character.
        {RefKind::item, "sword", "has_item('sword') or '", "has_item('warrior') or '"},
        {RefKind::item, "sword", "has_item('sword", "has_item('sword"},
        {RefKind::variable, "x", "x>1 and x_2 and 2x and x ( 1 )", "warrior>1 and x_2 and 2x and x ( 1 )"},
    };
    for (const Case& c : cases) {
        // The nested braces build an events array holding one object with an "if" key, the shape
        // that the lookup below reads back.
        const FileTable files = {{"maps/a.json", Json{{"events", {{{"if", c.condition}}}}}}};
        const RenameResult result = renameId(renameFilesOf(files), c.kind, c.from, "warrior");
        const Json* file = fileIn(result, "maps/a.json");
        // Rows whose condition must stay as it is produce no changed file, so the input itself
        // stands in for the result. Without this fallback those rows would dereference a null
        // pointer.
        const std::string got = file ? (*file)["events"][0]["if"].get<std::string>() : c.condition;
        EXPECT_EQ(got, c.expected) << c.condition;
    }
}

TEST(RenameId, AMapMovesItsFileAndRenamesEntrancesButNotTheDungeonList) {
    const FileTable files = sampleFiles();
    const RenameResult result = renameId(renameFilesOf(files), RefKind::map, "town", "harbour");
    // A map's id is also its file name, so the rename reports the old path here and lists the
    // content under the new path only.
    EXPECT_EQ(result.removed, (std::set<std::string>{"maps/town.json"}));
    EXPECT_EQ(fileIn(result, "maps/town.json"), nullptr);
    const Json* moved = fileIn(result, "maps/harbour.json");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ((*moved)["id"], "harbour");
    EXPECT_EQ((*moved)["name"], "town");
    // The town's own event leads back to the town, which shows that the moved file is also
    // searched for references and not just given a new id and path.
    EXPECT_EQ((*moved)["events"][0]["actions"][0]["map"], "harbour");
    const Json& module = *fileIn(result, "module.json");
    EXPECT_EQ(module["maps"], Json::parse(R"(["harbour", "world"])"));
    EXPECT_EQ(module["start"]["map"], "harbour");
    EXPECT_EQ((*fileIn(result, "maps/world.json"))["exit"]["map"], "harbour");
    // The moved file keeps the place of the old one.
    std::vector<std::string> order;
    for (const auto& [path, content] : result.files) order.push_back(path);
    // Files come out in the order of the input table and only if they changed. The crypt is
    // missing because nothing in it names the town.
    EXPECT_EQ(order, (std::vector<std::string>{"module.json", "maps/harbour.json", "maps/world.json"}));
}

TEST(RenameId, ADungeonChangesEntrancesButNeverTheMapList) {
    const FileTable files = sampleFiles();
    FileTable withSameName = files;
    // Gives a map the same id as the dungeon. Without this entry the check that the map list keeps
    // "crypt" would have nothing to protect.
    withSameName[0].second["maps"].push_back("crypt");
    const RenameResult result = renameId(renameFilesOf(withSameName), RefKind::dungeon, "crypt", "vault");
    const Json& module = *fileIn(result, "module.json");
    EXPECT_EQ(module["dungeons"], Json::parse(R"(["town_crypt", "vault"])"));
    EXPECT_EQ(module["maps"], Json::parse(R"(["town", "world", "crypt"])"));
    // An entrance's target is a plain id without a kind. It follows the dungeon here even though
    // the map list now holds the same id.
    EXPECT_EQ((*fileIn(result, "maps/town.json"))["entrances"][0]["target"], "vault");
    EXPECT_NE(fileIn(result, "dungeons/vault.json"), nullptr);
    EXPECT_EQ(result.removed, (std::set<std::string>{"dungeons/crypt.json"}));
}

TEST(RenameId, TileLegendsAndKeptArt) {
    const FileTable files = sampleFiles();
    const RenameResult wall = renameId(renameFilesOf(files), RefKind::tile, "wall", "rock");
    const Json& crypt = *fileIn(wall, "dungeons/crypt.json");
    // The three legends of the crypt differ in meaning: those of the dungeon and of its levels
    // keep "wall", while the legend of a room holds tile ids and changes. The room's match is also
    // what puts this file into the result.
    EXPECT_EQ(crypt["legend"]["#"], "wall") << "a level legend names cell kinds";
    EXPECT_EQ(crypt["levels"][0]["legend"]["w"], "wall");
    EXPECT_EQ(crypt["rooms"][0]["legend"]["#"], "rock");
    EXPECT_EQ((*fileIn(wall, "maps/town.json"))["legend"]["#"], "rock");
    // This tile names its own image, so the rename leaves the picture alone and adds nothing.
    EXPECT_EQ((*fileIn(wall, "tiles.json"))["tiles"][1], Json::parse(R"({"id": "rock", "image": "stone"})"));

    const RenameResult grass = renameId(renameFilesOf(files), RefKind::tile, "grass", "lawn");
    // Grass has no image of its own, so the old id is written down as its image. Otherwise the art
    // found through the id would be lost with the new name.
    EXPECT_EQ((*fileIn(grass, "tiles.json"))["tiles"][0], Json::parse(R"({"id": "lawn", "image": "grass"})"));
    // The definition and the town's legend make 2. The image entry that was added is not a
    // reference and is not counted.
    EXPECT_EQ(grass.count, 2);

    const RenameResult orc = renameId(renameFilesOf(files), RefKind::monster, "orc", "brute");
    // Monsters and classes keep their art the same way, but under "sprite" and with the kind put
    // before the old id: orc gives monster_orc and fighter gives class_fighter.
    EXPECT_EQ((*fileIn(orc, "monsters.json"))["monsters"][0]["sprite"], "monster_orc");
    const RenameResult fighter = renameId(renameFilesOf(files), RefKind::klass, "fighter", "knight");
    EXPECT_EQ((*fileIn(fighter, "classes.json"))["classes"][0]["sprite"], "class_fighter");
    EXPECT_EQ((*fileIn(fighter, "module.json"))["classes"], Json::parse(R"(["knight"])"));
}

TEST(RenameId, StatsRenameKeysOutsideRulesAndTheMpStat) {
    // The sample table is a temporary that is gone after this statement, so the result may be read
    // below only because it holds its own copies of the changed files.
    const RenameResult result = renameId(renameFilesOf(sampleFiles()), RefKind::stat, "str", "might");
    EXPECT_EQ((*fileIn(result, "rules.json"))["stats"][0]["id"], "might");
    EXPECT_EQ((*fileIn(result, "rules.json"))["mp"]["stat"], "might");
    EXPECT_EQ((*fileIn(result, "classes.json"))["classes"][0]["stats"], Json::parse(R"({"might": 2})"));
    // Made up of the definition, the mp stat in the rules and the key in the fighter's stats. The
    // key changes while its value 2 stays.
    EXPECT_EQ(result.count, 3);
}

TEST(CountReferences, CountsTheDefinitionAndZeroForAnUnknownId) {
    const FileTable files = {
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "sand"}]})")},
        {"maps/a.json", Json::parse(R"({"legend": {".": "sand"}})")},
        {"maps/b.json", Json::parse(R"({"legend": {".": "sand", "x": "sand"}})")},
    };
    // One definition, one legend cell in the first map and two in the second make 4. Each legend
    // key counts, even when two lead to the same tile.
    EXPECT_EQ(countReferences(renameFilesOf(files), RefKind::tile, "sand"), 4);
    // The definition is not a reference to itself, so the line shows one less than the count: 4
    // gives 3. A count of 0 has to stay 0 and not become -1, as the last check shows.
    EXPECT_EQ(referenceCountLine(4), "3 reference(s) in the module are updated too.");
    EXPECT_EQ(countReferences(renameFilesOf(files), RefKind::tile, "none"), 0);
    EXPECT_EQ(referenceCountLine(0), "0 reference(s) in the module are updated too.");
}

TEST(CheckRenameId, RefusesBadAndTakenIds) {
    // The set contains the id being renamed as well, as a list of all existing ids would. The
    // check therefore has to let an id keep its own name while it refuses "mage".
    const std::set<std::string> taken = {"mage", "fighter"};
    const std::string idRule = "lowercase letters, digits and _ (starting with a letter)";
    EXPECT_EQ(checkRenameId("Fighter", "fighter", taken).error, idRule);
    EXPECT_EQ(checkRenameId("2nd", "fighter", taken).error, idRule);
    EXPECT_EQ(checkRenameId("mage", "fighter", taken).error, "\"mage\" is already used");
    // Spaces and line breaks around the typed text are cut off before it is judged, so this is the
    // unchanged id and not a name that breaks the letter rule.
    EXPECT_EQ(checkRenameId(" fighter ", "fighter", taken).answer, "fighter");
    EXPECT_EQ(checkRenameId("knight\n", "fighter", taken).answer, "knight");
}

} // namespace
