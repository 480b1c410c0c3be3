/*
 * Tests the commands behind the module tree: the entity menu, duplicate, move, delete, rename, add
 * and new place. The Commands struct builds a session over a small sample module and gives
 * EntityCommands hooks that record each question or message and return an answer set beforehand. A
 * test sets the answer, runs a command, and then reads the document, the recorded calls and the
 * undo label. Many then undo once and compare the whole document's text, which shows that the
 * command was a single step and left nothing behind.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/shell/entity_commands.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Binary mode keeps the bytes as given, so a later readFile can compare them exactly. The stream
// closes at the end of the statement. The folder must exist already; this does not create it.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ModuleDocument::FileTable sampleModule() {
    return {
        {"module.json", Json::parse(R"({"id": "m", "title": "M", "start": {"map": "town", "x": 1, "y": 1},
                                        "maps": ["town"], "dungeons": ["crypt"],
                                        "party": {"members": [{"name": "Ann", "class": "fighter"}]}})")},
        {"rules.json", Json::parse(R"({"stats": [{"id": "str"}]})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter", "weapons": ["sword"]}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "water"}, {"id": "sand", "flags": ["walk"]}]})")},
        {"items.json", Json::parse(R"({"items": [{"id": "sword", "name": "sword"}, {"id": "shield"}]})")},
        {"monsters.json", Json::parse(R"({"monsters": [{"id": "orc"}, {"id": "orc_2"}, {"id": "orc_3"}]})")},
        {"arenas.json", Json::parse(R"({"arenas": []})")},
        {"shops.json", Json::parse(R"({"shops": [{"id": "smith", "stock": {"sword": 10}}]})")},
        {"maps/town.json", Json::parse(R"js({"id": "town", "name": "Town", "legend": {".": "sand"}, "rows": ["...."],
            "entrances": [{"x": 1, "y": 0, "target": "crypt"}],
            "npcs": [{"id": "bob", "name": "Bob", "x": 0, "y": 0,
                      "topics": [{"words": ["sword"], "if": "has_item('sword')", "actions": [{"give": "sword"}]}]}],
            "events": [{"trigger": "step", "x": 2, "y": 0}]})js")},
        {"maps/spare.json", Json::parse(R"({"id": "spare"})")},
        {"dungeons/crypt.json", Json::parse(R"({"id": "crypt", "size": 4,
            "legend": {"#": "wall", ".": "floor", "R": "room"},
            "levels": [{"rows": ["####", "#.R#", "#..#", "####"]}],
            "rooms": [{"id": "crypt_room_1", "level": 0, "x": 2, "y": 1}], "start": {"x": 1, "y": 1}})")},
    };
}

// A session over the sample module with every question scripted.
struct Commands {
    // The document comes from the table and not from the folder. The folder is only the store
    // behind it, so a test that wants files on disk has to save first.
    explicit Commands(ModuleDocument::FileTable files = sampleModule()) {
        start(ModuleDocument::fromJson(files, DirectoryFileStore(folder.path().generic_string())));
    }

    // A new session over the folder as it is now on disk.
    void reopen() {
        // The commands were built on a reference to the session, so they go before it does.
        commands.reset();
        session.reset();
        start(ModuleDocument::open(DirectoryFileStore(folder.path().generic_string())));
    }

    // Builds the session and its commands, also for reopen. The recorded lists are not cleared
    // here, so they carry over from one session to the next.
    void start(ModuleDocument document) {
        auto timer = std::make_unique<HandFiredTimer>();
        // Taken before the timer is moved into the session; afterwards this shared pointer is the
        // test's way to run the waiting callback by hand, without real time passing.
        pending = timer->pending();
        session = std::make_unique<EditorSession>(std::move(document), EditorSession::PathSet{}, std::move(timer));
        EntityCommandHooks hooks;
        // The hooks capture this, so they write into the members of the very struct that owns the
        // commands.
        hooks.show = [this](const JsonPath& path) { shown.push_back(path.toString()); };
        hooks.message = [this](const std::string& text) { messages.push_back(text); };
        hooks.expand = [this](const std::string& key) { expanded.push_back(key); };
        hooks.confirmDelete = [this](const std::string& title, const std::string& text) {
            asked.push_back(title + " " + text);
            return deleteAnswer;
        };
        hooks.askRename = [this](const std::string& id, const std::set<std::string>& taken, int64_t count) {
            asked.push_back("rename " + id);
            // Kept so that tests can look at what the dialog would have been told: the ids it must
            // refuse and the number of places the rename would touch.
            renameTaken = taken;
            renameCount = count;
            return renameAnswer;
        };
        hooks.askNewPlace = [this](bool isMap, const std::set<std::string>& taken) {
            asked.push_back(isMap ? "new map" : "new dungeon");
            placeTaken = taken;
            return placeAnswer;
        };
        commands = std::make_unique<EntityCommands>(*session, std::move(hooks));
    }

    // Replaces the commands, on the same session, with a set that has a wizard hook but none for
    // expanding, deleting, renaming or asking for a place. Since start installs the other set,
    // this has to be called again after reopen.
    void withWizard() {
        EntityCommandHooks hooks;
        hooks.show = [this](const JsonPath& path) { shown.push_back(path.toString()); };
        hooks.message = [this](const std::string& text) { messages.push_back(text); };
        // The answer has three meanings. Empty is a cancelled dialog, a path made from
        // blankEntryFile asks for a plain empty entry, and another path names the entry that the
        // wizard has already made.
        hooks.runWizard = [this](CreationWizard wizard, const Json& preset) {
            wizards.emplace_back(wizard, preset);
            return wizardAnswer;
        };
        commands = std::make_unique<EntityCommands>(*session, std::move(hooks));
    }

    // The result refers into the document, so a test that needs the value from before a command
    // must copy it.
    const Json& at(const std::string& file, std::vector<JsonKey> keys = {}) const {
        const Json* value = session->document().get(JsonPath(file, std::move(keys)));
        // Stands in for a path that does not exist, so that a reference can be returned and a
        // comparison simply fails.
        static const Json none;
        return value != nullptr ? *value : none;
    }
    // Every file's text, by path: undo brings a removed file back at the
    // end of the document's file order.
    std::string all() const {
        std::string text;
        // Copying the paths into a set sorts them, which makes texts from before and after an undo
        // comparable.
        std::set<std::string> paths(session->document().filePaths().begin(), session->document().filePaths().end());
        for (const auto& path : paths) {
            text += path + "\n" + canonicalText(*session->document().file(path));
        }
        return text;
    }
    std::optional<std::string> undoLabel() const { return session->history().undoLabel(); }
    // Searches each top node and then everything below it. It returns a reference and so has
    // nothing to give for an unknown key; it throws, which fails the test with the key in the
    // message.
    const TreeNode& node(const std::string& key) const {
        for (const TreeNode& top : session->tree()) {
            if (top.key() == key) return top;
            for (const TreeNode* below : top.descendants()) {
                if (below->key() == key) return *below;
            }
        }
        throw std::runtime_error("no node " + key);
    }

    // First among the members and so destroyed last, after the commands and the session whose
    // store lies in it.
    TempFolder folder;
    std::shared_ptr<std::function<void()>> pending;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<EntityCommands> commands;
    std::vector<std::string> shown, messages, expanded, asked;
    bool deleteAnswer = true;
    std::optional<std::string> renameAnswer;
    std::set<std::string> renameTaken, placeTaken;
    // Stays at -1 until a rename is asked, which tells "never asked" apart from a count of 0.
    int64_t renameCount = -1;
    std::optional<NewPlaceAnswer> placeAnswer;
    std::optional<JsonPath> wizardAnswer;
    std::vector<std::pair<CreationWizard, Json>> wizards;
};

using Items = std::vector<EntityMenuItem>;

TEST(EntityMenu, ListsItsItemsByWhatThePathNames) {
    Commands c;
    const ModuleDocument& doc = c.session->document();
    // Each item pairs the shown label with the word that entityAction takes, so the second half
    // must match the words used in the tests below.
    const Items entity = {{"Rename id…", "rename"}, {"Duplicate", "dup"}, {"Move up", "up"}, {"Move down", "down"},
                          {"Delete", "del"}};
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("items.json", {"items", 0})), entity);
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("maps/town.json", {"npcs", 0})), entity);
    // A whole place file has no neighbours to move among, and its menu offers no duplicate either.
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("maps/town.json")),
              (Items{{"Rename id…", "rename"}, {"Delete", "del"}}));
    // Entries without a rename target get the same menu minus the rename. The stat falls in this
    // group even though it has an id.
    const Items plain = {{"Duplicate", "dup"}, {"Move up", "up"}, {"Move down", "down"}, {"Delete", "del"}};
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("maps/town.json", {"events", 0})), plain);
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("maps/town.json", {"npcs", 0, "topics", 0})), plain);
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("rules.json", {"stats", 0})), plain);
    // A room can be moved and deleted, but neither renamed nor duplicated.
    EXPECT_EQ(EntityCommands::entityMenu(doc, JsonPath("dungeons/crypt.json", {"rooms", 0})),
              (Items{{"Move up", "up"}, {"Move down", "down"}, {"Delete", "del"}}));
    EXPECT_TRUE(EntityCommands::entityMenu(doc, JsonPath("module.json")).empty());
    EXPECT_TRUE(EntityCommands::entityMenu(doc, JsonPath("module.json", {"start"})).empty());
}

TEST(EntityMenu, RenameTargets) {
    Commands c;
    const ModuleDocument& doc = c.session->document();
    EXPECT_EQ(EntityCommands::renameTarget(doc, JsonPath("dungeons/crypt.json")),
              (RenameTarget{RefKind::dungeon, "crypt"}));
    EXPECT_EQ(EntityCommands::renameTarget(doc, JsonPath("maps/town.json", {"npcs", 0})),
              (RenameTarget{RefKind::npc, "bob"}));
    // The path supplies the kind and the document supplies the id: index 2 of the monsters holds
    // orc_3.
    EXPECT_EQ(EntityCommands::renameTarget(doc, JsonPath("monsters.json", {"monsters", 2})),
              (RenameTarget{RefKind::monster, "orc_3"}));
    // Stats have an id but are no kind that can be renamed, so there is no target.
    EXPECT_EQ(EntityCommands::renameTarget(doc, JsonPath("rules.json", {"stats", 0})), std::nullopt);
    // The sample has two items, so index 7 is past the end and yields no target instead of an
    // error.
    EXPECT_EQ(EntityCommands::renameTarget(doc, JsonPath("items.json", {"items", 7})), std::nullopt);
}

TEST(EntityActions, DuplicateTakesTheNextFreeIdAndGoesRightAfterTheOriginal) {
    Commands c;
    // orc, orc_2 and orc_3 are taken, so the copy becomes orc_4. It goes in at index 1, and the
    // two others shift down by one.
    c.commands->entityAction(JsonPath("monsters.json", {"monsters", 0}), "dup");
    EXPECT_EQ(c.at("monsters.json", {"monsters"}), Json::parse(R"([{"id": "orc"}, {"id": "orc_4"}, {"id": "orc_2"}, {"id": "orc_3"}])"));
    EXPECT_EQ(c.shown, std::vector<std::string>{"monsters.json: monsters[1]"});
    EXPECT_EQ(c.undoLabel(), "Duplicate");
    // The suffix is put behind the whole id, not counted on from its number: orc_2 gives orc_2_2,
    // not orc_5.
    EXPECT_EQ(EntityCommands::freshCopyId(c.session->document(), JsonPath("monsters.json", {"monsters"}), "orc_2"),
              "orc_2_2");

    c.commands->entityAction(JsonPath("maps/town.json", {"events", 0}), "dup");
    // An event has no id to change, so its copy equals the original.
    EXPECT_EQ(c.at("maps/town.json", {"events", 1}), c.at("maps/town.json", {"events", 0}));
}

TEST(EntityActions, MovesStopAtTheEndsWithoutAStep) {
    Commands c;
    const JsonPath first("monsters.json", {"monsters", 0});
    // The first monster cannot go up, nor the last of the three, at index 2, down. Either call
    // must leave both the history and the shown paths empty.
    c.commands->entityAction(first, "up");
    c.commands->entityAction(JsonPath("monsters.json", {"monsters", 2}), "down");
    EXPECT_FALSE(c.session->history().canUndo());
    EXPECT_TRUE(c.shown.empty());

    c.commands->entityAction(first, "down");
    EXPECT_EQ(c.at("monsters.json", {"monsters", 1, "id"}), "orc");
    EXPECT_EQ(c.undoLabel(), "Move item");
    // The command shows the entry at its new index, so the view follows the moved monster from 0
    // to 1.
    EXPECT_EQ(c.shown, std::vector<std::string>{"monsters.json: monsters[1]"});
    c.commands->entityAction(JsonPath("monsters.json", {"monsters", 1}), "up");
    EXPECT_EQ(c.at("monsters.json", {"monsters", 0, "id"}), "orc");
}

TEST(EntityActions, DeletingAnEntityAsksNothingAndClearsTheSelection) {
    Commands c;
    // Selects the item first; otherwise the empty selection checked below would prove nothing.
    c.session->reveal(JsonPath("items.json", {"items", 1}));
    c.commands->entityAction(JsonPath("items.json", {"items", 1}), "del");
    EXPECT_TRUE(c.asked.empty());
    EXPECT_EQ(c.at("items.json", {"items"}).size(), 1u);
    // The label names the list and the index, not the id.
    EXPECT_EQ(c.undoLabel(), "Delete items[1]");
    EXPECT_EQ(c.session->selectedKey(), std::nullopt);
    c.session->undo();
    EXPECT_EQ(c.at("items.json", {"items", 1, "id"}), "shield");
}

TEST(EntityActions, DeletingAMapAsksThenUnlistsItInOneStep) {
    Commands c;
    const std::string before = c.all();
    // The refusal comes first, to show that the question is asked before anything changes.
    c.deleteAnswer = false;
    c.commands->entityAction(JsonPath("maps/town.json"), "del");
    ASSERT_EQ(c.asked.size(), 1u);
    EXPECT_EQ(c.asked[0], "Delete maps/town.json? The file is deleted on save and the id is removed from module.json. "
                          "Entrances and actions pointing here will show up as problems.");
    EXPECT_EQ(c.all(), before);

    c.deleteAnswer = true;
    c.commands->entityAction(JsonPath("maps/town.json"), "del");
    EXPECT_EQ(c.session->document().file("maps/town.json"), nullptr);
    EXPECT_EQ(c.at("module.json", {"maps"}), Json::array());
    // Only the list of the deleted place's own kind is touched; the dungeons stay listed.
    EXPECT_EQ(c.at("module.json", {"dungeons"}), Json::array({"crypt"}));
    EXPECT_EQ(c.undoLabel(), "Delete maps/town.json");
    c.session->undo();
    EXPECT_EQ(c.all(), before);
    // Other actions on a place file do nothing.
    c.commands->entityAction(JsonPath("maps/town.json"), "dup");
    // Holds for two reasons: the single undo above emptied the history, so the deletion was one
    // step, and "dup" added none.
    EXPECT_FALSE(c.session->history().canUndo());
}

TEST(EntityActions, DeletingARoomRepaintsItsCellInOneStep) {
    Commands c;
    const Json before = c.at("dungeons/crypt.json");
    c.commands->entityAction(JsonPath("dungeons/crypt.json", {"rooms", 0}), "del");
    EXPECT_EQ(c.undoLabel(), "Delete room");
    // The expected text comes from deleteRoom on the copy taken before, so the command has to
    // agree with the dungeon model.
    EXPECT_EQ(canonicalText(c.at("dungeons/crypt.json")), canonicalText(deleteRoom(before, 0)));
    // The room's cell at x 2, y 1 turns from R into floor: "#.R#" becomes "#..#".
    EXPECT_EQ(c.at("dungeons/crypt.json", {"levels", 0, "rows", 1}), "#..#");
    c.session->undo();
    EXPECT_EQ(canonicalText(c.at("dungeons/crypt.json")), canonicalText(before));
    EXPECT_FALSE(c.session->history().canUndo());
}

// A command that ends up making a single change is still named as the
// command: the rename of an id nothing names, the deletion of a file that
// module.json does not list, a room whose cell was already repainted.
TEST(EntityActions, OneChangeStepsKeepTheCommandsName) {
    struct Case {
        JsonPath path;
        std::string action;
        std::string label;
    };
    const std::vector<Case> cases = {
        {JsonPath("items.json", {"items", 1}), "rename", "Rename shield → buckler"},
        {JsonPath("maps/spare.json"), "del", "Delete maps/spare.json"},
        {JsonPath("dungeons/crypt.json", {"rooms", 0}), "del", "Delete room"},
    };
    // Each case gets fresh Commands, so no step or recorded answer leaks from one into the next.
    for (const Case& one : cases) {
        Commands c;
        // Runs the callback waiting on the session's timer by hand before the command is tried.
        fire(c.pending);
        c.renameAnswer = "buckler";
        // Paints the room's cell as floor beforehand, which leaves the deletion only the room
        // entry to remove. This edit is a step of its own, so the text to return to is taken after
        // it.
        c.session->set(JsonPath("dungeons/crypt.json", {"levels", 0, "rows", 1}), "#..#");
        const std::string before = c.all();
        c.commands->entityAction(one.path, one.action);
        EXPECT_EQ(c.undoLabel(), one.label) << one.path.toString();
        c.session->undo();
        EXPECT_EQ(c.all(), before) << one.path.toString();
    }
}

TEST(RenameCommand, RenamesAnItemEverywhereAsOneStep) {
    Commands c;
    fire(c.pending);
    const std::string before = c.all();
    c.renameAnswer = "blade";
    c.commands->entityAction(JsonPath("items.json", {"items", 0}), "rename");
    EXPECT_EQ(c.asked, std::vector<std::string>{"rename sword"});
    EXPECT_TRUE(c.renameTaken.contains("shield"));
    // definition, weapons, stock key, condition, give
    EXPECT_EQ(c.renameCount, 5);
    // Only the id changes. The display name "sword", and the word "sword" in the topic, are plain
    // text and not references, which is why the count is 5.
    EXPECT_EQ(c.at("items.json", {"items", 0}), Json::parse(R"({"id": "blade", "name": "sword"})"));
    EXPECT_EQ(c.at("maps/town.json", {"npcs", 0, "topics", 0, "if"}), "has_item('blade')");
    // Here the item is the key of an object, so the key is renamed and its value 10 has to
    // survive.
    EXPECT_EQ(c.at("shops.json", {"shops", 0, "stock"}), Json::parse(R"({"blade": 10})"));
    EXPECT_EQ(c.messages, std::vector<std::string>{"Renamed sword → blade (5 place(s))"});
    EXPECT_EQ(c.shown, std::vector<std::string>{"items.json: items[0]"});
    EXPECT_EQ(c.undoLabel(), "Rename sword → blade");
    c.session->undo();
    EXPECT_EQ(c.all(), before);
}

TEST(RenameCommand, RenamingAMapMovesItsFileAndShowsIt) {
    Commands c;
    fire(c.pending);
    const std::string before = c.all();
    c.renameAnswer = "harbour";
    c.commands->entityAction(JsonPath("maps/town.json"), "rename");
    EXPECT_EQ(c.session->document().file("maps/town.json"), nullptr);
    // The id is part of the file's path, so the rename changes both the path and the id inside,
    // besides the list and the start position in module.json.
    EXPECT_EQ(c.at("maps/harbour.json", {"id"}), "harbour");
    EXPECT_EQ(c.at("module.json", {"maps"}), Json::array({"harbour"}));
    EXPECT_EQ(c.at("module.json", {"start", "map"}), "harbour");
    EXPECT_EQ(c.shown, std::vector<std::string>{"maps/harbour.json"});
    c.session->undo();
    EXPECT_EQ(c.all(), before);
}

TEST(RenameCommand, RefusesAnIdThatIsTakenOrUnchangedWithoutAStep) {
    Commands c;
    fire(c.pending);
    // maps/spare.json is a file of the module that module.json does not list.
    c.renameAnswer = "town";
    // Answering with the id it already has is treated as no rename: no step and no message.
    c.commands->entityAction(JsonPath("maps/town.json"), "rename");
    // Maps and dungeons share one set of ids, so a map may not take the name of a dungeon.
    EXPECT_TRUE(c.renameTaken.contains("crypt"));
    EXPECT_TRUE(c.renameTaken.contains("spare"));
    EXPECT_TRUE(c.messages.empty());
    // renameTo is called without the dialog, so it has to check the new id itself and report a
    // refusal on the message line.
    c.commands->renameTo(JsonPath("maps/town.json"), "spare");
    EXPECT_EQ(c.messages, std::vector<std::string>{"\"spare\" is already used"});
    c.commands->renameTo(JsonPath("items.json", {"items", 0}), "Blade");
    EXPECT_EQ(c.messages.back(), "lowercase letters, digits and _ (starting with a letter)");
    // Without an answer the dialog counts as cancelled.
    c.renameAnswer.reset();
    c.commands->entityAction(JsonPath("items.json", {"items", 0}), "rename");
    EXPECT_FALSE(c.session->history().canUndo());
    EXPECT_EQ(c.at("maps/spare.json", {"id"}), "spare");
}

TEST(AddCommand, AddsAPlainEntityAtTheEndOfTheGroup) {
    Commands c;
    c.commands->add(c.node("group:items.json: items"));
    // The group is expanded as part of the add, so the new entry has a place in the tree.
    EXPECT_EQ(c.expanded, std::vector<std::string>{"group:items.json: items"});
    // The sample ends at index 1, so the entry lands at 2. Neither sword nor shield uses the
    // pattern, so the numbering starts at item_1.
    EXPECT_EQ(c.at("items.json", {"items", 2, "id"}), "item_1");
    EXPECT_EQ(c.undoLabel(), "Add item");
    EXPECT_EQ(c.shown, std::vector<std::string>{"items.json: items[2]"});
    // A group whose file is missing gets its list made.
    c.commands->add(c.node("group:spells.json: spells"));
    EXPECT_EQ(c.at("spells.json", {"spells"}).size(), 1u);
}

TEST(AddCommand, WizardKindsOpenTheirWizardAndEmptyEntryAddsPlainly) {
    Commands c;
    c.withWizard();
    // The marker for an empty entry: the wizard is asked first, and then the command adds the
    // entry itself, under the label "Add npc".
    c.wizardAnswer = JsonPath(std::string(blankEntryFile));
    c.commands->add(c.node("group:maps/town.json: npcs"));
    ASSERT_EQ(c.wizards.size(), 1u);
    EXPECT_EQ(c.wizards[0].first, CreationWizard::npc);
    EXPECT_EQ(c.wizards[0].second, Json::parse(R"({"map": "town"})"));
    EXPECT_EQ(c.undoLabel(), "Add npc");
    EXPECT_EQ(c.at("maps/town.json", {"npcs"}).size(), 2u);

    // The answer names an existing monster, as if the wizard had just made it. The command must
    // then only show that path; a fourth monster would mean that it added one as well.
    c.wizardAnswer = JsonPath("monsters.json", {"monsters", 1});
    c.commands->add(c.node("group:monsters.json: monsters"));
    EXPECT_EQ(c.wizards.back().first, CreationWizard::monster);
    EXPECT_EQ(c.wizards.back().second, Json::object());
    EXPECT_EQ(c.at("monsters.json", {"monsters"}).size(), 3u) << "the wizard made its own edits";
    EXPECT_EQ(c.shown.back(), "monsters.json: monsters[1]");

    // A cancelled wizard must not fall back to a plain add, so the map keeps its one event.
    c.wizardAnswer.reset();
    c.commands->add(c.node("group:maps/town.json: events"));
    EXPECT_EQ(c.wizards.back().first, CreationWizard::event);
    EXPECT_EQ(c.at("maps/town.json", {"events"}).size(), 1u);
    // Kinds without a wizard never ask.
    c.commands->add(c.node("group:tiles.json: tiles"));
    // Still three, from the npc, the monster and the event; the tile added no question.
    EXPECT_EQ(c.wizards.size(), 3u);
    EXPECT_EQ(c.undoLabel(), "Add tile");
}

TEST(AddCommand, AGroupListThatIsNotAListChangesNothing) {
    ModuleDocument::FileTable files = sampleModule();
    // Entry 4 of the table is items.json; its list becomes a number that add cannot append to and
    // must not overwrite.
    files[4].second["items"] = 5;
    Commands c(files);
    c.commands->add(c.node("group:items.json: items"));
    EXPECT_EQ(c.messages, std::vector<std::string>{"Cannot add to items.json: items: it is not a list"});
    EXPECT_FALSE(c.session->history().canUndo());
    EXPECT_EQ(c.at("items.json", {"items"}), 5);
}

// Add over a file that did not parse once replaced the author's file with
// the new entry alone at the next save.
TEST(AddCommand, AFileThatDidNotParseRefusesAddAndFormEditsOnTheMessageLine) {
    Commands c;
    // Puts the sample module on disk, which also creates the maps folder that the writes below
    // need and gives reopen a complete module around the broken files.
    c.session->save();
    const std::string brokenItems = "{\"items\": [{\"id\": \"sword\"},]}";
    const std::string brokenMonsters = "{\"monsters\": [{\"id\": \"orc\"}";
    writeFile(c.folder.path() / "items.json", brokenItems);
    writeFile(c.folder.path() / "monsters.json", brokenMonsters);
    writeFile(c.folder.path() / "maps" / "spare.json", "{");
    c.reopen();
    c.withWizard();
    // A path is ready as the answer, so an add that wrongly asked would look like a success; the
    // empty list of wizards below is what tells them apart.
    c.wizardAnswer = JsonPath("monsters.json", {"monsters", 0});

    c.commands->add(c.node("group:items.json: items"));
    c.commands->add(c.node("group:monsters.json: monsters"));
    EXPECT_TRUE(c.wizards.empty()) << "no wizard asks for what cannot be kept";
    QStringList reported;
    FormServices services;
    services.session = c.session.get();
    services.report = [&reported](const QString& text) { reported << text; };
    // The same refusal through the route that forms use: the edit runs inside FormServices, which
    // passes the text to its report hook.
    services.run([&] { c.session->set(JsonPath("items.json", {"items"}), Json::array()); });
    EXPECT_EQ(c.messages, (std::vector<std::string>{"items.json could not be read: fix or remove it first",
                                                     "monsters.json could not be read: fix or remove it first"}));
    EXPECT_EQ(reported, QStringList{"items.json could not be read: fix or remove it first"});
    EXPECT_FALSE(c.session->history().canUndo());
    // No id can be read from the broken map, yet its path still counts as taken, and for a rename
    // so does the name of its file. A new map would otherwise land on top of it.
    EXPECT_TRUE(c.commands->newPlaceTaken().contains("maps/spare.json"));
    EXPECT_TRUE(c.commands->renameTaken(JsonPath("maps/town.json"), {RefKind::map, "town"}).contains("spare"));

    EXPECT_TRUE(c.session->save().empty());
    // After a save the two broken files still hold exactly the bytes that were written above.
    EXPECT_EQ(readFile(c.folder.path() / "items.json"), brokenItems);
    EXPECT_EQ(readFile(c.folder.path() / "monsters.json"), brokenMonsters);
}

TEST(NewPlace, StoresWhatTheTemplateBuildsAndListsIt) {
    Commands c;
    fire(c.pending);
    const std::string before = c.all();
    // The four values are the id, the style, and the two sizes, which go to the map template in
    // this order.
    c.placeAnswer = NewPlaceAnswer{"harbour", "world", 5, 3};
    c.commands->add(c.node("group:maps/"));
    EXPECT_EQ(c.asked, std::vector<std::string>{"new map"});
    EXPECT_TRUE(c.placeTaken.contains("crypt"));
    // The set mixes ids with file paths, so a file counts as taken even when module.json does not
    // list it.
    EXPECT_TRUE(c.placeTaken.contains("maps/spare.json"));
    // No grass among the tiles: the first tile id in sorted order.
    EXPECT_EQ(canonicalText(c.at("maps/harbour.json")),
              canonicalText(ModuleTemplates::map("harbour", "world", 5, 3, "sand")));
    // The new id goes to the end of the list, in the same step as the file; one undo removes both.
    EXPECT_EQ(c.at("module.json", {"maps"}), Json::parse(R"(["town", "harbour"])"));
    EXPECT_EQ(c.undoLabel(), "New map harbour");
    EXPECT_EQ(c.shown, std::vector<std::string>{"maps/harbour.json"});
    c.session->undo();
    EXPECT_EQ(c.all(), before);

    // For a dungeon the two numbers are its size and its count of levels, and the style plays no
    // part in the template.
    c.placeAnswer = NewPlaceAnswer{"vault", "town", 6, 2};
    c.commands->add(c.node("group:dungeons/"));
    EXPECT_EQ(canonicalText(c.at("dungeons/vault.json")), canonicalText(ModuleTemplates::dungeon("vault", 6, 2)));
    EXPECT_EQ(c.undoLabel(), "New dungeon vault");
}

TEST(NewPlace, FillsWithGrassWhenTheModuleHasItOrNoTiles) {
    for (const char* tiles : {R"({"tiles": [{"id": "water"}, {"id": "grass"}]})", R"({"tiles": []})"}) {
        // Entry 3 is tiles.json. An empty list falls back to grass, and a list with grass picks it
        // although water comes first in the file.
        ModuleDocument::FileTable files = sampleModule();
        files[3].second = Json::parse(tiles);
        Commands c(files);
        fire(c.pending);
        // Calls createPlace directly, so no question is involved; true asks for a map, false for a
        // dungeon.
        c.commands->createPlace(true, NewPlaceAnswer{"field", "town", 2, 2});
        EXPECT_EQ(c.at("maps/field.json", {"legend", "."}), "grass") << tiles;
    }
}

TEST(NewPlace, AModuleListThatIsNotAListChangesNothing) {
    ModuleDocument::FileTable files = sampleModule();
    // With a plain string where the list belongs the new id cannot be added. The file must not be
    // created either, so the whole text is compared.
    files[0].second["dungeons"] = "crypt";
    Commands c(files);
    const std::string before = c.all();
    c.commands->createPlace(false, NewPlaceAnswer{"vault", "town", 6, 2});
    EXPECT_EQ(c.messages, std::vector<std::string>{"Cannot add to module.json: dungeons: it is not a list"});
    EXPECT_EQ(c.all(), before);
    EXPECT_FALSE(c.session->history().canUndo());
}

TEST(NewPlaceCheck, RefusesInTheOrderOfItsChecks) {
    // Holds ids and file paths side by side, as newPlaceTaken gives them. That is why "spare" is
    // refused for a map but accepted for a dungeon: dungeons/spare.json is not in the set.
    const std::set<std::string> taken = {"town", "maps/spare.json"};
    // The two sizes are text because they are checked as typed: a blank field, a word and a zero
    // each need an answer.
    struct Case {
        bool isMap;
        const char* id;
        const char* first;
        const char* second;
        const char* error;
    };
    // The first case breaks several rules at once and must report the id, which is checked first.
    // The limits are tried at both sides: a map side of 256 passes and 300 fails, while for
    // dungeons sizes 3 and 33 and 9 levels fail and 32 with 8 levels passes. Spaces or a newline
    // around a value are dropped, so "a\n" is a valid id.
    const Case cases[] = {
        {true, "Town", "", "", "id: lowercase letters, digits and _"},
        {true, "a\n", "32", "32", ""},
        {true, "town", "32", "32", "\"town\" is already used"},
        {true, "spare", "32", "32", "\"spare\" is already used"},
        {true, "field", "", "10", "sizes must be whole numbers ≥ 1"},
        {true, "field", "ten", "10", "sizes must be whole numbers ≥ 1"},
        {true, "field", "0", "10", "sizes must be whole numbers ≥ 1"},
        {true, "field", "300", "10", "at most 256×256"},
        {true, "field", "256", "256", ""},
        {false, "crypt", "3", "1", "size 4–32, 1–8 levels"},
        {false, "crypt", "8", "9", "size 4–32, 1–8 levels"},
        {false, "crypt", "33", "1", "size 4–32, 1–8 levels"},
        {false, "spare", " 32 ", "8", ""},
    };
    for (const Case& c : cases) {
        const NewPlaceCheck check = checkNewPlace(c.isMap, c.id, "world", c.first, c.second, taken);
        EXPECT_EQ(check.error, c.error) << c.id << " " << c.first << " " << c.second;
        // An answer is present exactly when the error is empty, so a caller may test either one.
        EXPECT_EQ(check.answer.has_value(), std::string(c.error).empty());
    }
    // The id comes back trimmed and the sizes as numbers. For a dungeon the style "world" is
    // replaced by "town".
    EXPECT_EQ(checkNewPlace(false, " spare ", "world", "32", "8", taken).answer,
              (NewPlaceAnswer{"spare", "town", 32, 8}));
    // Without grass the first id of the sorted set is used; an empty set gives grass.
    EXPECT_EQ(newMapFillTile({"sand", "water"}), "sand");
    EXPECT_EQ(newMapFillTile({}), "grass");
}

} // namespace
