// Generating again over what earlier runs made: what the author kept stays
// whole, and what a later run changed stays the generator's.

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/gen_marks.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The adventure form's answers as the welcome page opens it, at a seed.
Json adventureAnswers(const FileContext& context, int64_t seed) {
    Json values = adventureGenerator().initial(context, Json{{"replace", true}});
    values["seed"] = seed;
    return values;
}

FileContext contextOf(const Files& files) {
    FileContext context(files);
    context.kinds[RefKind::monster] = {"rat"};
    return context;
}

WizardResult adventureRun(const Files& files, int64_t seed) {
    const FileContext context = contextOf(files);
    const Json values = adventureAnswers(context, seed);
    EXPECT_EQ(adventureGenerator().check(context, values), std::nullopt);
    return adventureGenerator().runAsync(context, values)();
}

Files adventureOver(const Files& files, int64_t seed) { return applied(files, adventureRun(files, seed)); }

// The run, or none with the test failed by its error: the adventure found no
// playable seed.
std::optional<WizardResult> adventureRunOrFailure(const Files& files, int64_t seed) {
    try {
        return adventureRun(files, seed);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return std::nullopt;
    }
}

// The ids of one list file's entries.
std::set<std::string> idsIn(const Files& files, const std::string& path) {
    std::set<std::string> ids;
    const Json file = fileOf(files, path);
    const std::string key = path.substr(0, path.size() - 5);
    if (!file.is_object() || !file.contains(key)) return ids;
    for (const Json& entry : file[key]) {
        if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) ids.insert(entry["id"]);
    }
    return ids;
}

std::set<std::string> minus(std::set<std::string> all, const std::set<std::string>& taken) {
    for (const std::string& id : taken) all.erase(id);
    return all;
}

// Whether the id stands anywhere in the value's text as a whole word.
bool mentions(const Json& value, const std::string& id) {
    const std::string text = compactText(value);
    const auto idChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
    for (std::size_t at = text.find(id); at != std::string::npos; at = text.find(id, at + 1)) {
        const std::size_t end = at + id.size();
        if ((at == 0 || !idChar(text[at - 1])) && (end == text.size() || !idChar(text[end]))) return true;
    }
    return false;
}

// The generated place file (town map or dungeon) under the folder that
// names the most of the run's items and variables.
std::string busiestPlace(const Files& files, const std::string& folder, const std::set<std::string>& made) {
    std::string best;
    std::size_t most = 0;
    for (const auto& [path, value] : files) {
        if (!path.starts_with(folder) || path == "maps/world.json") continue;
        std::size_t named = 0;
        for (const std::string& id : made) named += mentions(value, id) ? 1 : 0;
        if (named > most) {
            most = named;
            best = path;
        }
    }
    return best;
}

struct Made {
    std::set<std::string> items, variables, monsters;
};

Made madeBy(const Files& before, const Files& after) {
    return {minus(idsIn(after, "items.json"), idsIn(before, "items.json")),
            minus(idsIn(after, "variables.json"), idsIn(before, "variables.json")),
            minus(idsIn(after, "monsters.json"), idsIn(before, "monsters.json"))};
}

std::set<std::string> allOf(const Made& made) {
    std::set<std::string> all = made.items;
    all.insert(made.variables.begin(), made.variables.end());
    return all;
}

// "<path> <id>" of every entity the newest run recorded.
std::set<std::string> recordedEntities(const Files& files) {
    std::set<std::string> recorded;
    const Json record = fileOf(files, "generator.json");
    for (const Json& item : record["runs"].back()["items"]) {
        if (item.contains("id")) recorded.insert(item["path"].get<std::string>() + " " + item["id"].get<std::string>());
    }
    return recorded;
}

// A place generator's answers at a seed.
Json placeAnswers(const Wizard& generator, const FileContext& context, const Json& preset, int64_t seed = 321) {
    Json values = generator.initial(context, preset);
    values["seed"] = seed;
    return values;
}

// The run's recorded answers and seed, as "Regenerate…" presets them.
Json presetOf(const Json& run) {
    Json preset = run["params"];
    preset["seed"] = run["seed"];
    return preset;
}

Json newestRun(const Files& files) { return fileOf(files, "generator.json")["runs"].back(); }

