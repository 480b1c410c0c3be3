/*
 * Takes a module document through opening, editing, validating and saving, with real folders where
 * the disk matters and with documents built from JSON values where it does not. Edits change
 * parsed values in memory, and a file is dirty when its canonical text differs from the one last
 * saved, so a save touches just those files. A file that did not parse is reported by validation,
 * but refuses edits and keeps its bytes on disk. Assets go another way: they reach the disk at
 * once, without a save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kestrune_editor/doc/edit_history.hpp"
#include "kestrune_editor/doc/insert_item.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/set_value.hpp"
#include "tests/kestrune_editor/doc/module_folder.hpp"

using kestrune::DirectoryFileStore;
using kestrune::EditHistory;
using kestrune::InsertItem;
using kestrune::Json;
using kestrune::JsonKey;
using kestrune::JsonPath;
using kestrune::ModuleDocument;
using kestrune::SetValue;
using kestrune::testing::ModuleFolder;

namespace {

using PathSet = std::set<std::string, std::less<>>;

// Reads the folder afresh on each call, so a second call after a save shows what really reached
// the disk and not what the first document remembers.
ModuleDocument openFolder(const ModuleFolder& folder) { return ModuleDocument::open(DirectoryFileStore(folder.str())); }

// Turns a thrown runtime_error into its message, so that a test can compare the exact text. When
// nothing is thrown the result is "no error", which makes the comparison fail readably. An
// exception of another type passes through and fails the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// Four-blank indents: valid JSON that is not in canonical layout.
const std::string kLooseItems = "{\n    \"items\": [\n        {\"id\": \"sword\", \"price\": 1e2}\n    ]\n}";

} // namespace

TEST(ModuleDocumentOpen, ParsesJsonFilesInAnyCaseAndListsTheRestAsAssets) {
    ModuleFolder folder({
        {"module.json", "\xEF\xBB\xBF{\"id\": \"m\"}"},
        {"Items.JSON", kLooseItems},
        {"tiles/grass.png", "png"},
        {".git/config", "x"},
        {"maps/town.json.tmp", "x"},
    });
    const ModuleDocument doc = openFolder(folder);
    EXPECT_EQ(doc.filePaths(), (std::vector<std::string>{"Items.JSON", "module.json"}));
    EXPECT_EQ(doc.assets(), (PathSet{"maps/town.json.tmp", "tiles/grass.png"}));
    EXPECT_EQ(*doc.file("module.json"), Json({{"id", "m"}}));
    // The saved text is the canonical form of what was read, not the bytes on disk, and the
    // leading byte-order mark is gone. That is why a file in a loose layout does not count as
    // dirty right after opening.
    EXPECT_EQ(*doc.savedText("module.json"), "{\n  \"id\": \"m\"\n}\n");
    EXPECT_TRUE(doc.parseErrors().empty());
    EXPECT_EQ(doc.revision(), 0);
    EXPECT_FALSE(doc.isDirty());
}

// Unpaired surrogate escapes are valid JSON: such a file once failed to
// open. Unedited it is never rewritten; saved, it keeps the same escapes.
// A byte-order mark inside a value is part of it; a second one at the start
// of the file is not JSON.
TEST(ModuleDocumentOpen, KeepsUnpairedSurrogatesAndMarksInsideValues) {
    // The last hex escape in the value ends at the x, which is not a hex digit. A letter from a to
    // f in its place would be drawn into the escape and change the bytes.
    const std::string text = "{\"name\": \"\\ud83d x\\uDC00\", \"bom\": \"\xEF\xBB\xBFx\"}";
    ModuleFolder folder({{"module.json", text}, {"twice.json", "\xEF\xBB\xBF\xEF\xBB\xBF{}"}});
    ModuleDocument doc = openFolder(folder);
    ASSERT_NE(doc.file("module.json"), nullptr);
    EXPECT_FALSE(doc.isDirty());
    EXPECT_TRUE(doc.save().empty());
    EXPECT_EQ(folder.read("module.json"), text);
    ASSERT_EQ(doc.parseErrors().size(), 1u);
    EXPECT_EQ(doc.parseErrors()[0].first, "twice.json");

    doc.rawSet(JsonPath("module.json", {"id"}), "m");
    EXPECT_EQ(doc.save(), std::vector<std::string>{"module.json"});
    EXPECT_EQ(folder.read("module.json"),
              "{\n  \"name\": \"\\ud83d x\\udc00\",\n  \"bom\": \"\xEF\xBB\xBFx\",\n  \"id\": \"m\"\n}\n");
    EXPECT_FALSE(openFolder(folder).isDirty());
}

TEST(ModuleDocumentOpen, KeepsFilesThatAreNotValidJsonAsParseErrors) {
    ModuleFolder folder({{"module.json", "{}"}, {"b.json", "{\"a\": }"}, {"a.json", "[1,"}});
    ModuleDocument doc = openFolder(folder);
    // The errors are sorted by path, although b.json was given before a.json. The offset counts
    // from zero: in {"a": } the closing brace, where a value was due, is at 6.
    ASSERT_EQ(doc.parseErrors().size(), 2u);
    EXPECT_EQ(doc.parseErrors()[0].first, "a.json");
    EXPECT_EQ(doc.parseErrors()[1].first, "b.json");
    EXPECT_TRUE(doc.parseErrors()[1].second.starts_with("invalid JSON: "));
    EXPECT_TRUE(doc.parseErrors()[1].second.ends_with(" (offset 6)"));
    EXPECT_EQ(doc.file("b.json"), nullptr);
    EXPECT_EQ(doc.savedText("b.json"), nullptr);
    EXPECT_FALSE(doc.isDirty());
    EXPECT_TRUE(doc.save().empty());
    EXPECT_EQ(folder.read("b.json"), "{\"a\": }");
}

// A file that did not parse showed as an empty group whose Add worked, and
// the save then replaced the author's file with the new entry alone.
TEST(ModuleDocumentOpen, NeverChangesNorWritesAFileThatDidNotParse) {
    const std::string broken = "{\"monsters\": [{\"id\": \"orc\"}, {\"id\": \"rat\"},]}";
    ModuleFolder folder({{"module.json", "{}"}, {"monsters.json", broken}, {"maps/town.json", "{"}});
    ModuleDocument doc = openFolder(folder);
    EditHistory history(doc);
    const JsonPath monsters("monsters.json", {"monsters"});
    const Json orc = {{"id", "orc"}};
    struct Case {
        const char* edit;
        std::function<void()> run;
        std::string file;
    };
    // Each way of changing a file has its row: commands through the history, and raw calls that go
    // past it. Setting or removing the whole file is refused as well, since that too would lose
    // the text that could not be read.
    const std::vector<Case> cases = {
        {"set a member", [&] { history.execute(std::make_unique<SetValue>(monsters, Json::array({orc}))); },
         "monsters.json"},
        {"insert", [&] { history.execute(std::make_unique<InsertItem>(monsters, orc)); }, "monsters.json"},
        {"insert at an index", [&] { history.execute(std::make_unique<InsertItem>(monsters, orc, 3)); },
         "monsters.json"},
        {"set the whole file",
         [&] { history.execute(std::make_unique<SetValue>(JsonPath("monsters.json"), Json::object())); },
         "monsters.json"},
        {"set a whole map", [&] { history.execute(std::make_unique<SetValue>(JsonPath("maps/town.json"), 1)); },
         "maps/town.json"},
        {"raw remove", [&] { doc.rawSet(JsonPath("maps/town.json"), Json(), true); }, "maps/town.json"},
        {"raw insert", [&] { doc.rawInsert(monsters, 0, orc); }, "monsters.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.run), c.file + " could not be read: fix or remove it first") << c.edit;
    }
    // The refusal comes before the revision is raised and before the history records the command,
    // so a refused edit leaves no trace to undo. A missing container is different: there rawSet
    // fails after raising the revision.
    EXPECT_EQ(doc.revision(), 0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(doc.filePaths(), std::vector<std::string>{"module.json"});
    EXPECT_TRUE(doc.save().empty());
    EXPECT_EQ(folder.read("monsters.json"), broken);
    EXPECT_EQ(folder.read("maps/town.json"), "{");

    // Mended by hand, the file opens and takes changes as any other.
    folder.write("monsters.json", "{\"monsters\": [{\"id\": \"orc\"}, {\"id\": \"rat\"}]}");
    ModuleDocument mended = openFolder(folder);
    EXPECT_EQ(mended.changeRefusal("monsters.json"), std::nullopt);
    // The mended list holds two records, so index 2 is the slot just past the end and the insert
    // appends.
    mended.rawInsert(monsters, 2, Json({{"id", "bat"}}));
    EXPECT_EQ(mended.save(), std::vector<std::string>{"monsters.json"});
    EXPECT_EQ(*openFolder(folder).get(monsters.child(2).child("id")), "bat");
}

// Bad UTF-8 is not kept as a parse error for its one file, as bad JSON is: the whole open fails
// and there is no document.
TEST(ModuleDocumentOpen, FailsOnAJsonFileThatIsNotValidUtf8) {
    ModuleFolder folder({{"module.json", "{\"t\": \"\xFF\"}"}});
    EXPECT_THROW(openFolder(folder), std::runtime_error);
}

TEST(ModuleDocumentSave, WritesNothingUntilAFileChangesThenRewritesItCanonically) {
    ModuleFolder folder({{"module.json", "{\"id\":\"m\"}"}, {"items.json", kLooseItems}});
    ModuleDocument doc = openFolder(folder);
    EXPECT_TRUE(doc.save().empty());
    EXPECT_EQ(folder.read("items.json"), kLooseItems);

    doc.rawSet(JsonPath("items.json", {"items", 0, "id"}), "blade");
    EXPECT_EQ(doc.dirtyFiles(), PathSet{"items.json"});
    EXPECT_EQ(doc.save(), std::vector<std::string>{"items.json"});
    // One changed id rewrites the whole file in canonical layout, not just the edited value. The
    // price written as 1e2 becomes 100.0, not 100, so it is still a floating-point number when
    // read again.
    EXPECT_EQ(folder.read("items.json"),
              "{\n  \"items\": [\n    {\n      \"id\": \"blade\",\n      \"price\": 100.0\n    }\n  ]\n}\n");
    // This file is not in canonical layout either, but nobody changed it, so its bytes stay as
    // they were.
    EXPECT_EQ(folder.read("module.json"), "{\"id\":\"m\"}");
    EXPECT_FALSE(doc.isDirty());
    EXPECT_TRUE(doc.save().empty());
}

TEST(ModuleDocumentSave, AChangeUndoneByHandIsNoLongerDirty) {
    ModuleFolder folder({{"module.json", "{\"id\": \"m\", \"n\": 1}"}});
    ModuleDocument doc = openFolder(folder);
    doc.rawSet(JsonPath("module.json", {"n"}), 2);
    EXPECT_TRUE(doc.isDirty());
    // Dirtiness comes from comparing content and not from a flag set by edits, so putting the 1
    // back makes the file clean again.
    doc.rawSet(JsonPath("module.json", {"n"}), 1);
    EXPECT_FALSE(doc.isDirty());
    // Member order is part of the text: the same members in another order
    // are a change.
    doc.rawSet(JsonPath("module.json", {"id"}), Json(), true);
    // Setting a member that is gone appends it. The file now reads n, id where the saved text has
    // id, n.
    doc.rawSet(JsonPath("module.json", {"id"}), "m");
    EXPECT_TRUE(doc.isDirty());
}

TEST(ModuleDocumentSave, WritesAndDeletesInSortedOrderAndForgetsRemovedFiles) {
    ModuleFolder folder({{"module.json", "{}"}, {"shops.json", "[]"}, {"maps/a.json", "{}"}});
    ModuleDocument doc = openFolder(folder);
    // A path without keys stands for the whole file, and the last argument asks for removal, so
    // this marks shops.json for deletion at the next save.
    doc.rawSet(JsonPath("shops.json"), Json(), true);
    doc.rawSet(JsonPath("module.json", {"title"}), "T");
    doc.rawSet(JsonPath("spells.json", {"spells"}), Json::array());
    doc.rawSet(JsonPath("zz.json"), Json::object());
    doc.rawSet(JsonPath("zz.json"), Json(), true); // never saved: no change at all
    EXPECT_EQ(doc.dirtyFiles(), (PathSet{"module.json", "shops.json", "spells.json"}));

    // The returned list mixes written and deleted files in one sorted order: shops.json is in it
    // because it was deleted.
    EXPECT_EQ(doc.save(), (std::vector<std::string>{"module.json", "shops.json", "spells.json"}));
    EXPECT_FALSE(folder.has("shops.json"));
    EXPECT_FALSE(folder.has("zz.json"));
    // The saved text must go along with the file. If it stayed, the document would go on seeing a
    // difference and shops.json would be dirty after every save.
    EXPECT_EQ(doc.savedText("shops.json"), nullptr);
    EXPECT_EQ(folder.read("spells.json"), "{\n  \"spells\": []\n}\n");
    EXPECT_FALSE(doc.isDirty());
}

TEST(ModuleDocumentSave, AFailedWriteKeepsTheUnsavedFilesDirty) {
    // The asset inside it makes b.json a directory, so writing a file of that name has to fail.
    // The end of the expected message is the system's own wording.
    ModuleFolder folder({{"module.json", "{}"}, {"b.json/inside.png", "x"}});
    ModuleDocument doc = openFolder(folder);
    doc.rawSet(JsonPath("a.json"), Json::object());
    doc.rawSet(JsonPath("b.json"), Json::object());
    doc.rawSet(JsonPath("c.json"), Json::object());
    EXPECT_EQ(errorOf([&] { doc.save(); }), "cannot write b.json: Is a directory");
    EXPECT_TRUE(folder.has("a.json"));
    EXPECT_FALSE(folder.has("c.json"));
    // Files are saved in sorted order and the save stops at the first failure. a.json was written
    // and counts as saved at once; b.json failed and c.json was never reached, so both are still
    // dirty and a later save can try them again.
    EXPECT_EQ(doc.dirtyFiles(), (PathSet{"b.json", "c.json"}));
}

// Such a path could never be saved, and a save stops at its first failure:
// every later save of the module would have failed on it.
TEST(ModuleDocumentRawSet, KeepsOutEveryPathThatIsNotAModulePath) {
    ModuleFolder folder({{"items.json", "{\"items\": []}"}});
    ModuleDocument doc = openFolder(folder);
    // Every path is tried twice, once with a key and once as a whole file, because both forms can
    // create a file. The list covers dot segments, an empty segment, an absolute path, a hidden
    // file and the empty path.
    for (const std::string path : {"maps/../items.json", "./items.json", "maps//town.json", "/abs.json",
                                   "../outside/x.json", ".hidden.json", ""}) {
        EXPECT_EQ(errorOf([&] { doc.rawSet(JsonPath(path, {"items"}), Json::array()); }),
                  "not a module path: " + path);
        EXPECT_EQ(errorOf([&] { doc.rawSet(JsonPath(path), Json::object()); }), "not a module path: " + path);
    }
    // Building a document from values is another way in for a path, so it applies the same check
    // with the same message.
    EXPECT_EQ(errorOf([&] { ModuleDocument::fromJson({{"maps/../items.json", Json::object()}}, doc.store()); }),
              "not a module path: maps/../items.json");
    EXPECT_EQ(doc.revision(), 0);
    EXPECT_EQ(doc.filePaths(), std::vector<std::string>{"items.json"});
    EXPECT_TRUE(doc.save().empty());
    EXPECT_TRUE(ModuleFolder::entries(folder.outside()).empty());
}

TEST(ModuleDocumentFromJson, CountsEveryFileAsUnsaved) {
    ModuleFolder folder;
    const Json module = {{"id", "new"}};
    ModuleDocument doc = ModuleDocument::fromJson({{"module.json", module}, {"maps/start.json", Json::object()}},
                                                  DirectoryFileStore(folder.str() + "/fresh"));
    // A document built from values has no saved texts to compare with, so every file is dirty,
    // even the one holding an empty object. The first save writes them all, into a folder this
    // test has not made itself.
    EXPECT_EQ(doc.dirtyFiles(), (PathSet{"maps/start.json", "module.json"}));
    EXPECT_EQ(doc.save(), (std::vector<std::string>{"maps/start.json", "module.json"}));
    EXPECT_EQ(folder.read("fresh/module.json"), "{\n  \"id\": \"new\"\n}\n");
    EXPECT_FALSE(doc.isDirty());
}

TEST(ModuleDocumentRead, GetAndExistsFollowKeysOnlyWhereTheyFit) {
    const ModuleDocument doc = ModuleDocument::fromJson(
        {{"a.json", Json::parse(R"({"list": [10, {"n": null}], "t": "x"})")}}, DirectoryFileStore("unused"));
    struct Case {
        std::vector<JsonKey> keys;
        // An empty optional means that the path leads nowhere, while Json() is a null that is
        // really there. For list[1].n, get must return a pointer to that null and exists must be
        // true.
        std::optional<Json> value;
    };
    // Number keys fit only lists and text keys only objects. The text "0" does not index a list, 0
    // does not pick a member of the top object, and a key below the text "x" leads nowhere. Each
    // gives a null pointer rather than an exception.
    const std::vector<Case> cases = {
        {{}, Json::parse(R"({"list": [10, {"n": null}], "t": "x"})")},
        {{"list", 0}, 10},
        {{"list", 1, "n"}, Json()},
        {{"list", 2}, std::nullopt},
        {{"list", -1}, std::nullopt},
        {{"list", "0"}, std::nullopt},
        {{0}, std::nullopt},
        {{"t", "x"}, std::nullopt},
        {{"missing", "deeper"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const JsonPath path("a.json", c.keys);
        const Json* value = doc.get(path);
        EXPECT_EQ(value != nullptr, c.value.has_value()) << path.toString();
        EXPECT_EQ(doc.exists(path), c.value.has_value()) << path.toString();
        // The two checks above already report a mismatch; this guard only keeps the test from
        // dereferencing a null pointer or an empty optional after one.
        if (value != nullptr && c.value) {
            EXPECT_EQ(*value, *c.value) << path.toString();
        }
    }
    EXPECT_FALSE(doc.exists(JsonPath("b.json")));
    EXPECT_EQ(doc.get(JsonPath("b.json")), nullptr);
}

TEST(ModuleDocumentRead, ResolveTurnsIdsInListsIntoIndexes) {
    const ModuleDocument doc = ModuleDocument::fromJson(
        {{"maps/town.json", Json::parse(R"({"npcs": [{"id": "ann"}, 3, {"id": "bob", "topics": [{"id": "x"}]}]})")}},
        DirectoryFileStore("unused"));
    struct Case {
        std::vector<JsonKey> keys;
        std::vector<JsonKey> resolved;
    };
    // An id becomes the index of the record that carries it, counted over all elements: the bare 3
    // takes index 1, so bob is at 2. The path need not exist to its end, as bob's topic has no
    // text member. Once an id is not found, as with carl, the remaining keys stay as they are.
    const std::vector<Case> cases = {
        {{"npcs", "bob"}, {"npcs", 2}},
        {{"npcs", "bob", "topics", "x", "text"}, {"npcs", 2, "topics", 0, "text"}},
        {{"npcs", "carl", "topics", "x"}, {"npcs", "carl", "topics", "x"}},
        {{"npcs", 0, "id"}, {"npcs", 0, "id"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.resolve(JsonPath("maps/town.json", c.keys)), JsonPath("maps/town.json", c.resolved));
    }
}

TEST(ModuleDocumentRawSet, StoresCopiesAndCreatesMissingFilesForTopLevelMembers) {
    ModuleDocument doc = ModuleDocument::fromJson({{"a.json", Json::parse(R"({"x": 1, "y": [1, 2], "n": null})")},
                                                   {"null.json", Json()}},
                                                  DirectoryFileStore("unused"));
    // The list grows after it was stored; the size of 1 below shows that the document holds its
    // own copy.
    Json value = Json::array({1});
    doc.rawSet(JsonPath("a.json", {"z"}), value);
    value.push_back(2);
    EXPECT_EQ((*doc.get(JsonPath("a.json", {"z"}))).size(), 1u);
    doc.rawSet(JsonPath("a.json", {"x"}), "first");
    // Replacing x keeps it in first place, while the new z goes to the end. The order matters
    // because it is part of the saved text.
    EXPECT_EQ(doc.file("a.json")->dump(), R"({"x":"first","y":[1,2],"n":null,"z":[1]})");
    doc.rawSet(JsonPath("a.json", {"y", 1}), Json(), true);
    doc.rawSet(JsonPath("a.json", {"y", 0}), Json(), true);
    // Removing the last element leaves an empty list and not a missing member. The higher index
    // went first because removing index 0 would have moved the other element down.
    EXPECT_EQ(*doc.get(JsonPath("a.json", {"y"})), Json::array());

    // A value taken from the document itself can be stored elsewhere in it.
    doc.rawSet(JsonPath("a.json", {"w"}), *doc.get(JsonPath("a.json", {"x"})));
    EXPECT_EQ(*doc.get(JsonPath("a.json", {"w"})), "first");

    // A single text key is enough to create the file, as an object with that one member. A file
    // whose whole value is null is treated the same way below: the null gives way to an object.
    doc.rawSet(JsonPath("spells.json", {"name"}), "s");
    EXPECT_EQ(*doc.file("spells.json"), Json({{"name", "s"}}));
    doc.rawSet(JsonPath("null.json", {"k"}), 1);
    EXPECT_EQ(*doc.file("null.json"), Json({{"k", 1}}));
    EXPECT_EQ(doc.filePaths(), (std::vector<std::string>{"a.json", "null.json", "spells.json"}));
}

TEST(ModuleDocumentRawSet, FailsWithoutAContainerButStillRaisesTheRevision) {
    ModuleDocument doc = ModuleDocument::fromJson({{"a.json", Json::parse(R"({"list": [1]})")}},
                                                  DirectoryFileStore("unused"));
    struct Case {
        JsonPath path;
        std::string error;
    };
    // Only the last key may be new, and its container must already be there and fit the key's
    // type. In particular list[1] is just past the end of a one-element list: rawSet replaces
    // elements and does not append, which is what rawInsert is for.
    const std::vector<Case> cases = {
        {JsonPath("spells.json", {"spells", 0}), "no container for spells.json: spells[0]"},
        {JsonPath("a.json", {"list", 1}), "no container for a.json: list[1]"},
        {JsonPath("a.json", {"list", "k"}), "no container for a.json: list.k"},
        {JsonPath("a.json", {"missing", "k"}), "no container for a.json: missing.k"},
        {JsonPath("a.json", {0}), "no container for a.json: [0]"},
    };
    for (const Case& c : cases) {
        const int64_t before = doc.revision();
        EXPECT_EQ(errorOf([&] { doc.rawSet(c.path, 1); }), c.error);
        // The revision goes up even though the call throws, so a caller may not take a higher
        // revision as proof that a value changed.
        EXPECT_EQ(doc.revision(), before + 1);
    }
    // The failed call must not leave an empty spells.json behind, which would then be dirty and
    // get saved.
    EXPECT_EQ(doc.file("spells.json"), nullptr);
    EXPECT_EQ(*doc.file("a.json"), Json::parse(R"({"list": [1]})"));
}

TEST(ModuleDocumentRawInsert, InsertsWithinTheListOrFailsWithoutChange) {
    ModuleDocument doc = ModuleDocument::fromJson({{"a.json", Json::parse(R"({"list": ["x", "z"], "t": 1})")}},
                                                  DirectoryFileStore("unused"));
    doc.rawInsert(JsonPath("a.json", {"list"}), 1, "y");
    // The first insert made the list three long, so 3 is its end and still a valid slot. With four
    // elements the slots run from 0 to 4, which is why 5 is refused below.
    doc.rawInsert(JsonPath("a.json", {"list"}), 3, "end");
    EXPECT_EQ(*doc.get(JsonPath("a.json", {"list"})), Json::parse(R"(["x", "y", "z", "end"])"));
    EXPECT_EQ(doc.revision(), 2);
    EXPECT_EQ(errorOf([&] { doc.rawInsert(JsonPath("a.json", {"list"}), 5, "no"); }), "no list slot a.json: list[5]");
    EXPECT_EQ(errorOf([&] { doc.rawInsert(JsonPath("a.json", {"list"}), -1, "no"); }), "no list slot a.json: list[-1]");
    EXPECT_EQ(errorOf([&] { doc.rawInsert(JsonPath("a.json", {"t"}), 0, "no"); }), "no list slot a.json: t[0]");
    // Still 2 after three failures: rawInsert raises the revision only when it inserts, unlike
    // rawSet with a missing container.
    EXPECT_EQ(doc.revision(), 2);
}

TEST(ModuleDocumentSource, HoldsTheCanonicalTextOfParsedFilesOnly) {
    ModuleFolder folder({{"module.json", "{\"id\":\"é\"}"}, {"bad.json", "{"}, {"tiles/a.png", "x"}});
    ModuleDocument doc = openFolder(folder);
    doc.rawSet(JsonPath("rules.json", {"x"}), 1);
    const kestrune::MemoryModuleSource source = doc.toSource();
    // The two are module.json and rules.json, which exists only in memory so far. The broken file
    // and the picture are left out.
    ASSERT_EQ(source.files().size(), 2u);
    EXPECT_EQ(source.readText("module.json"), "{\n  \"id\": \"é\"\n}\n");
    EXPECT_EQ(source.readText("rules.json"), "{\n  \"x\": 1\n}\n");
    EXPECT_EQ(source.readBytes("bad.json"), std::nullopt);
}

TEST(ModuleDocumentAssets, WritesAndDeletesArtOutsideTheJsonFiles) {
    ModuleFolder folder({{"module.json", "{}"}, {"tiles/old.png", "x"}});
    ModuleDocument doc = openFolder(folder);
    // The capital extension still makes it a JSON file, and those change only through edits and a
    // save. The refusal comes before anything is written.
    EXPECT_EQ(errorOf([&] { doc.writeAsset("pictures/p.JSON", "x"); }), "not an asset: pictures/p.JSON");
    EXPECT_FALSE(folder.has("pictures/p.JSON"));

    doc.writeAsset("pictures/hero.png", "png");
    EXPECT_EQ(folder.read("pictures/hero.png"), "png");
    // This file appears behind the document's back, so it is not among the assets listed at
    // opening. deleteAsset removes only listed files, and this one survives.
    folder.write("tiles/unlisted.png", "y");
    doc.deleteAsset("tiles/unlisted.png");
    EXPECT_TRUE(folder.has("tiles/unlisted.png"));
    doc.deleteAsset("tiles/old.png");
    EXPECT_FALSE(folder.has("tiles/old.png"));
    EXPECT_EQ(doc.assets(), PathSet{"pictures/hero.png"});
    EXPECT_THROW(doc.writeAsset("../outside/x.png", "x"), std::runtime_error);
    // The failed write must not leave its path in the list. The asset calls also leave revision
    // and dirtiness alone, as there is nothing for a save to do.
    EXPECT_EQ(doc.assets(), PathSet{"pictures/hero.png"});
    EXPECT_EQ(doc.revision(), 0);
    EXPECT_FALSE(doc.isDirty());
}

TEST(ModuleDocumentValidate, ChecksTheUnsavedTextsWithParseErrorsInFront) {
    ModuleFolder folder({
        {"module.json", R"({"id": "m", "title": "T", "start": {"map": "town", "x": 0, "y": 0}, "maps": []})"},
        {"a.json", "{"},
        {"b.json", "[1,,]"},
    });
    ModuleDocument doc = openFolder(folder);
    // The change is not saved, so the title error expected below can only come from the value in
    // memory.
    doc.rawSet(JsonPath("module.json", {"title"}), 5);
    const kestrune::ModuleLoadResult result = doc.validate();
    ASSERT_TRUE(result.module.has_value());
    const auto& errors = result.report.errors;
    ASSERT_GE(errors.size(), 3u);
    // Parse errors are put in front one at a time, which reverses them: parseErrors() has a.json
    // before b.json, the report has b.json first. The loader's own findings follow.
    EXPECT_EQ(errors[0], "b.json: " + doc.parseErrors()[1].second);
    EXPECT_EQ(errors[1], "a.json: " + doc.parseErrors()[0].second);
    EXPECT_TRUE(errors[0].starts_with("b.json: invalid JSON: "));
    EXPECT_NE(std::find(errors.begin(), errors.end(), "rules.json: file not found"), errors.end());
    const auto titleError = [](const std::string& e) { return e.starts_with("module.json: title: "); };
    EXPECT_NE(std::find_if(errors.begin(), errors.end(), titleError), errors.end());
}

// A run keeps each file's text and parsed value from the run before and
// encodes and parses only the files changed since. Whatever the edits, its
// report must be the one a run from scratch gives: that of a document
// freshly opened from the same files.
TEST(ModuleDocumentValidate, ARunAfterEditsReportsWhatARunFromScratchDoes) {
    // The content is faulty on purpose, so that the reports have something to compare: two classes
    // share an id, the legend uses a tile that tiles.json lacks, the start lies outside a map
    // three cells wide, and the listed map moor has no file.
    ModuleFolder folder({
        {"module.json", R"({"id": "m", "title": "T", "start": {"map": "town", "x": 9, "y": 0},
                            "maps": ["town", "moor"], "theme": "Bad Theme"})"},
        {"classes.json", R"([{"id": "fighter", "name": "Fighter"}, {"id": "fighter", "name": "Again"}])"},
        {"tiles.json", R"([{"id": "grass", "flags": ["walk"]}])"},
        {"items.json", "[]"},
        {"monsters.json", R"([{"id": "rat"}])"},
        {"arenas.json", "[]"},
        {"maps/town.json", R"({"id": "town", "legend": {".": "grass", "#": "stone"}, "rows": ["..#", "..."]})"},
        {"broken.json", "[1,"},
    });
    ModuleDocument doc = openFolder(folder);
    // Compares the document's own run with a new loader over the same texts. The source leaves out
    // files that did not parse, so their errors are added here by hand, at the front as validate()
    // does. The step name appears in any failure message.
    const auto expectSameAsFromScratch = [&](const char* step) {
        SCOPED_TRACE(step);
        const kestrune::ModuleLoadResult incremental = doc.validate();
        const kestrune::MemoryModuleSource source = doc.toSource();
        kestrune::ModuleLoadResult fresh = source.loader().load();
        auto& errors = fresh.report.errors;
        for (const auto& [path, message] : doc.parseErrors()) errors.insert(errors.begin(), path + ": " + message);
        // Without this check two empty reports would agree and the comparison would prove nothing.
        EXPECT_FALSE(incremental.report.errors.empty());
        EXPECT_EQ(incremental.report.errors, fresh.report.errors);
        EXPECT_EQ(incremental.report.warnings, fresh.report.warnings);
        EXPECT_EQ(incremental.module.has_value(), fresh.module.has_value());
    };
    expectSameAsFromScratch("opened");
    doc.rawSet(JsonPath("maps/town.json", {"rows", 0}), "#..");
    expectSameAsFromScratch("a map edited");
    // The content is the same as after the step before, so the report must hold whether or not the
    // run treats the file as changed.
    doc.rawSet(JsonPath("maps/town.json", {"rows", 0}), "#..");
    expectSameAsFromScratch("the same value set again");
    doc.rawSet(JsonPath("classes.json", {}), Json(), true);
    expectSameAsFromScratch("a required file removed");
    doc.rawSet(JsonPath("maps/moor.json", {"id"}), "moor");
    expectSameAsFromScratch("a listed map added");
    doc.rawInsert(JsonPath("monsters.json", {}), 0, Json{{"id", "rat"}, {"name", "Rat"}});
    expectSameAsFromScratch("a record inserted");
    doc.rawSet(JsonPath("module.json", {}), Json("not an object"));
    expectSameAsFromScratch("module.json replaced by a text");
    // The original text is still on disk because nothing has been saved yet. After a save this
    // read would return the edited file instead.
    doc.rawSet(JsonPath("module.json", {}), Json::parse(folder.read("module.json")));
    expectSameAsFromScratch("module.json back");

    // And a document opened afresh from the saved files reports the same.
    doc.save();
    // The save has deleted classes.json and written moor.json, while broken.json is still on disk
    // with its bad text. The reopened document starts with nothing kept from earlier runs.
    const kestrune::ModuleLoadResult last = doc.validate();
    const kestrune::ModuleLoadResult reopened = openFolder(folder).validate();
    EXPECT_EQ(last.report.errors, reopened.report.errors);
    EXPECT_EQ(last.report.warnings, reopened.report.warnings);
}

// A file that does not parse is there all the same: whichever file of the
// module it is (module.json, a required or an optional list file, a listed
// map or dungeon), its one line is its parse error, never "file not found"
// besides.
TEST(ModuleDocumentValidate, AFileThatDidNotParseHasOneLineAndIsNotMissing) {
    const std::vector<std::pair<std::string, std::string>> module = {
        {"module.json", R"({"id": "m", "title": "T", "start": {"map": "world", "x": 0, "y": 0},
                            "maps": ["world"], "dungeons": ["deep"]})"},
        {"rules.json", R"({"stats": [{"id": "str", "name": "STR"}], "partyMax": 1})"},
        {"classes.json", R"([{"id": "fighter", "name": "Fighter"}])"},
        {"spells.json", "[]"},
        {"maps/world.json", R"({"id": "world", "legend": {".": "grass"}, "rows": [".."]})"},
        {"dungeons/deep.json", R"({"id": "deep"})"},
    };
    // Each round breaks one file of an otherwise readable module: the text stops where a value is
    // due, so it cannot parse. The folder is new every time, so no earlier break carries over.
    for (const auto& [broken, unused] : module) {
        SCOPED_TRACE(broken);
        ModuleFolder folder;
        for (const auto& [path, text] : module) folder.write(path, path == broken ? "{\"id\": " : text);
        const kestrune::ModuleLoadResult result = openFolder(folder).validate();
        const auto& errors = result.report.errors;
        // The name broken comes from a structured binding, which not every compiler lets a lambda
        // capture directly, so the capture binds it to a reference of its own.
        const auto lines = std::count_if(errors.begin(), errors.end(), [&broken = broken](const std::string& line) {
            return line.starts_with(broken + ": invalid JSON: ");
        });
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(std::find(errors.begin(), errors.end(), broken + ": file not found"), errors.end());
        // The lists of maps and dungeons stand in module.json, so when it cannot be read there is
        // no module to check and its parse error must be the only line.
        if (broken == "module.json") {
            EXPECT_FALSE(result.module.has_value());
            EXPECT_EQ(errors.size(), 1u);
        }
    }
}

TEST(ModuleDocumentCells, TellsTheCellsOfAGridFromEverythingElse) {
    using kestrune::JsonPath;
    struct Case {
        JsonPath path;
        bool cells;
    };
    // The answer depends on both the file and the keys. Rows and legends count at the top of a
    // map, inside a level or room of a dungeon, and inside an arena, but the same key in
    // tiles.json does not. A path to something larger that merely contains rows, such as a whole
    // map or the list of rooms, is not cells either.
    const std::vector<Case> cases = {
        {JsonPath("maps/town.json", {"rows", 3}), true},
        {JsonPath("maps/town.json", {"legend"}), true},
        {JsonPath("maps/town.json", {"npcs", 0, "x"}), false},
        {JsonPath("maps/town.json"), false},
        {JsonPath("dungeons/crypt.json", {"levels", 0, "rows", 2}), true},
        {JsonPath("dungeons/crypt.json", {"rooms", 1, "rows", 4}), true},
        {JsonPath("dungeons/crypt.json", {"rooms", 1, "monsters"}), false},
        {JsonPath("dungeons/crypt.json", {"rooms"}), false},
        {JsonPath("arenas.json", {"arenas", 0, "legend"}), true},
        {JsonPath("arenas.json", {"arenas", 0, "party"}), false},
        {JsonPath("tiles.json", {"rows"}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(kestrune::holdsGridCells(c.path), c.cells) << c.path.toString();
}
