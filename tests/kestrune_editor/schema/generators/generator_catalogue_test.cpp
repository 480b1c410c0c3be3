/*
 * Pins down the layer between the editor's generator forms and the engine: which generator answers
 * to a recorded tool name, how loosely typed JSON answers become parameters, which checks refuse a
 * run and in what order, and how a finished run turns into file edits. A run goes from initial(),
 * which completes a preset into full answers, through check(), which gives nullopt or a message,
 * to build(), whose edits applied() folds back into the file list. Generators are compared by
 * address, so an accessor such as worldGenerator() has to hand out the same object on each call.
 * The tests share no mutable state: each one that needs a FileContext builds its own.
 */
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using kestrune::testing::applied;
using kestrune::testing::FileContext;
using kestrune::testing::fileOf;
using kestrune::testing::Files;
using kestrune::testing::templateModule;

TEST(GeneratorCatalogue, OnlyRecordedToolsWithAGeneratorAreRegenerated) {
    // The order matters as well as the membership, because vectors compare element by element. The
    // naming test further down relies on it too: it walks this list and needs the town to run
    // before the townsfolk.
    EXPECT_EQ(allGenerators(),
              (std::vector<const Wizard*>{&adventureGenerator(), &finishGenerator(), &worldGenerator(), &townGenerator(),
                                          &dungeonGenerator(), &folkGenerator()}));
    EXPECT_EQ(generatorForTool("adventure"), &adventureGenerator());
    EXPECT_EQ(generatorForTool("world"), &worldGenerator());
    EXPECT_EQ(generatorForTool("town"), &townGenerator());
    EXPECT_EQ(generatorForTool("dungeon"), &dungeonGenerator());
    // "finish" and "folk" have generators in the catalogue, yet their tool names find none here,
    // so a lookup by tool is narrower than the list above. "World" fails where "world" succeeds
    // because the match is case-sensitive.
    for (const char* tool : {"finish", "folk", "portrait", "", "World"}) {
        EXPECT_EQ(generatorForTool(tool), nullptr) << tool;
    }
    EXPECT_TRUE(adventureGenerator().runAsync) << "play-tested behind the busy dialog";
    EXPECT_TRUE(finishGenerator().runAsync) << "play-tested behind the busy dialog";
    EXPECT_FALSE(worldGenerator().runAsync);
    for (const Wizard* generator : {&worldGenerator(), &adventureGenerator()}) {
        EXPECT_EQ(generator->action, "Generate");
        EXPECT_TRUE(generator->build);
        ASSERT_FALSE(generator->fields.empty());
        // The seed has to stay the last field of the form, so a field added later belongs before
        // it. The ASSERT above keeps back() from being called on an empty list.
        EXPECT_EQ(generator->fields.back().key, "seed");
    }
}