// The editor's mark of a whole file: whether it reads "edited since".
bool markedEdited(const Files& files, const std::string& path) {
    const ModuleDocument document = ModuleDocument::fromJson(files, DirectoryFileStore("unused"));
    GenMarks marks(document);
    const auto mark = marks.at(JsonPath(path));
    EXPECT_TRUE(mark.has_value()) << path;
    return mark && mark->edited;
}

// A generated town on the template's world, then townsfolk into it.
struct TownWithFolk {
    Files town;
    Files folk;
    std::string file;
    Json townRun;
};

TownWithFolk townThenFolk(const Files& module, bool editTheTown, int64_t folk = 3) {
    TownWithFolk made;
    const FileContext first = contextOf(module);
    const Json site{{"map", "world"}, {"x", 12}, {"y", 14}};
    made.town = applied(module, townGenerator().build(first, placeAnswers(townGenerator(), first, site)));
    made.townRun = newestRun(made.town);
    made.file = "maps/" + made.townRun["params"]["id"].get<std::string>() + ".json";
    Files before = made.town;
    if (editTheTown) {
        for (auto& [path, value] : before) {
            if (path == made.file) value["name"] = "Hand Named";
        }
    }
    const FileContext second = contextOf(before);
    const std::string id = made.townRun["params"]["id"];
    made.folk = applied(
        before, folkGenerator().build(second, placeAnswers(folkGenerator(), second, Json{{"map", id}, {"count", folk}})));
    return made;
}

// The ids of the towns (kind "town") that the newest run made whole.
std::vector<std::string> townsOfNewestRun(const Files& files) {
    std::vector<std::string> towns;
    const Json run = newestRun(files);
    for (const Json& item : run["items"]) {
        const std::string path = item["path"];
        if (item.contains("list") || !path.starts_with("maps/") || path == "maps/world.json") continue;
        if (fileOf(files, path).value("kind", "") == "town") towns.push_back(path.substr(5, path.size() - 10));
    }
    return towns;
}

// A town generated inside the host town, its entrance on the host's map.
Files townInside(const Files& files, const std::string& host) {
    const FileContext context = contextOf(files);
    const Json site{{"map", host}, {"x", 1}, {"y", 1}, {"name", "Inner Ward"}};
    const Json values = placeAnswers(townGenerator(), context, site, 55);
    EXPECT_EQ(townGenerator().check(context, values), std::nullopt);
    return applied(files, townGenerator().build(context, values));
}

// The whole map and dungeon files an earlier run still records.
std::set<std::string> placesOfRun(const Files& files, std::size_t run) {
    std::set<std::string> places;
    const Json record = fileOf(files, "generator.json");
    for (const Json& item : record["runs"][run]["items"]) {
        const std::string path = item["path"];
        if (!item.contains("list") && (path.starts_with("maps/") || path.starts_with("dungeons/"))) {
            places.insert(path);
        }
    }
    return places;
}

// A world of a few towns and one dungeon generated over the files: its
// answers and the files after it.
std::pair<Json, Files> worldOver(const Files& files, int64_t towns) {
    const FileContext context = contextOf(files);
    Json world = worldGenerator().initial(context, Json{{"replace", true}});
    world["seed"] = 5;
    world["towns"] = towns;
    world["dungeons"] = 1;
    return {world, applied(files, worldGenerator().build(context, world))};
}

bool hasNote(const WizardResult& result, const std::string& text) { return result.notes.find(text) != std::string::npos; }

// The fantasy template after an adventure at seed 4242, and the second of
// its towns (none when it made fewer).
struct Adventure {
    Files once;
    std::string town;
    std::string townFile;
};

Adventure adventureWithTown() {
    Adventure made{adventureOver(templateModule(ModuleTemplate::fantasy), 4242), "", ""};
    const std::vector<std::string> towns = townsOfNewestRun(made.once);
    if (towns.size() >= 2) {
        made.town = towns[1];
        made.townFile = "maps/" + made.town + ".json";
    }
    return made;
}

