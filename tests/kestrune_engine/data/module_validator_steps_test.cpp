/*
 * Checks the validator's lines for actions, conditions, texts and cut-scenes by changing part of a
 * small problem-free module and loading the result. The documents are kept as parsed Json under
 * their paths; load() writes them out as text, sends them through an in-memory source and its
 * loader, and hands back the report. A Case pairs an edit of the documents with the complete lists
 * of errors and warnings, and expectLines() runs it on a new base module. Edits come mainly from
 * then(), scenes() and steps(), which fill cutscenes.json, while kThen and kSteps supply the start
 * of the expected lines.
 */
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"

namespace kestrune {
namespace {

using Files = std::map<std::string, Json>;

// A small module that loads without a single problem: one town with two
// people (ann can join, bob cannot), a dungeon, an arena, three variables and
// the items potion and key.
Files baseModule() {
    // Later tests lean on details here: the town is 10x8, the arena 11x11, and rules.json sets no
    // partyMax, so the 8 in an expected line is the default. A new item, variable or person may
    // turn a name that some test uses as unknown into a known one.
    Files files;
    files["module.json"] = Json::parse(R"({
        "id": "test", "title": "Test",
        "start": {"map": "town", "x": 1, "y": 1},
        "maps": ["town"], "dungeons": ["crypt"]
    })");
    files["rules.json"] = Json::parse(R"({"stats": [{"id": "str", "name": "Strength"}]})");
    files["classes.json"] = Json::parse(R"([{"id": "fighter", "name": "Fighter", "mp": {"stat": "str"}}])");
    files["tiles.json"] = Json::parse(R"([{"id": "grass", "flags": ["walk"]}, {"id": "wall"}])");
    files["items.json"] = Json::parse(R"([
        {"id": "potion", "name": "Potion", "kind": "consumable"},
        {"id": "key", "name": "Key", "kind": "special"}
    ])");
    files["monsters.json"] = Json::parse(R"([{"id": "orc", "name": "Orc"}])");
    Json arena = Json::parse(R"({"id": "field", "legend": {".": "grass"}, "monsters": [{"x": 5, "y": 1}]})");
    arena["rows"] = Json(std::vector<std::string>(11, std::string(11, '.')));
    // The key "party" does not exist at first; push_back() turns the new null value into a list.
    // It ends with eight cells, (0,9) to (7,9).
    for (int x = 0; x < 8; ++x) arena["party"].push_back(Json{{"x", x}, {"y", 9}});
    files["arenas.json"] = Json::array({arena});
    files["variables.json"] = Json::parse(R"([
        {"id": "flag", "type": "bool", "initial": false},
        {"id": "count", "type": "int", "initial": 0},
        {"id": "motto", "type": "string", "initial": ""}
    ])");
    files["shops.json"] = Json::parse(R"([{"id": "inn", "kind": "inn", "name": "Inn", "prices": {"room": 5}}])");
    Json town = Json::parse(R"({
        "id": "town", "name": "Town", "legend": {".": "grass"},
        "start": {"x": 1, "y": 1},
        "npcs": [
            {"id": "ann", "name": "Ann", "x": 2, "y": 2, "joinClass": "fighter"},
            {"id": "bob", "name": "Bob", "x": 3, "y": 3}
        ]
    })");
    // The number of rows is the height and their length the width: eight rows of ten make 10x8,
    // with (9,7) as the last cell.
    town["rows"] = Json(std::vector<std::string>(8, std::string(10, '.')));
    files["maps/town.json"] = town;
    files["dungeons/crypt.json"] = Json::parse(R"({
        "id": "crypt", "name": "Crypt", "size": 2, "legend": {".": "floor"},
        "levels": [{"rows": ["..", ".."]}], "start": {"x": 0, "y": 0}
    })");
    return files;
}

ValidationReport load(const Files& files) {
    // The loader parses the text again, so the way from text to report is covered, and the order
    // of keys has to survive it, as the verb lists in ActionVerbs show. The map is only read,
    // which lets several threads share it.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [path, json] : files) texts.emplace_back(path, canonicalText(json));
    const MemoryModuleSource source = MemoryModuleSource::text(std::move(texts));
    return source.loader().load().report;
}

// One module and every line it must give, errors and warnings each in order.
struct Case {
    std::string name;
    // Changes the base module in place, before it is written out as text.
    std::function<void(Files&)> edit;
    std::vector<std::string> errors;
    // Left out of a case, this means that no warning may appear, not that warnings go unchecked.
    std::vector<std::string> warnings = {};
};

void expectLines(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no edit reaches the next one. The comparisons are EXPECT
        // and not ASSERT, so the cases after a failing one still run, and the trace puts the
        // case's name on the failure.
        Files files = baseModule();
        c.edit(files);
        const ValidationReport report = load(files);
        EXPECT_EQ(report.errors, c.errors);
        EXPECT_EQ(report.warnings, c.warnings);
    }
}

// One cut-scene "s" whose closing actions are these, checked at
// cutscenes[s].then[i].
void setEndActions(Files& files, Json actions) {
    // Stage, id and the single wait are valid, so the lines of such a module come from the closing
    // actions. cutscenes.json is replaced as a whole.
    Json scene = Json::parse(R"({"id": "s", "stage": {"arena": "field"}, "steps": [{"wait": 1}]})");
    scene["then"] = std::move(actions);
    files["cutscenes.json"] = Json::array({scene});
}

