/*
 * Runs edit commands through a history and checks what it records, merges, groups, undoes and
 * redoes. A command passed to execute changes the document at once and becomes the newest undo
 * step, unless it merges into that step or a group is open. Undo and redo carry steps between two
 * lists, and a new step empties the redo list. The fixture ties one document to one history and
 * counts change callbacks, so tests can also tell when listeners are told. A command that throws
 * is not recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrune_editor/doc/edit_history.hpp"
#include "kestrune_editor/doc/insert_item.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/remove_value.hpp"
#include "kestrune_editor/doc/set_value.hpp"

using kestrune::DirectoryFileStore;
using kestrune::EditHistory;
using kestrune::Json;
using kestrune::JsonPath;
using kestrune::ModuleDocument;

namespace {

JsonPath at(std::vector<kestrune::JsonKey> keys) { return JsonPath("a.json", std::move(keys)); }

std::unique_ptr<kestrune::SetValue> set(JsonPath path, Json value) {
    return std::make_unique<kestrune::SetValue>(std::move(path), std::move(value));
}

// A document and its history, counting change callbacks.
struct Fixture {
    // Has to be declared before the history, which is constructed from it; members are initialised
    // in declaration order.
    ModuleDocument doc = ModuleDocument::fromJson({{"a.json", Json::parse(R"({"name": "old", "n": 0, "list": []})")}},
                                                  DirectoryFileStore("unused"));
    EditHistory history{doc};
    int changes = 0;

    Fixture() {
        // The callback holds the address of this fixture, so a copied fixture would go on counting
        // in the original.
        history.setOnChanged([this] { ++changes; });
    }
    // Dereferences the lookup directly, so the path must exist.
    const Json& value(std::vector<kestrune::JsonKey> keys) const { return *doc.get(at(std::move(keys))); }
    std::string text() const { return doc.file("a.json")->dump(); }
    // Counts steps by undoing them, which leaves the document as it was before the oldest recorded
    // step.
    int undoAll() {
        int steps = 0;
        while (history.canUndo()) {
            history.undo();
            ++steps;
        }
        return steps;
    }
};

} // namespace

TEST(EditHistory, SettingsWithOneMergeKeyOnOnePathAreOneStep) {
    Fixture f;
    // Every keystroke is applied and reported, hence three callbacks, but the later ones join the
    // first step. That step keeps the value from before the first keystroke, so one undo goes from
    // "new" straight to "old".
    for (const char* typed : {"n", "ne", "new"}) f.history.execute(set(at({"name"}), typed), "name#1");
    EXPECT_EQ(f.value({"name"}), "new");
    EXPECT_EQ(f.changes, 3);
    EXPECT_EQ(f.history.undoLabel(), "Set name");
    f.history.undo();
    EXPECT_EQ(f.value({"name"}), "old");
    EXPECT_FALSE(f.history.canUndo());

    // After an undo the same key starts a new step.
    f.history.execute(set(at({"name"}), "again"), "name#1");
    // Joins the step started by "again", so there is one step to undo and it leads back to "old".
    f.history.execute(set(at({"name"}), "again2"), "name#1");
    EXPECT_FALSE(f.history.canRedo());
    EXPECT_EQ(f.undoAll(), 1);
    EXPECT_EQ(f.value({"name"}), "old");
}

TEST(EditHistory, MergesOnlySettingsOfTheSamePathWithTheSameKey) {
    struct Case {
        const char* what;
        // Runs right after n was set to 1 with key "k"; steps is the total recorded by both.
        std::function<void(EditHistory&)> second;
        int steps;
    };
    const std::vector<Case> cases = {
        {"same key, same path", [](EditHistory& h) { h.execute(set(at({"n"}), 2), "k"); }, 1},
        {"other path", [](EditHistory& h) { h.execute(set(at({"name"}), "x"), "k"); }, 2},
        {"no key", [](EditHistory& h) { h.execute(set(at({"n"}), 2)); }, 2},
        {"other key", [](EditHistory& h) { h.execute(set(at({"n"}), 2), "j"); }, 2},
        {"a removal",
         [](EditHistory& h) { h.execute(std::make_unique<kestrune::RemoveValue>(at({"n"})), "k"); }, 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.history.execute(set(at({"n"}), 1), "k");
        c.second(f.history);
        EXPECT_EQ(f.undoAll(), c.steps) << c.what;
        // Compared as JSON and not as text, because undoing the removal of n puts it back behind
        // "list".
        EXPECT_TRUE(kestrune::jsonEquals(*f.doc.file("a.json"), Json::parse(R"({"name":"old","n":0,"list":[]})")))
            << c.what;
    }

    // A merge key never folds into an insertion or a removal that is newest.
    Fixture f;
    f.history.execute(std::make_unique<kestrune::InsertItem>(at({"list"}), 1), "k");
    // Path and key both match the insertion before it, so only the kind of command keeps the two
    // apart.
    f.history.execute(set(at({"list"}), Json::array({9})), "k");
    EXPECT_EQ(f.undoAll(), 2);
}

TEST(EditHistory, KeepsAtMostFiveHundredSteps) {
    Fixture f;
    // Without a merge key each setting is its own step, even on one path. The 501st pushes out the
    // oldest, the one from 0 to 1.
    for (int i = 1; i <= 501; ++i) f.history.execute(set(at({"n"}), i));
    // The oldest step left goes from 1 to 2, so 500 undos stop at 1 and 500 redos return to 501.
    EXPECT_EQ(f.undoAll(), 500);
    // The first step was dropped: its change stays.
    EXPECT_EQ(f.value({"n"}), 1);
    int redone = 0;
    while (f.history.canRedo()) {
        f.history.redo();
        ++redone;
    }
    EXPECT_EQ(redone, 500);
    EXPECT_EQ(f.value({"n"}), 501);
}

TEST(EditHistory, UndoAndRedoMoveStepsBetweenTheListsAndANewStepClearsRedo) {
    Fixture f;
    f.history.execute(set(at({"n"}), 1));
    f.history.execute(std::make_unique<kestrune::InsertItem>(at({"list"}), "x"));
    f.history.undo();
    EXPECT_EQ(f.history.redoLabel(), "Add to list");
    EXPECT_EQ(f.history.undoLabel(), "Set n");
    f.history.redo();
    EXPECT_EQ(f.text(), R"({"name":"old","n":1,"list":["x"]})");
    f.history.undo();
    f.history.execute(set(at({"name"}), "x"));
    EXPECT_FALSE(f.history.canRedo());
    EXPECT_EQ(f.history.redoLabel(), std::nullopt);
    // Two commands, undo, redo, undo and one more command make six; each undo and redo reports
    // once, as execute does.
    EXPECT_EQ(f.changes, 6);

    // Nothing to undo or redo: no change and no callback.
    Fixture empty;
    empty.history.undo();
    empty.history.redo();
    EXPECT_EQ(empty.changes, 0);
    EXPECT_EQ(empty.history.undoLabel(), std::nullopt);
}

TEST(EditHistory, GroupsRecordNothingOneCommandOrOneCompositeStep) {
    Fixture f;
    f.history.beginGroup("Nothing");
    f.history.endGroup();
    EXPECT_FALSE(f.history.canUndo());
    // An empty group leaves no step and no callback.
    EXPECT_EQ(f.changes, 0);

    f.history.beginGroup("Single");
    f.history.execute(set(at({"n"}), 1));
    // Inside a group the command has already changed the document, but the callback waits for the
    // end of the group.
    EXPECT_EQ(f.changes, 0);
    f.history.endGroup();
    EXPECT_EQ(f.changes, 1);
    // A group with a single command records that command itself, so its own label shows and
    // "Single" is dropped.
    EXPECT_EQ(f.history.undoLabel(), "Set n");

    f.history.beginGroup("Two");
    f.history.execute(set(at({"n"}), 2), "k");
    // One step is already recorded, yet nothing can be undone until the group is closed.
    EXPECT_FALSE(f.history.canUndo());
    f.history.execute(set(at({"n"}), 3), "k"); // no merging inside a group
    // Groups do not nest. This call neither renames the open group nor needs an endGroup of its
    // own: the one below closes "Two".
    f.history.beginGroup("Ignored");
    f.history.execute(set(at({"name"}), "x"));
    f.history.undo(); // refused while the group is open
    f.history.endGroup();
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(f.history.undoLabel(), "Two");
    // Takes back all three commands as one step, the name first and then n from 3 over 2 to 1.
    f.history.undo();
    EXPECT_EQ(f.value({"n"}), 1);
    EXPECT_EQ(f.value({"name"}), "old");
    EXPECT_EQ(f.undoAll(), 1);

    // The group's end forgets the merge key.
    f.history.beginGroup("G");
    f.history.execute(set(at({"n"}), 5), "k");
    f.history.endGroup();
    f.history.execute(set(at({"n"}), 6), "k");
    // The same key and path would otherwise have merged 6 into the grouped setting of 5.
    EXPECT_EQ(f.undoAll(), 2);
}

TEST(EditHistory, AFailedCommandIsNeverRecorded) {
    Fixture f;
    f.history.execute(set(at({"n"}), 1), "k");
    EXPECT_THROW(f.history.execute(set(at({"missing", "x"}), 1)), std::runtime_error);
    // The name is text, so there is no list to insert into. The one callback counted below comes
    // from the first setting.
    EXPECT_THROW(f.history.execute(std::make_unique<kestrune::InsertItem>(at({"name"}), 1)), std::runtime_error);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.history.undoLabel(), "Set n");
    EXPECT_EQ(f.text(), R"({"name":"old","n":1,"list":[]})");
}

TEST(EditHistory, ACancelledGroupTakesBackWhatItRan) {
    Fixture f;
    f.history.execute(set(at({"n"}), 1));
    f.history.beginGroup("Half done");
    f.history.execute(set(at({"name"}), "x"));
    f.history.execute(std::make_unique<kestrune::InsertItem>(at({"list"}), "y"));
    // A throw inside a group does not close it. The two commands before it stay applied until the
    // caller cancels.
    EXPECT_THROW(f.history.execute(set(at({"missing", "x"}), 1)), std::runtime_error);
    f.history.cancelGroup();
    EXPECT_EQ(f.text(), R"({"name":"old","n":1,"list":[]})");
    EXPECT_EQ(f.history.undoLabel(), "Set n");
    // Cancelling undoes the group without a callback, since listeners were not told of its
    // commands either. The count of 1 is from the setting before the group.
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.undoAll(), 1);
}

TEST(EditHistory, AStepThatCannotBeUndoneStaysWhereItWas) {
    Fixture f;
    f.history.execute(std::make_unique<kestrune::InsertItem>(at({"list"}), "x"));
    // Changed behind the history's back, which no caller does: the undo
    // fails and the step stays the newest one.
    f.doc.rawSet(at({"list"}), Json(), true);
    // The list is now null, so the insertion has no element to take out. The step must not reach
    // the redo list, and no change is reported.
    EXPECT_THROW(f.history.undo(), std::runtime_error);
    EXPECT_EQ(f.history.undoLabel(), "Add to list");
    EXPECT_FALSE(f.history.canRedo());
    EXPECT_EQ(f.changes, 1);
}

TEST(EditHistory, StepsThatChangeNothingOrAppendAreRecordedAndRedoneInPlace) {
    Fixture f;
    // Nothing is there to remove, but the command succeeds, so it counts as a step and a change.
    f.history.execute(std::make_unique<kestrune::RemoveValue>(at({"nothing", 3})));
    EXPECT_EQ(f.history.undoLabel(), "Delete nothing[3]");
    EXPECT_EQ(f.changes, 1);

    f.history.execute(std::make_unique<kestrune::InsertItem>(at({"list"}), "x"));
    f.history.execute(std::make_unique<kestrune::InsertItem>(at({"list"}), "y"));
    f.history.undo();
    // Redo applies the append again. With "y" undone the list is back to one element, so "y"
    // returns to index 1.
    f.history.redo();
    EXPECT_EQ(f.value({"list"}), Json::parse(R"(["x", "y"])"));
    EXPECT_EQ(f.undoAll(), 3);
    EXPECT_EQ(f.text(), R"({"name":"old","n":0,"list":[]})");
}

TEST(EditHistory, AFailedSettingDoesNotEndARunOfMergedSettings) {
    Fixture f;
    f.history.execute(set(at({"n"}), 1), "k");
    // Uses the same key on purpose: the failure must not become the newest step or clear the key.
    // The next setting of n then still merges, and one undo leads from 2 back to 0.
    EXPECT_THROW(f.history.execute(set(at({"missing", "x"}), 1), "k"), std::runtime_error);
    f.history.execute(set(at({"n"}), 2), "k");
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(f.undoAll(), 1);
    EXPECT_EQ(f.value({"n"}), 0);
}