TEST(GeneratorCatalogue, EveryRunIsNamedAsItsGeneratorIsTitled) {
    // The notes and the generation marks name a run by the label of the tool
    // it records: each generator's own run, one over the other, must read as
    // the title the author chose it by.
    Files files = templateModule(ModuleTemplate::fantasy);
    // The finish form starts with each known kind of fix ticked, so the list follows kFinishKinds
    // when a kind is added.
    Json fixes = Json::array();
    for (const std::string_view kind : kFinishKinds) fixes.push_back(std::string(kind));
    const Json onTheWorld{{"map", "world"}, {"x", 12}, {"y", 14}};
    // Only generators that need particular answers are listed; the others fall back to replacing
    // what is there. Town and dungeon share one cell of the world map, and the dungeon's check
    // must still pass once the town is in the files.
    const std::map<const Wizard*, Json> presets = {
        {&finishGenerator(), Json{{"fixes", fixes}}},
        {&townGenerator(), onTheWorld},
        {&dungeonGenerator(), onTheWorld},
    };
    // Filled in by the town's turn in the loop and read by the townsfolk's turn, which comes later
    // in the catalogue.
    std::string town;
    for (const Wizard* generator : allGenerators()) {
        SCOPED_TRACE(generator->title);
        // Built anew on each turn, because the previous generator's edits have just changed the
        // files and the next check has to see them.
        FileContext context(files);
        // Without a monster the adventure's check would refuse with "The module has no monsters
        // yet".
        context.kinds[RefKind::monster] = {"rat"};
        Json preset = presets.contains(generator) ? presets.at(generator) : Json{{"replace", true}};
        // This preset can't sit in the map above: the id of the town is known only after the town
        // generator has run.
        if (generator == &folkGenerator()) preset = Json{{"map", town}};
        Json values = generator->initial(context, preset);
        // Overrides the fresh seed that initial() picks, so the result is the same from one test
        // run to the next.
        values["seed"] = 4242;
        ASSERT_EQ(generator->check(context, values), std::nullopt);
        files = applied(files, generator->build(context, values));
        // The newest run stands last in "runs", which is why back() is the one this generator has
        // just recorded. Earlier runs may stand before it, since the files carry over from turn to
        // turn.
        const Json runs = fileOf(files, "generator.json")["runs"];
        ASSERT_TRUE(runs.is_array() && !runs.empty());
        const Json& run = runs.back();
        EXPECT_EQ(toolLabel(run["tool"]), generator->title);
        // The run records the id it really used, so the townsfolk get the right map even if the
        // town's id was chosen by the generator.
        if (generator == &townGenerator()) town = run["params"]["id"];
    }
}

TEST(GeneratorCatalogue, GeneratorsOpenInTheModulesSettingWithAFreshSeed) {
    struct Case {
        Json module;
        const char* style;
    };
    // The theme is taken only when it is an exact match: "Western" with a capital, a number, and a
    // module that isn't even an object all fall back to "fantasy" instead of failing.
    const Case cases[] = {{Json::object(), "fantasy"},
                          {Json{{"theme", "western"}}, "western"},
                          {Json{{"theme", "Western"}}, "fantasy"},
                          {Json{{"theme", 7}}, "fantasy"},
                          {Json::array(), "fantasy"}};
    for (const Case& c : cases) {
        FileContext context({{"module.json", c.module}});
        for (const Wizard* generator : {&worldGenerator(), &adventureGenerator()}) {
            const Json values = generator->initial(context, Json::object());
            EXPECT_EQ(values["names"], c.style) << c.module.dump();
            EXPECT_EQ(values["id"], "world");
            // Must hold before the two reads below, since get<int64_t>() on a value that isn't a
            // number would throw.
            ASSERT_TRUE(values["seed"].is_number_integer());
            EXPECT_GE(values["seed"].get<int64_t>(), 1);
            EXPECT_LE(values["seed"].get<int64_t>(), 999999);
        }
    }
}