std::function<void(Files&)> then(const char* actions) {
    // The text is parsed while the list of cases is being built, so malformed JSON in a test
    // throws before a module is loaded. The closure owns the parsed value and passes on a copy, so
    // it can be called more than once.
    return [json = Json::parse(actions)](Files& files) { setEndActions(files, json); };
}

// cutscenes.json holding these scenes.
std::function<void(Files&)> scenes(const char* list) {
    // Nothing is wrapped around the list, so the test itself sets ids, stages, actors and closing
    // actions.
    return [json = Json::parse(list)](Files& files) { files["cutscenes.json"] = json; };
}

// One cut-scene "s" on the arena with the actor hero at (5, 1) and these
// steps, checked at cutscenes[s].steps[i].
std::function<void(Files&)> steps(const char* list) {
    // The stage is an arena, on which a camera step is refused; a test that needs a map stage uses
    // scenes(). The hero's (5,1) is where the walks in the move tests begin.
    return [json = Json::parse(list)](Files& files) {
        Json scene = Json::parse(R"({"id": "s", "stage": {"arena": "field"},
                                     "actors": [{"id": "hero", "x": 5, "y": 1, "sprite": "hero"}]})");
        scene["steps"] = json;
        files["cutscenes.json"] = Json::array({scene});
    };
}

// Both prefixes contain the scene id "s" that setEndActions() and steps() write, so the id can
// only be changed in all these places together.
const std::string kThen = "cutscenes.json: cutscenes[s].then";
const std::string kSteps = "cutscenes.json: cutscenes[s].steps";

TEST(ModuleValidatorStepsTest, BaseModuleIsClean) {
    // If this fails, look here first: the other tests expect complete lists, so a line from the
    // base module would show up in them as well.
    const ValidationReport report = load(baseModule());
    EXPECT_EQ(report.errors, std::vector<std::string>{});
    EXPECT_EQ(report.warnings, std::vector<std::string>{});
}

// A valid xp action stands first so that the index in the path is 1 and not 0. Verbs are named in
// the order of the JSON keys, hence [take, give] and then [give, take]. After that line the action
// is dropped: giving 5 would be an unknown item by itself, but nothing is said of it. "value" is
// an argument and no verb, so alone it does not make an action.
TEST(ModuleValidatorStepsTest, ActionVerbs) {
    const std::string p = kThen + "[1]";
    expectLines({
        {"two verbs, in key order", then(R"([{"xp": 1}, {"take": "key", "give": "key"}])"),
         {p + ": action has several verbs [take, give]"}},
        {"no verb at all", then(R"([{"xp": 1}, {"value": 1}])"),
         {p + ": action needs one of: set, add, give, take, message, sound, music, teleport, join, level_up, heal, "
              "cure, xp, combat, set_tile, end_game, shop, remove_npc, vehicle, read, cutscene, leave, if"}},
        {"an action without one verb is not looked into", then(R"([{"xp": 1}, {"give": 5, "take": 5}])"),
         {p + ": action has several verbs [give, take]"}},
    });
}

// A line about the verb's own value has the verb in its path, while one about an absent "value"
// stands at the action itself; {"set": 5} gives one of each. For set it is enough that "value" is
// present, so null passes, but add wants a whole number and refuses 1.5. The built-in gold and
// food can be added to but gold cannot be set, and a bool variable cannot be added to.
TEST(ModuleValidatorStepsTest, VariableAndPartyActions) {
    const std::string p = kThen + "[0]";
    // Items, monsters and cut-scenes that are not strings are named "?", but people by their JSON
    // text, such as 7, null or true. {"heal": 9} is an amount and passes, {"cure": 9} is a member
    // number above 8 and fails. Level 8 passes while 0 and 9 fail. That bob has no joinClass draws
    // a warning from join and leave and nothing from remove_npc. An unknown person does not end a
    // join: zed's level is still checked.
    expectLines({
        {"set without value, at the action itself", then(R"([{"set": "flag"}])"), {p + ": set needs \"value\""}},
        {"a null value counts as given", then(R"([{"set": "flag", "value": null}])"), {}},
        {"set of an undeclared variable, then no value", then(R"([{"set": 5}])"),
         {p + ".set: set needs a declared variable", p + ": set needs \"value\""}},
        {"built-in names are not variables to set", then(R"([{"set": "gold", "value": 1}])"),
         {p + ".set: set needs a declared variable"}},
        {"add to gold, food and int variables", then(R"([{"add": "gold", "value": -5}, {"add": "food", "value": 2},
                                                         {"add": "count", "value": 1}])"),
         {}},
        {"add to a bool variable", then(R"([{"add": "flag", "value": 1}])"),
         {p + ".add: add needs gold, food or a declared int variable"}},
        {"add without a whole number", then(R"([{"add": "food"}, {"add": "gold", "value": 1.5}])"),
         {p + ": add needs an integer \"value\"", kThen + "[1]: add needs an integer \"value\""}},
        {"item references, ? for a non-string", then(R"([{"give": 5}, {"take": "sword"}, {"give": "key"}])"),
         {p + ".give: unknown item \"?\"", kThen + "[1].take: unknown item \"sword\""}},
        {"join without joinClass and with level 0",
         then(R"([{"join": "bob", "level": 0}, {"join": "ann", "level": "leader"}, {"join": "ann", "level": 8}])"),
         {p + ".level: level is \"leader\" or 1..8"},
         {p + ".join: npc \"bob\" has no \"joinClass\" (joins as the first class)"}},
        {"unknown people in their text form",
         then(R"([{"join": "zed", "level": 9}, {"leave": 7}, {"remove_npc": null}, {"leave": true}])"),
         {p + ".join: unknown npc \"zed\"", p + ".level: level is \"leader\" or 1..8",
          kThen + "[1].leave: unknown npc \"7\"", kThen + "[2].remove_npc: unknown npc \"null\"",
          kThen + "[3].leave: unknown npc \"true\""}},
        {"leave warns, remove_npc does not",
         then(R"([{"leave": "bob"}, {"remove_npc": "bob", "forever": "yes"}, {"remove_npc": "ann", "forever": true}])"),
         {kThen + "[1].forever: forever must be true or false"},
         {p + ".leave: npc \"bob\" has no \"joinClass\" (joins as the first class)"}},
        {"heal takes any amount, cure a member number",
         then(R"([{"heal": 9}, {"cure": 9}, {"cure": 0}, {"cure": "party"}, {"heal": "all"}, {"heal": "some"},
                {"cure": 8}])"),
         {kThen + "[1].cure: cure needs \"all\"/\"party\"/member number",
          kThen + "[2].cure: cure needs \"all\"/\"party\"/member number",
          kThen + "[5].heal: heal needs \"all\"/\"party\"/amount"}},
        {"xp amount and member", then(R"([{"xp": "10"}, {"xp": 10, "who": 9}, {"xp": 10, "who": 1}])"),
         {p + ".xp: xp needs an integer amount", kThen + "[1].who: who must be a member number 1..8"}},
        {"end_game", then(R"([{"end_game": "win"}, {"end_game": "defeat"}, {"level_up": "anything"}])"),
         {p + ".end_game: end_game is \"victory\" or \"defeat\""}},
        {"monster, shop and cut-scene references",
         then(R"([{"combat": "dragon"}, {"combat": ["orc"]}, {"shop": "forge"}, {"cutscene": 1}, {"combat": "orc"},
                {"shop": "inn"}])"),
         {p + ".combat: unknown monster \"dragon\"", kThen + "[1].combat: unknown monster \"?\"",
          kThen + "[2].shop: unknown shop \"forge\"", kThen + "[3].cutscene: unknown cutscene \"?\""}},
    });
}