// The files with a hand-made map added and listed: the town map's ground
// under another id, without its people and things, its exit leading to
// the map `exitTo`, and the people given.
Files withHandMadeMap(const Files& files, const Json& town, const std::string& id, const std::string& exitTo,
                      const Json& npcs = Json::array()) {
    Json hand = town;
    for (const char* key : {"npcs", "entrances", "objects", "events"}) hand.erase(key);
    hand["id"] = id;
    hand["name"] = "Hand Made";
    hand["exit"] = Json{{"map", exitTo}, {"x", 1}, {"y", 1}};
    hand["npcs"] = npcs;
    Files out = files;
    out.emplace_back("maps/" + id + ".json", hand);
    for (auto& [path, value] : out) {
        if (path == "module.json") value["maps"].push_back(id);
    }
    return out;
}

} // namespace

TEST(Regenerate, AnAdventureOverOneWithAHandEditedPlaceSparesWhatThePlaceStillNames) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const Files once = adventureOver(module, 4242);
    const Made made = madeBy(module, once);
    ASSERT_FALSE(made.items.empty());
    ASSERT_FALSE(made.variables.empty());

    struct Case {
        const char* what;
        const char* folder;
    };
    for (const Case c : {Case{"a person of a town renamed", "maps/"}, Case{"a dungeon renamed", "dungeons/"}}) {
        SCOPED_TRACE(c.what);
        const std::string place = busiestPlace(once, c.folder, allOf(made));
        ASSERT_FALSE(place.empty()) << "no generated place names the plot's things";
        Files byHand = once;
        for (auto& [path, value] : byHand) {
            if (path != place) continue;
            if (value.contains("npcs") && !value["npcs"].empty()) {
                value["npcs"][0]["name"] = "Hand Named";
            } else {
                value["name"] = "Hand Named";
            }
        }

        const std::optional<WizardResult> run = adventureRunOrFailure(byHand, 777);
        if (!run) continue;
        const WizardResult& again = *run;
        EXPECT_NE(again.notes.find("Kept what the files that stay still use: "), std::string::npos) << again.notes;
        const Files twice = applied(byHand, again);
        EXPECT_EQ(fileOf(twice, place), fileOf(byHand, place)) << "the edited place stays as the author left it";
        EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
        // What the kept place names is still there, and of the old plot
        // nothing else.
        const Json kept = fileOf(twice, place);
        const std::set<std::string> ours = recordedEntities(twice);
        const Made now = madeBy(module, twice);
        for (const auto& [path, old, present] : {std::tuple{"items.json", &made.items, &now.items},
                                                 std::tuple{"variables.json", &made.variables, &now.variables},
                                                 std::tuple{"monsters.json", &made.monsters, &now.monsters}}) {
            for (const std::string& id : *old) {
                const bool stayed = present->contains(id) && !ours.contains(std::string(path) + " " + id);
                EXPECT_EQ(stayed, mentions(kept, id)) << path << " " << id;
            }
        }
    }
}

TEST(Regenerate, AnUneditedAdventureGeneratedAgainLeavesNothingOfTheOldPlot) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const Files once = adventureOver(module, 4242);
    const WizardResult again = adventureRun(once, 777);
    EXPECT_EQ(again.notes.find("Kept what"), std::string::npos) << again.notes;
    const Files twice = applied(once, again);
    const Json runs = fileOf(twice, "generator.json")["runs"];
    ASSERT_EQ(runs.size(), 2u);
    for (const Json& item : runs[0]["items"]) {
        EXPECT_TRUE(item["path"] == "tiles.json" || item["path"] == "arenas.json") << item.dump();
    }
    // Every plot thing the module holds now is the new run's.
    const std::set<std::string> recorded = recordedEntities(twice);
    const Made now = madeBy(module, twice);
    for (const auto& [path, ids] : {std::pair{"items.json", &now.items}, std::pair{"variables.json", &now.variables},
                                    std::pair{"monsters.json", &now.monsters}}) {
        for (const std::string& id : *ids) {
            EXPECT_TRUE(recorded.contains(std::string(path) + " " + id))
                << path << " " << id << " of the first plot stayed";
        }
    }
    EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
}