TEST(GeneratorCatalogue, AnswersReadAsTheirTypeOrTheDefault) {
    // Almost every value here is awkward on purpose: padded text, a number written as text, a
    // number for a flag, a null, and a float for a count.
    const Json values = Json::parse(R"({"name": "  Vale  ", "towns": "6", "wrap": 1, "seed": 77,
        "goal": null, "shape": 3, "width": 48.0, "list": ["a", "", 3, "b"]})");
    EXPECT_EQ(answerText(values, "name"), "Vale");
    // The answer is the number 3, not text, so the given default comes back; a number is not
    // turned into "3".
    EXPECT_EQ(answerText(values, "shape", "island"), "island");
    // "6" is text, so the default 4 is used and the digits are not parsed.
    EXPECT_EQ(answerInt(values, "towns", 4), 4);
    EXPECT_EQ(answerInt(values, "seed", 1), 77);
    EXPECT_FALSE(answerBool(values, "wrap"));
    // The empty entry and the number 3 are dropped, and the remaining texts keep their order.
    EXPECT_EQ(answerTexts(&values["list"]), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(answerTexts(nullptr).empty());
    // The parameters kept with a run leave out the seed and the null goal. The rest stays as
    // answered, so the name keeps its spaces and "towns" stays text; trimming and defaults belong
    // to the readers.
    EXPECT_EQ(runParams(values), Json::parse(R"({"name": "  Vale  ", "towns": "6", "wrap": 1, "shape": 3,
        "width": 48.0, "list": ["a", "", 3, "b"]})"));

    const WorldParams world = worldParams(values);
    EXPECT_EQ(world.name, "Vale");
    EXPECT_EQ(world.towns, 4);
    // 48 would be within the form's range, but 48.0 is a float and not an integer, so the default
    // 64 applies.
    EXPECT_EQ(world.width, 64);
    EXPECT_EQ(world.shape, "island");
    EXPECT_FALSE(world.wrap);
    EXPECT_TRUE(world.moveStart);
    // Trimming leaves nothing of the name, and an empty name counts as no name at all.
    EXPECT_EQ(worldParams(Json{{"name", "  "}}).name, std::nullopt);

    const PlotParams plot = plotParams(Json::parse(R"({"goal": "", "keys": 0, "sides": "2", "story": "no"})"));
    EXPECT_EQ(plot.goal, std::nullopt);
    // Zero is a real answer and must not be mistaken for a missing one, which would give the
    // default 3.
    EXPECT_EQ(plot.keys, 0);
    EXPECT_EQ(plot.sides, 2);
    // The text "no" is not a boolean, so the default true stands.
    EXPECT_TRUE(plot.story);
    EXPECT_EQ(plotParams(Json{{"goal", "rescue"}}).goal, "rescue");
}

TEST(GeneratorCatalogue, ARunBecomesWholeFileEditsWithTheSeedInTitleAndNotes) {
    GenResult run;
    // A file with a value is written whole; one with nullopt is to be removed. The edits keep the
    // order of this list.
    run.files = {{"maps/world.json", Json{{"id", "world"}}}, {"maps/old.json", std::nullopt},
                 {"generator.json", Json{{"version", 1}}}};
    run.title = "Generate world";
    run.seed = 42;
    run.notes = {"Added 2 tile(s): road, bridge", "Kept what you edited: maps/x.json (check its entrance and exit)."};
    const WizardResult result = wizardResultOf(run);
    ASSERT_EQ(result.edits.size(), 3u);
    EXPECT_EQ(result.edits[0].path, JsonPath("maps/world.json"));
    EXPECT_FALSE(result.edits[0].remove);
    EXPECT_FALSE(result.edits[0].append);
    EXPECT_EQ(result.edits[0].value, Json({{"id", "world"}}));
    EXPECT_EQ(result.edits[1].path, JsonPath("maps/old.json"));
    EXPECT_TRUE(result.edits[1].remove);
    EXPECT_EQ(result.edits[2].path, JsonPath("generator.json"));
    // The run names no file to show yet, so module.json is the one to open.
    EXPECT_EQ(result.show, JsonPath("module.json"));
    EXPECT_EQ(result.title, "Generate world (seed 42)");
    // Notes are joined with single spaces and no added punctuation: the first note has no full
    // stop, so "bridge Kept" runs on. With no notes the text ends after the seed, without a
    // trailing space, as checked below.
    EXPECT_EQ(result.notes,
              "Generate world: seed 42. Added 2 tile(s): road, bridge Kept what you edited: maps/x.json (check its "
              "entrance and exit).");
    run.show = "maps/world.json";
    run.notes.clear();
    EXPECT_EQ(wizardResultOf(run).show, JsonPath("maps/world.json"));
    EXPECT_EQ(wizardResultOf(run).notes, "Generate world: seed 42.");
}