// Wrong shape gives one line and ends the check: the teleport to "nowhere" with x as a string says
// nothing of the map. The cell of a teleport into a dungeon is not measured, so (99,99) in the 2x2
// crypt passes, and neither is the cell of set_tile, as x 99 in the town shows. Without "map",
// set_tile passes as well. An unknown tile does not hide a wrong place, so lava in the crypt gives
// two lines. Facing matters only on a map: "up" is reported in the town but not in the crypt.
TEST(ModuleValidatorStepsTest, PlaceActions) {
    const std::string p = kThen + "[0]";
    expectLines({
        {"a teleport into a dungeon is not position-checked",
         then(R"([{"teleport": {"map": "crypt", "x": 99, "y": 99}}, {"teleport": {"map": "town", "x": 3, "y": 3}}])"),
         {}},
        {"teleport to an unknown place", then(R"([{"teleport": {"map": "nowhere", "x": 0, "y": 0}}])"),
         {p + ".teleport: unknown map \"nowhere\""}},
        {"malformed teleport", then(R"([{"teleport": {"map": "nowhere", "x": "1", "y": 0}}, {"teleport": "town"}])"),
         {p + ".teleport: teleport needs {\"map\", \"x\", \"y\"}",
          kThen + "[1].teleport: teleport needs {\"map\", \"x\", \"y\"}"}},
        {"malformed set_tile", then(R"([{"set_tile": {"x": 1, "y": 1, "map": "crypt"}}])"),
         {p + ".set_tile: set_tile needs {\"x\", \"y\", \"tile\"}"}},
        {"set_tile: the tile, then the place",
         then(R"([{"set_tile": {"x": 1, "y": 1, "tile": "lava", "map": "crypt"}},
                {"set_tile": {"x": 99, "y": 1, "tile": "grass", "map": "town"}},
                {"set_tile": {"x": 0, "y": 0, "tile": "grass", "map": "nowhere"}},
                {"set_tile": {"x": 0, "y": 0, "tile": "grass"}}])"),
         {p + ".set_tile: unknown tile \"lava\"",
          p + ".set_tile: set_tile works on maps, not dungeons (\"crypt\")",
          kThen + "[2].set_tile: unknown map \"nowhere\""}},
        {"malformed vehicles",
         then(R"([{"vehicle": {"kind": "car", "map": "town", "x": 1, "y": 1}},
                {"vehicle": {"kind": "ship", "map": "town", "x": 1}}])"),
         {p + ".vehicle: vehicle needs {\"kind\": ship/horse/balloon, \"map\", \"x\", \"y\"}",
          kThen + "[1].vehicle: vehicle needs {\"kind\": ship/horse/balloon, \"map\", \"x\", \"y\"}"}},
        {"vehicle facing on a map; dungeons and unknown places",
         then(R"([{"vehicle": {"kind": "ship", "map": "town", "x": 1, "y": 1, "facing": "up"}},
                {"vehicle": {"kind": "horse", "map": "town", "x": 1, "y": 1, "facing": "west"}},
                {"vehicle": {"kind": "balloon", "map": "crypt", "x": 1, "y": 1, "facing": "up"}},
                {"vehicle": {"kind": "ship", "map": "sea", "x": 1, "y": 1}}])"),
         {p + ".vehicle: facing is north/east/south/west",
          kThen + "[2].vehicle: vehicles stand on maps, not in dungeons (\"crypt\")",
          kThen + "[3].vehicle: unknown map \"sea\""}},
    });
}