TEST(Regenerate, ATownThatOnlyTownsfolkChangedIsRegeneratedWithoutAsking) {
    const TownWithFolk made = townThenFolk(templateModule(ModuleTemplate::fantasy), false);
    EXPECT_EQ(newestRun(made.folk)["tool"], "folk");
    EXPECT_FALSE(markedEdited(made.folk, made.file));

    const FileContext context = contextOf(made.folk);
    const Json values = placeAnswers(townGenerator(), context, presetOf(made.townRun), 999);
    EXPECT_FALSE(values.contains("replace") && values["replace"] == true);
    ASSERT_EQ(townGenerator().check(context, values), std::nullopt);
    const Files again = applied(made.folk, townGenerator().build(context, values));
    EXPECT_FALSE(markedEdited(again, made.file));
    EXPECT_EQ(loadErrors(again), std::vector<std::string>{});
    // The town's own run is the one taken away, not the townsfolk's: its
    // shops make way for the new town's instead of standing beside them.
    EXPECT_EQ(fileOf(again, "shops.json")["shops"].size(), fileOf(made.town, "shops.json")["shops"].size());

    // A hand edit after the townsfolk still counts.
    Files byHand = made.folk;
    for (auto& [path, value] : byHand) {
        if (path == made.file) value["name"] = "Hand Named";
    }
    EXPECT_TRUE(markedEdited(byHand, made.file));
    const FileContext edited = contextOf(byHand);
    EXPECT_EQ(townGenerator().check(edited, placeAnswers(townGenerator(), edited, presetOf(made.townRun))),
              made.file + " was edited since it was generated. Tick \"Replace my edits\".");
}

TEST(Regenerate, ATownEditedBeforeItsTownsfolkStaysEdited) {
    const TownWithFolk made = townThenFolk(templateModule(ModuleTemplate::fantasy), true);
    EXPECT_TRUE(markedEdited(made.folk, made.file));
    const FileContext context = contextOf(made.folk);
    EXPECT_EQ(townGenerator().check(context, placeAnswers(townGenerator(), context, presetOf(made.townRun))),
              made.file + " was edited since it was generated. Tick \"Replace my edits\".");
}

TEST(Regenerate, AWorldStaysAsGeneratedWhenATownPutsItsEntranceOnIt) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const auto [world, withWorld] = worldOver(module, 2);
    ASSERT_FALSE(markedEdited(withWorld, "maps/world.json"));

    const FileContext second = contextOf(withWorld);
    const Files withTown = applied(
        withWorld, townGenerator().build(
                       second, placeAnswers(townGenerator(), second, Json{{"map", "world"}, {"x", 3}, {"y", 4}})));
    EXPECT_NE(fileOf(withTown, "maps/world.json"), fileOf(withWorld, "maps/world.json"))
        << "the town's entrance is on it";
    EXPECT_FALSE(markedEdited(withTown, "maps/world.json"));
    const FileContext third = contextOf(withTown);
    EXPECT_EQ(authoredReason(third, "maps/world.json"), std::nullopt);
    Json again = world;
    again.erase("replace");
    EXPECT_EQ(worldGenerator().check(third, again), std::nullopt);
}

