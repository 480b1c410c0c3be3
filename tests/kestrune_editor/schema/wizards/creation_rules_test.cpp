/*
 * Pins down the rules the creation wizards share: ids, typed scalars, the cell a new thing starts
 * on, bounds checks and the search for people on maps. Most tests put small maps in a FileContext
 * and compare a helper's answer with a table; others go through the wizards, and one generates a
 * city and compares their cells with the tiles the loaded game sees. The default cell is first set
 * two rows from the party's start or at the middle of the map, then moved to the nearest cell that
 * is walkable and free, if there is one.
 */
#include "kestrune_editor/schema/wizards/creation_rules.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/data/validation_report.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"
#include "tests/kestrune_editor/schema/wizards/creation_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

TEST(CreationWizards, AreListedInMenuOrderAndAllCreateSynchronously) {
    std::vector<std::string> titles;
    for (const Wizard* wizard : allWizards()) {
        titles.push_back(wizard->title);
        EXPECT_EQ(wizard->action, "Create") << wizard->title;
        EXPECT_FALSE(wizard->report) << wizard->title;
        EXPECT_FALSE(wizard->runAsync) << wizard->title;
        EXPECT_TRUE(wizard->build) << wizard->title;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"New NPC", "New monster", "New shop", "New event", "New quest",
                                                "New variable"}));
    EXPECT_EQ(allWizards()[0], &npcWizard());
}

TEST(CreationRules, IdsAreMadeUniqueAndTypedIdsChecked) {
    // Numbering starts at 2 and takes the first free number; a taken flag_2 does not matter while
    // flag itself is free.
    EXPECT_EQ(uniqueId("flag", {"flag", "flag_2"}), "flag_3");
    EXPECT_EQ(uniqueId("flag", {}), "flag");
    EXPECT_EQ(uniqueId("flag", {"flag_2"}), "flag");

    const std::string rule = "Id: lowercase letters, digits and _ (starting with a letter)";
    // An empty id is no problem, since idOf then makes one from the name. The message about the
    // shape differs from the one about an id already in use.
    const struct {
        const char* id;
        std::optional<std::string> problem;
    } cases[] = {
        {"", std::nullopt},
        {"smithy", std::nullopt},
        {"Smithy", rule},
        {"2nd", rule},
        {"old tom", rule},
        {"bob", "There already is a NPC \"bob\""},
    };
    for (const auto& c : cases) EXPECT_EQ(idError(c.id, {"bob"}, "NPC"), c.problem) << c.id;

    // A typed id is trimmed but not made unique, so tom stays tom although it is taken; idError is
    // what reports the clash. A blank one counts as not typed: Old Tom becomes old_tom, which is
    // taken, and so old_tom_2.
    EXPECT_EQ(idOf(Json{{"id", "  tom  "}}, "Old Tom", {"tom"}), "tom") << "a typed id is taken as typed";
    EXPECT_EQ(idOf(Json{{"id", " "}}, "Old Tom", {"old_tom"}), "old_tom_2");
    EXPECT_EQ(idOf(Json::object(), "Old Tom", {}), "old_tom");
}