// Token names match in small or capital letters and with spaces around them, so {Name},
// {VAR:count} and { name } pass. The id after "var:" is exact: {var:gold} is built in, {var:Gold}
// is undeclared. Wrong tokens are warnings, values of a wrong type are errors, so a case can fill
// both lists.
TEST(ModuleValidatorStepsTest, TextActions) {
    const std::string p = kThen + "[0]";
    // A read needs a text or an image. An image makes up for a text that is absent or blank but
    // not for one of the wrong type: "c" with text 5 fails although it has an image, while "d"
    // with two spaces passes. One entry that is no string spoils a whole list of paragraphs, as in
    // ["x", 1].
    expectLines({
        {"message and sound values", then(R"([{"message": 3}, {"sound": ""}, {"music": 1}, {"message": "Hi"}])"),
         {p + ".message: expected a string", kThen + "[2].music: expected a string"}},
        {"tokens of a message", then(R"([{"message": "{Name} holds {gold:5}; {var:gold} {VAR:count} { name }"}])"),
         {},
         {p + ".message: unknown text token {gold:5} (only {var:id} takes a value)"}},
        {"unknown names and undeclared variables",
         then(R"([{"message": "{name9} {Class} {HE} {var:rain} {var:Gold}"}])"),
         {},
         {p + ".message: unknown text token {name9}; it is shown as written",
          p + ".message: {var:rain}: undeclared variable \"rain\" (add it to variables.json)",
          p + ".message: {var:Gold}: undeclared variable \"Gold\" (add it to variables.json)"}},
        {"read with a wrong title and an empty text", then(R"([{"read": 3, "text": []}])"),
         {p + ".read: read needs a title string (may be \"\")",
          p + ".text: read needs \"text\" (a string or a list of paragraph strings) or an \"image\""}},
        {"an image alone is enough", then(R"([{"read": "", "image": "map_1"}])"), {}},
        {"tokens of title and paragraphs, a bad image",
         then(R"([{"read": "Note {foo}", "text": ["Hi {var:flag}", "{var:nope}"], "image": "Bad-Id"}])"),
         {p + ".image: image must be a picture id (pictures/<id>.png; a-z, 0-9, _)"},
         {p + ".read: unknown text token {foo}; it is shown as written",
          p + ".text: {var:nope}: undeclared variable \"nope\" (add it to variables.json)"}},
        {"text of the wrong shape or blank",
         then(R"([{"read": "a", "text": ["x", 1]}, {"read": "b", "text": "  "}, {"read": "c", "text": 5, "image": "p"},
                {"read": "d", "text": "  ", "image": "p"}])"),
         {p + ".text: read needs \"text\" (a string or a list of paragraph strings) or an \"image\"",
          kThen + "[1].text: read needs \"text\" (a string or a list of paragraph strings) or an \"image\"",
          kThen + "[2].text: read needs \"text\" (a string or a list of paragraph strings) or an \"image\""}},
    });
}

// The call has_item("amulet") is written before rain, yet the variable is reported first, because
// the findings of a condition are grouped by kind. The 3 and the {} after it give one line between
// them, at then[1]. With "if" set to 5 there is no line at all, not even for a "then" that is an
// object and not a list. Paths grow with the nesting, as else[0].then[0] shows.
TEST(ModuleValidatorStepsTest, IfActions) {
    const std::string p = kThen + "[0]";
    expectLines({
        {"condition first, then the then branch, then the else branch",
         then(R"([{"if": "has_item(\"amulet\") && rain", "then": [{"give": "amulet"}, 3, {}],
                  "else": [{"xp": "a"}]}])"),
         {p + ".if: condition uses undeclared variable \"rain\" (add it to variables.json)",
          p + ".if: unknown item \"amulet\"", p + ".then[0].give: unknown item \"amulet\"",
          p + ".then[1]: action needs one of: set, add, give, take, message, sound, music, teleport, join, "
              "level_up, heal, cure, xp, combat, set_tile, end_game, shop, remove_npc, vehicle, read, cutscene, "
              "leave, if",
          p + ".else[0].xp: xp needs an integer amount"}},
        {"a condition that is not a string is not checked", then(R"([{"if": 5, "then": {"give": "x"}}])"), {}},
        {"nested ifs", then(R"([{"if": "flag", "else": [{"if": "count > 1", "then": [{"take": "gem"}]}]}])"),
         {p + ".else[0].then[0].take: unknown item \"gem\""}},
    });
}