// A place that a file staying in the module leads into stays when the
// adventure or world that made it is made again: a town generated inside
// one of its towns, or a hand-made map whose exit leads there. Places that
// nothing leads into go as before, and the notes say which places no
// entrance leads to any more.
TEST(Regenerate, APlaceThatAStayingFileLeadsIntoIsKept) {
    const Adventure made = adventureWithTown();
    ASSERT_FALSE(made.town.empty());
    const Files& once = made.once;
    const std::vector<std::string> towns = townsOfNewestRun(once);
    const std::string host = made.town;
    const std::string hostFile = made.townFile;

    // A hand-made map whose exit leads into the host town.
    const Files byHand = withHandMadeMap(once, fileOf(once, hostFile), "hand", host);

    struct Case {
        const char* what;
        Files files;
    };
    for (const Case& c : {Case{"a town inside one of its towns", townInside(once, host)}, Case{"a hand-made map", byHand}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(loadErrors(c.files), std::vector<std::string>{});
        const std::optional<WizardResult> run = adventureRunOrFailure(c.files, 777);
        if (!run) continue;
        const WizardResult& again = *run;
        EXPECT_TRUE(hasNote(again, "Kept what the files that stay still use: " + host + " (" + hostFile + ")"))
            << again.notes;
        EXPECT_TRUE(hasNote(again, "No entrance leads to " + hostFile)) << again.notes;
        const Files twice = applied(c.files, again);
        EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
        EXPECT_EQ(fileOf(twice, hostFile), fileOf(c.files, hostFile));
        // Of the first adventure's places only the host is left.
        EXPECT_EQ(placesOfRun(twice, 0), std::set<std::string>{hostFile});
        for (const std::string& town : towns) {
            const std::string file = "maps/" + town + ".json";
            if (town != host) {
                EXPECT_NE(fileOf(twice, file), fileOf(c.files, file)) << file << " went";
            }
        }
    }
}

TEST(Regenerate, AWorldRegeneratedOverATownInsideItsTownKeepsTheHostAndNamesWhatLostItsWayIn) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const auto [world, withWorld] = worldOver(module, 3);
    const std::vector<std::string> towns = townsOfNewestRun(withWorld);
    ASSERT_GE(towns.size(), 2u);
    const std::string host = towns[1];
    const Files inside = townInside(withWorld, host);
    const std::string inner = newestRun(inside)["params"]["id"];
    // And a town of its own on the world map.
    const FileContext onWorld = contextOf(inside);
    const Files withTowns = applied(
        inside, townGenerator().build(onWorld, placeAnswers(townGenerator(), onWorld,
                                                            Json{{"map", "world"}, {"x", 3}, {"y", 4}, {"name", "Far Cross"}})));
    const std::string far = newestRun(withTowns)["params"]["id"];

    const FileContext third = contextOf(withTowns);
    Json again = world;
    again["seed"] = 6;
    ASSERT_EQ(worldGenerator().check(third, again), std::nullopt);
    const WizardResult result = worldGenerator().build(third, again);
    const Files twice = applied(withTowns, result);
    EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
    EXPECT_FALSE(fileOf(twice, "maps/" + host + ".json").is_null());
    EXPECT_FALSE(fileOf(twice, "maps/" + inner + ".json").is_null());
    for (const std::string& lost : {host, far}) {
        EXPECT_TRUE(hasNote(result, "maps/" + lost + ".json")) << lost << ": " << result.notes;
    }
    EXPECT_TRUE(hasNote(result, "any more: \"Finish my adventure…\" can put them on the world map.")) << result.notes;
    EXPECT_FALSE(hasNote(result, "maps/" + inner + ".json any more")) << "its entrance on the host stays";
}

// Regenerating a town takes the townsfolk added to it since with it, and
// says so.
TEST(Regenerate, ATownRegeneratedAfterItsTownsfolkCountsThePeopleThatWent) {
    const TownWithFolk made = townThenFolk(templateModule(ModuleTemplate::fantasy), false, 5);
    ASSERT_EQ(newestRun(made.folk)["items"].size(), 5u);
    const FileContext context = contextOf(made.folk);
    const Json values = placeAnswers(townGenerator(), context, presetOf(made.townRun), 999);
    const WizardResult again = townGenerator().build(context, values);
    EXPECT_TRUE(hasNote(again, "Took away with the old files what later runs had added to them: 5 by Generate "
                               "townsfolk (" + made.file + ")."))
        << again.notes;
}

// Regenerate… over a module with a file that did not parse, as the document
// holds one that was broken outside the editor.
TEST(Regenerate, AFileThatDidNotParseIsRefusedWhileTheFormIsOpen) {
    const auto refusal = [](const std::string& path) { return path + " could not be read: fix or remove it first"; };
    const auto brokenIn = [](const Files& files, const std::vector<std::string>& broken) {
        FileContext context = contextOf(files);
        for (const std::string& path : broken) context.erase(path);
        context.broken = broken;
        return context;
    };
    const auto regenerated = [](const Files& files) {
        const GenRecord record = GenRecord::fromJson(fileOf(files, "generator.json"));
        return regeneratePreset(*record.runFor("maps/world.json"));
    };

    // Whichever file it is, one the run touches or one beside it: the first
    // is named.
    const Files adventure = adventureOver(templateModule(ModuleTemplate::fantasy), 17);
    const std::string town = "maps/" + townsOfNewestRun(adventure).front() + ".json";
    const std::pair<std::vector<std::string>, std::string> adventureCases[] = {
        {{town}, town}, {{"cutscenes.json"}, "cutscenes.json"}, {{town, "arenas.json"}, "arenas.json"}};
    for (const auto& [broken, named] : adventureCases) {
        const FileContext context = brokenIn(adventure, broken);
        const Json values = adventureGenerator().initial(context, regenerated(adventure));
        EXPECT_EQ(adventureGenerator().check(context, values), refusal(named)) << named;
    }

    // A file of the old run, and one that the run leaves alone but that may
    // name what it takes away.
    const Files world = worldOver(templateModule(ModuleTemplate::fantasy), 2).second;
    const std::string worldTown = "maps/" + townsOfNewestRun(world).front() + ".json";
    for (const std::string& broken : {worldTown, std::string("maps/hand_made.json"), std::string("cutscenes.json")}) {
        const FileContext context = brokenIn(world, {broken});
        const Json values = worldGenerator().initial(context, regenerated(world));
        EXPECT_EQ(worldGenerator().check(context, values), refusal(broken)) << broken;
    }
}