TEST(GeneratorCatalogue, AuthoredReasonTellsHandMadeAndEditedFiles) {
    const Json world = Json{{"id", "world"}, {"kind", "world"}};
    // Makes a generator.json with one run that claims maps/world.json, under the hash of whatever
    // content is passed in. Passing content other than the file's own imitates a later edit.
    const auto record = [](const Json& generated) {
        return Json{{"version", 1},
                    {"runs",
                     {{{"id", "run_1"},
                       {"tool", "world"},
                       {"seed", 3},
                       {"main", "maps/world.json"},
                       {"items", {{{"path", "maps/world.json"}, {"hash", jsonHash(generated)}}}}}}}};
    };
    FileContext context;
    // A file that doesn't exist has no author, so there is nothing to protect.
    EXPECT_EQ(authoredReason(context, "maps/world.json"), std::nullopt);
    context.put("maps/world.json", world);
    EXPECT_EQ(authoredReason(context, "maps/world.json"), "maps/world.json was made by hand");
    context.put("generator.json", record(world));
    EXPECT_EQ(authoredReason(context, "maps/world.json"), std::nullopt);
    // The recorded hash now belongs to an object without "kind", so it no longer matches the file
    // in the context.
    context.put("generator.json", record(Json{{"id", "world"}}));
    EXPECT_EQ(authoredReason(context, "maps/world.json"), "maps/world.json was edited since it was generated");
    // A record that isn't an object is treated like no record, which leaves the file protected as
    // hand-made.
    context.put("generator.json", Json("broken"));
    EXPECT_EQ(authoredReason(context, "maps/world.json"), "maps/world.json was made by hand");
}

TEST(GeneratorCatalogue, TheWorldMapIdIsCheckedInOrder) {
    FileContext context;
    context.put("module.json", Json::object());
    context.put("dungeons/deep.json", Json::object());
    // Both a dungeon and a world map are called "deep". With "replace" ticked the map alone would
    // be acceptable, so the refusal below shows that the dungeon is looked for.
    context.put("maps/deep.json", Json{{"kind", "world"}});
    // Has no "kind", and the message expected for it calls it a town map.
    context.put("maps/harbor.json", Json{{"id", "harbor"}});
    context.put("maps/camp.json", Json{{"kind", "camp"}});
    context.put("maps/world.json", Json{{"kind", "world"}});
    struct Case {
        const char* values;
        std::optional<std::string> problem;
    };
    // The order is: the form of the id, a dungeon of that name, a map of another kind, then
    // hand-made content. "replace" lifts only the last of these. The padded " fresh " passes
    // because the id is trimmed before its letters are checked.
    const Case cases[] = {
        {R"({"id": "World"})", "Map id: lowercase letters, digits and _"},
        {R"({"id": "2nd"})", "Map id: lowercase letters, digits and _"},
        {R"({"id": "my-world"})", "Map id: lowercase letters, digits and _"},
        {R"({"id": "deep", "replace": true})", "There is a dungeon \"deep\""},
        {R"({"id": "harbor", "replace": true})", "\"harbor\" is a town map, not a world"},
        {R"({"id": "camp"})", "\"camp\" is a camp map, not a world"},
        {R"({"id": "world"})", "maps/world.json was made by hand. Tick \"Replace it\" or choose another id."},
        {R"({"id": "world", "replace": true})", std::nullopt},
        {R"({"id": " fresh "})", std::nullopt},
    };
    for (const Case& c : cases) {
        const Json values = Json::parse(c.values);
        EXPECT_EQ(worldGenerator().extraCheck(context, values), c.problem) << c.values;
    }
    // The adventure wants monsters as well; the world does not.
    const Json fine = Json{{"id", "fresh"}};
    EXPECT_EQ(adventureGenerator().extraCheck(context, fine), "The module has no monsters yet");
    // The id is judged before the monsters: this context lacks monsters too, yet the message is
    // about the id.
    EXPECT_EQ(adventureGenerator().extraCheck(context, Json{{"id", "World"}}), "Map id: lowercase letters, digits and _");
    context.kinds[RefKind::monster] = {"rat"};
    EXPECT_EQ(adventureGenerator().extraCheck(context, fine), std::nullopt);
}