TEST(ModuleValidatorStepsTest, Conditions) {
    // Wraps the condition as the only key of an if action, without branches, so the lines come
    // from the condition alone. The text goes into the Json value directly and not through a
    // parser, so its quotes need no JSON escapes.
    const auto cond = [](const char* text) {
        return [json = Json::array({Json{{"if", text}}})](Files& files) { setEndActions(files, json); };
    };
    // Positions count from 1: "nope && gold >" has 14 characters, so the unexpected end is at 15.
    // The undeclared nope goes unreported, since a condition that does not parse gives its syntax
    // error alone.
    const std::string p = kThen + "[0].if";
    // The last case mixes the findings on purpose. They come out by kind: variables, functions,
    // has_item, count_item, visited, in_party, stat, var(). Within a kind the written order holds,
    // foo before bar, and Nope is found although it is the argument of an unknown function. Bare
    // gold is valid but var('gold') is not, because var() knows declared variables only. visited()
    // accepts maps and dungeons, here town and crypt.
    expectLines({
        {"a syntax error stops the check", cond("nope && gold >"),
         {p + ": condition: unexpected end at 15 in \"nope && gold >\""}},
        {"a blank condition", cond(" "), {p + ": condition: empty expression at 1 in \" \""}},
        {"built-in names and declared variables",
         cond("gold > 5 && food && party_size && turn && level && map == 'town' && x + y && flag && count && motto"),
         {}},
        {"every condition function with good arguments",
         cond("var('count') + count_item('key') + moon(0) + rand(2) + stat(1, 'hp') + stat(2, 'str') > 0 && "
              "class_of(1) == 'fighter' && status(1) == 'G' && in_party('ann') && visited('crypt') && "
              "visited('town') && has_item('potion')"),
         {}},
        {"var() reads declared variables only", cond("var('gold') == 1 && gold"),
         {p + ": var(\"gold\") is not declared"}},
        {"every kind of finding, in order",
         cond("var('w') && stat(1, 'z') && in_party('y') && visited('x') && count_item('gem') && has_item('ring') "
              "&& foo() && nope && bar(Nope)"),
         {p + ": condition uses undeclared variable \"nope\" (add it to variables.json)",
          p + ": condition uses undeclared variable \"Nope\" (add it to variables.json)",
          p + ": condition calls unknown function \"foo\"", p + ": condition calls unknown function \"bar\"",
          p + ": unknown item \"ring\"", p + ": unknown item \"gem\"", p + ": visited(\"x\"): no such map",
          p + ": in_party(\"y\"): no such npc", p + ": stat(n, \"z\"): not a stat or hp/maxhp/mp/level/xp",
          p + ": var(\"w\") is not declared"}},
    });
}

// The two texts alternate, so a finding reported just once for each text would lose the lines at
// [2] and [3]. "gold >" has 6 characters, which puts its end at 7.
TEST(ModuleValidatorStepsTest, RepeatedConditionTextsReportEveryTime) {
    // A condition text met twice is parsed once but reported at both places.
    expectLines({
        {"same texts",
         then(R"([{"if": "gold >"}, {"if": "rain"}, {"if": "gold >"}, {"if": "rain"}])"),
         {kThen + "[0].if: condition: unexpected end at 7 in \"gold >\"",
          kThen + "[1].if: condition uses undeclared variable \"rain\" (add it to variables.json)",
          kThen + "[2].if: condition: unexpected end at 7 in \"gold >\"",
          kThen + "[3].if: condition uses undeclared variable \"rain\" (add it to variables.json)"}},
    });
}

TEST(ModuleValidatorStepsTest, LoadsOnSeveralThreadsAgree) {
    Files files = baseModule();
    // The delimiter j is needed because the call of has_item() is followed directly by a quote,
    // which would end a plain raw string.
    setEndActions(files, Json::parse(R"j([{"if": "gold > && x"}, {"if": "rain || has_item('gem')"},
                                      {"message": "{var:rain}"}])j"));
    const ValidationReport alone = load(files);
    // The first condition gives a syntax error, the second an undeclared variable and an unknown
    // item, three in all. The token in the message is a warning and does not count here.
    ASSERT_EQ(alone.errors.size(), 3u);
    // Sized before the threads start and not resized afterwards, so the reference that each thread
    // writes through stays valid and no two threads share a report.
    std::vector<ValidationReport> reports(4);
    std::vector<std::thread> threads;
    for (ValidationReport& report : reports) {
        // Four threads load the same files five times each, so twenty loads may overlap; files is
        // shared but only read. The captured report is an element of the vector and outlives the
        // loop iteration. Each round overwrites the one before, so the comparison sees the last.
        threads.emplace_back([&files, &report] {
            for (int round = 0; round < 5; ++round) report = load(files);
        });
    }
    // Joining comes before the comparison, which reads what the threads wrote. A std::thread
    // destroyed while still joinable would end the program.
    for (std::thread& thread : threads) thread.join();
    for (const ValidationReport& report : reports) {
        EXPECT_EQ(report.errors, alone.errors);
        EXPECT_EQ(report.warnings, alone.warnings);
    }
}