// A person of one of the adventure's towns that a file staying in the
// module names keeps the town when the adventure or its world is made
// again: a hand-made person who lets them join or asks for them in the
// party, or a cut-scene they act in. The module loads without an error.
TEST(Regenerate, ATownWhosePersonAStayingFileNamesIsKept) {
    const Adventure made = adventureWithTown();
    ASSERT_FALSE(made.town.empty());
    const std::string& town = made.town;
    const std::string& townFile = made.townFile;
    const Json townMap = fileOf(made.once, townFile);
    ASSERT_FALSE(townMap["npcs"].empty());
    const std::string person = townMap["npcs"][0]["id"];
    const Json start = townMap["start"];
    const auto guide = [&](const Json& topic) {
        Json npc{{"id", "ref_room_sage"}, {"name", "Ref Sage"}, {"x", start["x"]}, {"y", start["y"]}};
        npc["topics"] = Json::array({topic});
        return npc;
    };
    struct Case {
        const char* what;
        Json npc;
        Json cutscene;
    };
    const Case cases[] = {
        {"joins", guide(Json{{"words", {"join"}}, {"text", "Go along."}, {"actions", {Json{{"join", person}}}}}),
         nullptr},
        {"in the party",
         guide(Json{{"words", {"friend"}}, {"text", "Welcome."}, {"if", "in_party(\"" + person + "\")"}}), nullptr},
        {"on a stage", nullptr,
         Json{{"id", "ref_scene"},
              {"stage", Json{{"map", "ref_room"}, {"x", start["x"]}, {"y", start["y"]}}},
              {"actors", {Json{{"id", "guest"}, {"npc", person}, {"x", start["x"]}, {"y", start["y"]}}}},
              {"steps", {Json{{"say", "guest"}, {"text", "Hello."}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hand-made map that leads out to the world only.
        Files byHand = withHandMadeMap(made.once, townMap, "ref_room", "world",
                                       c.npc.is_null() ? Json::array() : Json::array({c.npc}));
        for (auto& [path, value] : byHand) {
            if (path == "cutscenes.json" && !c.cutscene.is_null()) value["cutscenes"].push_back(c.cutscene);
        }
        ASSERT_EQ(loadErrors(byHand), std::vector<std::string>{});

        const std::optional<WizardResult> run = adventureRunOrFailure(byHand, 777);
        if (!run) continue;
        const WizardResult& again = *run;
        EXPECT_TRUE(hasNote(again, "Kept what the files that stay still use: " + town + " (" + townFile + ")"))
            << again.notes;
        const Files twice = applied(byHand, again);
        EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
        EXPECT_EQ(fileOf(twice, townFile), townMap);

        const FileContext context = contextOf(byHand);
        Json world = worldGenerator().initial(context, Json{{"replace", true}});
        world["seed"] = 6;
        ASSERT_EQ(worldGenerator().check(context, world), std::nullopt);
        const Files worldAgain = applied(byHand, worldGenerator().build(context, world));
        EXPECT_EQ(loadErrors(worldAgain), std::vector<std::string>{});
        EXPECT_EQ(fileOf(worldAgain, townFile), townMap);
    }
}

// A town that only the start and the respawn point named goes with the
// old adventure: the new one sets both again. module.json keeps its order.
TEST(Regenerate, ATownOnlyTheOldStartNamedGoesWithTheOldAdventure) {
    const Adventure made = adventureWithTown();
    ASSERT_FALSE(made.town.empty());
    const std::string& town = made.town;
    const std::string& townFile = made.townFile;
    const Json arrival = fileOf(made.once, townFile)["start"];
    Files started = made.once;
    for (auto& [path, value] : started) {
        if (path == "module.json") value["start"] = Json{{"map", town}, {"x", arrival["x"]}, {"y", arrival["y"]}};
        if (path == "rules.json") {
            value["death"]["map"] = town;
            value["death"]["x"] = arrival["x"];
            value["death"]["y"] = arrival["y"];
        }
    }
    ASSERT_EQ(loadErrors(started), std::vector<std::string>{});

    const WizardResult again = adventureRun(started, 777);
    EXPECT_FALSE(hasNote(again, "Kept what")) << again.notes;
    const Files twice = applied(started, again);
    EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
    EXPECT_NE(fileOf(twice, townFile), fileOf(started, townFile));
    EXPECT_EQ(fileOf(twice, "generator.json")["runs"].size(), 2u);
    EXPECT_EQ(placesOfRun(twice, 0), std::set<std::string>{});
    const Json moduleFile = fileOf(twice, "module.json");
    EXPECT_EQ(moduleFile["start"]["map"], "world");
    EXPECT_EQ(fileOf(twice, "rules.json")["death"]["map"], "world");
    const auto keysOf = [](const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    };
    EXPECT_EQ(keysOf(moduleFile), keysOf(fileOf(started, "module.json")));
    EXPECT_EQ(keysOf(fileOf(twice, "rules.json")["death"]), keysOf(fileOf(started, "rules.json")["death"]));
}

// Regenerate… of a town at another seed gives it another name, and its
// townsfolk ids made from that name; a person of the old town whom a
// hand-made map lets join comes into the new town under their id, and the
// notes name them. The module loads without an error.
TEST(Regenerate, ATownRegeneratedAtAnotherSeedKeepsThePersonAHandMadeMapNames) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext first = contextOf(module);
    const Files once = applied(module, townGenerator().build(first, placeAnswers(townGenerator(), first,
                                                                                Json{{"map", "world"}, {"x", 12}, {"y", 14}})));
    const Json townRun = newestRun(once);
    const std::string file = "maps/" + townRun["params"]["id"].get<std::string>() + ".json";
    const Json town = fileOf(once, file);
    std::string person;
    for (const Json& npc : town["npcs"]) {
        if (!npc.contains("shop") && !npc.contains("guard")) person = npc["id"];
    }
    ASSERT_FALSE(person.empty());
    const Json guide{{"id", "ref_room_sage"}, {"name", "Ref Sage"}, {"x", town["start"]["x"]},
                     {"y", town["start"]["y"]},
                     {"topics", {Json{{"words", {"join"}}, {"text", "Go along."}, {"actions", {Json{{"join", person}}}}}}}};
    const Files byHand = withHandMadeMap(once, town, "ref_room", "world", Json::array({guide}));
    ASSERT_EQ(loadErrors(byHand), std::vector<std::string>{});

    const FileContext context = contextOf(byHand);
    const Json values = placeAnswers(townGenerator(), context, presetOf(townRun), 4534);
    ASSERT_EQ(townGenerator().check(context, values), std::nullopt);
    const WizardResult again = townGenerator().build(context, values);
    EXPECT_TRUE(hasNote(again, "Kept what the files that stay still use: " + person + " (" + file + ").")) << again.notes;
    const Files twice = applied(byHand, again);
    EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
    const Json now = fileOf(twice, file);
    EXPECT_NE(now["name"], town["name"]);
    const auto carried = std::find_if(now["npcs"].begin(), now["npcs"].end(),
                                      [&](const Json& npc) { return npc["id"] == person; });
    ASSERT_NE(carried, now["npcs"].end());
    for (const char* key : {"name", "job", "topics"}) {
        const auto was = std::find_if(town["npcs"].begin(), town["npcs"].end(),
                                      [&](const Json& npc) { return npc["id"] == person; });
        EXPECT_EQ((*carried)[key], (*was)[key]) << key;
    }
    EXPECT_FALSE(markedEdited(twice, file));
}

// A town that an adventure made again kept, because a hand-made map let one
// of its people join, goes with the next adventure once the join is gone,
// and the notes say so.
TEST(Regenerate, ATownKeptForAJoinGoesOnceTheJoinIsGone) {
    const Adventure made = adventureWithTown();
    ASSERT_FALSE(made.town.empty());
    const Json townMap = fileOf(made.once, made.townFile);
    const std::string person = townMap["npcs"][0]["id"];
    const Json guide{{"id", "ref_room_sage"}, {"name", "Ref Sage"}, {"x", townMap["start"]["x"]},
                     {"y", townMap["start"]["y"]},
                     {"topics", {Json{{"words", {"join"}}, {"text", "Go along."}, {"actions", {Json{{"join", person}}}}}}}};
    const Files byHand = withHandMadeMap(made.once, townMap, "ref_room", "world", Json::array({guide}));
    const std::optional<WizardResult> kept = adventureRunOrFailure(byHand, 777);
    if (!kept) return;
    Files twice = applied(byHand, *kept);
    ASSERT_EQ(fileOf(twice, made.townFile), townMap);

    for (auto& [path, value] : twice) {
        if (path == "maps/ref_room.json") value["npcs"] = Json::array();
    }
    const std::optional<WizardResult> run = adventureRunOrFailure(twice, 778);
    if (!run) return;
    EXPECT_TRUE(hasNote(*run, "Took away what earlier runs had kept, which nothing uses now: " + made.town + " (" +
                                  made.townFile + ")"))
        << run->notes;
    const Files thrice = applied(twice, *run);
    EXPECT_EQ(loadErrors(thrice), std::vector<std::string>{});
    EXPECT_NE(fileOf(thrice, made.townFile), townMap);
    const Json runs = fileOf(thrice, "generator.json")["runs"];
    for (const Json& item : runs[0]["items"]) {
        EXPECT_TRUE(item["path"] == "tiles.json" || item["path"] == "arenas.json") << item.dump();
    }
}

// A world made again with "Start next to the first town" unticked leaves
// module.json's start and the respawn point where the author put them, in a
// town of the old world, and so keeps that town; ticked, it sets both on the
// new world and the town goes.
TEST(Regenerate, AWorldThatLeavesTheStartKeepsTheStartTheRespawnPointAndTheirTown) {
    const auto [world, withWorld] = worldOver(templateModule(ModuleTemplate::fantasy), 2);
    const std::string town = townsOfNewestRun(withWorld).front();
    const std::string townFile = "maps/" + town + ".json";
    const Json arrival = fileOf(withWorld, townFile)["start"];
    const Json start{{"map", town}, {"x", arrival["x"]}, {"y", arrival["y"]}};
    Files started = withWorld;
    for (auto& [path, value] : started) {
        if (path == "module.json") value["start"] = start;
        if (path == "rules.json") {
            value["death"]["map"] = town;
            value["death"]["x"] = arrival["x"];
            value["death"]["y"] = arrival["y"];
        }
    }
    const Json death = fileOf(started, "rules.json")["death"];
    ASSERT_EQ(loadErrors(started), std::vector<std::string>{});

    for (const bool moveStart : {false, true}) {
        SCOPED_TRACE(moveStart ? "ticked" : "unticked");
        const FileContext context = contextOf(started);
        Json again = world;
        again["seed"] = 6;
        again["moveStart"] = moveStart;
        ASSERT_EQ(worldGenerator().check(context, again), std::nullopt);
        const WizardResult result = worldGenerator().build(context, again);
        const Files twice = applied(started, result);
        EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
        if (moveStart) {
            EXPECT_EQ(fileOf(twice, "module.json")["start"]["map"], "world");
            EXPECT_EQ(fileOf(twice, "rules.json")["death"]["map"], "world");
            EXPECT_FALSE(hasNote(result, "Kept what")) << result.notes;
        } else {
            EXPECT_EQ(fileOf(twice, "module.json")["start"], start);
            EXPECT_EQ(fileOf(twice, "rules.json")["death"], death);
            EXPECT_EQ(fileOf(twice, townFile), fileOf(started, townFile));
            EXPECT_TRUE(hasNote(result, "Kept what the files that stay still use: " + town + " (" + townFile + ")"))
                << result.notes;
        }
    }
}
