/*
 * Tests the wizard that looks for gaps in a module and fills the ones ticked. The answers go from
 * initial(), which proposes them from the gaps found and the last finish run, through check(),
 * which returns the first problem or nothing, to run(), which works in the background, or build(),
 * which works at once. Both give edits that applied() merges into the files and loadErrors()
 * loads. The FileContext stands for the open document: it holds the files, the ids known for each
 * reference kind, and the files that could not be parsed. Its list of monster ids starts empty, so
 * the tests that need the story, world or sites check to pass fill it by hand.
 */
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_template.hpp"
#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/schema/wizard_dialog_state.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using kestrune::testing::FileContext;

namespace {

using Files = std::vector<std::pair<std::string, Json>>;

// A module without a gap: a world map leading to two towns with people who
// talk and two dungeons with levels, and a topic that wins the game.
Files wholeModule() {
    // It holds just enough for the gap search and is not put through the loader here. The order
    // matters, as one test reaches the pit by its index. The smith has no job but a shop, which is
    // enough not to count as silent, and the cook's null shop does not make a shopkeeper.
    return {
        {"module.json", Json::parse(R"({"theme": "western", "start": {"map": "world", "x": 1, "y": 1}})")},
        {"maps/world.json", Json::parse(R"({"kind": "world", "entrances": [{"x": 1, "y": 2, "target": "ash"},
            {"x": 3, "y": 2, "target": "birch"}, {"x": 5, "y": 2, "target": "pit"}, {"x": 7, "y": 2, "target": "cave"}]})")},
        {"maps/ash.json", Json::parse(R"({"kind": "town", "npcs": [{"id": "mara", "job": "I rule.",
            "topics": [{"words": ["win"], "actions": [{"end_game": "victory"}]}]}]})")},
        {"maps/birch.json", Json::parse(R"({"kind": "town", "npcs": [{"id": "bo", "job": "I bake."},
            {"id": "smith", "shop": "forge"}, {"id": "cook", "job": "I cook.", "shop": null}]})")},
        {"dungeons/pit.json", Json::parse(R"({"levels": [{}]})")},
        {"dungeons/cave.json", Json::parse(R"({"levels": [{}]})")},
    };
}

Files templateModule(ModuleTemplate t) {
    Files files;
    for (auto& [path, value] : newModuleFiles("quest", t, "The Quest")) files.emplace_back(path, std::move(value));
    return files;
}

// The files are taken by value, so the caller's module stays as it was and can be compared or
// finished again. Only the file part of an edit's path is used: its value replaces the whole file,
// which moves to the end of the list. A removal or a null value just drops the file.
Files applied(Files files, const WizardResult& result) {
    for (const WizardEdit& edit : result.edits) {
        std::erase_if(files, [&edit](const auto& entry) { return entry.first == edit.path.file(); });
        if (!edit.remove && !edit.value.is_null()) files.emplace_back(edit.path.file(), edit.value);
    }
    return files;
}

