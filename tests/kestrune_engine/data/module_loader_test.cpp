/*
 * Loads whole modules from small sets of files and checks both halves of the result: the
 * GameModule, and the report with its lines in exact order. Most tests start from validModule,
 * change a few entries and pass the map to load, which reads it through a MemoryModuleSource;
 * others use fixture folders or hand the loader a callback. A missing or broken file is reported
 * and the load goes on without it, but without a readable module.json there is no module. Checks
 * across files, such as unknown ids or a module without classes, add their lines after those from
 * reading. The final test covers the lists a loaded module derives from its records.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/directory_module_source.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"

using namespace kestrune;

namespace {

using Lines = std::vector<std::string>;

// Builds a JSON array of eleven equal rows of dots, used both for the arena and for a dungeon
// room. The comma goes before each row but the first, so none is left over at the end.
std::string arenaRows() {
    std::string rows;
    for (int i = 0; i < 11; ++i) rows += std::string(i > 0 ? "," : "") + "\"...........\"";
    return "[" + rows + "]";
}

// A module that loads without a problem; tests change single files of it.
std::map<std::string, std::string> validModule() {
    // The files lean on each other: module.json lists and starts in "town", and the legends of
    // town and of the arena name the tile "grass". Taking one file away therefore also brings
    // errors in files that were not touched. Spells, variables, shops and cutscenes are left out
    // because they are optional.
    return {
        {"module.json", R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town"]})"},
        {"rules.json", R"({"stats":[{"id":"str","name":"STR"}],"partyMax":1})"},
        {"classes.json", R"([{"id":"fighter","name":"Fighter"}])"},
        {"tiles.json", R"([{"id":"grass","flags":["walk"]}])"},
        {"items.json", R"([{"id":"sword","name":"Sword","kind":"weapon"}])"},
        {"monsters.json", R"([{"id":"rat","name":"Rat"}])"},
        {"arenas.json", R"([{"id":"field","legend":{".":"grass"},"rows":)" + arenaRows() +
                            R"(,"party":[{"x":1,"y":1}],"monsters":[{"x":9,"y":9}]}])"},
        {"maps/town.json", R"({"id":"town","legend":{".":"grass"},"rows":["..",".."]})"},
    };
}

ModuleLoadResult load(const std::map<std::string, std::string>& files) {
    std::vector<std::pair<std::string, std::string>> table(files.begin(), files.end());
    // The source and its loader end with this function while the result lives on, so the module
    // has to own all it needs.
    const MemoryModuleSource source = MemoryModuleSource::text(std::move(table));
    return source.loader().load();
}

// Takes the files by value: the change stays in this copy, and a caller can use the same map for
// several variants.
Lines errorsOf(std::map<std::string, std::string> files, const std::string& path, const std::string& text) {
    files[path] = text;
    return load(files).report.errors;
}

// Returns the ids in the order the table yields them, so a comparison checks the order of the
// records as well as their presence.
std::vector<std::string> idsOf(const auto& table) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : table) ids.push_back(id);
    return ids;
}

} // namespace

TEST(ModuleLoader, ValidModuleLoadsWithoutProblems) {
    const ModuleLoadResult result = load(validModule());
    // An empty text means that there are neither errors nor warnings.
    EXPECT_EQ(result.report.toString(), "");
    ASSERT_TRUE(result.module.has_value());
    const GameModule& m = *result.module;
    EXPECT_EQ(m.info().id, "m");
    EXPECT_EQ(m.rules().stats.size(), 1u);
    EXPECT_TRUE(m.classes().contains("fighter"));
    EXPECT_NE(m.tiles().find("grass"), nullptr);
    EXPECT_EQ(m.maps().find("town")->grid.width(), 2);
    // The file for spells was never given; the table is then simply empty, and no line is
    // recorded.
    EXPECT_TRUE(m.spells().empty());
    EXPECT_TRUE(m.cutscenes().empty());
}

TEST(ModuleLoader, FolderWithOnlyModuleJsonReportsEveryRequiredFile) {
    // The folder macro has to expand to a string literal, because it is joined to the rest of the
    // path by placing the two side by side.
    const DirectoryModuleSource source(KESTRUNE_FIXTURES_DIR "/modules/only_module_json");
    const ModuleLoadResult result = source.loader().load();
    ASSERT_TRUE(result.module.has_value());
    // First come the files in reading order, then the checks across files. The missing rules.json
    // gives two lines in a row, since its fields are still read, as if from an empty object, and
    // "stats" is required. The last line, that at least one stat is needed, belongs to the later
    // checks.
    EXPECT_EQ(result.report.errors,
              (Lines{"rules.json: file not found", "rules.json: stats: missing list", "classes.json: file not found",
                     "tiles.json: file not found", "items.json: file not found", "monsters.json: file not found",
                     "arenas.json: file not found", "maps/town.json: file not found",
                     "module.json: start.map: unknown map \"town\"", "classes.json: no classes defined",
                     "rules.json: stats: at least one stat is required"}));
    EXPECT_TRUE(result.report.warnings.empty());
    EXPECT_TRUE(result.module->maps().empty());
    // Without a rules file the rules still exist, filled with their defaults.
    EXPECT_EQ(result.module->rules().maxLevel, 8);
}

TEST(ModuleLoader, FolderFixtureReadsBomAndStrayBytes) {
    const DirectoryModuleSource source(KESTRUNE_FIXTURES_DIR "/modules/tiny");
    const ModuleLoadResult result = source.loader().load();
    EXPECT_EQ(result.report.toString(), "");
    ASSERT_TRUE(result.module.has_value());
    EXPECT_TRUE(result.module->tiles().contains("grass"));
    // A byte in the name that is not UTF-8 becomes U+FFFD (EF BF BD) on reading, without an error
    // or a warning.
    EXPECT_EQ(result.module->items().find("sword")->name, "Sw\xEF\xBF\xBDord");
    // The source leaves the file with a leading dot out of its list.
    EXPECT_EQ(source.files().count("tiles/.hidden.json"), 0u);
}

TEST(ModuleLoader, MissingOrBrokenModuleJsonGivesNoModule) {
    // The empty text stands for "no such file" and makes the loop erase the entry; the other two
    // are present but cannot be parsed.
    for (const char* text : {"", "{\"id\":", "nope"}) {
        auto files = validModule();
        if (*text == '\0') {
            files.erase("module.json");
        } else {
            files["module.json"] = text;
        }
        const ModuleLoadResult result = load(files);
        EXPECT_FALSE(result.module.has_value()) << text;
        // Exactly one line: without module.json no other file is reported as missing, although
        // nothing else was loaded.
        ASSERT_EQ(result.report.errors.size(), 1u) << text;
        EXPECT_TRUE(result.report.warnings.empty());
        EXPECT_TRUE(result.report.errors[0].starts_with(*text == '\0' ? "module.json: file not found"
                                                                       : "module.json: invalid JSON: "))
            << result.report.errors[0];
    }
}

TEST(ModuleLoader, EngineVersionCheck) {
    // Besides the version, this text always carries a negative gold. Its error shows whether the
    // rest of module.json is still read, and where the version line falls among the others.
    const auto module = [](const std::string& version) {
        return R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town"],"colour":1,)"
               R"("party":{"gold":-1},"minEngineVersion":")" + version + "\"}";
    };
    auto files = validModule();
    // Taking this file away adds lines from later in the load, which show that a version problem
    // does not end it.
    files.erase("classes.json");
    // 0.9 is newer than the engine's 0.8. The version line comes before the other problems of
    // module.json.
    const Lines tooNew = errorsOf(files, "module.json", module("0.9"));
    EXPECT_EQ(tooNew, (Lines{"module.json: minEngineVersion: this module needs Kestrune Engine 0.9 or newer (this is 0.8)",
                             "module.json: party.gold: must be >= 0 (got -1)", "classes.json: file not found", "classes.json: no classes defined"}));

    // A version that cannot be read is placed differently: its line follows the field errors of
    // module.json.
    const Lines letters = errorsOf(files, "module.json", module("0.9b"));
    EXPECT_EQ(letters, (Lines{"module.json: party.gold: must be >= 0 (got -1)",
                              "module.json: minEngineVersion: expected dotted numbers like \"0.8\", got \"0.9b\"",
                              "classes.json: file not found", "classes.json: no classes defined"}));

    // The parts are compared as numbers from left to right, and 0.8.0 counts as no newer than 0.8.
    // 0.7.5 passes because 7 is below 8, whatever follows.
    for (const char* supported : {"0.8", "0.7.5", "0.8.0", "0"}) {
        EXPECT_EQ(errorsOf(files, "module.json", module(supported)),
                  (Lines{"module.json: party.gold: must be >= 0 (got -1)", "classes.json: file not found", "classes.json: no classes defined"}))
            << supported;
    }
}

TEST(ModuleLoader, ListFileShapes) {
    const auto classes = [](const std::string& text) {
        auto files = validModule();
        files["classes.json"] = text;
        return load(files);
    };
    const auto bare = classes(R"([{"name":"A"},{"id":"b","name":"B"}])");
    const auto wrapped = classes(R"({"classes":[{"name":"A"},{"id":"b","name":"B"}]})");
    // The path follows the shape of the file: "[0].id" for a bare list, "classes[0].id" for one
    // wrapped in an object.
    EXPECT_EQ(bare.report.errors, Lines{"classes.json: [0].id: missing string"});
    EXPECT_EQ(wrapped.report.errors, Lines{"classes.json: classes[0].id: missing string"});
    // The record without an id cannot be stored and is left out; the one after it is still read.
    EXPECT_EQ(idsOf(bare.module->classes()), Lines{"b"});
    EXPECT_EQ(idsOf(wrapped.module->classes()), Lines{"b"});

    struct Case {
        const char* text;
        Lines errors;
    };
    // A module without classes cannot make a party.
    const std::string kNoClasses = "classes.json: no classes defined";
    // Four ways to end up without classes. An object without the key, or a bare text, is the wrong
    // shape; under the key, an object is not a list. Null under the key counts as an empty list
    // and gives no type error, only the line about missing classes.
    const std::vector<Case> cases = {
        {R"({"class":[]})", {"classes.json: expected a list or an object with \"classes\"", kNoClasses}},
        {R"("fighter")", {"classes.json: expected a list or an object with \"classes\"", kNoClasses}},
        {R"({"classes":{"id":"a"}})", {"classes.json: classes: expected a list", kNoClasses}},
        {R"({"classes":null})", {kNoClasses}},
    };
    for (const auto& c : cases) {
        const auto result = classes(c.text);
        EXPECT_EQ(result.report.errors, c.errors) << c.text;
        EXPECT_TRUE(result.module->classes().empty()) << c.text;
    }
}

// A list file holding a bare value of another kind loads as an object
// without its key does: the one wrong-type error, and nothing else changes.
TEST(ModuleLoader, ListFileHoldingAnotherKindOfValue) {
    const std::pair<const char*, const char*> listFiles[] = {
        {"items.json", "items"},         {"variables.json", "variables"}, {"spells.json", "spells"},
        {"monsters.json", "monsters"},   {"tiles.json", "tiles"},         {"classes.json", "classes"},
        {"shops.json", "shops"},         {"arenas.json", "arenas"},       {"cutscenes.json", "cutscenes"}};
    for (const auto& [path, key] : listFiles) {
        auto keylessFiles = validModule();
        // The load with an empty object is the yardstick for the four values below. It also
        // contains the follow-up errors of each file, so those need not be spelled out here.
        keylessFiles[path] = "{}";
        const ModuleLoadResult keyless = load(keylessFiles);
        const std::string wrongType = std::string(path) + ": expected a list or an object with \"" + key + "\"";
        // Makes sure that the yardstick holds the expected error. Without this, two loads that
        // both reported nothing would compare equal and pass.
        ASSERT_NE(std::find(keyless.report.errors.begin(), keyless.report.errors.end(), wrongType),
                  keyless.report.errors.end())
            << path;
        // The text "items" equals a key name, but a string is not an object with that key and gets
        // the same error.
        for (const char* text : {"null", "7", "\"items\"", "true"}) {
            auto files = validModule();
            files[path] = text;
            const ModuleLoadResult result = load(files);
            ASSERT_TRUE(result.module.has_value()) << path << " " << text;
            EXPECT_EQ(result.report.errors, keyless.report.errors) << path << " " << text;
            EXPECT_EQ(result.report.warnings, keyless.report.warnings) << path << " " << text;
        }
    }
}

TEST(ModuleLoader, DuplicateIdsKeepFirstPlaceAndLaterRecord) {
    auto files = validModule();
    files["monsters.json"] = R"({"monsters":[{"id":"rat","name":"Rat"},{"id":"bat","name":"Bat"},
                                              {"id":"rat","name":"Big rat","hp":[1,"x"]}]})";
    const auto result = load(files);
    // The record is read in full before its id is looked up, so the error about hp comes ahead of
    // the one about the duplicate.
    EXPECT_EQ(result.report.errors, (Lines{"monsters.json: monsters[2].hp: expected [min, max] or an integer",
                                           "monsters.json: monsters[2]: duplicate id \"rat\""}));
    const auto& monsters = result.module->monsters();
    // The second rat takes over the slot of the first and so stays ahead of bat; its bad hp does
    // not prevent that.
    EXPECT_EQ(idsOf(monsters), (Lines{"rat", "bat"}));
    EXPECT_EQ(monsters.find("rat")->name, "Big rat");
}

TEST(ModuleLoader, MapsAndDungeonsByListedId) {
    auto files = validModule();
    // Here "gone" has no file, and the file of "castle" gives itself another id.
    files["module.json"] =
        R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town","gone","castle"],"dungeons":["pit"]})";
    files["maps/castle.json"] = R"({"id":"keep","rows":[]})";
    files["dungeons/pit.json"] = R"({"id":"pit","name":"Pit","size":2,"legend":{".":"floor"},
                                     "levels":[{"rows":["..",".."]}],"start":{"x":0,"y":0}})";
    const auto result = load(files);
    // The castle has no rows, so its grid is 0x0 and no start position can lie inside it; that is
    // reported after the problem with its id.
    EXPECT_EQ(result.report.errors, (Lines{"maps/gone.json: file not found",
                                           "maps/castle.json: id: id \"keep\" does not match file name \"castle\"",
                                           "maps/castle.json: start: position (0,-1) outside 0x0"}));
    const auto& maps = result.module->maps();
    // The table goes by the id listed in module.json, hence "castle", while the record keeps the
    // id written in its own file, "keep".
    EXPECT_EQ(idsOf(maps), (Lines{"town", "castle"}));
    EXPECT_EQ(maps.find("castle")->id, "keep");
    EXPECT_EQ(idsOf(result.module->dungeons()), Lines{"pit"});
}

TEST(ModuleLoader, InvalidJsonIsReportedForRequiredAndOptionalFiles) {
    auto files = validModule();
    files["tiles.json"] = "[{\"id\":\"grass\"";
    // shops.json may be absent without a word, but once it is there it has to parse. The comma at
    // offset 1 is where the parser gives up.
    files["shops.json"] = "{,}";
    const auto result = load(files);
    // The tiles that did not load leave the arena's and the map's legend unknown.
    ASSERT_EQ(result.report.errors.size(), 4u);
    EXPECT_TRUE(result.report.errors[0].starts_with("tiles.json: invalid JSON: ")) << result.report.errors[0];
    EXPECT_TRUE(result.report.errors[1].starts_with("shops.json: invalid JSON: ")) << result.report.errors[1];
    EXPECT_TRUE(result.report.errors[1].ends_with("(offset 1)")) << result.report.errors[1];
    // The last dot of "legend.." is the legend's own key "."; the one before it separates the
    // parts of the path. The arena is named by its id, not by its index.
    EXPECT_EQ(result.report.errors[2], "arenas.json: arenas[field].legend..: unknown tile \"grass\"");
    EXPECT_EQ(result.report.errors[3], "maps/town.json: legend..: unknown tile \"grass\"");
    EXPECT_TRUE(result.module->tiles().empty());
}

// Over parsed files, a file given without value and without problem is
// there but unreadable, reported by the caller: the load records nothing for
// it and goes on as without it.
TEST(ModuleLoader, AFileTheCallerReportsAsUnreadableGetsNoLine) {
    std::map<std::string, Json> parsed;
    for (const auto& [path, text] : validModule()) parsed.emplace(path, Json::parse(text));
    // The lines that name the file: only what follows from its absence.
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"maps/town.json", {}},
        {"classes.json", {"classes.json: no classes defined"}},
    };
    for (const auto& [unreadable, named] : cases) {
        SCOPED_TRACE(unreadable);
        // The callback has three answers: nullopt for a file that does not exist, an empty
        // ParsedFile for one that is there but unreadable, and a ParsedFile with a value. Only the
        // first leads to "file not found".
        const ModuleLoader loader =
            ModuleLoader::overParsedFiles([&parsed, &unreadable = unreadable](
                                              std::string_view path) -> std::optional<ModuleLoader::ParsedFile> {
                if (path == unreadable) return ModuleLoader::ParsedFile{};
                const auto found = parsed.find(std::string(path));
                if (found == parsed.end()) return std::nullopt;
                // The value goes out in a shared pointer to a copy, so it can outlive this call
                // and the map it came from.
                return ModuleLoader::ParsedFile{std::make_shared<const Json>(found->second), {}};
            });
        const ModuleLoadResult result = loader.load();
        ASSERT_TRUE(result.module.has_value());
        Lines lines;
        for (const std::string& line : result.report.errors) {
            // Lines headed by other files are left aside, since the absence may cause some there,
            // such as an unknown start map.
            if (line.starts_with(unreadable + ": ")) lines.push_back(line);
        }
        EXPECT_EQ(lines, named);
        // Only the unreadable map is missing from the module; with unreadable classes the town
        // still loads.
        EXPECT_EQ(result.module->maps().contains("town"), unreadable != "maps/town.json");
    }
}

TEST(ModuleLoader, ReadsEachFileOnceInFixedOrderAndPassesReadFailuresOn) {
    auto files = validModule();
    // "town" is listed twice on purpose; it should be read once, stored once and not reported.
    files["module.json"] = R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town","town"]})";
    std::vector<std::string> reads;
    const MemoryModuleSource source = MemoryModuleSource::text({files.begin(), files.end()});
    // Wraps the real reader and notes each path asked for. Both lambdas in this test hold
    // references, so reads and source have to outlive the loaders.
    const ModuleLoader counting([&](std::string_view path) {
        reads.emplace_back(path);
        return source.readText(path);
    });
    const auto result = counting.load();
    // module.json has to come first because it names the maps. The optional files are asked for as
    // well, although this module has none of them; that is how their absence is found out.
    EXPECT_EQ(reads, (Lines{"module.json", "rules.json", "classes.json", "tiles.json", "items.json", "spells.json",
                            "monsters.json", "arenas.json", "variables.json", "shops.json", "cutscenes.json",
                            "maps/town.json"}));
    EXPECT_EQ(result.report.toString(), "");
    EXPECT_EQ(idsOf(result.module->maps()), Lines{"town"});

    // An exception from the reader is not a problem of the module: it must not become a report
    // line but leave load unchanged, so that the caller sees the failure.
    const ModuleLoader failing([&](std::string_view path) -> std::optional<std::string> {
        if (path == "items.json") throw std::runtime_error("disk on fire");
        return source.readText(path);
    });
    try {
        failing.load();
        FAIL() << "expected the read failure";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "disk on fire");
    }
}

TEST(GameModule, DerivedListsFollowTheModuleOrder) {
    auto files = validModule();
    // The actions in this module carry a letter for their file (a items, b map, c dungeon, d
    // cutscenes) or a read id, so the dumps below show the path of the walk.
    files["module.json"] =
        R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town"],"dungeons":["pit"]})";
    files["items.json"] = R"([{"id":"scroll","name":"Scroll","kind":"special",
        "use":[{"read":"r1","image":"map_art","then":[{"a":1,"else":[{"a":2}]}],"else":[{"a":3}]},{"a":4}]}])";
    // The topic's own actions come before those of its question, and "yes" comes before "no". The
    // 5 inside "then" is not an object and is passed over.
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".."],
        "npcs":[{"id":"n","name":"N","x":0,"y":0,"topics":[{"words":"w","text":"t","actions":[{"b":1}],
                 "ask":{"yes":{"actions":[{"b":2}]},"no":{"actions":[{"b":3,"then":[5,{"b":4}]}]}}}]}],
        "events":[{"trigger":"step","actions":[{"read":"r2","image":""},{"read":"r3","image":"map_art"}]}]})";
    files["dungeons/pit.json"] = R"({"id":"pit","name":"Pit","size":2,"legend":{".":"floor"},
        "levels":[{"rows":["..",".."]}],"start":{"x":0,"y":0},
        "rooms":[{"id":"r","level":0,"x":0,"y":0,"legend":{".":"grass"},"rows":)" + arenaRows() + R"(,"party":{},
                  "events":[{"trigger":"enter","actions":[{"c":1,"read":"r4","image":"cave_art"}]}]}]})";
    // "king" appears as an actor's portrait in the first scene and again in a step of the second,
    // to show that a repeated id is listed once.
    files["cutscenes.json"] = R"([
        {"id":"one","stage":{"arena":"field"},"actors":[{"id":"k","x":0,"y":0,"sprite":"s","portrait":"king"}],
         "steps":[{"portrait":"queen"}],"then":[{"d":1}]},
        {"id":"two","stage":{"arena":"field"},"steps":[{"say":"x","portrait":"king"},{"portrait":"jester"}],
         "then":[{"d":2}]}])";
    ModuleLoadResult loaded = load(files);
    // The actions here are shapes, not valid verbs: the validator's findings
    // about them do not matter to the derived lists.
    ASSERT_TRUE(loaded.module.has_value());
    // The module keeps the JSON its actions point into when it is moved.
    const ModuleLoadResult result = std::move(loaded);
    const GameModule& m = *result.module;

    Lines actions;
    // The actions are pointers into the module's JSON, so m has to stay alive while they are used;
    // the dump turns them into comparable text.
    for (const Json* action : m.allActions()) actions.push_back(action->dump());
    // An action comes before the ones nested in it, and "then" before "else": r1, a1, a2, a3, and
    // only then its neighbour a4. Items go first, then maps, dungeon rooms and cutscenes.
    EXPECT_EQ(actions, (Lines{R"({"read":"r1","image":"map_art","then":[{"a":1,"else":[{"a":2}]}],"else":[{"a":3}]})",
                              R"({"a":1,"else":[{"a":2}]})", R"({"a":2})", R"({"a":3})", R"({"a":4})", R"({"b":1})",
                              R"({"b":2})", R"({"b":3,"then":[5,{"b":4}]})", R"({"b":4})",
                              R"({"read":"r2","image":""})", R"({"read":"r3","image":"map_art"})",
                              R"({"c":1,"read":"r4","image":"cave_art"})", R"({"d":1})", R"({"d":2})"}));
    // The empty image of r2 is skipped, and map_art, used by r1 and r3, appears once, at the place
    // of its first use.
    EXPECT_EQ(m.pictureIds(), (Lines{"map_art", "cave_art"}));
    // Within a scene the actors come before the steps: king, then queen. The second scene adds
    // only jester.
    EXPECT_EQ(m.portraitIds(), (Lines{"king", "queen", "jester"}));
}