// The stage sets the size that cells are measured against: 10x8 for the town, where the camera at
// (9,7) is on the last cell, and 11x11 for the arena. An unknown map falls back to 11x11: its own
// position (50,50) gives no line, but the camera is still checked and (11,0) is outside. An actor
// with an empty id is passed over yet keeps its place in the numbering, so the next one is
// actors[1].
TEST(ModuleValidatorStepsTest, CutsceneStagesAndActors) {
    const std::string s = "cutscenes.json: cutscenes[s]";
    // A duplicate id does not end the checks of an actor: the second "a" still has its dragon
    // reported. An empty portrait is allowed, "Bad" fails for its capital. With a repeated id the
    // walk starts at the last entry, (10,0), and one step E ends at (11,0); from the first entry
    // it would end at (1,0) without a line. A scene may start one that is listed after it, as s
    // does with s2. Having no steps is a warning, and the closing actions are checked all the
    // same.
    expectLines({
        {"unknown arena", scenes(R"([{"id": "s", "stage": {"arena": "pit"}, "steps": [{"wait": 1}]}])"),
         {s + ".stage.arena: unknown arena \"pit\""}},
        {"map stage: size and position",
         scenes(R"([{"id": "s", "stage": {"map": "town", "x": 10, "y": 0},
                     "actors": [{"id": "a", "x": 9, "y": 8, "sprite": "a"}],
                     "steps": [{"camera": {"x": 9, "y": 7}}]}])"),
         {s + ".stage: position (10,0) outside 10x8", s + ".actors[0]: position (9,8) outside 10x8"}},
        {"an unknown stage map is arena-sized",
         scenes(R"([{"id": "s", "stage": {"map": "sea", "x": 50, "y": 50},
                     "actors": [{"id": "a", "x": 10, "y": 10, "sprite": "a"}],
                     "steps": [{"camera": {"x": 10, "y": 10}}, {"camera": {"x": 11, "y": 0}}]}])"),
         {s + ".stage.map: unknown map \"sea\"", s + ".steps[1].camera: position (11,0) outside 11x11"}},
        {"actor checks in order; actors without an id are skipped",
         scenes(R"([{"id": "s", "stage": {"arena": "field"}, "steps": [{"wait": 1}], "actors": [
                      {"id": "", "x": 99, "y": 99, "npc": "nobody"},
                      {"id": "a", "x": 12, "y": 0, "npc": "zed"},
                      {"id": "a", "x": 1, "y": 1, "monster": "dragon"},
                      {"id": "b", "x": 0, "y": 0, "party": 9},
                      {"id": "c", "x": 0, "y": 0, "sprite": "c", "portrait": "Bad"},
                      {"id": "d", "x": 0, "y": 0, "npc": "ann", "portrait": ""},
                      {"id": "e", "x": 10, "y": 10, "party": 8, "portrait": "ann_1"}]}])"),
         {s + ".actors[1]: position (12,0) outside 11x11", s + ".actors[1].npc: unknown npc \"zed\"",
          s + ".actors[2]: duplicate actor id \"a\"", s + ".actors[2].monster: unknown monster \"dragon\"",
          s + ".actors[3].party: member 9 is more than partyMax 8",
          s + ".actors[4].portrait: must be a picture id (pictures/<id>.png; a-z, 0-9, _)"}},
        // A repeated actor id stands where its last entry puts it.
        {"the last of a repeated actor id gives the position",
         scenes(R"([{"id": "s", "stage": {"arena": "field"},
                     "actors": [{"id": "a", "x": 0, "y": 0, "sprite": "a"},
                                {"id": "a", "x": 10, "y": 0, "sprite": "a"}],
                     "steps": [{"move": "a", "path": "E"}]}])"),
         {s + ".actors[1]: duplicate actor id \"a\"", s + ".steps[0].path: the move leaves the stage at (11,0)"}},
        {"no steps, and the end actions",
         scenes(R"([{"id": "s", "stage": {"arena": "field"}, "then": [{"give": "gem"}, {"cutscene": "s2"}]},
                    {"id": "s2", "stage": {"arena": "field"}, "steps": [{"wait": 1}]}])"),
         {s + ".then[0].give: unknown item \"gem\""}, {s + ".steps: cut-scene has no steps"}},
    });
}

TEST(ModuleValidatorStepsTest, SelfStartingCutscenes) {
    // Scene a starts itself twice and gets one line. Scene b does so inside an if, whose condition
    // can be false, and gets none. The line for a comes after the errors of b and c, so the loop
    // lines are added once the scenes' other checks are over.
    expectLines({
        {"the loop error follows every other cut-scene line, once per scene",
         scenes(R"([{"id": "a", "stage": {"arena": "field"}, "steps": [{"wait": 1}],
                     "then": [{"cutscene": "a"}, {"cutscene": "a"}]},
                    {"id": "b", "stage": {"arena": "field"}, "steps": [{"wait": -1}],
                     "then": [{"if": "flag", "then": [{"cutscene": "b"}]}]},
                    {"id": "c", "stage": {"arena": "pit"}, "steps": [{"wait": 1}], "then": [{"cutscene": "c"}]}])"),
         {"cutscenes.json: cutscenes[b].steps[0].wait: wait needs milliseconds (a whole number >= 0)",
          "cutscenes.json: cutscenes[c].stage.arena: unknown arena \"pit\"",
          "cutscenes.json: cutscenes[a].then: cut-scene starts itself again (endless loop)",
          "cutscenes.json: cutscenes[c].then: cut-scene starts itself again (endless loop)"}},
    });
}

// A say may stand beside other verbs and takes over the step: the move next to it has no path, but
// nothing is said of that. The "if" of a step must be a string that is not blank, so 5 gives a
// line here, while the if action lets it pass. A bad "if" does not end the check of the step: the
// wait of -1 beside a blank one gives a second line.
TEST(ModuleValidatorStepsTest, StepVerbsAndConditions) {
    const std::string q = kSteps + "[0]";
    expectLines({
        {"several verbs", steps(R"([{"move": "hero", "wait": 5}])"), {q + ": step has several verbs [move, wait]"}},
        {"no verb", steps(R"([{"text": "Hi"}])"),
         {q + ": step needs one of: move, say, wait, show, hide, place, portrait, sound, music, set_tile, camera, "
              "together"}},
        {"say wins over other verbs", steps(R"([{"move": "hero", "say": "hero", "text": "Hi"}])"), {}},
        {"a blank or non-string if", steps(R"([{"wait": 1, "if": ""}, {"wait": 1, "if": 5}, {"wait": -1, "if": " "}])"),
         {q + ".if: if needs a condition, e.g. has_item(\"key\")",
          kSteps + "[1].if: if needs a condition, e.g. has_item(\"key\")",
          kSteps + "[2].if: if needs a condition, e.g. has_item(\"key\")",
          kSteps + "[2].wait: wait needs milliseconds (a whole number >= 0)"}},
        {"a step condition is checked", steps(R"j([{"wait": 1, "if": "rain && in_party('bob')"}])j"),
         {q + ".if: condition uses undeclared variable \"rain\" (add it to variables.json)"}},
    });
}