std::vector<std::string> loadErrors(const Files& files) {
    // The transparent comparison lets the loader's string_view be looked up without making a
    // string of it.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [path, value] : files) texts[path] = canonicalText(value);
    // The lambda refers to the local texts, so the loader must not outlive this function. An empty
    // optional is how it reports that a file does not exist.
    const ModuleLoader loader([&texts](std::string_view path) -> std::optional<std::string> {
        const auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    return loader.load().report.errors;
}

std::vector<std::string> keysOf(const std::vector<FieldSpec>& fields) {
    std::vector<std::string> keys;
    for (const FieldSpec& field : fields) keys.push_back(field.key);
    return keys;
}

} // namespace

TEST(FinishGenerator, TheFormShowsTheStoryFieldsOnlyWhileTheStoryIsTicked) {
    const Wizard& wizard = finishGenerator();
    EXPECT_EQ(wizard.title, "Finish my adventure");
    EXPECT_EQ(wizard.action, "Finish");
    // The order is pinned along with the keys.
    EXPECT_EQ(keysOf(wizard.fields),
              (std::vector<std::string>{"fixes", "names", "towns", "dungeons", "maxLevels", "giver", "goal", "goalItem",
                                        "goalVar", "goalSite", "holds", "keys", "sides", "sideGivers", "seed"}));
    const FieldSpec& fixes = wizard.fields.front();
    EXPECT_EQ(fixes.options, (std::vector<std::string>(kFinishKinds.begin(), kFinishKinds.end())));
    EXPECT_EQ(fixes.optionHints.at("talk"), "Give people without a word to say a job and topics");
    EXPECT_EQ(fixes.optionHints.size(), 8u);

    // The blank entry must neither hide the story fields nor upset the test for "story".
    const Json story = Json{{"fixes", Json::array({"", "story"})}};
    const Json other = Json{{"fixes", Json::array({"levels"})}};
    for (const FieldSpec& field : wizard.fields) {
        // A new field that should always show has to be added to this list, since the check below
        // expects a condition on each field not named here.
        const bool storyField = field.key != "fixes" && field.key != "names" && field.key != "towns" &&
                                field.key != "dungeons" && field.key != "maxLevels" && field.key != "seed";
        EXPECT_EQ(static_cast<bool>(field.visibleIf), storyField) << field.key;
        // The fields that always show have no condition to call.
        if (!field.visibleIf) continue;
        EXPECT_TRUE(field.visibleIf(story)) << field.key;
        EXPECT_FALSE(field.visibleIf(other)) << field.key;
        EXPECT_FALSE(field.visibleIf(Json::object())) << field.key;
    }
    // A hidden field is not checked.
    FileContext context(wholeModule());
    EXPECT_EQ(wizard.check(context, Json{{"fixes", {"levels"}}, {"keys", "many"}}), std::nullopt);
    // This context knows no monster, which a story needs as well, so the message also shows that
    // the field's own type is checked before that.
    EXPECT_EQ(wizard.check(context, Json{{"fixes", {"story"}}, {"keys", "many"}}), "Key pieces: not a whole number");
}

TEST(FinishGenerator, TheReportNamesTheFirstFourGapsOfEachKind) {
    Files module = {{"module.json", Json::object()}};
    Json town = Json::parse(R"({"kind": "town", "name": "Ash", "npcs": []})");
    // Seven silent people: the report names four and sums up the rest as 7 - 4 = 3 more.
    for (const char* name : {"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus"}) {
        town["npcs"].push_back(Json{{"id", name}, {"name", name}});
    }
    module.emplace_back("maps/ash.json", town);
    // Without a name the report falls back to birch, and a missing list of people counts like an
    // empty one.
    module.emplace_back("maps/birch.json", Json::parse(R"({"kind": "town"})"));
    const FileContext context(module);
    // Kinds without a gap get no line at all.
    EXPECT_EQ(finishReport(context),
              "Found:\n"
              "• world: There is no world map.\n"
              "• people: birch has no people.\n"
              "• talk: Ann in Ash has nothing to say. Bo in Ash has nothing to say. Cy in Ash has nothing to say. "
              "Di in Ash has nothing to say. (+3 more)\n"
              "• story: Nothing ends the game with a victory (no end_game action).");

    const FileContext whole(wholeModule());
    EXPECT_EQ(finishReport(whole),
              "No gaps found: every place has an entrance and people, every dungeon levels, and something wins the "
              "game. Tick a fix anyway to add more (sites, a story…).");
    // Nothing is ticked then, and finishing asks for a tick.
    const Json values = finishGenerator().initial(whole, Json::object());
    // Having nothing to propose gives an empty list, not a missing key, and the check turns that
    // down like any form without a tick.
    EXPECT_EQ(values["fixes"], Json::array());
    EXPECT_EQ(finishGenerator().check(whole, values), "Tick at least one gap to fill");
}

TEST(FinishGenerator, ItOpensWithTheLastFinishsAnswersTheGapsFoundNowAndANewSeed) {
    Files module = wholeModule();
    // Index 4 is the pit in wholeModule(). Without its levels the module has exactly one gap.
    module[4].second.erase("levels");
    // Builds one entry of the run record; only the id, the tool and the parameters differ between
    // the three below.
    const auto run = [](const std::string& id, const std::string& tool, const Json& params) {
        return Json{{"id", id}, {"tool", tool}, {"seed", 9}, {"params", params}, {"items", Json::array()}};
    };
    const Json older = Json{{"giver", "bo"}, {"towns", 3}};
    const Json newer = Json::parse(R"({"giver": "mara", "goal": "rescue", "towns": 6, "names": "pirate",
        "fixes": ["world", "story"], "holds": [{"site": "cave", "item": "gem"}]})");
    // The finish to reopen is run_2: run_1 is older, and run_3 is newer but belongs to another
    // tool, so neither its 9 towns nor the 3 of run_1 may show up.
    module.emplace_back("generator.json",
                        Json{{"version", 1},
                             {"runs", Json::array({run("run_1", "finish", older), run("run_2", "finish", newer),
                                                   run("run_3", "world", Json{{"towns", 9}})})}});
    const FileContext context(module);
    const Json values = finishGenerator().initial(context, Json::object());
    EXPECT_EQ(values["giver"], "mara");
    EXPECT_EQ(values["goal"], "rescue");
    EXPECT_EQ(values["towns"], 6);
    EXPECT_EQ(values["holds"], newer["holds"]);
    // Names follow the module's theme, not the "pirate" of the last run.
    EXPECT_EQ(values["names"], "western");
    // The ticks come from the gaps there are now, so the recorded "world" and "story" are dropped
    // and the pit's missing levels are ticked.
    EXPECT_EQ(values["fixes"], Json::array({"levels"}));
    // The last run recorded no number of key pieces, so the field's default fills in.
    EXPECT_EQ(values["keys"], 2);
    ASSERT_TRUE(values["seed"].is_number_integer());
    // The new seed cannot be foretold, so only its range from 1 to 999999 is checked.
    EXPECT_GE(values["seed"].get<int64_t>(), 1);
    EXPECT_LE(values["seed"].get<int64_t>(), 999999);

    // Without a finish run: the fields' defaults.
    const FileContext fresh(wholeModule());
    const Json first = finishGenerator().initial(fresh, Json::object());
    EXPECT_EQ(first["towns"], 4);
    // A field without a default leaves its key out.
    EXPECT_FALSE(first.contains("giver"));
}

