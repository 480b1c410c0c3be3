/*
 * Checks the town, dungeon and townsfolk forms from their opening answers to the files a run
 * leaves behind. A typical test turns a preset into answers at a fixed seed, passes them through
 * check, builds, applies the edits to a copy of the module, and then reads the maps and
 * generator.json back. A run sees only the files its FileContext was made from, so tests that
 * chain runs make a new context over the applied files each time. The newest run stands last in
 * generator.json, and the tests take the place's id from there because the generator chooses it.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The builders take the date as an argument when they are called without the form. A constant
// keeps it from being a difference between two builds that are compared.
const std::string kDate = "2025-07-08";

// The generator's opening answers over the context with the preset, at a
// fixed seed.
Json answers(const Wizard& generator, const FileContext& context, Json preset, int64_t seed = 321) {
    // The form fills in what the preset leaves out. The seed is set afterwards, so it also
    // overrides one in the preset: a recorded seed counts only if the caller passes the same
    // number.
    Json values = generator.initial(context, preset);
    values["seed"] = seed;
    return values;
}

// The run's recorded answers and seed, as "Regenerate…" presets them.
Json recordedPreset(const Files& files) {
    // Runs are appended, so the last is the newest. The seed stands beside the params in the
    // record and has to be copied in. The params are taken whole, so a recorded "replace" tick
    // would come along too.
    const Json run = fileOf(files, "generator.json")["runs"].back();
    Json preset = run["params"];
    preset["seed"] = run["seed"];
    return preset;
}

// Returns each match rather than the first, so that comparing with a list of one also proves that
// no second entrance lies on the cell. The map must have an "entrances" key, since a const lookup
// cannot add one.
std::vector<Json> entrancesAt(const Json& map, int64_t x, int64_t y) {
    std::vector<Json> found;
    for (const Json& entrance : map["entrances"]) {
        if (entrance["x"] == x && entrance["y"] == y) found.push_back(entrance);
    }
    return found;
}

// Gives the tile's name from the legend, not the letter in the row, so a test need not know which
// letter a map uses for it.
std::string tileAt(const Json& map, int64_t x, int64_t y) { return decodeGrid(map).at(x, y); }

// Looks for a part of the notes, which may tell of other things as well.
bool hasNote(const WizardResult& result, const std::string& text) {
    return result.notes.find(text) != std::string::npos;
}

} // namespace

TEST(PlaceGenerators, OpenWithTheirDefaults) {
    // The module holds nothing but a theme, so "names" can have become "pirate" only from there;
    // the other values are the form's own defaults.
    FileContext context({{"module.json", Json{{"theme", "pirate"}}}});
    const Json town = townGenerator().initial(context, Json::object());
    EXPECT_EQ(town["names"], "pirate");
    EXPECT_EQ(town["size"], "village");
    EXPECT_EQ(town["tier"], 1);
    EXPECT_EQ(town["folk"], 6);
    EXPECT_EQ(town["services"], Json({"weapons", "armour", "food", "healer", "inn", "tavern"}));
    // An id is among the answers only when a preset brings one, as a recorded run does. Without it
    // the build makes a new id from the name.
    EXPECT_FALSE(town.contains("id"));
    const Json dungeon = dungeonGenerator().initial(context, Json::object());
    // The kind is left open here and drawn during the build, from the terrain and the seed.
    EXPECT_FALSE(dungeon.contains("kind"));
    // The dungeon's size is a text although it reads as a number; comparing it with the number 8
    // would fail.
    EXPECT_EQ(dungeon["size"], "8");
    EXPECT_EQ(dungeon["boss"], true);
    const Json folk = folkGenerator().initial(context, Json{{"map", "harbor"}});
    EXPECT_EQ(folk["map"], "harbor");
    EXPECT_EQ(folk["count"], 5);
    for (const Wizard* generator : {&townGenerator(), &dungeonGenerator(), &folkGenerator()}) {
        EXPECT_EQ(generator->action, "Generate");
        EXPECT_FALSE(generator->runAsync);
        EXPECT_EQ(generator->fields.back().key, "seed");
        const Json values = generator->initial(context, Json::object());
        // With no seed in the preset the form supplies its own, so only its range, 1 to 999999,
        // can be tested.
        EXPECT_GE(values["seed"].get<int64_t>(), 1);
        EXPECT_LE(values["seed"].get<int64_t>(), 999999);
    }
}

TEST(PlaceGenerators, TheEntrancePositionMustLieOnTheMap) {
    FileContext context;
    // Without a monster the dungeon's check would refuse the cases that expect no problem, and the
    // two forms could not share one table.
    context.kinds[RefKind::monster] = {"rat"};
    context.put("maps/world.json", Json{{"kind", "world"}, {"width", 20}, {"height", 15}});
    // A map without a size reads its size from its rows.
    context.put("maps/rows.json", Json{{"rows", {"....", "...."}}});
    // An array is valid JSON but no map, so the form answers as if the map did not exist.
    context.put("maps/broken.json", Json::array());
    // A size written as a real without a fraction counts as that size; one
    // the game cannot read gives way to the rows, as the loader does.
    context.put("maps/real.json", Json::parse(R"({"width": 20.0, "height": 2.0, "rows": ["....", "...."]})"));
    // The text "20" is not taken as a width, so the four letters of a row count: x 3 fits and x 4
    // is refused. The height is 2 by either reading.
    context.put("maps/texts.json", Json::parse(R"({"width": "20", "height": 2, "rows": ["....", "...."]})"));
    struct Case {
        const char* values;
        std::optional<std::string> problem;
    };
    // Cells count from 0, so on the 20x15 world the last one is (19, 14), and x 20 or y 15 is
    // already outside. With no map chosen, even x 99 and y -3 pass. A missing, text or fractional
    // coordinate counts as not chosen; it is neither converted nor rounded.
    const Case cases[] = {
        {R"({"x": 99, "y": -3})", std::nullopt},
        {R"({"map": "nowhere", "x": 1, "y": 1})", "No map \"nowhere\""},
        {R"({"map": "broken", "x": 1, "y": 1})", "No map \"broken\""},
        {R"({"map": "world", "y": 1})", "Choose the position on world (x, y)"},
        {R"({"map": "world", "x": "3", "y": 1})", "Choose the position on world (x, y)"},
        {R"({"map": "world", "x": 1.5, "y": 1})", "Choose the position on world (x, y)"},
        {R"({"map": "world", "x": 19, "y": 14})", std::nullopt},
        {R"({"map": "world", "x": 20, "y": 14})", "Position outside world (20x15)"},
        {R"({"map": "world", "x": 19, "y": 15})", "Position outside world (20x15)"},
        {R"({"map": "world", "x": -1, "y": 0})", "Position outside world (20x15)"},
        {R"({"map": "rows", "x": 3, "y": 1})", std::nullopt},
        {R"({"map": "rows", "x": 4, "y": 1})", "Position outside rows (4x2)"},
        {R"({"map": "real", "x": 19, "y": 1})", std::nullopt},
        {R"({"map": "real", "x": 20, "y": 1})", "Position outside real (20x2)"},
        {R"({"map": "texts", "x": 3, "y": 1})", std::nullopt},
        {R"({"map": "texts", "x": 4, "y": 1})", "Position outside texts (4x2)"},
    };
    // Calls extraCheck alone, so that values the fields' own rules would stop, such as -1, still
    // reach the position check.
    for (const Wizard* generator : {&townGenerator(), &dungeonGenerator()}) {
        for (const Case& c : cases) {
            EXPECT_EQ(generator->extraCheck(context, Json::parse(c.values)), c.problem) << generator->title << c.values;
        }
    }
    // The fields' minimum refuses a negative cell before the position check.
    EXPECT_EQ(townGenerator().check(context, answers(townGenerator(), context, Json::parse(R"({"map": "world", "x": -1, "y": 0})"))),
              "X: at least 0");
}

TEST(PlaceGenerators, OnlyTheDungeonWantsMonsters) {
    FileContext context;
    EXPECT_EQ(townGenerator().extraCheck(context, Json::object()), std::nullopt);
    // Empty answers name no map and so pass the position check, which leaves the monsters as the
    // only thing to refuse.
    EXPECT_EQ(dungeonGenerator().extraCheck(context, Json::object()), "The module has no monsters yet");
    // The position is told first.
    EXPECT_EQ(dungeonGenerator().extraCheck(context, Json{{"map", "nowhere"}}), "No map \"nowhere\"");
    // One monster is enough to lift the refusal.
    context.kinds[RefKind::monster] = {"rat"};
    EXPECT_EQ(dungeonGenerator().extraCheck(context, Json::object()), std::nullopt);
}

TEST(PlaceGenerators, TownsfolkGoIntoATownMap) {
    FileContext context;
    context.put("maps/world.json", Json{{"kind", "world"}});
    // A map without a kind is accepted as a town map, and so is the camp below; of the kinds tried
    // here only "world" is refused.
    context.put("maps/harbor.json", Json{{"id", "harbor"}});
    context.put("maps/camp.json", Json{{"kind", "camp"}});
    context.put("maps/broken.json", Json("text"));
    struct Case {
        const char* map;
        std::optional<std::string> problem;
    };
    const Case cases[] = {{"nowhere", "Choose a town"},
                          {"broken", "Choose a town"},
                          {"world", "Townsfolk go into a town map, not a world map"},
                          {"harbor", std::nullopt},
                          {"camp", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(folkGenerator().extraCheck(context, Json{{"map", c.map}}), c.problem) << c.map;
    }
    // No map is preset, so the whole check reports the empty required field by its label instead
    // of extraCheck's "Choose a town".
    Json values = answers(folkGenerator(), context, Json::object());
    EXPECT_EQ(folkGenerator().check(context, values), "Town is required");
}

TEST(PlaceGenerators, ATownOnAMapGetsTheEntranceTileOfItsSize) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext context(module);
    struct Case {
        const char* size;
        const char* tile;
    };
    // A hamlet has no tile of its own and shares the village's.
    const Case cases[] = {{"city", "castle"}, {"town", "town"}, {"village", "village"}, {"hamlet", "village"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Json values = answers(townGenerator(), context, Json{{"map", "world"}, {"x", 12}, {"y", 14}, {"size", c.size}});
        ASSERT_EQ(townGenerator().check(context, values), std::nullopt);
        const WizardResult result = townGenerator().build(context, values);
        // The edits go onto the untouched template for each size, so the cell (12, 14) never holds
        // an entrance from the case before.
        const Files after = applied(module, result);
        const Json record = fileOf(after, "generator.json")["runs"].back();
        // Has to stop the test here, because the conversion to a string on the next line would
        // throw for any other type.
        ASSERT_TRUE(record["params"]["id"].is_string()) << "the run records the town's id";
        const std::string id = record["params"]["id"];
        EXPECT_EQ(record["tool"], "town");
        EXPECT_EQ(record["main"], "maps/" + id + ".json");
        EXPECT_EQ(result.show, JsonPath("maps/" + id + ".json"));
        // The answers give no name, so the one in the finished map is read back and must be the
        // one the title shows.
        const std::string name = fileOf(after, "maps/" + id + ".json")["name"];
        EXPECT_EQ(result.title, "Generate town " + name + " (seed 321)");
        const Json world = fileOf(after, "maps/world.json");
        EXPECT_EQ(tileAt(world, 12, 14), c.tile);
        // The whole list is compared: one entrance on the cell, with these three keys and no
        // others.
        EXPECT_EQ(entrancesAt(world, 12, 14), (std::vector<Json>{Json{{"x", 12}, {"y", 14}, {"target", id}}}));
        // The way out leads back to the cell of the entrance, so the two maps point at each other.
        EXPECT_EQ(fileOf(after, "maps/" + id + ".json")["exit"], Json({{"map", "world"}, {"x", 12}, {"y", 14}}));
        EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
    }
}

TEST(PlaceGenerators, AnEntranceReplacesTheOneOnItsCellAndLeavesTheOthers) {
    Files module = templateModule(ModuleTemplate::fantasy);
    FileContext context(module);
    context.kinds[RefKind::monster] = {"rat"};
    // Two places on the world, made by two runs.
    const Files first = applied(module, townGenerator().build(
                                            context, answers(townGenerator(), context,
                                                             Json{{"map", "world"}, {"x", 10}, {"y", 10}, {"name", "Elm"}})));
    // The run must see the files the last one left. Over the template alone it would write a world
    // map without the first town's entrance.
    const FileContext second(first);
    const Files both = applied(first, dungeonGenerator().build(
                                          second, answers(dungeonGenerator(), second,
                                                          Json{{"map", "world"}, {"x", 20}, {"y", 20}, {"name", "Pit"}})));
    // A third run puts a dungeon where the town's entrance was.
    const FileContext third(both);
    // Uses the town's cell (10, 10) again, this time with a dungeon, so both the tile and the
    // entrance's target have to change.
    const WizardResult result = dungeonGenerator().build(
        third, answers(dungeonGenerator(), third, Json{{"map", "world"}, {"x", 10}, {"y", 10}, {"name", "Vault"}}));
    EXPECT_TRUE(result.title.starts_with("Generate dungeon Vault (seed ")) << result.title;
    const Files after = applied(both, result);
    const Json world = fileOf(after, "maps/world.json");
    EXPECT_EQ(tileAt(world, 10, 10), "dungeon_entrance");
    // Just one entrance is left, and it leads to "vault", the id made from the name Vault; the
    // town's entrance is gone rather than joined by a second.
    EXPECT_EQ(entrancesAt(world, 10, 10), (std::vector<Json>{Json{{"x", 10}, {"y", 10}, {"target", "vault"}}}));
    EXPECT_EQ(entrancesAt(world, 20, 20), (std::vector<Json>{Json{{"x", 20}, {"y", 20}, {"target", "pit"}}}));
    EXPECT_EQ(tileAt(world, 20, 20), "dungeon_entrance");
}

TEST(PlaceGenerators, WithoutAMapThereIsNoEntranceAndTheTerrainIsPlains) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    FileContext context(module);
    context.kinds[RefKind::monster] = {"rat"};
    // x and y without a map are not looked at.
    const Json values = answers(townGenerator(), context, Json{{"x", 5}, {"y", 5}});
    ASSERT_EQ(townGenerator().check(context, values), std::nullopt);
    const WizardResult result = townGenerator().build(context, values);
    // The world map must not be among the edits at all, not even with its content unchanged.
    for (const WizardEdit& edit : result.edits) EXPECT_NE(edit.path.file(), "maps/world.json");
    const Files after = applied(module, result);
    const std::string id = fileOf(after, "generator.json")["runs"].back()["params"]["id"];
    EXPECT_FALSE(fileOf(after, "maps/" + id + ".json").contains("exit"));
    EXPECT_EQ(loadErrors(after), std::vector<std::string>{});

    // An empty kind comes from the terrain and the run's "kind" stream: the
    // dungeon is the one the drawn kind gives when asked for by name.
    for (const Json& place : {Json::object(), Json{{"map", "world"}, {"x", 3}, {"y", 28}}}) {
        SCOPED_TRACE(place.dump());
        // The seed is given explicitly because the kind is worked out below from the same number;
        // the two must stay equal.
        const Json drawn = answers(dungeonGenerator(), context, place, 4711);
        // Sets up the work as a dungeon run with these answers would, to get the names from which
        // the kind is chosen.
        GenWork work(baseFiles(context), kDate, runParams(drawn), 4711, "dungeon");
        // The cell {3, 28} repeats the x and y of the second place above and must change along
        // with them. The first place has no map and counts as plains.
        const std::string terrain =
            place.empty() ? "plains" : terrainTagAt(decodeGrid(*context.get(JsonPath("maps/world.json"))), {3, 28});
        Json named = drawn;
        // Repeats the draw from the stream called "kind". As that stream is separate, naming the
        // kind by hand does not shift the run's other draws, and the rest of the dungeon can come
        // out the same.
        named["kind"] = siteKindFor(work.names(), terrain, genRng(4711, "kind").nextInt(1000));
        // Compares the first edit's value and the title, and leaves the other edits out. Inside
        // the lambda the parameter hides the helper function that is also called answers.
        const auto dungeonOf = [&](const Json& answers) {
            const WizardResult made = buildDungeon(baseFiles(context), answers, kDate);
            return canonicalText(made.edits.front().value) + made.title;
        };
        EXPECT_EQ(dungeonOf(drawn), dungeonOf(named)) << named["kind"];
    }
}

TEST(PlaceGenerators, RegeneratingWritesTheSameIdAndPutsTheEntranceBack) {
    struct Case {
        const Wizard* generator;
        const char* folder;
    };
    for (const Case c : {Case{&townGenerator(), "maps/"}, Case{&dungeonGenerator(), "dungeons/"}}) {
        SCOPED_TRACE(c.generator->title);
        const Files module = templateModule(ModuleTemplate::fantasy);
        FileContext context(module);
        context.kinds[RefKind::monster] = {"rat"};
        const Files once = applied(
            module, c.generator->build(context, answers(*c.generator, context, Json{{"map", "world"}, {"x", 8}, {"y", 9}})));
        // Carries the id along with the other answers, which is what makes the next run write to
        // the same file.
        const Json preset = recordedPreset(once);
        const std::string id = preset["id"];
        const std::string file = c.folder + id + ".json";

        // Unedited, it is made again without asking, under the same id.
        FileContext again(once);
        again.kinds = context.kinds;
        // Both the seed and, on the next line, the name differ from the recorded run. Only the id
        // ties the two runs together, and it wins over the id the new name would give.
        Json values = answers(*c.generator, again, preset, 999);
        values["name"] = "Other Name";
        ASSERT_EQ(c.generator->check(again, values), std::nullopt);
        const WizardResult result = c.generator->build(again, values);
        EXPECT_EQ(result.show, JsonPath(file));
        const Files twice = applied(once, result);
        EXPECT_EQ(fileOf(twice, file)["name"], "Other Name");
        // The entrance is put back once, not added beside the old one, and still leads to the same
        // id.
        EXPECT_EQ(entrancesAt(fileOf(twice, "maps/world.json"), 8, 9),
                  (std::vector<Json>{Json{{"x", 8}, {"y", 9}, {"target", id}}}));
        const Json runs = fileOf(twice, "generator.json")["runs"];
        // Goes over the runs except the newest, which does own the file. Writing i + 1 < size
        // avoids size - 1, which would wrap around to a huge number if the list were empty.
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            for (const Json& item : runs[i]["items"]) EXPECT_NE(item["path"], file) << "the earlier run let go of it";
        }
        EXPECT_EQ(runs.back()["params"]["id"], id);
        EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});

        // Edited since, it asks for the tick; then it is replaced, and the
        // notes do not claim to keep it.
        Files edited = once;
        // The files are a list of pairs of path and value, so the one to change is searched for. A
        // new name is enough to count as an edit by hand.
        for (auto& [path, value] : edited) {
            if (path == file) value["name"] = "Hand Named";
        }
        FileContext byHand(edited);
        byHand.kinds = context.kinds;
        // The seed is 321 again, the same as in the first run; the comparison of the two files at
        // the end depends on that.
        Json replace = answers(*c.generator, byHand, preset);
        EXPECT_EQ(c.generator->check(byHand, replace),
                  file + " was edited since it was generated. Tick \"Replace my edits\".");
        replace["replace"] = true;
        ASSERT_EQ(c.generator->check(byHand, replace), std::nullopt);
        const WizardResult replaced = c.generator->build(byHand, replace);
        // The place is being replaced, so a note that edits were kept would be untrue.
        EXPECT_FALSE(hasNote(replaced, "Kept what you edited")) << replaced.notes;
        const Files after = applied(edited, replaced);
        EXPECT_EQ(fileOf(after, file), fileOf(once, file)) << "the same answers and seed make the same place again";
        EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
    }
}

TEST(PlaceGenerators, ARecordedIdThatCannotNameAFileIsIgnored) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    FileContext context(module);
    context.kinds[RefKind::monster] = {"rat"};
    // These hold, in turn, a step up a folder, a capital letter, a space, a slash and a leading
    // digit.
    for (const char* id : {"../module", "Harbor", "a b", "x/y", "2nd"}) {
        for (const Wizard* generator : {&townGenerator(), &dungeonGenerator()}) {
            SCOPED_TRACE(generator->title + " " + id);
            const Json values = answers(*generator, context, Json{{"id", id}, {"name", "Fresh Start"}});
            // An unusable id is not reported; the build passes over it and makes "fresh_start"
            // from the name Fresh Start.
            EXPECT_EQ(generator->check(context, values), std::nullopt);
            const WizardResult result = generator->build(context, values);
            // Each round starts from the untouched template, so "fresh_start" is still free. If
            // the rounds built on one another, a taken id would force a different one.
            const Files after = applied(module, result);
            EXPECT_EQ(fileOf(after, "generator.json")["runs"].back()["params"]["id"], "fresh_start");
            EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
        }
    }
}

TEST(PlaceGenerators, TownsfolkJoinATownAndTheTitleCountsThem) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext context(module);
    const Files withTown = applied(module, townGenerator().build(context, answers(townGenerator(), context,
                                                                                  Json{{"map", "world"}, {"x", 12}, {"y", 14}, {"folk", 0}})));
    const std::string town = fileOf(withTown, "generator.json")["runs"].back()["params"]["id"];
    const FileContext there(withTown);
    const Json values = answers(folkGenerator(), there, Json{{"map", town}, {"count", 3}});
    ASSERT_EQ(folkGenerator().check(there, values), std::nullopt);
    const WizardResult result = folkGenerator().build(there, values);
    EXPECT_EQ(result.title, "Generate 3 townsfolk (seed 321)");
    EXPECT_EQ(result.show, JsonPath("maps/" + town + ".json"));
    const Files after = applied(withTown, result);
    // Compares the difference, since a town made with no extra folk may still have people in it.
    EXPECT_EQ(fileOf(after, "maps/" + town + ".json")["npcs"].size(),
              fileOf(withTown, "maps/" + town + ".json")["npcs"].size() + 3);
    EXPECT_EQ(fileOf(after, "generator.json")["runs"].back()["tool"], "folk");
    EXPECT_EQ(loadErrors(after), std::vector<std::string>{});

    // A town with no free cell gets nobody; the run is still recorded.
    Files tiny = module;
    // The only cell that is not wall is (1, 1), and the start takes it, so nobody can be placed.
    tiny.emplace_back("maps/hut.json", Json::parse(R"({"id": "hut", "name": "Hut", "width": 3, "height": 3,
        "legend": {"#": "wall", ".": "grass"}, "rows": ["###", "#.#", "###"], "start": {"x": 1, "y": 1}})"));
    const FileContext hut(tiny);
    // No count is given, so the default of 5 applies, which is where the note's "0 of 5" comes
    // from.
    const WizardResult nobody = folkGenerator().build(hut, answers(folkGenerator(), hut, Json{{"map", "hut"}}));
    EXPECT_EQ(nobody.title, "Generate 0 townsfolk (seed 321)");
    EXPECT_TRUE(hasNote(nobody, "hut: room for only 0 of 5 townsfolk")) << nobody.notes;
    EXPECT_EQ(fileOf(applied(tiny, nobody), "generator.json")["runs"].back()["tool"], "folk");
}

TEST(PlaceGenerators, EveryTemplateTakesATownADungeonAndTownsfolk) {
    for (const ModuleTemplate t : allModuleTemplates()) {
        SCOPED_TRACE(moduleTemplateName(t));
        Files files = templateModule(t);
        for (const Wizard* generator : {&townGenerator(), &dungeonGenerator()}) {
            FileContext context(files);
            context.kinds[RefKind::monster] = {"rat"};
            // The two cells differ, x 13 for the town and x 19 for the dungeon; on a shared cell
            // the dungeon's entrance would replace the town's.
            const Json values = answers(*generator, context,
                                        Json{{"map", "world"}, {"x", generator == &townGenerator() ? 13 : 19}, {"y", 15}});
            ASSERT_EQ(generator->check(context, values), std::nullopt);
            files = applied(files, generator->build(context, values));
        }
        const FileContext context(files);
        // Index 0 is the town's run because the loop above makes the town first. In the other
        // order this would be the dungeon's id, which is no map.
        const std::string town = fileOf(files, "generator.json")["runs"][0]["params"]["id"];
        files = applied(files, folkGenerator().build(context, answers(folkGenerator(), context, Json{{"map", town}})));
        EXPECT_EQ(loadErrors(files), std::vector<std::string>{});
    }
}

TEST(PlaceGenerators, HowManyTownsfolkIsHeldToTheFormsRange) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext context(module);
    // A city without extra folk leaves room for the 30 asked for below; in a cramped town the
    // number placed would show the lack of room, not the limit.
    const Files withTown = applied(
        module, townGenerator().build(context, answers(townGenerator(), context, Json{{"size", "city"}, {"folk", 0}})));
    const std::string town = fileOf(withTown, "generator.json")["runs"].back()["params"]["id"];
    const FileContext there(withTown);
    struct Case {
        Json count;
        const char* title;
    };
    // Whole numbers are held to 1 to 30, so the largest int64 gives 30 and -5 gives 1. The real
    // 1e300 fits no integer and falls back to the default of 5.
    const Case cases[] = {{Json(std::numeric_limits<int64_t>::max()), "Generate 30 townsfolk (seed 321)"},
                          {Json(-5), "Generate 1 townsfolk (seed 321)"},
                          {Json(1e300), "Generate 5 townsfolk (seed 321)"}};
    for (const Case& c : cases) {
        const Json values = answers(folkGenerator(), there, Json{{"map", town}, {"count", c.count}});
        // Calls the builder without the form's check, so the limits must hold in the build itself,
        // as for answers that never went through the fields.
        const WizardResult result = buildFolk(baseFiles(there), values, kDate);
        EXPECT_EQ(result.title, c.title) << c.count.dump();
        EXPECT_FALSE(hasNote(result, "room for only")) << result.notes;
    }
}