TEST(CreationRules, ScalarsAreTruthValuesNumbersOrText) {
    // Text is trimmed, then only the exact words true and false and whole numbers change type;
    // 0x1f reads as 31. A number too large for 64 bits stays text instead of being rounded, and so
    // does 1.5.
    const std::pair<const char*, Json> cases[] = {
        {" 12 ", 12},   {"-3", -3},      {"+4", 4},          {"0x1f", 31},    {"true", true}, {"false", false},
        {"TRUE", "TRUE"}, {"1.5", "1.5"}, {"", ""},          {"  open ", "open"},
        {"99999999999999999999", "99999999999999999999"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseScalar(text), value) << text;
}

TEST(CreationRules, TheDefaultCellIsTwoRowsFromTheStartElseTheMiddle) {
    // Two rows up is preferred, and two rows down is taken when that would leave the map: y 1
    // would give -1, so it becomes 3. Without a complete start each side is halved and rounded
    // down, 21 and 15 giving (10,7). Rows stand in for a missing size, six by four giving (3,2),
    // and a side that nothing tells counts as 0.
    const struct {
        Json map;
        Position cell;
    } cases[] = {
        {Json{{"start", {{"x", 4}, {"y", 1}}}}, {4, 3}},
        {Json{{"start", {{"x", 4}, {"y", 0}}}}, {4, 2}},
        {Json{{"start", {{"x", 4}, {"y", 2}}}}, {4, 0}},
        {Json{{"start", {{"x", 4}, {"y", 7}}}}, {4, 5}},
        {Json{{"width", 21}, {"height", 15}}, {10, 7}},
        {Json{{"width", 21}, {"height", 15}, {"start", {{"x", 4}}}}, {10, 7}},
        {Json{{"height", 15}}, {0, 7}},
        {Json{{"width", 21.0}, {"height", 15.0}}, {10, 7}},
        {Json{{"rows", {"......", "......", "......", "......"}}}, {3, 2}},
        {Json::array(), {0, 0}},
    };
    for (const auto& c : cases) {
        FileContext context({{"maps/town.json", c.map}});
        EXPECT_EQ(mapCenter(context, "town"), c.cell) << c.map.dump();
    }
    EXPECT_EQ(mapCenter(FileContext(), "town"), (Position{0, 0}));
}

TEST(CreationRules, TheStartIsReadAsTheGameReadsIt) {
    // A start the loader reads (3.0 is 3) puts New NPC, New shop and New
    // event two rows from it; one it refuses ("expected an integer") is no
    // start, and they go to the middle of the 21 × 15 map.
    const std::pair<const char*, std::optional<Position>> starts[] = {
        {"3", Position{3, 5}},
        {"3.0", Position{3, 5}},
        {"2.5", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
    };
    for (const auto& [text, cell] : starts) {
        const Json start{{"x", Json::parse(text)}, {"y", 7.0}};
        ValidationReport report;
        // The position itself is dropped: the report alone tells whether the loader accepts the
        // start. As y is fine in each case, only x decides.
        readPosition(JsonNode(&start, "maps/town.json", "start", &report));
        EXPECT_EQ(report.errors.empty(), cell.has_value()) << text;

        FileContext context(
            {{"maps/town.json", Json{{"kind", "town"}, {"width", 21}, {"height", 15}, {"start", start}}}});
        context.kinds[RefKind::map] = {"town"};
        // An accepted start at (3,7) gives (3,5). 1e300 is whole but far beyond int64_t, so it is
        // refused like 2.5, and half of 21 by 15 gives (10,7).
        const Position expected = cell.value_or(Position{10, 7});
        for (const Wizard* wizard : {&npcWizard(), &shopWizard(), &eventWizard()}) {
            const Json values = wizard->initial(context, Json::object());
            EXPECT_EQ(values["x"], expected.x) << wizard->title << " " << text;
            EXPECT_EQ(values["y"], expected.y) << wizard->title << " " << text;
        }
    }
}

TEST(CreationRules, TheDefaultCellIsTheNearestWalkableOneWhenItIsNot) {
    // "wall" and "moss" are the module's own and cannot be walked on;
    // "floor_stone" only the built-in definitions know, as walkable; "?" has
    // no legend entry.
    const Json tiles = Json::parse(R"({"tiles": [{"id": "wall", "flags": ["opaque"]},
        {"id": "grass", "flags": ["walk"]}, {"id": "moss", "flags": ["swim"]}]})");
    const auto map = [](std::vector<std::string> rows, Json start) {
        return Json{{"legend", {{"#", "wall"}, {".", "grass"}, {"_", "floor_stone"}, {"~", "moss"}}},
                    {"rows", std::move(rows)},
                    {"start", std::move(start)}};
    };
    // Each map built with this start is first tried at (3,2).
    const Json startAt{{"x", 3}, {"y", 4}};
    // In the fourth case (0,0) comes first in reading order but lies three columns and two rows
    // away, while (4,3) is one of each away; the moss at (4,2) is closer still but cannot be
    // walked on. The last map's middle is (2,1), a wall right beside its one grass cell.
    const struct {
        Json map;
        Position cell;
    } cases[] = {
        // Two rows up from the start is walkable: it stays.
        {map({"#######", "#######", "###.###", "#######", "###.###"}, startAt), {3, 2}},
        // A wall there: of the cells one step away, (2,2) comes first in
        // reading order before (4,2).
        {map({"#######", "#######", "##.#.##", "#######", "###.###"}, startAt), {2, 2}},
        // One step up comes before one step to the side.
        {map({"#######", "###.###", "##.#.##", "#######", "###.###"}, startAt), {3, 1}},
        // The nearest wins over the first in reading order.
        {map({"_######", "#######", "~###~##", "####.##", "###.###"}, startAt), {4, 3}},
        // Only the built-in definition says that stone floor is walkable.
        {map({"_######", "#######", "##?####", "#######", "#######"}, startAt), {0, 0}},
        // Nowhere to walk: the cell stays as it is.
        {map({"#######", "#######", "###~###", "#######", "###?###"}, startAt), {3, 2}},
        // The middle of a map without a start is judged the same way.
        {Json{{"legend", {{"#", "wall"}, {".", "grass"}}}, {"rows", {"#####", "#.###", "#####"}}}, {1, 1}},
    };
    for (const auto& c : cases) {
        FileContext context({{"tiles.json", tiles}, {"maps/town.json", c.map}});
        EXPECT_EQ(mapCenter(context, "town"), c.cell) << c.map["rows"].dump();
    }
}