TEST(FinishGenerator, ChecksComeInTheirOrder) {
    // An empty problem means that the answers are accepted. The monsters flag comes last with a
    // default, so that only the rows that need it have to give it.
    struct Case {
        Json values;
        std::optional<std::string> problem;
        bool monsters = false;
    };
    const Json gemInPit = Json::array({Json{{"site", "pit"}, {"item", "gem"}}});
    // The rows show which complaint wins. The goal and site rules apply even with only "levels"
    // ticked, while the givers are looked at only with the story. A shopkeeper as giver is
    // reported even though no monster is known, so that check comes before the one for monsters. A
    // gem in the goal site is refused unless the gem is itself the goal item. Blank ticks count as
    // none, and spaces around a giver's id are trimmed.
    const std::vector<Case> cases = {
        {Json::object(), "Tick at least one gap to fill"},
        {Json{{"fixes", {""}}}, "Tick at least one gap to fill"},
        {Json{{"fixes", {"levels"}}, {"goalItem", "gem"}, {"goalVar", "done"}},
         "Choose a goal item or a goal variable, not both"},
        {Json{{"fixes", {"levels"}}, {"holds", Json::array({Json{{"site", "pit"}}})}},
         "Sites hold: choose a site and an item in every row"},
        {Json{{"fixes", {"levels"}}, {"holds", Json::array({"pit"})}},
         "Sites hold: choose a site and an item in every row"},
        {Json{{"fixes", {"levels"}}, {"goalSite", "pit"}, {"holds", gemInPit}},
         "A key piece cannot lie in the goal site (it is sealed until the key is made)"},
        {Json{{"fixes", {"levels"}}, {"goalSite", "pit"}, {"goalItem", "gem"}, {"holds", gemInPit}}, std::nullopt},
        {Json{{"fixes", {"levels"}}, {"goalSite", "cave"}, {"holds", gemInPit}}, std::nullopt},
        {Json{{"fixes", {"levels", "people", "talk", "targets", "place"}}}, std::nullopt},
        {Json{{"fixes", {"story"}}}, "The module has no monsters yet"},
        {Json{{"fixes", {"world"}}}, "The module has no monsters yet"},
        {Json{{"fixes", {"sites"}}}, "The module has no monsters yet"},
        {Json{{"fixes", {"story", "world", "sites"}}}, std::nullopt, true},
        {Json{{"fixes", {"story"}}, {"giver", "smith"}},
         "Quest giver: \"smith\" keeps a shop (talking to them opens their shop)"},
        {Json{{"fixes", {"story"}}, {"giver", " smith "}},
         "Quest giver: \"smith\" keeps a shop (talking to them opens their shop)", true},
        {Json{{"fixes", {"story"}}, {"giver", "mara"}, {"sideGivers", {"bo", "smith"}}},
         "Side quest givers: \"smith\" keeps a shop (talking to them opens their shop)", true},
        {Json{{"fixes", {"story"}}, {"giver", "cook"}, {"sideGivers", {"bo", "mara"}}}, std::nullopt, true},
        // Hidden with the story, the givers are not looked at.
        {Json{{"fixes", {"levels"}}, {"giver", "smith"}, {"sideGivers", {"smith"}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case gets its own context, so that a monster added for one row cannot help the
        // next.
        FileContext context(wholeModule());
        if (c.monsters) context.kinds[RefKind::monster] = {"rat"};
        EXPECT_EQ(finishGenerator().check(context, c.values), c.problem) << c.values.dump();
    }
}

TEST(FinishGenerator, TheGiverFieldsOfferNobodyWhoKeepsAShop) {
    FileContext context(wholeModule());
    // "nobody" appears in no file. It is still offered, since only ids known to keep a shop are
    // taken out.
    context.kinds[RefKind::npc] = {"bo", "cook", "mara", "nobody", "smith"};
    context.kinds[RefKind::item] = {"gem"};
    const Wizard& wizard = finishGenerator();
    // Returns a copy of the field; the key must be one of the wizard's own.
    const auto field = [&wizard](const std::string& key) {
        return *std::find_if(wizard.fields.begin(), wizard.fields.end(),
                             [&key](const FieldSpec& f) { return f.key == key; });
    };
    const std::vector<std::string> people = {"bo", "cook", "mara", "nobody"};
    EXPECT_EQ(wizard.offered(context, field("giver")), people);
    EXPECT_EQ(wizard.offered(context, field("sideGivers")), people);
    EXPECT_EQ(wizard.offered(context, field("goalItem")), std::vector<std::string>{"gem"});

    // As the dialog shows them.
    WizardDialogState dialog(wizard, context, Json{{"fixes", {"story"}}}, false);
    EXPECT_EQ(dialog.pickerIds(field("giver")), people);
    std::vector<std::string> chips;
    for (const WizardChip& chip : dialog.chips(field("sideGivers"))) chips.push_back(chip.option);
    EXPECT_EQ(chips, people);
}

TEST(FinishGenerator, AnswersBecomeTheFinishersSettings) {
    // Answers of the wrong type fall back to the defaults and are not converted: "6" does not
    // become 6 towns but 4, 1.5 gives 4 dungeons, and true is no number of side quests. Blank
    // texts count as no answer, and blank or non-text entries of a list are dropped.
    const FinishParams defaults = finishParams(Json::parse(R"({"fixes": ["story", "", 3, "levels"], "towns": "6",
        "dungeons": 1.5, "maxLevels": null, "keys": "x", "sides": true, "goal": "", "goalItem": " ",
        "sideGivers": ["mara", "", 7], "holds": [{"site": "pit", "item": "gem"}, {"site": "cave"}, "x",
        {"site": "cave", "item": "rope"}]})"));
    EXPECT_EQ(defaults.fixes, (std::set<std::string>{"levels", "story"}));
    EXPECT_EQ(defaults.towns, 4);
    EXPECT_EQ(defaults.dungeons, 4);
    EXPECT_EQ(defaults.maxLevels, 3);
    EXPECT_EQ(defaults.plot.keys, 2);
    EXPECT_EQ(defaults.plot.sides, 2);
    EXPECT_EQ(defaults.plot.goal, std::nullopt);
    EXPECT_TRUE(defaults.plot.story);
    const PlotIntent& none = defaults.plot.intent;
    EXPECT_FALSE(none.goalItem || none.goalVar || none.goalSite || none.giver);
    EXPECT_FALSE(none.keepStory);
    EXPECT_EQ(none.sideGivers, std::vector<std::string>{"mara"});
    // Of the four rows the one without an item and the bare "x" are dropped, so the rope, given
    // fourth, ends up at index 1.
    ASSERT_EQ(none.holds.size(), 2u);
    EXPECT_EQ(none.holds[1].site, "cave");
    EXPECT_EQ(none.holds[1].item, "rope");

    // Zero is a real answer: no dungeons and no key pieces stay 0 and are not replaced by the
    // defaults 4 and 2.
    const FinishParams marked = finishParams(Json::parse(R"({"towns": 7, "dungeons": 0, "maxLevels": 8, "keys": 0,
        "sides": 5, "goal": "rescue", "goalItem": "gem", "goalVar": "done", "goalSite": "pit", "giver": "mara"})"));
    EXPECT_EQ(marked.towns, 7);
    EXPECT_EQ(marked.dungeons, 0);
    EXPECT_EQ(marked.maxLevels, 8);
    EXPECT_EQ(marked.plot.keys, 0);
    EXPECT_EQ(marked.plot.sides, 5);
    EXPECT_EQ(marked.plot.goal, "rescue");
    EXPECT_EQ(marked.plot.intent.goalItem, "gem");
    EXPECT_EQ(marked.plot.intent.goalVar, "done");
    EXPECT_EQ(marked.plot.intent.goalSite, "pit");
    EXPECT_EQ(marked.plot.intent.giver, "mara");
}

TEST(FinishGenerator, AFinishIsPlayedOnItsOwnCopyAndNamesTheSeedThatWon) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    FileContext context(module);
    context.kinds[RefKind::monster] = {"rat"};
    Json values = finishGenerator().initial(context, Json::object());
    EXPECT_EQ(values["fixes"], Json::array({"sites", "story"}));
    // The title below names 41 again, so this seed must win at the first attempt. If a change to
    // the generator makes the bot turn it away, another one has to be found.
    values["seed"] = 41;
    ASSERT_EQ(finishGenerator().check(context, values), std::nullopt);

    auto running = finishGenerator().run(context, values);
    // The document may change while the job runs: it took its copy.
    for (int i = 0; i < 20; ++i) context.put("extra_" + std::to_string(i) + ".json", Json::object());
    // A run that read the live document from here on could find an empty world map.
    context.put("maps/world.json", Json::object());
    const WizardResult result = running.get();
    EXPECT_EQ(result.title, "Finish adventure (seed 41)");
    EXPECT_TRUE(result.notes.starts_with("Finish adventure: seed 41. Goal: ")) << result.notes;
    EXPECT_NE(result.notes.find(" Checked: a bot played the main quest and the side quests to the victory ("),
              std::string::npos)
        << result.notes;
    EXPECT_EQ(result.show, JsonPath("maps/world.json"));
    // The edits are applied to the untouched module, not to the context changed above.
    const Files finished = applied(module, result);
    EXPECT_EQ(loadErrors(finished), std::vector<std::string>{});
    const auto record = std::find_if(finished.begin(), finished.end(),
                                     [](const auto& entry) { return entry.first == "generator.json"; });
    ASSERT_NE(record, finished.end());
    const GenRecord runs = GenRecord::fromJson(record->second);
    const GenRun& recorded = runs.runs.back();
    EXPECT_EQ(recorded.tool, "finish");
    EXPECT_EQ(recorded.seed, 41);
    // The record is compared with the answers in the form that runParams gives them.
    EXPECT_EQ(recorded.params, runParams(values));

    // Built at once, the same seed makes the same files and shows the first
    // map it changed.
    const FileContext again(module);
    const WizardResult built = finishGenerator().build(again, values);
    // The loop reads both lists by the same index, so their lengths must agree first.
    ASSERT_EQ(built.edits.size(), result.edits.size());
    for (std::size_t i = 0; i < built.edits.size(); ++i) {
        EXPECT_EQ(built.edits[i].path, result.edits[i].path);
        // The run record is compared by path only; every other file must match to the letter.
        if (built.edits[i].path.file() != "generator.json") {
            EXPECT_EQ(canonicalText(built.edits[i].value), canonicalText(result.edits[i].value))
                << built.edits[i].path.file();
        }
    }
    // Edits are searched in their order, so this is the first changed file under maps/. The
    // background run showed the world map instead.
    std::string firstMap;
    for (const WizardEdit& edit : built.edits) {
        if (firstMap.empty() && edit.path.file().starts_with("maps/")) firstMap = edit.path.file();
    }
    EXPECT_EQ(built.show, JsonPath(firstMap));
    EXPECT_EQ(built.title, "Finish adventure (seed 41)");
}

TEST(FinishGenerator, AStoryGivenByAPersonWhoKeepsNoShopCanBeWon) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext empty(module);
    // A town of three folk is generated first, as the test needs both a shopkeeper and someone
    // without a shop. The fixed seed keeps the people the same.
    Json town = townGenerator().initial(empty, Json{{"map", "world"}, {"x", 12}, {"y", 14}, {"folk", 3}});
    town["seed"] = 5;
    const Files withTown = applied(module, townGenerator().build(empty, town));
    // Gives a null Json for a file that is not there.
    const auto fileIn = [](const Files& files, const std::string& path) {
        const auto found = std::find_if(files.begin(), files.end(), [&path](const auto& entry) { return entry.first == path; });
        return found != files.end() ? found->second : Json();
    };
    // The town's id is read back from the parameters of the run that made it, so the test does not
    // have to guess it.
    const std::string id =
        "maps/" + fileIn(withTown, "generator.json")["runs"].back()["params"]["id"].get<std::string>() + ".json";
    std::string keeper;
    std::string townsperson;
    std::vector<std::string> people;
    const Json made = fileIn(withTown, id);
    // Keeps the last shopkeeper and the first person who has neither a shop nor a guard or monster
    // entry.
    for (const Json& npc : made["npcs"]) {
        people.push_back(npc["id"]);
        if (npc.contains("shop")) {
            keeper = npc["id"];
        } else if (!npc.contains("guard") && !npc.contains("monster") && townsperson.empty()) {
            townsperson = npc["id"];
        }
    }
    // If seed 5 no longer gives both kinds of people, the test stops here, since the rest would
    // prove nothing.
    ASSERT_FALSE(keeper.empty());
    ASSERT_FALSE(townsperson.empty());

    FileContext context(withTown);
    context.kinds[RefKind::monster] = {"rat"};
    std::sort(people.begin(), people.end());
    context.kinds[RefKind::npc] = people;
    Json values = finishGenerator().initial(context, Json::object());
    values["seed"] = 7;
    // The ticks are set by hand, so that they do not depend on which gaps the added town leaves.
    values["fixes"] = Json::array({"sites", "story"});
    values["giver"] = keeper;
    EXPECT_EQ(finishGenerator().check(context, values),
              "Quest giver: \"" + keeper + "\" keeps a shop (talking to them opens their shop)");

    values["giver"] = townsperson;
    ASSERT_EQ(finishGenerator().check(context, values), std::nullopt);
    // Waits for the background job to end.
    const WizardResult result = finishGenerator().run(context, values).get();
    EXPECT_NE(result.notes.find(" Checked: a bot played the main quest"), std::string::npos) << result.notes;
    const Files finished = applied(withTown, result);
    EXPECT_EQ(loadErrors(finished), std::vector<std::string>{});
    bool wins = false;
    const Json after = fileIn(finished, id);
    for (const Json& npc : after["npcs"]) {
        // Searching the person's whole text finds the action at any depth of their topics. It has
        // to be this person, because a victory given by someone else would mean that the chosen
        // giver was ignored.
        if (npc["id"] == townsperson) wins = npc.dump().find("\"end_game\"") != std::string::npos;
    }
    EXPECT_TRUE(wins) << townsperson << " ends the game";
}

// Generate adventure (fantasy, seed 17), then one of its files broken outside
// the editor: the document holds it as a file that did not parse.
TEST(FinishGenerator, APlaceThatDidNotParseIsNeitherMadeAgainNorWrittenOver) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    FileContext first(module);
    first.kinds[RefKind::monster] = {"rat"};
    Json answers = adventureGenerator().initial(first, Json{{"replace", true}});
    answers["seed"] = 17;
    ASSERT_EQ(adventureGenerator().check(first, answers), std::nullopt);
    const Files adventure = applied(module, adventureGenerator().runAsync(first, answers)());
    // Ends up as the last town in the list; which one does not matter, as long as there is one.
    std::string town;
    for (const auto& [path, value] : adventure) {
        if (path.starts_with("maps/") && value.value("kind", "") == "town") town = path;
    }
    ASSERT_FALSE(town.empty());

    // The two cases differ in what depends on the file: the world map holds the entrances, while
    // the town is a place of its own.
    for (const std::string& broken : {std::string("maps/world.json"), town}) {
        SCOPED_TRACE(broken);
        FileContext context(adventure);
        context.kinds[RefKind::monster] = {"rat"};
        // Both steps are needed. A file that was only erased would count as missing, and its
        // absence would be a gap to fill.
        context.erase(broken);
        context.broken = {broken};
        // It is there: no fix is ticked to make it again, and no gap is
        // claimed that it could hide or fill.
        EXPECT_EQ(finishGenerator().initial(context, Json::object())["fixes"], Json::array());
        EXPECT_EQ(finishReport(context), "No gaps found in the files that could be read.\n" + broken +
                                             " could not be read: gaps that depend on it are not shown.");

        // The refusal does not depend on the fix: each kind, ticked alone, gets the same message.
        for (const std::string_view kind : kFinishKinds) {
            const Json values = finishGenerator().initial(context, Json{{"fixes", {std::string(kind)}}});
            EXPECT_EQ(finishGenerator().check(context, values), broken + " could not be read: fix or remove it first")
                << kind;
        }
        // A run that never passed the check leaves it alone all the same.
        const Json values = finishGenerator().initial(
            context, Json{{"fixes", {"world", "targets", "levels", "people", "talk"}}, {"seed", 17}});
        for (const WizardEdit& edit : finishGenerator().build(context, values).edits) {
            EXPECT_NE(edit.path.file(), broken);
        }
    }
}