// Small letters count like capitals and spaces are skipped. From (5,1) the path "nnxE" goes to
// (5,0) and (5,-1), ends at the X and never takes the E. "S s" goes on from there and returns to
// (5,1), so only its ms is reported. Six steps W then end at (-1,1). Since positions carry over
// from step to step, a change to one step can change the lines of those after it.
TEST(ModuleValidatorStepsTest, MoveAndPlaceSteps) {
    const std::string q = kSteps + "[0]";
    // An unknown actor or a blank path ends the check of a move, so the ms of -1 beside it is not
    // reported. "NNSS" passes through (5,-1) but returns to (5,1), and nothing is said of the way.
    // A wrong letter is named as a capital and as a whole character, É, not as the first of its
    // two bytes. After the place at (11,2), one step W leads to (10,2), back on the stage.
    expectLines({
        {"unknown actor stops the move", steps(R"([{"move": "zed", "ms": -1}, {"move": 3}])"),
         {q + ".move: unknown actor \"zed\"", kSteps + "[1].move: unknown actor \"3\""}},
        {"a move without a path", steps(R"([{"move": "hero", "path": "  ", "ms": -1}, {"move": "hero"}])"),
         {q + ".path: move needs a \"path\" of N/E/S/W letters, e.g. \"NNE\"",
          kSteps + "[1].path: move needs a \"path\" of N/E/S/W letters, e.g. \"NNE\""}},
        {"the walk stops at a bad letter and the actor stays where it ended",
         steps(R"([{"move": "hero", "path": "nnxE"}, {"move": "hero", "path": "S s", "ms": -1},
                   {"move": "hero", "path": "WWWWWW", "ms": 0}])"),
         {q + ".path: unknown direction \"X\" (use N, E, S, W)", q + ".path: the move leaves the stage at (5,-1)",
          kSteps + "[1].ms: ms must be a whole number >= 0",
          kSteps + "[2].path: the move leaves the stage at (-1,1)"}},
        {"a letter outside ASCII is named whole", steps(R"([{"move": "hero", "path": "Eé"}])"),
         {q + ".path: unknown direction \"É\" (use N, E, S, W)"}},
        {"only the end of a walk counts", steps(R"([{"move": "hero", "path": "NNSS"}])"), {}},
        {"place moves the actor, even off the stage",
         steps(R"([{"place": "hero", "x": 1}, {"place": "hero", "x": 11, "y": 2}, {"move": "hero", "path": "W"},
                   {"place": "zed", "x": 1, "y": 1}])"),
         {q + ": place needs \"x\" and \"y\"", kSteps + "[1]: position (11,2) outside 11x11",
          kSteps + "[3].place: unknown actor \"zed\""}},
    });
}

// An empty speaker is the narrator, but an unknown one ends the check, so zed's empty text and his
// wait "soon" go unreported. "wait" has two readings: beside a say it is "key" or milliseconds, as
// a verb of its own it is milliseconds alone, with 0 allowed.
TEST(ModuleValidatorStepsTest, SayAndOtherSteps) {
    const std::string q = kSteps + "[0]";
    // Rules can differ from those of the closing actions with the same names. An empty sound is an
    // error in a step but passes as an action, and set_tile measures its cell here, after the
    // tile, so x 20 is outside 11x11. The portrait verb has two messages: 5 is no string and gets
    // the hint about "", while "Big Face" is a string but no picture id. On a map stage the camera
    // is held to the 10x8 of the town.
    expectLines({
        {"the narrator needs no actor", steps(R"([{"say": "", "text": "Hello {foo}"}])"), {},
         {q + ".text: unknown text token {foo}; it is shown as written"}},
        {"say without text says nothing about a good wait", steps(R"([{"say": "hero", "wait": 500}])"),
         {q + ".text: say needs \"text\""}},
        {"unknown speaker stops the say", steps(R"([{"say": "zed", "text": "", "wait": "soon"}])"),
         {q + ".say: unknown actor \"zed\""}},
        {"say options",
         steps(R"([{"say": "hero", "text": "Hi", "wait": "soon", "window": 1, "portrait": "Bad"},
                   {"say": "hero", "text": "Hi", "wait": "key", "window": false, "portrait": ""},
                   {"say": "hero", "text": "Hi", "wait": -1, "portrait": 7}])"),
         {q + ".wait: wait is \"key\" (default) or milliseconds", q + ".window: expected true/false",
          q + ".portrait: must be a picture id (pictures/<id>.png; a-z, 0-9, _)",
          kSteps + "[2].wait: wait is \"key\" (default) or milliseconds",
          kSteps + "[2].portrait: must be a picture id (pictures/<id>.png; a-z, 0-9, _)"}},
        {"wait, show and hide",
         steps(R"([{"wait": -5}, {"wait": "key"}, {"show": "zed"}, {"hide": 3}, {"show": "hero"}, {"wait": 0}])"),
         {q + ".wait: wait needs milliseconds (a whole number >= 0)",
          kSteps + "[1].wait: wait needs milliseconds (a whole number >= 0)",
          kSteps + "[2].show: unknown actor \"zed\"", kSteps + "[3].hide: unknown actor \"3\""}},
        {"portrait, sound and music",
         steps(R"([{"portrait": 5}, {"portrait": "Big Face"}, {"portrait": ""}, {"sound": ""}, {"music": 3},
                   {"sound": "door"}])"),
         {q + ".portrait: portrait needs a picture id, or \"\" to hide it",
          kSteps + "[1].portrait: must be a picture id (pictures/<id>.png; a-z, 0-9, _)",
          kSteps + "[3].sound: expected a name", kSteps + "[4].music: expected a name"}},
        {"set_tile",
         steps(R"([{"set_tile": {"x": 1, "tile": "grass"}}, {"set_tile": {"x": 20, "y": 0, "tile": "lava"}}])"),
         {q + ".set_tile: set_tile needs {\"x\", \"y\", \"tile\"}", kSteps + "[1].set_tile: unknown tile \"lava\"",
          kSteps + "[1].set_tile: position (20,0) outside 11x11"}},
        {"camera on an arena", steps(R"([{"camera": {"x": 1, "y": 1}}])"),
         {q + ".camera: camera works on a map stage only"}},
        {"camera on a map",
         scenes(R"([{"id": "s", "stage": {"map": "town", "x": 0, "y": 0},
                     "steps": [{"camera": {"x": 1}}, {"camera": {"x": 10, "y": 0}}]}])"),
         {"cutscenes.json: cutscenes[s].steps[0].camera: camera needs {\"x\", \"y\"}",
          "cutscenes.json: cutscenes[s].steps[1].camera: position (10,0) outside 10x8"}},
    });
}

