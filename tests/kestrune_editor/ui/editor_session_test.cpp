/*
 * Checks the session behind the editor window without any widgets: an edit goes into the document
 * and its history, listeners are notified, and after a delay a validation run refreshes title,
 * references and problems. The fixture's open() builds the session over files held in memory and a
 * ManualClock, so a test ends the delay by calling advance(). The listener added there keeps count
 * in notes_ and runs_; it is added after the constructor's own first run, so both start at zero. A
 * test calls open(), or fills session_ itself, before it uses session() or value().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"
#include "kestrune_engine/render/image_store.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/kestrune_editor/ui/clock_timer.hpp"

using namespace kestrune;
using kestrune::testing::ManualClock;
using kestrune::testing::ClockTimer;
using kestrune::testing::TempFolder;

namespace {

// A small module that loads without errors.
ModuleDocument::FileTable tinyModule() {
    // Tests rely on details of this table: module.json is entry 0, since they change files[0]; ann
    // and bob are npcs 0 and 1; and the grass tile has an image of another name, so that a
    // looked-up image can be told from the id used as a fallback.
    return {
        {"module.json", Json::parse(R"({"id": "tiny", "title": "Tiny", "start": {"map": "town", "x": 1, "y": 1},
            "maps": ["town"], "party": {"gold": 10, "members": [{"name": "Ann", "class": "fighter"}]}})")},
        {"rules.json", Json::parse(R"({"stats": [{"id": "str", "name": "STR"}], "partyMax": 1})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter", "name": "Fighter", "weapons": ["*"]}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "grass", "flags": ["walk"], "image": "meadow"}]})")},
        {"items.json", Json::parse(R"({"items": [{"id": "sword", "name": "Sword", "kind": "weapon", "damage": 4}]})")},
        {"monsters.json", Json::parse(R"({"monsters": [{"id": "rat", "name": "Rat"}]})")},
        {"arenas.json", Json::parse(R"({"arenas": [{"id": "field", "legend": {".": "grass"},
            "rows": ["...........", "...........", "...........", "...........", "...........", "...........",
                     "...........", "...........", "...........", "...........", "..........."],
            "party": [{"x": 1, "y": 1}, {"x": 2, "y": 1}, {"x": 1, "y": 2}, {"x": 2, "y": 2}],
            "monsters": [{"x": 9, "y": 9}]}]})")},
        {"maps/town.json", Json::parse(R"({"id": "town", "name": "Town", "legend": {".": "grass"},
            "rows": ["...", "...", "..."], "npcs": [{"id": "ann", "name": "Ann", "x": 0, "y": 0},
                                                   {"id": "bob", "name": "Bob", "x": 1, "y": 0}]})")},
    };
}

// A path is a file name followed by the keys and indexes inside it; without any keys it means the
// whole file.
const JsonPath kTitle("module.json", {"title"});

// Used as the failure text of a check, so that a wrong error count also says which errors there
// were.
std::string messagesOf(const std::vector<Problem>& problems) {
    std::string all;
    for (const auto& problem : problems) all += problem.message + "\n";
    return all;
}

class EditorSessionTest : public ::testing::Test {
protected:
    // The folder's name matters: it is the title shown when no module could be loaded. open() does
    // not create the folder; tests that put files there themselves do so first.
    std::filesystem::path moduleFolder() const { return temp_.path() / "tiny_module"; }

    // With no validator the session does its own validation. Tests pass one to change the result,
    // to fail, or to act in the middle of a run.
    void open(const ModuleDocument::FileTable& files, EditorSession::Validator validator = nullptr,
              std::shared_ptr<const AssetSource> assets = nullptr) {
        session_ = std::make_unique<EditorSession>(
            ModuleDocument::fromJson(files, DirectoryFileStore(moduleFolder().generic_string())),
            EditorSession::PathSet{}, std::make_unique<ClockTimer>(clock_), std::move(assets), std::move(validator));
        session_->addListener([this] {
            ++notes_;
            // A run notifies twice, and validating() holds for one of the two, so runs_ rises by
            // one per run while notes_ rises by two.
            if (session_->validating()) ++runs_;
        });
    }

    EditorSession& session() { return *session_; }
    const Json* value(const JsonPath& path) { return session_->document().get(path); }

    // Members are destroyed in reverse order, so the session goes first, while its clock and the
    // folder still exist.
    TempFolder temp_;
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::unique_ptr<EditorSession> session_;
    int notes_ = 0;
    int runs_ = 0;
};

} // namespace

TEST_F(EditorSessionTest, ValidatesAtOnceWhenMade) {
    open(tinyModule());
    // The constructor has already validated revision 0, without waiting for the timer, so no run
    // is pending afterwards.
    EXPECT_EQ(session().validatedRevision(), 0);
    ASSERT_NE(session().loadResult(), nullptr);
    EXPECT_TRUE(session().loadResult()->module);
    EXPECT_EQ(session().errorCount(), 0u) << messagesOf(session().problems());
    EXPECT_FALSE(session().validating());
    EXPECT_FALSE(clock_->pending());
    EXPECT_EQ(session().title(), "Tiny");
    // A known tile gives its image; an unknown one gives its own id.
    EXPECT_EQ(session().tileImage("grass"), "meadow");
    EXPECT_EQ(session().tileImage("lava"), "lava");
    EXPECT_EQ(session().references().ids(RefKind::npc), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(session().tree().front().label, "Module settings");
}

// A change is judged by JSON value: the order of keys does not count, and 1.0 equals 1.
TEST_F(EditorSessionTest, SettingWhatIsAlreadyThereDoesNothing) {
    auto files = tinyModule();
    files[0].second["look"] = Json::parse(R"({"a": 1, "b": [1, {"c": 2}]})");
    open(files);
    struct Case {
        JsonPath path;
        Json value;
    };
    // The last two cases delete something that is not there, since null means delete. That is no
    // change either, even in a file the module does not have.
    const Case cases[] = {
        {JsonPath("module.json", {"look"}), Json::parse(R"({"b": [1.0, {"c": 2}], "a": 1})")},
        {JsonPath("module.json", {"look", "a"}), 1.0},
        {kTitle, "Tiny"},
        {JsonPath("module.json", {"missing"}), nullptr},
        {JsonPath("nofile.json", {"x", 3}), nullptr},
    };
    // The revision must stay as well, because an unneeded new one would make the last validation
    // look out of date.
    const int64_t revision = session().document().revision();
    for (const auto& c : cases) session().set(c.path, c.value);
    EXPECT_FALSE(session().history().canUndo());
    EXPECT_EQ(notes_, 0);
    EXPECT_EQ(clock_->starts, 0);
    EXPECT_EQ(session().document().revision(), revision);
}

TEST_F(EditorSessionTest, EveryEditIsAStepThatNotifiesAndRestartsTheDelay) {
    open(tinyModule());
    session().set(kTitle, "Big");
    EXPECT_EQ(*value(kTitle), "Big");
    EXPECT_EQ(session().history().undoLabel(), "Set title");
    EXPECT_EQ(notes_, 1);
    EXPECT_TRUE(clock_->pending());
    // The delay is in milliseconds.
    EXPECT_EQ(clock_->lastDelay, 300);

    // Setting null removes the key and does not store a null.
    session().set(kTitle, nullptr);
    EXPECT_FALSE(session().document().exists(kTitle));
    EXPECT_EQ(session().history().undoLabel(), "Delete title");

    const JsonPath npcs("maps/town.json", {"npcs"});
    // Without an index the value goes to the end of the list; the next call puts its value at
    // index 0.
    session().insert(npcs, Json{{"id", "cy"}});
    EXPECT_EQ(session().history().undoLabel(), "Add to npcs");
    session().insert(npcs, Json{{"id", "dee"}}, 0, "Add npc");
    EXPECT_EQ(session().history().undoLabel(), "Add npc");
    // The list goes from dee, ann, bob, cy to ann, bob, cy, dee: index 3 is the place after the
    // move.
    session().move(npcs, 0, 3);
    EXPECT_EQ(session().history().undoLabel(), "Move item");
    EXPECT_EQ((*value(npcs))[3]["id"], "dee");
    // Removing what is not there is still a step, one that changes nothing.
    session().remove(JsonPath("module.json", {"nothing"}));
    EXPECT_EQ(session().history().undoLabel(), "Delete nothing");
    // Six calls, six notifications: two sets, two inserts, the move and the removal that changed
    // nothing.
    EXPECT_EQ(notes_, 6);

    // The tree follows every change.
    const TreeNode* town = nodeForPath(session().tree(), JsonPath("maps/town.json"));
    ASSERT_NE(town, nullptr);
    // The map's first child holds its npcs: ann and bob plus the two added.
    EXPECT_EQ(town->children[0].children.size(), 4u);

    // The first undo takes back only the empty removal, the second the move; so dee stands in
    // front again. Both notify, which makes eight.
    session().undo();
    session().undo();
    EXPECT_EQ((*value(npcs))[0]["id"], "dee");
    EXPECT_EQ(notes_, 8);
    session().redo();
    EXPECT_EQ((*value(npcs))[3]["id"], "dee");
}

// The timing in numbers: ten edits 50 ms apart end at 500 ms, and no gap reaches the 300 ms delay,
// so no run starts in between.
TEST_F(EditorSessionTest, TenQuickEditsLeadToOneRunAfterTheLast) {
    open(tinyModule());
    for (int i = 0; i < 10; ++i) {
        // The third argument joins edits with the same key into one step, so the single undo below
        // goes from "Title 9" straight back to "Tiny".
        session().set(kTitle, "Title " + std::to_string(i), "title#1");
        clock_->advance(50);
    }
    EXPECT_EQ(session().history().undoLabel(), "Set title");
    session().undo();
    EXPECT_EQ(*value(kTitle), "Tiny");
    session().redo();
    // Undo and redo restart the delay like edits do; at this moment nothing is due yet.
    clock_->advance(0);
    EXPECT_EQ(runs_, 0);
    // The last change (the redo) was at 500 ms.
    clock_->advance(299);
    EXPECT_EQ(runs_, 0);
    // 500 + 300 = 800 ms, the first moment at which the run is due.
    clock_->advance(1);
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(clock_->now, 800);
    EXPECT_EQ(session().validatedRevision(), session().document().revision());
    EXPECT_EQ(session().title(), "Title 9");
    // Nothing changed since: a timer that fires now runs nothing.
    session().group("nothing", [] {});
    clock_->advance(1000);
    EXPECT_EQ(runs_, 1);
}

TEST_F(EditorSessionTest, AnEditDuringARunLeadsToASecondRunAfterIt) {
    // Still null during the run made by the constructor, because open() has not returned yet. The
    // flag below keeps the validator from using it then.
    EditorSession* live = nullptr;
    std::vector<int64_t> checked;
    bool editWhileRunning = false;
    open(tinyModule(), [&](const ModuleDocument& document) {
        checked.push_back(document.revision());
        // Validated before the edit below, so the result belongs to the revision the run began
        // with.
        ModuleLoadResult result = document.validate();
        if (editWhileRunning) {
            // Cleared first, so that only one run makes an edit.
            editWhileRunning = false;
            live->set(kTitle, "Edited while running");
            // The timer of that edit falls due while this run is still going.
            clock_->advance(300);
            // A run must not start inside another. The timer that fell due here is set again for a
            // full delay, and the edit is checked later.
            EXPECT_TRUE(clock_->pending());
            EXPECT_EQ(clock_->due, clock_->now + 300);
        }
        return result;
    });
    live = &session();

    session().set(kTitle, "First");
    const int64_t first = session().document().revision();
    editWhileRunning = true;
    clock_->advance(300);
    // The run published what it checked: the revision it began with.
    EXPECT_EQ(checked.size(), 2u);
    // Two validations so far: the constructor's and the one for "First". The edit made meanwhile
    // must not count as validated, or its own run would be skipped.
    EXPECT_EQ(session().validatedRevision(), first);
    EXPECT_EQ(session().title(), "First");
    EXPECT_FALSE(session().validating());
    EXPECT_GT(session().document().revision(), first);

    clock_->advance(299);
    EXPECT_EQ(checked.size(), 2u);
    clock_->advance(1);
    // The postponed run now checks the newer revision, and the title catches up.
    EXPECT_EQ(checked.size(), 3u);
    EXPECT_EQ(session().validatedRevision(), session().document().revision());
    EXPECT_EQ(session().title(), "Edited while running");
}

TEST_F(EditorSessionTest, ARunThatFailsIsReportedAndTheNextChangeTriesAgain) {
    // False at first, so the run in the constructor succeeds and leaves a result that the failing
    // run must not destroy.
    bool fail = false;
    open(tinyModule(), [&](const ModuleDocument& document) {
        if (fail) throw std::runtime_error("out of memory");
        ModuleLoadResult result = document.validate();
        result.report.warnings.push_back("maps/town.json: npcs[1]: lonely");
        return result;
    });
    const ModuleLoadResult* before = session().loadResult();
    fail = true;
    session().set(kTitle, "Other");
    // Reset after the edit, so the two counted below come from the run alone.
    notes_ = 0;
    clock_->advance(300);
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(notes_, 2);
    EXPECT_FALSE(session().validating());
    // The failure is put in front of the problems of the last good run, which stay: one error,
    // then the old warning. It concerns no place in the document, so it has no path.
    ASSERT_EQ(session().problems().size(), 2u);
    EXPECT_EQ(session().problems()[0].message, "validation failed: out of memory");
    EXPECT_TRUE(session().problems()[0].isError);
    EXPECT_FALSE(session().problems()[0].path);
    EXPECT_EQ(session().problems()[1].message, "maps/town.json: npcs[1]: lonely");
    EXPECT_EQ(session().errorCount(), 1u);
    // Result, validated revision and title stay those of the last good run.
    EXPECT_EQ(session().loadResult(), before);
    EXPECT_EQ(session().validatedRevision(), 0);
    EXPECT_EQ(session().title(), "Tiny");

    fail = false;
    session().set(kTitle, "Again");
    clock_->advance(300);
    // A run that succeeds replaces the whole problem list, the failure message included.
    EXPECT_EQ(session().errorCount(), 0u);
    EXPECT_EQ(session().title(), "Again");
}

TEST_F(EditorSessionTest, ASessionMadeOverAFailingRunStillOpens) {
    // An int is no std::exception and has no text to show, hence "unknown error". The constructor
    // catches it as well, so the session still opens.
    open(tinyModule(), [](const ModuleDocument&) -> ModuleLoadResult { throw 42; });
    EXPECT_EQ(session().problems().size(), 1u);
    EXPECT_EQ(session().problems()[0].message, "validation failed: unknown error");
    EXPECT_EQ(session().loadResult(), nullptr);
    // With no earlier result to keep, the title falls back to the folder's name and a tile's image
    // to its id.
    EXPECT_EQ(session().title(), "tiny_module");
    EXPECT_EQ(session().tileImage("grass"), "grass");
}

TEST_F(EditorSessionTest, ProblemsPointIntoTheDocument) {
    open(tinyModule(), [](const ModuleDocument& document) {
        ModuleLoadResult result = document.validate();
        // Each message is read as file, then place, then text. "npcs[bob]" becomes index 1, where
        // bob stands; a file not in the module gives no path; text that is no place, as "start map
        // x is unknown", gives the whole file; and a message naming no file gives none.
        result.report.errors = {"maps/town.json: npcs[bob]: duplicate npc id", "maps/gone.json: file not found",
                                "module.json: start map x is unknown: check maps", "no file here"};
        result.report.warnings = {"items.json: items[0].price: high"};
        return result;
    });
    const auto& problems = session().problems();
    // Errors come before warnings, so the four errors take 0 to 3 and the warning is number 4.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].path, JsonPath("maps/town.json", {"npcs", 1}));
    EXPECT_FALSE(problems[1].path);
    EXPECT_EQ(problems[2].path, JsonPath("module.json"));
    EXPECT_FALSE(problems[3].path);
    // The path is given although the sword has no price: a problem may point at a value that is
    // absent.
    EXPECT_EQ(problems[4].path, JsonPath("items.json", {"items", 0, "price"}));
    EXPECT_FALSE(problems[4].isError);
    EXPECT_TRUE(problems[3].isError);
    EXPECT_EQ(session().errorCount(), 4u);
    EXPECT_EQ(session().warningCount(), 1u);
}

TEST_F(EditorSessionTest, FilesThatDidNotParseLeadTheProblemsAndPointAtTheirRoot) {
    std::filesystem::create_directories(moduleFolder());
    for (const auto& [path, value] : tinyModule()) {
        std::filesystem::create_directories((moduleFolder() / path).parent_path());
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the module is opened.
        std::ofstream(moduleFolder() / path) << canonicalText(value);
    }
    std::ofstream(moduleFolder() / "a.json") << "[1,";
    // Replaces the good module.json written by the loop. Both broken files simply end too early.
    std::ofstream(moduleFolder() / "module.json") << "{\"id\": ";
    // Built without open(), because the files must be read from disk; so no listener is attached
    // and notes_ is not used here.
    session_ = std::make_unique<EditorSession>(ModuleDocument::open(DirectoryFileStore(moduleFolder().string())),
                                               EditorSession::PathSet{}, std::make_unique<ClockTimer>(clock_));
    // Only the two parse errors: a module.json that did not parse is not
    // missing as well, and without it nothing else is read.
    const auto& problems = session().problems();
    ASSERT_EQ(problems.size(), 2u);
    // The module file leads although a.json comes first in the alphabet.
    EXPECT_TRUE(problems[0].message.starts_with("module.json: invalid JSON: ")) << problems[0].message;
    EXPECT_EQ(problems[0].path, JsonPath("module.json"));
    EXPECT_TRUE(problems[1].message.starts_with("a.json: invalid JSON: ")) << problems[1].message;
    EXPECT_EQ(problems[1].path, JsonPath("a.json"));
    EXPECT_FALSE(session().loadResult()->module);
    EXPECT_EQ(session().title(), "tiny_module");
    EXPECT_TRUE(session().references().ids(RefKind::tile).empty());
}

TEST_F(EditorSessionTest, ARunWithoutAModuleKeepsTheReferencesOfTheLastOne) {
    open(tinyModule());
    // Null at a path without keys removes the whole file from the document.
    session().set(JsonPath("module.json"), nullptr);
    EXPECT_EQ(session().document().file("module.json"), nullptr);
    clock_->advance(300);
    // The run itself succeeds, but its result holds no module. The title falls back to the
    // folder's name, while references and tile images stay those of the last module that loaded.
    EXPECT_FALSE(session().loadResult()->module);
    EXPECT_EQ(session().title(), "tiny_module");
    EXPECT_EQ(session().references().ids(RefKind::tile), (std::vector<std::string>{"grass"}));
    EXPECT_EQ(session().tileImage("grass"), "meadow");

    session().undo();
    clock_->advance(300);
    EXPECT_EQ(session().title(), "Tiny");
}

TEST_F(EditorSessionTest, GroupsAreOneStepAndNotifyOnceMoreAtTheirEnd) {
    open(tinyModule());
    session().group("Rename", [&] {
        session().set(kTitle, "A");
        session().set(JsonPath("module.json", {"id"}), "a");
    });
    // One for the recorded step and one for the end of the group. The edits inside do not notify
    // as they happen: the failing body further down makes two and nobody hears of them.
    EXPECT_EQ(notes_, 2);
    EXPECT_EQ(session().history().undoLabel(), "Rename");
    session().undo();
    EXPECT_EQ(*value(kTitle), "Tiny");
    EXPECT_EQ(*value(JsonPath("module.json", {"id"})), "tiny");

    // An empty group notifies once and does not restart the delay.
    clock_->advance(300);
    // The run owed to the undo has already taken place, so pending() below can be true only if the
    // empty group started the timer.
    const int starts = clock_->starts;
    notes_ = 0;
    session().group("Nothing", [] {});
    EXPECT_EQ(notes_, 1);
    EXPECT_EQ(clock_->starts, starts);
    EXPECT_FALSE(clock_->pending());

    // A body that fails is taken back whole: nothing is recorded, nobody is
    // notified, and the failure passes on.
    notes_ = 0;
    // A copy of the value, so the comparison further down really is with the state before the
    // group.
    const auto titleBefore = *value(kTitle);
    const auto undoBefore = session().history().undoLabel();
    const int startsBefore = clock_->starts;
    EXPECT_THROW(session().group("Broken",
                                 [&] {
                                     // Both edits are made before the throw, so there is something
                                     // to take back.
                                     session().set(kTitle, "B");
                                     session().set(JsonPath("module.json", {"version"}), "9");
                                     throw std::runtime_error("stop");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(notes_, 0);
    EXPECT_EQ(*value(kTitle), titleBefore);
    EXPECT_EQ(session().history().undoLabel(), undoBefore);
    EXPECT_EQ(clock_->starts, startsBefore);
}

TEST_F(EditorSessionTest, AFailingEditRecordsNothingAndNotifiesNobody) {
    open(tinyModule());
    // Setting a value in a file that does not exist fails, although deleting there is accepted as
    // no change.
    EXPECT_THROW(session().set(JsonPath("nofile.json", {"a", "b"}), 1), std::exception);
    // The title is a text, and insert() needs a list.
    EXPECT_THROW(session().insert(kTitle, 1), std::exception);
    EXPECT_FALSE(session().history().canUndo());
    EXPECT_EQ(notes_, 0);
    EXPECT_FALSE(clock_->pending());
}

TEST_F(EditorSessionTest, SelectionIsKeptByKeyAcrossRebuilds) {
    open(tinyModule());
    EXPECT_EQ(session().selected(), nullptr);
    // An npc's name has no node of its own, so the nearest node above it, the npc, is selected.
    EXPECT_TRUE(session().reveal(JsonPath("maps/town.json", {"npcs", 1, "name"})));
    EXPECT_EQ(notes_, 1);
    EXPECT_EQ(session().selectedKey(), "maps/town.json: npcs[1]");
    ASSERT_NE(session().selected(), nullptr);
    EXPECT_EQ(session().selected()->label, "bob");

    // A file the module lacks and one without a node in the tree are both refused: the result is
    // false, the selection stays and nobody is notified.
    EXPECT_FALSE(session().reveal(JsonPath("generator.json")));
    EXPECT_FALSE(session().reveal(JsonPath("classes.json")));
    EXPECT_EQ(notes_, 1);
    EXPECT_EQ(session().selectedKey(), "maps/town.json: npcs[1]");

    // A rebuilt tree: the key now names whoever stands at that index.
    session().move(JsonPath("maps/town.json", {"npcs"}), 1, 0);
    // The move gives bob, ann, so the unchanged key npcs[1] now leads to ann.
    EXPECT_EQ(session().selected()->label, "ann");
    session().remove(JsonPath("maps/town.json", {"npcs", 1}));
    // Only bob at index 0 is left, so the key finds no node. The key itself is kept, which is why
    // code must test selected() for null even when selectedKey() is set.
    EXPECT_EQ(session().selected(), nullptr);
    EXPECT_TRUE(session().selectedKey());

    // Nodes that stand for no place in a file have keys too, here with "page:" in front.
    session().select(&session().tree()[1]);
    EXPECT_EQ(session().selectedKey(), "page:terms");
    session().select(nullptr);
    EXPECT_FALSE(session().selectedKey());
}

// Painting changes only cells, which the tree does not show: the tree is
// kept as it was, and built anew for any other change, undo included.
TEST_F(EditorSessionTest, TheTreeIsBuiltAgainOnlyWhenMoreThanCellsChange) {
    open(tinyModule());
    // The address serves as the tree's identity: if it is still the same after the edits, the tree
    // was not rebuilt.
    const TreeNode* first = &session().tree().front();
    const JsonPath row("maps/town.json", {"rows", 1});
    session().group("Paint", [&] {
        session().set(row, "#..");
        // The legend counts as cells along with the rows, because painting a new tile has to add
        // its letter.
        session().set(JsonPath("maps/town.json", {"legend"}), Json::parse(R"({".": "grass", "#": "wall"})"));
    });
    session().set(JsonPath("arenas.json", {"arenas", 0, "rows", 0}), "#..........");
    EXPECT_EQ(&session().tree().front(), first) << "cells alone keep the tree";

    session().set(JsonPath("maps/town.json", {"npcs", 1, "id"}), "bert");
    // Selected once, before the undo; the later check then finds the rebuilt node by the same key.
    ASSERT_TRUE(session().reveal(JsonPath("maps/town.json", {"npcs", 1})));
    EXPECT_EQ(session().selected()->label, "bert") << "an entity change rebuilds it";
    session().undo();
    EXPECT_EQ(session().selected()->label, "bob") << "and so does its undo";
}

TEST_F(EditorSessionTest, ThemeAndFontAreNonEmptyTextsOfTheModuleFile) {
    auto files = tinyModule();
    files[0].second["theme"] = "scifi";
    files[0].second["font"] = "";
    open(files);
    EXPECT_EQ(session().theme(), "scifi");
    // An empty text counts as no font, and a number as no theme.
    EXPECT_FALSE(session().font());
    session().set(JsonPath("module.json", {"theme"}), 7);
    session().set(JsonPath("module.json", {"font"}), "serif");
    // No time passes here: theme and font are read from the document at once, unlike the title,
    // which waits for a run.
    EXPECT_FALSE(session().theme());
    EXPECT_EQ(session().font(), "serif");
}

TEST_F(EditorSessionTest, SaveWritesTheChangedFilesThenNotifies) {
    open({{"module.json", Json{{"id", "m"}}}, {"maps/town.json", Json::object()}});
    notes_ = 0;
    // Neither file is on disk yet, so the first save writes both without any edit. The list comes
    // back in its own order, not that of the table. The second save finds nothing to write.
    EXPECT_EQ(session().save(), (std::vector<std::string>{"maps/town.json", "module.json"}));
    EXPECT_EQ(notes_, 1);
    EXPECT_TRUE(std::filesystem::exists(moduleFolder() / "maps/town.json"));
    EXPECT_TRUE(session().save().empty());

    // A folder that cannot be written: the failure passes on, unheard.
    std::filesystem::remove_all(moduleFolder());
    std::ofstream(moduleFolder()) << "a file where the folder was";
    // Without a new edit save() would have nothing to write, and so nothing that could fail.
    session().set(JsonPath("module.json", {"id"}), "n");
    notes_ = 0;
    EXPECT_THROW(session().save(), std::exception);
    EXPECT_EQ(notes_, 0);
}

TEST_F(EditorSessionTest, ListenersCanBeRemovedEvenWhileBeingCalled) {
    open(tinyModule());
    std::vector<std::string> calls;
    // Captured by reference and filled in below, because the first listener exists before the
    // second has an id.
    EditorSession::ListenerId second = 0;
    const auto first = session().addListener([&] {
        calls.push_back("first");
        session().removeListener(second);
    });
    second = session().addListener([&] { calls.push_back("second"); });
    // The first listener removes the second in the middle of this notification, and the second
    // must already be left out of the same round.
    session().set(kTitle, "A");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    session().removeListener(first);
    // Both are gone by now, so the count stays at the one call from before.
    session().set(kTitle, "B");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EditorSessionTest, AfterDisposeNobodyIsNotified) {
    EditorSession* live = nullptr;
    open(tinyModule(), [&](const ModuleDocument& document) {
        // The window closes the module while the run is under way.
        if (live != nullptr) live->dispose();
        return document.validate();
    });
    session().set(kTitle, "A");
    live = &session();
    notes_ = 0;
    clock_->advance(300);
    // Disposing within the run silences the notifications of that run as well.
    EXPECT_EQ(notes_, 0);
    EXPECT_TRUE(session().disposed());
    // The run still stored its result.
    EXPECT_EQ(session().validatedRevision(), session().document().revision());
    EXPECT_EQ(session().title(), "A");

    // A later edit does not start the delay either, so no run follows it.
    session().set(kTitle, "B");
    EXPECT_EQ(notes_, 0);
    EXPECT_FALSE(clock_->pending());
}

namespace {

// Built-in art whose manifest can be made unreadable.
class FlakyAssets final : public AssetSource {
public:
    // Public, so that a test can break the manifest while the session is already using this
    // object.
    bool broken = false;
    const std::vector<std::string>& manifest() const override {
        if (broken) throw std::runtime_error("manifest unreadable");
        return keys_;
    }
    // No built-in art at all: a picture found in the test below can only come from the module's
    // folder.
    std::optional<std::string> readBytes(std::string_view) const override { return std::nullopt; }

private:
    std::vector<std::string> keys_;
};

} // namespace

TEST_F(EditorSessionTest, ArtLoadsOnRequestAndAgainWhenTheThemeChanges) {
    auto files = tinyModule();
    files[0].second["theme"] = "scifi";
    auto assets = std::make_shared<FlakyAssets>();
    open(files, nullptr, assets);
    std::filesystem::create_directories(moduleFolder() / "tiles");
    std::ofstream(moduleFolder() / "tiles/grass.png") << "not really a picture";

    // Before the first load, a new theme loads nothing.
    session().set(JsonPath("module.json", {"theme"}), "horror");
    EXPECT_EQ(session().images(), nullptr);
    EXPECT_FALSE(session().artTheme());

    notes_ = 0;
    // Art loads only when asked for; this first call also makes later theme changes reload it.
    session().loadArt();
    EXPECT_EQ(notes_, 1);
    ASSERT_NE(session().images(), nullptr);
    EXPECT_EQ(session().artTheme(), "horror");
    EXPECT_EQ(session().images()->theme(), "horror");
    // The file is plain text, so hasImage() goes by the file being there and not by whether it can
    // be decoded.
    EXPECT_TRUE(session().images()->hasImage("tiles", "grass"));

    // Holding the old store keeps it alive, so the new one cannot end up at the same address and
    // look unchanged.
    const auto first = session().images();
    session().set(JsonPath("module.json", {"theme"}), "western");
    EXPECT_NE(session().images(), first);
    EXPECT_EQ(session().images()->theme(), "western");

    // The same theme again: no reload.
    const auto second = session().images();
    session().set(kTitle, "Other");
    EXPECT_EQ(session().images(), second);

    // A failed reload is logged; the art loaded before stays.
    assets->broken = true;
    // The theme edit itself must go through even when its reload fails. A direct loadArt() passes
    // the failure on instead, and in both cases the old art stays in place.
    EXPECT_NO_THROW(session().set(JsonPath("module.json", {"theme"}), "pirate"));
    EXPECT_EQ(session().images(), second);
    EXPECT_THROW(session().loadArt(), std::runtime_error);
    EXPECT_EQ(session().images(), second);
}

TEST_F(EditorSessionTest, AReloadTakesNoteOfItsThemeBeforeListenersHear) {
    auto files = tinyModule();
    files[0].second["theme"] = "scifi";
    open(files, nullptr, std::make_shared<FlakyAssets>());
    session().loadArt();
    ASSERT_NE(session().images(), nullptr);

    // A listener that answers a theme change with another edit: the reload
    // already under way covers the new theme, so only one load follows.
    std::vector<std::optional<std::string>> seen;
    int loads = 0;
    const ImageStore* last = session().images().get();
    // Limits the listener to one extra edit.
    bool answered = false;
    session().addListener([&] {
        seen.push_back(session().artTheme());
        if (session().images().get() != last) {
            last = session().images().get();
            ++loads;
        }
        if (!answered && session().theme() == "western") {
            // Set before the edit, because that edit calls this same listener again from within.
            answered = true;
            session().set(kTitle, "Answered");
        }
    });
    session().set(JsonPath("module.json", {"theme"}), "western");
    ASSERT_FALSE(seen.empty());
    // The first notification already carries the new theme. Were it noted only after the
    // listeners, the edit made inside one would see the old theme and start a second load.
    EXPECT_EQ(seen.front(), "western");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(session().images()->theme(), "western");
}