// A hand-made entrance whose cell is no whole number, which the loader
// refuses as no integer: the finish is refused while the dialog is open,
// naming the file and the entrance in the words its run would fail with
// after the dialog had closed; a whole-valued real is the cell it names.
TEST(FinishGenerator, AnEntranceOnNoCellIsRefusedBeforeTheRunStarts) {
    Files module = templateModule(ModuleTemplate::fantasy);
    for (auto& [path, value] : module) {
        if (path == "module.json") value["maps"].push_back("cell_far");
    }
    // Four rows of eight grass cells. Ann has a job, so the town lacks neither people nor talk.
    module.emplace_back("maps/cell_far.json", Json{{"id", "cell_far"},
                                                   {"kind", "town"},
                                                   {"legend", {{".", "grass"}}},
                                                   {"rows", std::vector<std::string>(4, std::string(8, '.'))},
                                                   {"npcs", Json::array({Json{{"id", "ann"}, {"job", "I farm."}}})}});
    // Returns a context with one entrance to "crypt", a place that does not exist yet, which is
    // the gap the "targets" fix fills. The y is a valid 1, so only the x passed in can cause a
    // refusal.
    const auto withEntranceAt = [&module](const Json& x) {
        FileContext context(module);
        Json far = *context.get(JsonPath("maps/cell_far.json"));
        far["entrances"] = Json::array({Json{{"x", x}, {"y", 1}, {"target", "crypt"}}});
        context.put("maps/cell_far.json", far);
        context.kinds[RefKind::monster] = {"rat"};
        return context;
    };
    // 2.5 has a fraction, while 1e300 is whole in value but far beyond what a 64-bit integer
    // holds. Both get the same words.
    for (const Json& x : {Json(2.5), Json(1e300)}) {
        const FileContext context = withEntranceAt(x);
        Json values = finishGenerator().initial(context, Json{{"fixes", {"targets"}}});
        values["seed"] = 3;
        // One string serves for the check and for the exception, so the two messages cannot drift
        // apart.
        const std::string refusal = "entrance to \"crypt\" in maps/cell_far.json: \"x\" is not a whole number";
        EXPECT_EQ(finishGenerator().check(context, values), refusal) << x.dump();
        try {
            finishGenerator().build(context, values);
            // Reached only when build() throws nothing. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << x.dump();
        } catch (const GenTypeError& error) {
            EXPECT_EQ(error.what(), refusal) << x.dump();
        }
    }
    // Stored as a real, but it stands for cell 3 and is accepted.
    const FileContext whole = withEntranceAt(Json(3.0));
    Json values = finishGenerator().initial(whole, Json{{"fixes", {"targets"}}});
    values["seed"] = 3;
    ASSERT_EQ(finishGenerator().check(whole, values), std::nullopt);
    const Files finished = applied(module, finishGenerator().build(whole, values));
    bool made = false;
    for (const auto& [path, value] : finished) {
        // The missing target may be made as a town or as a dungeon, so either file will do.
        made = made || path == "maps/crypt.json" || path == "dungeons/crypt.json";
    }
    EXPECT_TRUE(made);
}