// Every run judges the whole module, so every form refuses any file that
// did not parse, whatever its answers, before anything else it checks.
TEST(GeneratorCatalogue, EveryFormRefusesTheFirstFileThatDidNotParseBeforeAnythingElse) {
    FileContext context;
    context.put("module.json", Json::object());
    context.put("maps/world.json", Json{{"kind", "world"}, {"width", 20}, {"height", 20}});
    context.kinds[RefKind::monster] = {"rat"};
    // Files that did not parse are never among the parsed ones.
    context.broken = {"variables.json", "maps/wild.json", "dungeons/pit.json"};
    // The paths come back sorted, not in the order they were put in. That makes "the first file"
    // in the message predictable.
    EXPECT_EQ(context.unreadable(),
              (std::vector<std::string>{"dungeons/pit.json", "maps/wild.json", "variables.json"}));
    EXPECT_EQ(unreadableReason(context), "dungeons/pit.json could not be read: fix or remove it first");
    const std::pair<const Wizard*, Json> forms[] = {
        // Answers every other check would refuse, and answers it would pass.
        {&worldGenerator(), Json{{"id", "World"}}},
        {&worldGenerator(), Json{{"id", "fresh"}}},
        {&adventureGenerator(), Json{{"id", "fresh"}}},
        {&townGenerator(), Json{{"map", "nowhere"}, {"x", 1}, {"y", 1}}},
        {&townGenerator(), Json::object()},
        {&dungeonGenerator(), Json{{"id", "elm"}, {"map", "world"}, {"x", 1}, {"y", 1}}},
        {&folkGenerator(), Json{{"map", "nowhere"}}},
        {&finishGenerator(), Json{{"fixes", Json::array()}}},
        {&finishGenerator(), Json{{"fixes", {"talk"}}}},
    };
    // Collects the generators that have a row above, so that a new catalogue entry without one
    // makes the test fail.
    std::set<const Wizard*> covered;
    for (const auto& [generator, answers] : forms) {
        covered.insert(generator);
        const Json values = generator->initial(context, answers);
        EXPECT_EQ(generator->check(context, values), "dungeons/pit.json could not be read: fix or remove it first")
            << generator->title << " " << answers.dump();
    }
    // begin() and end() come from two separate calls, so allGenerators() has to return the same
    // container both times.
    EXPECT_EQ(covered, std::set<const Wizard*>(allGenerators().begin(), allGenerators().end()));
    context.broken.clear();
    EXPECT_EQ(unreadableReason(context), std::nullopt);
}

// A map or dungeon that did not parse keeps its id from every new place a
// run makes, whatever passes the form's check: no result lands on a file
// the module could not take.
TEST(GeneratorCatalogue, ANewPlaceNeverTakesTheIdOfAFileThatDidNotParse) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    for (const auto& [generator, broken] : {std::pair{&townGenerator(), "maps/ashford.json"},
                                            std::pair{&dungeonGenerator(), "dungeons/ashford.json"}}) {
        SCOPED_TRACE(broken);
        FileContext context(module);
        context.kinds[RefKind::monster] = {"rat"};
        context.broken = {broken};
        Json values = generator->initial(context, Json{{"name", "Ashford"}});
        EXPECT_EQ(generator->check(context, values),
                  std::string(broken) + " could not be read: fix or remove it first");
        // Built although check() has just refused, to prove that the choice of a free id holds
        // without the form's check in front of it.
        const WizardResult result = generator->build(context, values);
        // Swaps the seven letters of "ashford" in the path, so maps/ashford.json becomes
        // maps/ashford_2.json: the taken id gets a numbered suffix.
        EXPECT_EQ(result.show.file(), std::string(broken).replace(std::string(broken).find("ashford"), 7, "ashford_2"));
        for (const WizardEdit& edit : result.edits) EXPECT_NE(edit.path.file(), broken);
    }
}