namespace {

// A 7 × 5 field of grass whose party arrives at (3, 4): things start at
// (3, 2).
Json field(Json things = Json::object()) {
    Json map = Json::parse(R"({"id": "field", "legend": {".": "grass", "#": "wall"},
        "rows": [".......", ".......", ".......", ".......", "......."], "start": {"x": 3, "y": 4}})");
    for (const auto& [key, list] : things.items()) map[key] = list;
    return map;
}

// ids reads only kinds, so the map has to be entered there as well as put among the files. The
// tile list makes grass walkable and wall not.
FileContext fieldModule(Json map) {
    FileContext context({{"tiles.json", Json::parse(R"({"tiles": [{"id": "grass", "flags": ["walk"]},
                                                                 {"id": "wall", "flags": ["opaque"]}]})")},
                         {"maps/field.json", std::move(map)}});
    context.kinds[RefKind::map] = {"field"};
    return context;
}

// Applies a creation wizard's edits, which each append to a list.
void apply(FileContext& context, const WizardResult& result) {
    for (const WizardEdit& edit : result.edits) {
        ASSERT_TRUE(edit.append);
        // A copy is changed and put back, because get hands out a pointer to const. The pointer is
        // not tested, so the edited file must already exist. Later edits see what earlier ones
        // appended.
        Json file = *context.get(JsonPath(edit.path.file()));
        Json* list = &file;
        // Looking up a missing name creates it as null, which the next line turns into an empty
        // array. An index among the keys would make std::get throw, so only names may lead to the
        // list.
        for (const JsonKey& key : edit.path.keys()) list = &(*list)[std::get<std::string>(key)];
        if (list->is_null()) *list = Json::array();
        list->push_back(edit.value);
        context.put(edit.path.file(), std::move(file));
    }
}

} // namespace

TEST(CreationRules, ThreeDefaultsAcceptedInARowStandOnThreeCells) {
    // A chest already stands where things start.
    FileContext context = fieldModule(field(Json{{"objects", Json::parse(R"([{"id": "chest", "x": 3, "y": 2}])")}}));
    context.put("shops.json", Json::parse(R"({"shops": []})"));
    // The order of the runs matters: with the chest on (3,2), the person takes (3,1), the shop's
    // keeper (2,2), and the event gets (4,2).
    const struct {
        const Wizard* wizard;
        Json changes;
        Position cell;
    } runs[] = {
        // One step up comes first in reading order, then left, then right.
        {&npcWizard(), Json::object(), {3, 1}},
        {&shopWizard(), Json::object(), {2, 2}},
        {&eventWizard(), Json{{"message", "Hello."}}, {4, 2}},
    };
    for (const auto& run : runs) {
        const Json values = answers(*run.wizard, context, run.changes, Json{{"map", "field"}});
        EXPECT_EQ((Position{values["x"].get<int64_t>(), values["y"].get<int64_t>()}), run.cell) << run.wizard->title;
        ASSERT_EQ(run.wizard->check(context, values), std::nullopt) << run.wizard->title;
        // The result must reach the context before the next run asks for its default cell;
        // otherwise all three would be offered (3,1).
        apply(context, run.wizard->build(context, values));
    }
    const Json& map = *context.get(JsonPath("maps/field.json"));
    EXPECT_EQ(map["npcs"].size(), 2u) << "the person and the shop's keeper";
    EXPECT_EQ(map["events"].size(), 1u);
}

