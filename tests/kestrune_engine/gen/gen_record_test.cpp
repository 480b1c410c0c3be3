/*
 * Tests the record of generator runs: reading and writing it as JSON, numbering and adding runs,
 * looking up what a run made, and dropping entries whose target is gone. Small builders make items
 * and runs, and maps from path to JSON play the part of the module's files. An item names either a
 * whole file or one entity in a list of a file, and the lookup, edit and prune tests all turn on
 * that difference. Runs are kept oldest first, so the newest is at the back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_record.hpp"

using kestrune::GenItem;
using kestrune::GenRecord;
using kestrune::GenRun;
using kestrune::Json;

namespace {

// An item with neither list nor id stands for the file itself. The default hash serves tests in
// which the content is not compared.
GenItem wholeFile(const std::string& path, const std::string& hash = "00000000") {
    return GenItem{path, std::nullopt, std::nullopt, hash};
}

// An item with both list and id stands for one entry of a list inside the file, such as the shop
// "inn" in the "shops" list of shops.json.
GenItem entity(const std::string& path, const std::string& list, const std::string& id,
               const std::string& hash = "00000000") {
    return GenItem{path, list, id, hash};
}

// Leaves the seed, date and params at their defaults; a test that needs others sets them on the
// returned run.
GenRun run(const std::string& id, std::vector<GenItem> items, std::optional<std::string> main = std::nullopt) {
    GenRun r;
    r.id = id;
    r.tool = "town";
    r.main = std::move(main);
    r.items = std::move(items);
    return r;
}

std::vector<std::string> runIds(const GenRecord& record) {
    std::vector<std::string> ids;
    for (const auto& r : record.runs) ids.push_back(r.id);
    return ids;
}

} // namespace

TEST(GenRecord, ValuesThatAreNotRecordsReadAsEmptyAndWriteTheBareForm) {
    // A missing or null "runs" counts as no runs, and so does a root that is not an object.
    // Writing gives the version and an empty list whatever was read.
    for (const char* text : {"null", "[]", "{}", "{\"runs\": null}", "7"}) {
        const GenRecord record = GenRecord::fromJson(Json::parse(text));
        EXPECT_TRUE(record.runs.empty()) << text;
        EXPECT_EQ(kestrune::compactText(record.toJson()), R"({"version":1,"runs":[]})") << text;
    }
}

TEST(GenRecord, WritesKeysInOrderAndLeavesOutEmptyDateMainListAndId) {
    GenRecord record;
    GenRun first = run("run_1", {wholeFile("maps/town.json", "0123abcd"), entity("shops.json", "shops", "inn")});
    first.seed = 42;
    first.params = Json::parse(R"({"size":"small"})");
    record.runs.push_back(first);
    GenRun second = run("run_2", {}, "pictures/bob.png");
    second.date = "2024-03-05";
    second.tool = "portrait";
    record.runs.push_back(second);

    // The comparison is on text, so the key order is part of the contract. A seed of 0 and empty
    // params are still written, whereas an empty date and an unset main, list or id leave no key.
    const std::string text = kestrune::compactText(record.toJson());
    EXPECT_EQ(text,
              R"({"version":1,"runs":[)"
              R"({"id":"run_1","tool":"town","seed":42,"params":{"size":"small"},"items":[)"
              R"({"path":"maps/town.json","hash":"0123abcd"},{"path":"shops.json","list":"shops","id":"inn","hash":"00000000"}]},)"
              R"({"id":"run_2","tool":"portrait","seed":0,"date":"2024-03-05","main":"pictures/bob.png","params":{},"items":[]}]})");

    // Reading the text and writing it again must give the same bytes, and keys left out must come
    // back as empty or unset values.
    const GenRecord back = GenRecord::fromJson(Json::parse(text));
    ASSERT_EQ(back.runs.size(), 2u);
    EXPECT_EQ(back.runs[0].date, "");
    EXPECT_FALSE(back.runs[0].main.has_value());
    EXPECT_FALSE(back.runs[0].items[0].list.has_value());
    EXPECT_EQ(back.runs[1].main, "pictures/bob.png");
    EXPECT_EQ(kestrune::compactText(back.toJson()), text);
}

TEST(GenRecord, ReadsLooseValuesByTheirTextFormAndSkipsStrayEntries) {
    // The bare 3 and 1 are skipped because they are not objects. The first run has no id, which
    // reads as the text "null", while a null date reads as empty. The seed is cut towards zero, so
    // -4.7 gives -4.
    const GenRecord record = GenRecord::fromJson(Json::parse(R"({"version":"x","runs":[
        3, {"tool":7,"seed":-4.7,"date":20240101,"items":[1,{"path":"a.json","hash":12}]},
        {"id":"run_9","seed":null,"date":null,"params":null,"items":null,"main":null}]})"));
    ASSERT_EQ(record.runs.size(), 2u);
    const GenRun& loose = record.runs[0];
    EXPECT_EQ(loose.id, "null");
    EXPECT_EQ(loose.tool, "7");
    EXPECT_EQ(loose.seed, -4);
    EXPECT_EQ(loose.date, "20240101");
    ASSERT_EQ(loose.items.size(), 1u);
    EXPECT_EQ(loose.items[0].hash, "12");
    const GenRun& nulls = record.runs[1];
    EXPECT_EQ(nulls.seed, 0);
    EXPECT_EQ(nulls.date, "");
    EXPECT_TRUE(nulls.params.is_object());
    EXPECT_FALSE(nulls.main.has_value());
}

TEST(GenRecord, PresentValuesOfTheWrongKindFailTheReadButNotTheEditorsRead) {
    // Each text has one present value of the wrong kind. Null would be accepted in these places,
    // and a number is accepted for tool, date or hash, but a seed given as text is not converted.
    const char* cases[] = {
        R"({"runs":{}})",
        R"({"runs":[{"items":"x"}]})",
        R"({"runs":[{"seed":"5"}]})",
        R"({"runs":[{"main":3}]})",
        R"({"runs":[{"params":[]}]})",
        R"({"runs":[{"items":[{"path":"a.json","list":1}]}]})",
        R"({"runs":[{"items":[{"path":"a.json","id":false}]}]})",
    };
    for (const char* text : cases) {
        EXPECT_THROW(GenRecord::fromJson(Json::parse(text)), kestrune::GenTypeError) << text;
        // The lenient read gives no runs here because each text holds at most one run, and that
        // one is broken.
        EXPECT_TRUE(GenRecord::fromJsonOrEmpty(Json::parse(text)).runs.empty()) << text;
    }
}

TEST(GenRecord, NextRunIdIsOneAboveTheLargestNumberInUse) {
    struct Case {
        std::vector<std::string> ids;
        std::string expected;
    };
    // Only "run_" followed by nothing but digits counts. Comparison is by number and not by text,
    // so run_10 beats run_9, and leading zeros are ignored, so run_007 leads to run_8. The long
    // row of nines does not fit a 64-bit integer and must still carry into a further digit.
    const std::vector<Case> cases = {
        {{}, "run_1"},
        {{"run_3", "run_1", "my run"}, "run_4"},
        {{"run_007"}, "run_8"},
        {{"run_", "run_2a", "Run_5", "run_-1"}, "run_1"},
        {{"run_0"}, "run_1"},
        {{"run_99999999999999999999999"}, "run_100000000000000000000000"},
        {{"run_10", "run_9"}, "run_11"},
    };
    for (const auto& c : cases) {
        GenRecord record;
        for (const auto& id : c.ids) record.runs.push_back(run(id, {wholeFile("a.json")}));
        EXPECT_EQ(record.nextRunId(), c.expected);
    }
}

TEST(GenRecord, AddTakesRegeneratedThingsFromOlderRunsAndDropsRunsLeftEmpty) {
    GenRecord record;
    record.runs.push_back(run("run_1", {wholeFile("maps/a.json")}));
    record.runs.push_back(run("run_2", {wholeFile("maps/b.json"), entity("shops.json", "shops", "inn")}));
    record.runs.push_back(run("run_3", {}));  // already empty: dropped by the next add

    // run_4 takes over the only item of run_1, which is then dropped, and the inn of run_2, which
    // keeps maps/b.json. A thing therefore belongs to one run, the latest that made it.
    record.add(run("run_4", {wholeFile("maps/a.json"), entity("shops.json", "shops", "inn")}));
    EXPECT_EQ(runIds(record), (std::vector<std::string>{"run_2", "run_4"}));
    ASSERT_EQ(record.runs[0].items.size(), 1u);
    EXPECT_EQ(record.runs[0].items[0].path, "maps/b.json");

    // An entity of a file is a different thing from the whole file.
    record.add(run("run_5", {entity("maps/b.json", "npcs", "bob")}));
    EXPECT_EQ(runIds(record), (std::vector<std::string>{"run_2", "run_4", "run_5"}));
    // The run being added is kept even when it has no items; the dropping of empty runs applies to
    // the older ones.
    record.add(run("run_6", {}));
    EXPECT_EQ(record.runs.back().id, "run_6");
}

TEST(GenRecord, FindAndRunForLookFromTheNewestRun) {
    GenRecord record;
    record.runs.push_back(run("run_1", {wholeFile("maps/a.json", "11111111")}, "maps/a.json"));
    // run_2 holds both an entity of the file and the file itself, so a lookup by path alone has to
    // pass over the entity to reach the whole-file item.
    record.runs.push_back(run("run_2", {entity("maps/a.json", "npcs", "x"), wholeFile("maps/a.json", "22222222")},
                              "maps/a.json"));
    const auto whole = record.find("maps/a.json");
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->run->id, "run_2");
    EXPECT_EQ(whole->item->hash, "22222222");
    EXPECT_EQ(record.find("maps/a.json", "npcs", "x")->item->id, "x");
    // List and id go together: a key with just one of them matches neither an entity nor the whole
    // file.
    EXPECT_FALSE(record.find("maps/a.json", "npcs", std::nullopt).has_value());
    EXPECT_FALSE(record.find("maps/a.json", std::nullopt, "x").has_value());
    ASSERT_NE(record.runFor("maps/a.json"), nullptr);
    EXPECT_EQ(record.runFor("maps/a.json")->id, "run_2");
    EXPECT_EQ(record.runFor("maps/b.json"), nullptr);
    // A later run that shows the file but only added to it did not make it.
    record.runs.push_back(run("run_3", {entity("maps/a.json", "npcs", "y")}, "maps/a.json"));
    EXPECT_EQ(record.runFor("maps/a.json")->id, "run_2");
}

TEST(GenItem, CurrentFindsTheWholeFileOrTheFirstEntityWithATextId) {
    // The list mixes a bare number, an entry with a numeric id and two entries with the same id.
    // The search must step over the first two and stop at the first "inn", the one with n = 1.
    const std::map<std::string, Json> files = {
        {"shops.json", Json::parse(R"({"shops":[5,{"id":1},{"id":"inn","n":1},{"id":"inn","n":2}]})")},
        {"odd.json", Json::parse(R"({"shops":{"id":"inn"}})")},
        {"gone.json", Json()},
    };
    const auto lookup = kestrune::lookupIn(files);
    EXPECT_EQ(entity("shops.json", "shops", "inn").current(lookup)->at("n"), 1);
    // The numeric id 1 is not equal to the text "1", because ids are compared without conversion.
    EXPECT_EQ(entity("shops.json", "shops", "1").current(lookup), nullptr);
    EXPECT_EQ(entity("odd.json", "shops", "inn").current(lookup), nullptr);
    EXPECT_EQ(entity("missing.json", "shops", "inn").current(lookup), nullptr);
    // A path whose value is null counts as gone, just like a path that is not in the map.
    EXPECT_EQ(wholeFile("gone.json").current(lookup), nullptr);
    // The addresses are equal, so the result points into the map and is no copy. The map must
    // outlive the lookup and the pointers it returns.
    EXPECT_EQ(wholeFile("shops.json").current(lookup), &files.at("shops.json"));
    EXPECT_EQ(wholeFile("pictures/p.png").current(lookup), nullptr);
}

TEST(GenItem, AssetsAreWholeFileItemsWithoutTheJsonEnding) {
    EXPECT_TRUE(wholeFile("pictures/bob.png").isAsset());
    // The ending is matched with its case, so ".JSON" counts as an asset. An item with a list and
    // id is no asset, whatever its path.
    EXPECT_TRUE(wholeFile("maps/TOWN.JSON").isAsset());
    EXPECT_FALSE(wholeFile("maps/town.json").isAsset());
    EXPECT_FALSE(entity("pictures/bob.png", "x", "y").isAsset());
}

TEST(GenRecord, EditedComparesThePresentHashAndNeverCountsWhatIsGone) {
    const Json shop = Json::parse(R"({"id":"inn","name":"The Inn"})");
    const std::map<std::string, Json> asGenerated = {{"shops.json", Json{{"shops", Json::array({shop})}}}};
    // Hashes the entity alone, not the file around it, so that changes to other shops do not mark
    // this one as edited.
    const GenItem item = entity("shops.json", "shops", "inn", kestrune::jsonHash(shop));
    EXPECT_FALSE(GenRecord::edited(item, kestrune::lookupIn(asGenerated)));

    // The same keys and values in another order give another hash, so a mere reordering counts as
    // an edit.
    const std::map<std::string, Json> reordered = {
        {"shops.json", Json::parse(R"({"shops":[{"name":"The Inn","id":"inn"}]})")}};
    EXPECT_TRUE(GenRecord::edited(item, kestrune::lookupIn(reordered)));

    const std::map<std::string, Json> deleted = {{"shops.json", Json::parse(R"({"shops":[]})")}};
    EXPECT_FALSE(GenRecord::edited(item, kestrune::lookupIn(deleted)));
    // With nothing present there is nothing to compare, so even a hash that could hardly match
    // does not count as an edit.
    EXPECT_FALSE(GenRecord::edited(wholeFile("pictures/p.png", "ffffffff"), kestrune::lookupIn(deleted)));
}

TEST(GenRecord, PruneDropsThingsThatAreGoneAndPruneAssetsDropsMissingArt) {
    GenRecord record;
    record.runs.push_back(run("run_1", {entity("shops.json", "shops", "inn"), wholeFile("pictures/a.png")}));
    record.runs.push_back(run("run_2", {wholeFile("maps/gone.json")}));
    record.runs.push_back(run("run_3", {wholeFile("maps/here.json"), wholeFile("pictures/b.png")}));
    const std::map<std::string, Json> files = {{"shops.json", Json::parse(R"({"shops":[]})")},
                                               {"maps/here.json", Json::object()}};
    // The lookup knows only JSON files, so prune leaves assets alone: run_1 loses the inn but
    // keeps its picture. run_2 loses its only item and goes with it.
    record.prune(kestrune::lookupIn(files));
    EXPECT_EQ(runIds(record), (std::vector<std::string>{"run_1", "run_3"}));
    ASSERT_EQ(record.runs[0].items.size(), 1u);
    EXPECT_EQ(record.runs[0].items[0].path, "pictures/a.png");

    // The argument lists the art that exists. a.png is not in it, so run_1 ends up empty and is
    // dropped. In run_3 the JSON item is not judged by this list and stays beside b.png.
    record.pruneAssets({"pictures/b.png"});
    EXPECT_EQ(runIds(record), (std::vector<std::string>{"run_3"}));
    EXPECT_EQ(record.runs[0].items.size(), 2u);
}

// A file that did not parse is there, though nothing of it can be read: its
// things are not gone, so the record keeps them for the day it reads again.
TEST(GenRecord, PruneKeepsWhatAFileThatDidNotParseHolds) {
    GenRecord record;
    record.runs.push_back(run("run_1", {wholeFile("maps/town.json"), entity("maps/town.json", "npcs", "ann"),
                                        entity("variables.json", "variables", "met_ann")}));
    record.runs.push_back(run("run_2", {wholeFile("maps/gone.json"), entity("shops.json", "shops", "inn")}));
    // A null value marks the files that could not be read. To the lookup they look the same as
    // missing ones, so their paths have to be passed to prune separately.
    const std::map<std::string, Json> files = {{"shops.json", Json::parse(R"({"shops":[]})")},
                                               {"maps/town.json", nullptr},
                                               {"variables.json", nullptr}};
    // prune changes the record in place, so the copy leaves the original untouched for the second
    // call below.
    GenRecord pruned = record;
    pruned.prune(kestrune::lookupIn(files), {"maps/town.json", "variables.json"});
    EXPECT_EQ(runIds(pruned), (std::vector<std::string>{"run_1"}));
    EXPECT_EQ(pruned.runs[0].items.size(), 3u);
    // Read as gone, as before, they went.
    record.prune(kestrune::lookupIn(files));
    EXPECT_TRUE(record.runs.empty());
}

TEST(GenRecord, TheEditorsReadPassesOverOnlyTheBrokenRun) {
    // The seed "5" is text and makes r2 unreadable, for which the strict read would throw. Here
    // its neighbours survive in their order, with the keys they lack left at defaults.
    const auto record = GenRecord::fromJsonOrEmpty(Json::parse(
        R"({"runs":[{"id":"r1","tool":"town","seed":3},{"id":"r2","seed":"5"},{"id":"r3","tool":"world"}]})"));
    ASSERT_EQ(record.runs.size(), 2u);
    EXPECT_EQ(record.runs[0].id, "r1");
    EXPECT_EQ(record.runs[1].id, "r3");
}