// The double move is reported before the lines of the inner steps, although each of the two moves
// is valid by itself. The 5 takes no index, so the say after it is [2], the wait [3] and the empty
// step [4], one less than their places in the JSON. For a step without a verb the message lists
// only the verbs that a together allows.
TEST(ModuleValidatorStepsTest, TogetherSteps) {
    const std::string q = kSteps + "[0]";
    const std::string allowed = "(allowed: move, show, hide, place, portrait, sound, set_tile)";
    // In the last case the place inside the together puts the hero at (0,0), and the next step's W
    // starts from there and ends at (-1,0), so positions carry out of the list as well. The camera
    // is not allowed in a together, but its blank "if" is still reported, and before the verb.
    expectLines({
        {"not a list, or an empty one", steps(R"([{"together": []}, {"together": {"move": "hero"}}])"),
         {q + ".together: together needs a list of steps", kSteps + "[1].together: together needs a list of steps"}},
        {"moves twice, then the inner steps, non-objects not counted",
         steps(R"([{"together": [{"move": "hero", "path": "N"}, {"move": "hero", "path": "S"}, 5,
                                 {"say": "hero", "text": "Hi"}, {"wait": 1}, {}]}])"),
         {q + ".together: actor \"hero\" moves twice in one together",
          q + ".together[2].say: \"say\" cannot be played together " + allowed,
          q + ".together[3].wait: \"wait\" cannot be played together " + allowed,
          q + ".together[4]: step needs one of: move, show, hide, place, portrait, sound, set_tile"}},
        {"inner steps share the actor positions and check their if first",
         steps(R"([{"together": [{"place": "hero", "x": 0, "y": 0}, {"camera": {"x": 0, "y": 0}, "if": ""},
                                 {"together": [{"show": "hero"}]}]},
                   {"move": "hero", "path": "W"}])"),
         {q + ".together[1].if: if needs a condition, e.g. has_item(\"key\")",
          q + ".together[1].camera: \"camera\" cannot be played together " + allowed,
          q + ".together[2].together: \"together\" cannot be played together " + allowed,
          kSteps + "[1].path: the move leaves the stage at (-1,0)"}},
    });
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

// Ids of this length once overflowed the stack inside the regular expression
// matcher; they are checked by hand now, in constant stack depth.
TEST(ModuleValidatorStepsTest, VeryLongThemeAndPictureIdsAreCheckedWithoutOverflow) {
    // The bad id differs from the good one by a single capital at the very end, so a check has to
    // read all 200001 characters to tell them apart.
    const std::string good(200000, 'a');
    const std::string bad = good + "A";
    for (const std::string& id : {good, bad}) {
        Files files = baseModule();
        files["module.json"]["theme"] = id;
        // The same id goes into the theme, the actor's portrait, a portrait step, the portrait of
        // a say and the image of a read, hence five lines for the bad one. The hero has to be
        // declared, because a say with an unknown speaker is not checked as far as its portrait.
        Json scene = Json::parse(R"({"id": "s", "stage": {"arena": "field"},
                                     "actors": [{"id": "hero", "x": 5, "y": 1, "sprite": "hero"}]})");
        scene["actors"][0]["portrait"] = id;
        scene["steps"] = Json::array({Json{{"portrait", id}}, Json{{"say", "hero"}, {"text", "Hi"}, {"portrait", id}}});
        scene["then"] = Json::array({Json{{"read", ""}, {"image", id}}});
        files["cutscenes.json"] = Json::array({scene});
        const ValidationReport report = load(files);
        if (id == good) {
            EXPECT_EQ(report.errors, std::vector<std::string>{});
        } else {
            // The messages do not quote the id, so the expected lines stay short however long it
            // is.
            const std::string picture = ": must be a picture id (pictures/<id>.png; a-z, 0-9, _)";
            EXPECT_EQ(report.errors,
                      (std::vector<std::string>{
                          "module.json: theme: theme id must be lower case letters, digits or _",
                          "cutscenes.json: cutscenes[s].actors[0].portrait" + picture,
                          kSteps + "[0].portrait" + picture,
                          kSteps + "[1].portrait" + picture,
                          kThen + "[0].image: image must be a picture id (pictures/<id>.png; a-z, 0-9, _)",
                      }));
        }
    }
}

} // namespace
} // namespace kestrune