TEST(CreationRules, TheDefaultCellSkipsWhatStandsOnTheMap) {
    const Json full = Json::parse(R"([{"x": 3, "y": 1}, {"x": 3, "y": 3}])");
    // An area of x 2 and w 3 covers columns 2 to 4; with rows 1 to 3 covered too, (3,0) is the
    // nearest cell left. From -5 the largest width runs past the last column, so all of row 2 is
    // covered. From the lowest int64_t the same width already ends at -1, before column 0, so it
    // covers nothing and (3,2) stays.
    const struct {
        Json map;
        Position cell;
    } cases[] = {
        {field(), {3, 2}},
        // People and objects on their cells, a real read as the game does.
        {field(Json{{"npcs", Json::parse(R"([{"id": "a", "x": 3, "y": 2}, {"id": "b", "x": 3.0, "y": 1}])")}}),
         {2, 2}},
        // An event covers its area; one without a cell happens anywhere and
        // stands nowhere.
        {field(Json{{"events", Json::parse(R"([{"trigger": "step", "x": 2, "y": 1, "w": 3, "h": 3}])")}}), {3, 0}},
        {field(Json{{"events", Json::parse(R"([{"trigger": "enter"}, {"trigger": "look", "x": 3}])")}}), {3, 2}},
        // An area from beyond the edge covers what it reaches of the rows.
        {field(Json{{"events", Json::parse(R"([{"trigger": "step", "x": -5, "y": 2,
                                                "w": 9223372036854775807, "h": 1}])")}}),
         {3, 1}},
        {field(Json{{"events", Json::parse(R"([{"trigger": "step", "x": -9223372036854775808, "y": 2,
                                                "w": 9223372036854775807, "h": 1}])")}}),
         {3, 2}},
        // Every walkable cell taken: the nearest walkable one, though taken.
        {[&] {
             // Only (3,1) and (3,3) are grass, and both hold a person. Each is one step from
             // (3,2), so reading order decides for the upper one.
             Json map = field(Json{{"npcs", full}});
             map["rows"] = Json{"#######", "###.###", "#######", "###.###", "#######"};
             return map;
         }(),
         {3, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mapCenter(fieldModule(c.map), "field"), c.cell) << c.map.dump();
    }
}

TEST(CreationRules, TheDefaultCellIsSoughtOnlyOverWhatTheRowsHold) {
    // Five rows of three cells on a map that declares far more: the middle
    // of the declared size lies beyond the rows, and the nearest cell the
    // rows hold is their last. A grid of the declared size could not even
    // be made for the larger sizes.
    for (const int64_t side : {int64_t{4096}, int64_t{1} << 40, std::numeric_limits<int64_t>::max()}) {
        Json map = field();
        // Without a start the middle of the declared size is used: a side of 4096 gives
        // (2048,2048), far beyond the three columns and five rows, whose closest cell is (2,4).
        map.erase("start");
        map["rows"] = Json{"...", "...", "...", "...", "..."};
        map["width"] = side;
        map["height"] = side;
        const FileContext context = fieldModule(std::move(map));
        const Json values = npcWizard().initial(context, Json{{"map", "field"}});
        EXPECT_EQ(values["x"], 2) << side;
        EXPECT_EQ(values["y"], 4) << side;
    }
}

TEST(CreationRules, OnAGeneratedCityNewPeopleAndEventsStartWhereThePartyCanWalk) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext before(module);
    Json values = townGenerator().initial(before, Json::object());
    values["size"] = "city";
    // The seed is fixed because the expectation about the wall above the gate depends on the
    // layout.
    values["seed"] = 11;
    ASSERT_EQ(townGenerator().check(before, values), std::nullopt);
    const Files after = applied(module, townGenerator().build(before, values));
    // The last run recorded in generator.json is the one just built, and its parameters hold the
    // new city's id.
    const Json record = fileOf(after, "generator.json")["runs"].back();
    const std::string city = record["params"]["id"];

    // The loader asks for text, so the files are written out first; std::less<> lets find take the
    // string_view as it is.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [path, value] : after) texts[path] = canonicalText(value);
    const ModuleLoadResult loaded = ModuleLoader([&texts](std::string_view path) -> std::optional<std::string> {
        const auto it = texts.find(path);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }).load();
    ASSERT_TRUE(loaded.module);
    const MapDef& map = *loaded.module->maps().find(city);
    // Walkable as the game reads the map's tiles.
    const auto walkable = [&](Position cell) {
        // A cell without a tile, or a tile without a definition, counts as not walkable.
        const auto tile = map.grid.idAt(cell.x, cell.y);
        const TileDef* def = tile ? loaded.module->tiles().find(*tile) : nullptr;
        return def != nullptr && def->walk();
    };
    // Guards the premise: if this cell were walkable, the wizards could return it unmoved and the
    // loop below would show nothing about the search.
    ASSERT_FALSE(walkable({map.start.x, map.start.y - 2})) << "two rows up from the gate is the city wall";

    FileContext context(after);
    context.kinds[RefKind::map] = {city};
    for (const Wizard* wizard : {&npcWizard(), &shopWizard(), &eventWizard()}) {
        const Json opened = wizard->initial(context, Json{{"map", city}});
        const Position cell{opened["x"].get<int64_t>(), opened["y"].get<int64_t>()};
        EXPECT_TRUE(walkable(cell)) << wizard->title << " at " << cell.x << "," << cell.y;
        // Columns and rows are added up, so a cell one column and one row away counts as 2 and
        // still passes.
        EXPECT_LE(std::llabs(cell.x - map.start.x) + std::llabs(cell.y - (map.start.y - 2)), 2) << wizard->title;
    }
}

TEST(CreationRules, APositionMustLieOnTheMap) {
    FileContext context({{"maps/town.json", Json{{"width", 20}, {"height", 15}}},
                         {"maps/rows.json", Json{{"rows", {"....", "....", "...."}}}},
                         {"maps/real.json", Json{{"width", 20.0}, {"height", 15.0}}},
                         {"maps/tall.json", Json{{"height", 7}, {"rows", {"....", "...."}}}},
                         {"maps/broken.json", Json::array()}});
    // Cells run from 0 to one less than the side, so (19,14) is the last on 20 by 15. A coordinate
    // that is missing or is text reads as -1 and falls outside. Each side is settled by itself:
    // the tall map has its height 7 from the declaration and its width 4 from the rows. A file
    // that is not an object counts as no map, while an empty or absent map id is no problem here.
    const struct {
        std::optional<std::string> map;
        Json values;
        std::optional<std::string> problem;
    } cases[] = {
        {"town", Json::object(), "Position (-1,-1) is outside the map (20x15)"},
        {"town", Json{{"x", 19}, {"y", 14}}, std::nullopt},
        {"town", Json{{"x", 20}, {"y", 4}}, "Position (20,4) is outside the map (20x15)"},
        {"town", Json{{"x", 3}, {"y", 15}}, "Position (3,15) is outside the map (20x15)"},
        {"town", Json{{"x", "3"}, {"y", 4}}, "Position (-1,4) is outside the map (20x15)"},
        // Without "width" and "height" the rows tell the size.
        {"rows", Json{{"x", 3}, {"y", 2}}, std::nullopt},
        {"rows", Json{{"x", 4}, {"y", 0}}, "Position (4,0) is outside the map (4x3)"},
        // A size the loader reads as a whole number counts as one here too.
        {"real", Json{{"x", 19}, {"y", 14}}, std::nullopt},
        {"real", Json{{"x", 20}, {"y", 14}}, "Position (20,14) is outside the map (20x15)"},
        {"tall", Json{{"x", 3}, {"y", 6}}, std::nullopt},
        {"tall", Json{{"x", 4}, {"y", 6}}, "Position (4,6) is outside the map (4x7)"},
        {"ghost", Json{{"x", 0}, {"y", 0}}, "No map \"ghost\""},
        {"broken", Json{{"x", 0}, {"y", 0}}, "No map \"broken\""},
        {"", Json::object(), std::nullopt},
        {std::nullopt, Json::object(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(posError(context, c.map, c.values), c.problem) << c.values.dump();
}

TEST(CreationRules, OnlyEnterAndTurnCoverNoArea) {
    // Only the two named triggers are excluded, so an unknown or missing one still has an area.
    const std::pair<Json, bool> cases[] = {
        {Json{{"trigger", "step"}}, true},  {Json{{"trigger", "look"}}, true}, {Json{{"trigger", "klimb"}}, true},
        {Json::object(), true},             {Json{{"trigger", "enter"}}, false}, {Json{{"trigger", "turn"}}, false},
    };
    for (const auto& [values, area] : cases) EXPECT_EQ(hasArea(values), area) << values.dump();
}

TEST(CreationRules, PeopleAreFoundAcrossMapFilesInFileOrder) {
    FileContext context({
        {"maps/b.json", Json::parse(R"({"npcs": [{"id": "tom"}, {"name": "no id"}, 7, {"id": "ann"}]})")},
        {"items.json", Json::parse(R"({"npcs": [{"id": "not_a_map"}]})")},
        {"maps/a.json", Json::parse(R"({"npcs": [{"id": 3}, {"id": "ann"}, {"id": "bo"}]})")},
        {"maps/c.json", Json::parse(R"({"npcs": {"id": "odd"}})")},
    });
    // ann stands in both map files but is listed once, at her first place. b.json comes before
    // a.json here, so sorting the paths would change the result.
    EXPECT_EQ(npcIds(context), (std::vector<std::string>{"tom", "ann", "bo"}));
    // The index counts each entry of the list, even those without a usable id: ann is at 3, behind
    // tom, an entry with only a name, and the number 7.
    EXPECT_EQ(npcPath(context, "ann"), JsonPath("maps/b.json", {std::string("npcs"), int64_t{3}}));
    EXPECT_EQ(npcPath(context, "bo"), JsonPath("maps/a.json", {std::string("npcs"), int64_t{2}}));
    EXPECT_EQ(npcPath(context, "not_a_map"), std::nullopt);
    EXPECT_EQ(npcPath(context, "odd"), std::nullopt);
}

TEST(CreationRules, ThingsGoOnThePresetMapElseTheFirstTown) {
    FileContext context({{"maps/world.json", Json{{"kind", "world"}, {"width", 64}, {"height", 64}}},
                         {"maps/port.json", Json{{"kind", "town"}, {"start", {{"x", 5}, {"y", 9}}}}}});
    context.kinds[RefKind::map] = {"port", "world"};
    // A preset map is used when its id is offered, and without a start its middle is 64 / 2 = 32
    // each way. gone is not offered, so the first town is taken, where the start (5,9) gives
    // (5,7).
    EXPECT_EQ(mapDefaults(context, Json{{"map", "world"}}), (Json{{"map", "world"}, {"x", 32}, {"y", 32}}));
    EXPECT_EQ(mapDefaults(context, Json{{"map", "gone"}}), (Json{{"map", "port"}, {"x", 5}, {"y", 7}}));
    // port.json is still among the files, but only offered ids count; with no town among them, a
    // map of another kind is used.
    context.kinds[RefKind::map] = {"world"};
    EXPECT_EQ(mapDefaults(context, Json::object()), (Json{{"map", "world"}, {"x", 32}, {"y", 32}}));
    // With no map to offer, the id is empty and the cell is (0,0), so the three keys are still
    // present.
    context.kinds[RefKind::map] = {};
    EXPECT_EQ(mapDefaults(context, Json::object()), (Json{{"map", ""}, {"x", 0}, {"y", 0}}));
}
