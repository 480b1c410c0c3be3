/*
 * Checks how values in a module are matched to the generator runs recorded in its generator.json.
 * Each run lists items with a path, an optional list and id, and a hash of the content as it was
 * made. Looking up a path gives a mark with the run that made the value and whether the value has
 * changed since, which shows as a hash that no longer fits. Marks are built from the document as
 * it is at that moment, so the tests build new ones after every edit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kestrune_editor/doc/edit_history.hpp"
#include "kestrune_editor/doc/gen_marks.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/set_value.hpp"
#include "kestrune_engine/gen/content_hash.hpp"

using namespace kestrune;

namespace {

const Json kBob = Json::parse(R"({"id": "bob", "name": "Bob"})");
const Json kAnn = Json::parse(R"({"id": "ann"})");

// An item without list and id records the whole file; with both it records one entry of that list.
// The hash is taken from the value passed in, so it stands for the unedited state.
Json item(const char* path, std::optional<std::string> list, std::optional<std::string> id, const Json& value) {
    Json out{{"path", path}};
    if (list) out["list"] = *list;
    if (id) out["id"] = *id;
    out["hash"] = jsonHash(value);
    return out;
}

Json run(const char* id, const char* tool, int seed, const char* date, Json items, const char* main = nullptr) {
    Json out{{"id", id}, {"tool", tool}, {"seed", seed}, {"date", date}, {"items", std::move(items)}};
    if (main != nullptr) out["main"] = main;
    return out;
}

// Besides ann at 0 and bob at 1 there are two entries that cannot be marked: number 2 has no id,
// and the id of number 3 is a number.
Json townFile() { return Json{{"id", "town"}, {"npcs", {kAnn, kBob, {{"name", "no id"}}, {{"id", 3}}}}}; }

ModuleDocument documentWith(const Json& generator) {
    ModuleDocument::FileTable files = {{"maps/town.json", townFile()},
                                       {"items.json", Json::array({kBob})}};
    // A null record leaves generator.json out altogether, which differs from a file with odd
    // content.
    if (!generator.is_null()) files.emplace_back("generator.json", generator);
    return ModuleDocument::fromJson(files, DirectoryFileStore("unused"));
}

// An older town run that made bob, and a newer folk run that made him again
// and made ann; the whole town file belongs to the town run.
Json twoRuns() {
    // Both runs record bob with the same hash, so only the choice of run tells them apart. The
    // second has neither a date nor a main file, and must win for bob all the same.
    return Json{{"version", 1},
                {"runs",
                 {run("run_1", "town", 4711, "2024-05-01",
                      {item("maps/town.json", std::nullopt, std::nullopt, townFile()),
                       item("maps/town.json", "npcs", "bob", kBob)},
                      "maps/town.json"),
                  run("run_2", "folk", 12, "",
                      {item("maps/town.json", "npcs", "bob", kBob), item("maps/town.json", "npcs", "ann", kAnn)})}}};
}

} // namespace

TEST(GenMarks, AModuleWithoutARecordMarksNothing) {
    ModuleDocument doc = documentWith(nullptr);
    GenMarks marks(doc);
    EXPECT_TRUE(marks.isEmpty());
    EXPECT_FALSE(marks.at(JsonPath("maps/town.json")));
    EXPECT_FALSE(marks.at(JsonPath("maps/town.json", {"npcs", 1})));
    EXPECT_EQ(marks.runFor("maps/town.json"), nullptr);

    // A record that is a list and not an object counts as no record; it must not throw.
    ModuleDocument odd = documentWith(Json::array({1, 2}));
    EXPECT_TRUE(GenMarks(odd).isEmpty());
}

TEST(GenMarks, FindsWholeFilesAndEntitiesByIdInTheNewestRun) {
    ModuleDocument doc = documentWith(twoRuns());
    GenMarks marks(doc);
    EXPECT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.revision(), doc.revision());

    const auto file = marks.at(JsonPath("maps/town.json"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->run->id, "run_1");
    EXPECT_FALSE(file->edited);

    const auto bob = marks.at(JsonPath("maps/town.json", {"npcs", 1}));
    ASSERT_TRUE(bob);
    // Bob is in both runs and the later one wins. The file itself is recorded only by run_1, so
    // its mark is unaffected by the newer run.
    EXPECT_EQ(bob->run->id, "run_2");
    EXPECT_EQ(marks.at(JsonPath("maps/town.json", {"npcs", 0}))->run->id, "run_2");
    ASSERT_NE(marks.runFor("maps/town.json"), nullptr);
    EXPECT_EQ(marks.runFor("maps/town.json")->id, "run_1");
}

TEST(GenMarks, OnlyRootsAndListEntriesWithATextIdCanBeMarked) {
    ModuleDocument doc = documentWith(twoRuns());
    GenMarks marks(doc);
    // Each of these must give no mark and no exception, including index 9 past the end, an index
    // into the text "id" and a file that does not exist. Bob in items.json has a known id, but a
    // bare list has no list name to match.
    const JsonPath none[] = {
        JsonPath("maps/town.json", {"npcs", 1, "name"}),  // a member inside an entity
        JsonPath("maps/town.json", {"npcs"}),
        JsonPath("maps/town.json", {"npcs", "bob"}),
        JsonPath("maps/town.json", {"npcs", 2}),  // no id
        JsonPath("maps/town.json", {"npcs", 3}),  // an id that is not text
        JsonPath("maps/town.json", {"npcs", 9}),
        JsonPath("maps/town.json", {"id", 0}),
        JsonPath("items.json", {0}),  // a bare list file
        JsonPath("maps/other.json", {"npcs", 0}),
        JsonPath("items.json"),  // not recorded
    };
    for (const auto& path : none) EXPECT_FALSE(marks.at(path)) << path.toString();
}

TEST(GenMarks, AnEntityFollowsItsIdWhenMovedAndIsEditedOnlyWhileItDiffers) {
    ModuleDocument doc = documentWith(twoRuns());
    EditHistory history(doc);

    // Bob moves to the front of the list: his mark moves with him.
    history.execute(std::make_unique<SetValue>(JsonPath("maps/town.json", {"npcs"}), Json::array({kBob, kAnn})));
    {
        GenMarks marks(doc);
        const auto bob = marks.at(JsonPath("maps/town.json", {"npcs", 0}));
        ASSERT_TRUE(bob);
        EXPECT_FALSE(bob->edited);
        // The new list drops the two entries without a text id and swaps the others, so the file's
        // content differs from its hash while bob's own does not.
        EXPECT_TRUE(marks.at(JsonPath("maps/town.json"))->edited);
    }
    history.execute(std::make_unique<SetValue>(JsonPath("maps/town.json", {"npcs", 0, "name"}), "Robert"));
    // Index 0 is bob now, and his changed name no longer fits the recorded hash.
    EXPECT_TRUE(GenMarks(doc).at(JsonPath("maps/town.json", {"npcs", 0}))->edited);
    history.undo();
    // The edited flag comes from comparing content, so undoing the change clears it; a value is
    // not marked as edited for good.
    EXPECT_FALSE(GenMarks(doc).at(JsonPath("maps/town.json", {"npcs", 0}))->edited);
    history.undo();
    EXPECT_FALSE(GenMarks(doc).at(JsonPath("maps/town.json"))->edited);
}

TEST(GenMarks, SummaryNamesTheToolTheSeedTheDateAndAnEdit) {
    struct Case {
        const char* tool;
        const char* date;
        bool edited;
        std::string summary;
    };
    // An empty date is left out along with its comma. Known tools get a title, which need not
    // repeat the tool's name, as with "folk"; an unknown one such as "sketch" appears as it is.
    const Case cases[] = {
        {"town", "2024-05-01", true, "Generate town, seed 4711, 2024-05-01, edited since"},
        {"dungeon", "", false, "Generate dungeon, seed 4711"},
        {"world", "", true, "Generate world, seed 4711, edited since"},
        {"folk", "2024-01-02", false, "Generate townsfolk, seed 4711, 2024-01-02"},
        {"adventure", "", false, "Generate adventure, seed 4711"},
        {"finish", "2024-01-02", true, "Finish my adventure, seed 4711, 2024-01-02, edited since"},
        {"portrait", "", false, "Make a portrait, seed 4711"},
        {"sketch", "", false, "sketch, seed 4711"},
    };
    for (const auto& c : cases) {
        GenRun made;
        made.tool = c.tool;
        made.seed = 4711;
        made.date = c.date;
        // The mark holds only a pointer to the run, so the run must outlive it.
        EXPECT_EQ((GenMark{&made, c.edited}).summary(), c.summary);
    }
}
