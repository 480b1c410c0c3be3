/*
 * Exercises the edit commands on small in-memory documents: setting, removing, inserting and
 * moving a value, and running several commands as one. Each test builds a document from JSON text,
 * applies commands to it and compares the dumped file with the expected text, so member order
 * counts as well as content. A command is built from a path without seeing the document; what it
 * needs for undo it can learn only while it is applied, so undo has to follow apply on the same
 * document. Failing commands must throw std::runtime_error and leave the document as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrune_editor/doc/composite_command.hpp"
#include "kestrune_editor/doc/insert_item.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/move_item.hpp"
#include "kestrune_editor/doc/remove_value.hpp"
#include "kestrune_editor/doc/set_value.hpp"

using kestrune::DirectoryFileStore;
using kestrune::Json;
using kestrune::JsonPath;
using kestrune::ModuleDocument;

namespace {

ModuleDocument documentOf(const char* aJson) {
    return ModuleDocument::fromJson({{"a.json", Json::parse(aJson)}}, DirectoryFileStore("unused"));
}

// A missing file gives "(none)" and not a null dereference, so a failed comparison shows what
// happened. Dumped text keeps members in insertion order, which the expectations below depend on.
std::string text(const ModuleDocument& doc, const std::string& file = "a.json") {
    const Json* content = doc.file(file);
    return content == nullptr ? "(none)" : content->dump();
}

JsonPath at(std::vector<kestrune::JsonKey> keys) { return JsonPath("a.json", std::move(keys)); }

} // namespace

TEST(EditCommands, LabelsNameTheKeysTheyChange) {
    // Text keys are joined with dots and list indexes go in brackets. A path without keys stands
    // for the whole file, so its label falls back to the file name.
    EXPECT_EQ(kestrune::SetValue(at({"npcs", 2, "name"}), 1).label(), "Set npcs[2].name");
    EXPECT_EQ(kestrune::SetValue(JsonPath("a.json"), 1).label(), "Set a.json");
    EXPECT_EQ(kestrune::RemoveValue(JsonPath("maps/x.json")).label(), "Delete maps/x.json");
    EXPECT_EQ(kestrune::RemoveValue(at({"items", 0})).label(), "Delete items[0]");
    EXPECT_EQ(kestrune::InsertItem(at({"spells"}), 1).label(), "Add to spells");
    // The fourth argument replaces the built label. The nullopt before it fills the index and
    // means appending.
    EXPECT_EQ(kestrune::InsertItem(at({"spells"}), 1, std::nullopt, "Add spell").label(), "Add spell");
    EXPECT_EQ(kestrune::MoveItem(at({"list"}), 0, 1).label(), "Move item");
}

TEST(SetValue, UndoPutsBackTheOldValueInItsPlaceOrRemovesANewOne) {
    ModuleDocument doc = documentOf(R"({"a": 1, "b": {"c": [1, 2]}, "z": 0})");
    kestrune::SetValue changeOld(at({"b"}), "flat");
    // A null value is still a value: the member n appears as "n":null, and undo has to take the
    // member out again, not set it to null.
    kestrune::SetValue addNew(at({"n"}), Json());
    changeOld.apply(doc);
    addNew.apply(doc);
    EXPECT_EQ(text(doc), R"({"a":1,"b":"flat","z":0,"n":null})");
    // Undo runs in the opposite order to apply, so each command finds the document as it left it.
    addNew.undo(doc);
    changeOld.undo(doc);
    EXPECT_EQ(text(doc), R"({"a":1,"b":{"c":[1,2]},"z":0})");

    // Setting a path without keys creates the file when there is none, so undo removes the file
    // and does not leave a null in its place.
    kestrune::SetValue wholeFile(JsonPath("new.json"), Json::array());
    wholeFile.apply(doc);
    EXPECT_EQ(text(doc, "new.json"), "[]");
    wholeFile.undo(doc);
    EXPECT_EQ(doc.file("new.json"), nullptr);
}

TEST(RemoveValue, UndoRestoresListElementsAtTheirIndexAndMembersAtTheEnd) {
    ModuleDocument doc = documentOf(R"({"list": ["x", "y", "z"], "first": 1, "last": 2})");
    kestrune::RemoveValue element(at({"list", 1}));
    element.apply(doc);
    EXPECT_EQ(text(doc), R"({"list":["x","z"],"first":1,"last":2})");
    element.undo(doc);
    EXPECT_EQ(text(doc), R"({"list":["x","y","z"],"first":1,"last":2})");

    // Undo adds a removed member after the others. "first" stood before "last" and comes back
    // behind it: same content, different text. List elements do return to their old index, since
    // order carries meaning there.
    kestrune::RemoveValue member(at({"first"}));
    member.apply(doc);
    member.undo(doc);
    EXPECT_EQ(text(doc), R"({"list":["x","y","z"],"last":2,"first":1})");

    // Removing a path that leads nowhere is not an error. Apply changes nothing, and undo must
    // then restore nothing.
    kestrune::RemoveValue missing(at({"nothing", 3}));
    missing.apply(doc);
    missing.undo(doc);
    EXPECT_EQ(text(doc), R"({"list":["x","y","z"],"last":2,"first":1})");

    kestrune::RemoveValue file(JsonPath("a.json"));
    file.apply(doc);
    EXPECT_EQ(doc.file("a.json"), nullptr);
    file.undo(doc);
    EXPECT_EQ(text(doc), R"({"list":["x","y","z"],"last":2,"first":1})");
}

TEST(InsertItem, MakesAMissingListAndAppendsAtTheEndEachTime) {
    ModuleDocument doc = documentOf(R"({"list": [1, 2, 3]})");
    // Neither spells.json nor its list exists, so apply creates both. Undo takes out only the
    // item; the file and the empty list stay.
    kestrune::InsertItem spell(JsonPath("spells.json", {"spells"}), Json({{"id", "fire"}}));
    spell.apply(doc);
    EXPECT_EQ(text(doc, "spells.json"), R"({"spells":[{"id":"fire"}]})");
    spell.undo(doc);
    EXPECT_EQ(text(doc, "spells.json"), R"({"spells":[]})");

    kestrune::InsertItem append(at({"list"}), 4);
    append.apply(doc);
    // The index of an append is worked out when it is applied. The list has three elements, so the
    // item lands at 3; undo brings the length back to 3 and the second apply lands there again.
    EXPECT_EQ(append.insertedAt(), 3);
    append.undo(doc);
    append.apply(doc);
    EXPECT_EQ(append.insertedAt(), 3);
    EXPECT_EQ(text(doc), R"({"list":[1,2,3,4]})");

    // The first 0 is the value, the second the index, so the other elements shift up by one.
    kestrune::InsertItem front(at({"list"}), 0, 0);
    front.apply(doc);
    EXPECT_EQ(text(doc), R"({"list":[0,1,2,3,4]})");
}

TEST(InsertItem, AFailedInsertLeavesNothingBehind) {
    ModuleDocument doc = documentOf(R"({"name": "x"})");
    // A list that would be created starts empty, so slot 2 cannot exist. The check must come out
    // before the file is left behind.
    kestrune::InsertItem farSlot(JsonPath("spells.json", {"spells"}), 1, 2);
    EXPECT_THROW(farSlot.apply(doc), std::runtime_error);
    EXPECT_EQ(doc.file("spells.json"), nullptr);
    kestrune::InsertItem notAList(at({"name"}), 1);
    EXPECT_THROW(notAList.apply(doc), std::runtime_error);
    EXPECT_EQ(text(doc), R"({"name":"x"})");
}

TEST(InsertItem, AFailedInsertNamesWhatIsMissing) {
    struct Case {
        JsonPath path;
        std::optional<int64_t> index;
        std::string error;
    };
    // Only the last key of a path may be created; whatever should hold it must exist and be able
    // to. "missing" is absent, "name" is text and list.json is a bare list, so all three lack a
    // container. With a container present, a bad index or a target that is not a list is reported
    // as a missing slot.
    const std::vector<Case> cases = {
        {at({"missing", "list"}), 2, "no container for a.json: missing.list"},
        {at({"missing", "list"}), std::nullopt, "no container for a.json: missing.list"},
        {at({"name", "list"}), 1, "no container for a.json: name.list"},
        {JsonPath("list.json", {"items"}), 1, "no container for list.json: items"},
        {JsonPath("spells.json", {"spells"}), 2, "no list slot spells.json: spells[2]"},
        {at({"list"}), 1, "no list slot a.json: list[1]"},
        {at({"name"}), 3, "no list slot a.json: name[3]"},
    };
    for (const Case& c : cases) {
        // Each case gets a new document, so leftovers of one failure cannot affect the next.
        ModuleDocument doc = ModuleDocument::fromJson(
            {{"a.json", Json::parse(R"({"name": "x"})")}, {"list.json", Json::array()}}, DirectoryFileStore("unused"));
        kestrune::InsertItem insert(c.path, 1, c.index);
        // Stays in place if nothing is thrown, which turns a missing exception into a readable
        // mismatch.
        std::string error = "no error";
        try {
            insert.apply(doc);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.path.toString();
        EXPECT_EQ(text(doc), R"({"name":"x"})") << c.path.toString();
        EXPECT_EQ(text(doc, "list.json"), "[]") << c.path.toString();
        EXPECT_EQ(doc.file("spells.json"), nullptr) << c.path.toString();
    }
}

TEST(MoveItem, MovesSoThatTheItemEndsAtTheTargetIndex) {
    struct Case {
        int64_t from;
        int64_t to;
        const char* after;
    };
    // The target index counts in the finished list, after the item was taken out. For 0 to 2,
    // removing x leaves y, z and inserting at 2 gives y, z, x; no correction for moving forwards
    // is needed.
    const std::vector<Case> cases = {
        {0, 1, R"(["y","x","z"])"},
        {1, 0, R"(["y","x","z"])"},
        {0, 2, R"(["y","z","x"])"},
        {2, 0, R"(["z","x","y"])"},
        {1, 1, R"(["x","y","z"])"},
    };
    for (const Case& c : cases) {
        ModuleDocument doc = documentOf(R"({"list": ["x", "y", "z"]})");
        kestrune::MoveItem move(at({"list"}), c.from, c.to);
        move.apply(doc);
        EXPECT_EQ(doc.get(at({"list"}))->dump(), c.after) << c.from << "->" << c.to;
        move.undo(doc);
        EXPECT_EQ(doc.get(at({"list"}))->dump(), R"(["x","y","z"])") << c.from << "->" << c.to;
    }
}

TEST(MoveItem, AMoveOutOfRangeChangesNothing) {
    ModuleDocument doc = documentOf(R"({"list": ["x", "y", "z"]})");
    // Target 3 equals the length and is still refused: with the item taken out, the last place it
    // can end at is 2.
    for (const auto& [from, to] : std::vector<std::pair<int64_t, int64_t>>{{0, 3}, {3, 0}, {-1, 0}, {0, -1}}) {
        kestrune::MoveItem move(at({"list"}), from, to);
        EXPECT_THROW(move.apply(doc), std::runtime_error);
        EXPECT_EQ(text(doc), R"({"list":["x","y","z"]})");
    }
}

TEST(CompositeCommand, AppliesInOrderUndoesInReverseAndRollsBackAFailure) {
    ModuleDocument doc = documentOf(R"({"a": 0, "list": []})");
    std::vector<std::unique_ptr<kestrune::EditCommand>> commands;
    commands.push_back(std::make_unique<kestrune::SetValue>(at({"a"}), 1));
    // This command meets a = 1, the result of the first, so undo must go 2, 1, 0. Undoing in
    // forward order would end at 1.
    commands.push_back(std::make_unique<kestrune::SetValue>(at({"a"}), 2));
    kestrune::CompositeCommand both("Both", std::move(commands));
    both.apply(doc);
    EXPECT_EQ(text(doc), R"({"a":2,"list":[]})");
    both.undo(doc);
    EXPECT_EQ(text(doc), R"({"a":0,"list":[]})");

    std::vector<std::unique_ptr<kestrune::EditCommand>> failing;
    failing.push_back(std::make_unique<kestrune::SetValue>(at({"a"}), 5));
    failing.push_back(std::make_unique<kestrune::InsertItem>(at({"list"}), "x"));
    // Fails because "missing" does not exist. By then a is 5 and the list holds "x", and the
    // composite must undo both before the exception reaches the caller.
    failing.push_back(std::make_unique<kestrune::SetValue>(at({"missing", "deep"}), 1));
    kestrune::CompositeCommand broken("Broken", std::move(failing));
    EXPECT_THROW(broken.apply(doc), std::runtime_error);
    EXPECT_EQ(text(doc), R"({"a":0,"list":[]})");
}