TEST(GeneratorCatalogue, EveryCountIsHeldToItsFormsRangeBeforeTheRun) {
    struct Count {
        const char* what;
        const char* key;
        std::function<int64_t(const Json&)> read;
        int64_t fallback;
        int64_t min;
        int64_t max;
    };
    // The same key can have different bounds or defaults per form. An adventure needs at least 2
    // towns and 2 dungeons where a plain world takes 1 and 0, and "keys" defaults to 2 for finish
    // but 3 for adventure.
    const std::vector<Count> counts = {
        {"finish", "towns", [](const Json& v) { return finishParams(v).towns; }, 4, 1, 12},
        {"finish", "dungeons", [](const Json& v) { return finishParams(v).dungeons; }, 4, 0, 12},
        {"finish", "maxLevels", [](const Json& v) { return finishParams(v).maxLevels; }, 3, 1, 8},
        {"finish", "keys", [](const Json& v) { return finishParams(v).plot.keys; }, 2, 0, 4},
        {"finish", "sides", [](const Json& v) { return finishParams(v).plot.sides; }, 2, 0, 6},
        {"world", "width", [](const Json& v) { return worldParams(v).width; }, 64, 32, 256},
        {"world", "height", [](const Json& v) { return worldParams(v).height; }, 64, 32, 256},
        {"world", "towns", [](const Json& v) { return worldParams(v).towns; }, 4, 1, 12},
        {"world", "dungeons", [](const Json& v) { return worldParams(v).dungeons; }, 4, 0, 12},
        {"world", "maxLevels", [](const Json& v) { return worldParams(v).maxLevels; }, 3, 1, 8},
        {"adventure", "width", [](const Json& v) { return worldParams(v, true).width; }, 64, 32, 256},
        {"adventure", "towns", [](const Json& v) { return worldParams(v, true).towns; }, 4, 2, 12},
        {"adventure", "dungeons", [](const Json& v) { return worldParams(v, true).dungeons; }, 4, 2, 12},
        {"adventure", "maxLevels", [](const Json& v) { return worldParams(v, true).maxLevels; }, 3, 1, 8},
        {"adventure", "keys", [](const Json& v) { return plotParams(v).keys; }, 3, 0, 4},
        {"adventure", "sides", [](const Json& v) { return plotParams(v).sides; }, 2, 0, 6},
        {"town", "tier", [](const Json& v) { return townParams(v).tier; }, 1, 1, 5},
        {"town", "folk", [](const Json& v) { return townParams(v).folk; }, 6, 0, 30},
        {"dungeon", "levels", [](const Json& v) { return dungeonParams(v).levels; }, 3, 1, 8},
        {"dungeon", "danger", [](const Json& v) { return dungeonParams(v).danger; }, 2, 1, 5},
        {"dungeon", "rooms", [](const Json& v) { return dungeonParams(v).rooms; }, 1, 0, 6},
    };
    enum class Expect { min, max, fallback };
    struct Answer {
        const char* text;
        Expect expect;
    };
    // Integers that fit int64_t are held to the nearer end; anything else counts as no answer. For
    // the town's "folk", -5 gives 0 and 1000000 gives 30, while 1e300, the text "99" and
    // 18446744073709551615, which is too large for int64_t, all give the default 6.
    const Answer answers[] = {
        {"9223372036854775807", Expect::max},  {"-9223372036854775808", Expect::min},
        {"-5", Expect::min},                   {"1000000", Expect::max},
        {"18446744073709551615", Expect::fallback}, {"1e300", Expect::fallback},
        {"-1e300", Expect::fallback},          {"\"99\"", Expect::fallback},
    };
    for (const Count& count : counts) {
        for (const Answer& answer : answers) {
            // Sets just the one key, so the other counts take their defaults and can't influence
            // the result.
            const Json values = Json{{count.key, Json::parse(answer.text)}};
            const int64_t expected = answer.expect == Expect::min   ? count.min
                                     : answer.expect == Expect::max ? count.max
                                                                    : count.fallback;
            EXPECT_EQ(count.read(values), expected) << count.what << " " << count.key << " " << answer.text;
        }
        // An answer within the range is taken as it is.
        EXPECT_EQ(count.read(Json{{count.key, count.max - 1}}), count.max - 1) << count.what << " " << count.key;
    }
    // A key without a field has no range to hold it to.
    EXPECT_EQ(answerCount(worldGenerator().fields, Json{{"depth", -5}}, "depth", 1), -5);
}
