/*
 * Checks how buildModuleTree turns a module document into a tree of nodes: settings and pages
 * first, then entity groups, maps, dungeons and other files. The tree tests hand over parsed JSON
 * directly, build the tree and look at labels, titles, keys and paths, often with odd data such as
 * a number in a list of objects. Nodes are looked up by reference or pointer, so the tree variable
 * must stay alive while they are used. Further tests cover entityLabel, nodeForPath and fileId,
 * which name an entity, find the node for a JSON path and shorten a file path.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"

using namespace kestrune;

namespace {

ModuleDocument documentOf(const ModuleDocument::FileTable& files) {
    return ModuleDocument::fromJson(files, DirectoryFileStore("unused"));
}

std::vector<std::string> labels(const std::vector<TreeNode>& nodes) {
    std::vector<std::string> all;
    for (const auto& node : nodes) all.push_back(node.label);
    return all;
}

// Searches the top level only and returns a reference into tree. A missing label throws, so a test
// fails with the label instead of reading a wrong node.
const TreeNode& top(const std::vector<TreeNode>& tree, const std::string& label) {
    for (const auto& node : tree) {
        if (node.label == label) return node;
    }
    throw std::runtime_error("no top-level node " + label);
}

} // namespace

TEST(ModuleTree, ListsTheTopLevelInItsFixedOrderAndFilesByFolder) {
    const ModuleDocument doc = documentOf({
        {"notes.json", Json::object()},
        {"module.json", Json::object()},
        {"rules.json", Json::object()},
        {"maps/town.json", Json::object()},
        {"maps/sub/cave.json", Json::object()},
        {"maps/Big.JSON", Json::object()},
        {"dungeons/crypt.json", Json::object()},
        {"generator.json", Json::object()},
        {"classes.json", Json::object()},
    });
    const auto tree = buildModuleTree(doc);
    // The groups from Classes to Cut-scenes appear whether or not their file exists: of their
    // files only classes.json is given here, yet Tiles and Items are listed too.
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Module settings", "Terms", "Art & sound", "Rules", "Classes",
                                                      "Tiles", "Items", "Spells", "Monsters", "Arenas", "Variables",
                                                      "Shops", "Cut-scenes", "Maps", "Dungeons", "Other files"}));
    // Sorted by path: "maps/sub/cave.json" before "maps/town.json".
    EXPECT_EQ(labels(top(tree, "Maps").children), (std::vector<std::string>{"cave", "town"}));
    EXPECT_EQ(labels(top(tree, "Dungeons").children), (std::vector<std::string>{"crypt"}));
    // The upper-case ending is not a map file; generator.json never shows.
    EXPECT_EQ(labels(top(tree, "Other files").children), (std::vector<std::string>{"maps/Big.JSON", "notes.json"}));
    const TreeNode& notes = top(tree, "Other files").children[1];
    EXPECT_EQ(notes.title, "notes.json");
    EXPECT_EQ(notes.path, JsonPath("notes.json"));
    EXPECT_TRUE(notes.fields.empty());
    EXPECT_TRUE(notes.hiddenKeys->empty());
}

TEST(ModuleTree, WithoutAParsedModuleFileKeepsOnlyTheGroups) {
    // A module.json that did not parse is not among the document's files.
    const auto tree = buildModuleTree(documentOf({}));
    // The settings, Terms, Art & sound and Rules nodes are gone, and Other files is left out when
    // it has nothing to hold. The eleven groups stay, without children.
    EXPECT_EQ(labels(tree), (std::vector<std::string>{"Classes", "Tiles", "Items", "Spells", "Monsters", "Arenas",
                                                      "Variables", "Shops", "Cut-scenes", "Maps", "Dungeons"}));
    for (const auto& node : tree) EXPECT_TRUE(node.children.empty()) << node.label;
}

TEST(ModuleTree, PagesAndSettingsNodesCarryTheirFormsAndTitles) {
    const auto tree = buildModuleTree(documentOf({{"module.json", Json::object()}, {"rules.json", Json::object()}}));
    const TreeNode& settings = tree[0];
    EXPECT_EQ(settings.path, JsonPath("module.json"));
    EXPECT_EQ(settings.title, "Module settings (module.json)");
    EXPECT_EQ(settings.fields.size(), moduleFields().size());
    // terms is kept out of the settings form; the Terms page that follows has its own node, with a
    // page name in place of a path.
    EXPECT_EQ(*settings.hiddenKeys, (std::set<std::string>{"terms"}));
    EXPECT_EQ(tree[1].page, "terms");
    EXPECT_EQ(tree[1].title, "Terms: the engine's words");
    EXPECT_FALSE(tree[1].path);
    EXPECT_EQ(tree[2].page, "art");
    EXPECT_EQ(tree[3].title, "Rules (rules.json)");
    EXPECT_EQ(tree[3].fields.size(), rulesFields().size());
}

TEST(ModuleTree, EntityGroupsHoldOneChildPerElementOfTheirList) {
    // The classes list mixes a good entry, a number and an empty id. The last two keep their place
    // in the tree and are labelled with their index from zero, #1 and #2. items holds an object
    // where a list belongs, so that group stays empty.
    const auto tree = buildModuleTree(documentOf({
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter"}, 7, {"id": ""}]})")},
        {"items.json", Json::parse(R"({"items": {"id": "not a list"}})")},
        {"arenas.json", Json::parse(R"({"arenas": [{"id": "field"}]})")},
    }));
    const TreeNode& classes = top(tree, "Classes");
    EXPECT_EQ(classes.spec, &classSpec());
    EXPECT_EQ(classes.addTo, JsonPath("classes.json", {"classes"}));
    EXPECT_FALSE(classes.path);
    EXPECT_EQ(labels(classes.children), (std::vector<std::string>{"fighter", "#1", "#2"}));
    const TreeNode& fighter = classes.children[0];
    EXPECT_EQ(fighter.path, JsonPath("classes.json", {"classes", 0}));
    EXPECT_EQ(fighter.title, "Classes: fighter");
    // Comparing addresses shows that the node refers to the spec's own field table and not to a
    // copy, so the spec must outlive the tree.
    EXPECT_EQ(fighter.fields.data(), classSpec().fields().data());
    EXPECT_TRUE(top(tree, "Items").children.empty());
    EXPECT_EQ(top(tree, "Arenas").children[0].hiddenKeys, &arenaSpec().hiddenKeys());
    EXPECT_TRUE(top(tree, "Spells").children.empty());
}

TEST(ModuleTree, EntityLabelsFollowTheKind) {
    struct Case {
        const EntitySpec& spec;
        const char* value;
        int64_t index;
        std::string label;
    };
    // For objects the position depends on x: with x 4 and no y the label ends in (4,null), and
    // with y alone there is no position. The class with a usable id shows the id alone although x
    // is present, while id 5 is not text, so the label falls back to #3 and then adds (1,2).
    // Coordinates are printed as they stand, so a text, a fraction, true or null can appear. An
    // npc's name is not used: without an id Bob becomes #6.
    const Case cases[] = {
        {classSpec(), R"("text")", 4, "#4"},
        {classSpec(), R"({"id": "fighter", "x": 1})", 0, "fighter"},
        {classSpec(), R"({"id": ""})", 2, "#2"},
        {classSpec(), R"({"id": 5, "x": 1, "y": 2})", 3, "#3 (1,2)"},
        {objectSpec(), R"({"type": "chest", "x": 4, "y": 7})", 0, "chest (4,7)"},
        {objectSpec(), R"({"type": "chest", "x": 4})", 0, "chest (4,null)"},
        {objectSpec(), R"({"type": null, "x": "a", "y": 1.5})", 0, "object (a,1.5)"},
        {objectSpec(), R"({"type": "sign", "y": 7})", 0, "sign"},
        {eventSpec(), R"({"trigger": "step", "x": 1, "y": 2})", 0, "step (1,2)"},
        {eventSpec(), R"({})", 0, "event"},
        {entranceSpec(), R"({})", 0, "→ ?"},
        {entranceSpec(), R"({"target": "crypt", "x": 3, "y": 3})", 0, "→ crypt (3,3)"},
        {roomMonsterSpec(), R"({"monster": "rat", "x": 2, "y": 5})", 0, "rat (2,5)"},
        {roomMonsterSpec(), R"({"x": true, "y": null})", 0, "monster (true,null)"},
        {npcSpec(), R"({"name": "Bob"})", 6, "#6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entityLabel(c.spec, Json::parse(c.value), c.index), c.label) << c.value;
    }
}

TEST(ModuleTree, MapsHaveTheirEntityGroupsAndDungeonsTheirRooms) {
    const auto tree = buildModuleTree(documentOf({
        {"maps/town.json", Json::parse(R"({"npcs": [{"id": "bob"}], "objects": [{"type": "chest", "x": 4, "y": 7}]})")},
        {"dungeons/crypt.json", Json::parse(R"({"rooms": [
            {"id": "boss", "level": 2, "x": 4, "y": 2, "monsters": [{"monster": "lich"}]},
            "odd",
            {"level": 0, "x": 3, "y": 4},
            {"id": "", "level": "two", "x": 1},
            {"id": "deep", "level": 1.0, "x": 0, "y": 0},
            {"id": "half", "level": 1.5, "x": 0, "y": 0}
        ]})")},
    }));
    const TreeNode& town = top(tree, "Maps").children[0];
    EXPECT_EQ(town.title, "Map maps/town.json");
    EXPECT_EQ(town.path, JsonPath("maps/town.json"));
    // The grid keys and the four lists are hidden from the map's form; the lists have groups of
    // their own below.
    EXPECT_EQ(*town.hiddenKeys, (std::set<std::string>{"legend", "rows", "width", "height", "npcs", "objects",
                                                       "events", "entrances"}));
    EXPECT_EQ(labels(town.children), (std::vector<std::string>{"NPCs", "Objects", "Events", "Entrances"}));
    EXPECT_EQ(town.children[1].children[0].label, "chest (4,7)");
    EXPECT_EQ(town.children[1].children[0].path, JsonPath("maps/town.json", {"objects", 0}));
    EXPECT_EQ(town.children[0].spec, &npcSpec());
    ASSERT_FALSE(town.fields.empty());
    EXPECT_EQ(town.fields[0].key, "id");
    EXPECT_EQ(town.fields.back().key, "encounters");

    const TreeNode& crypt = top(tree, "Dungeons").children[0];
    EXPECT_EQ(crypt.title, "Dungeon dungeons/crypt.json");
    EXPECT_EQ(*crypt.hiddenKeys, (std::set<std::string>{"legend", "levels", "size", "rooms"}));
    ASSERT_EQ(crypt.children.size(), 1u);
    const TreeNode& rooms = crypt.children[0];
    EXPECT_EQ(rooms.label, "Rooms");
    EXPECT_EQ(rooms.addTo, JsonPath("dungeons/crypt.json", {"rooms"}));
    EXPECT_EQ(rooms.spec, nullptr);
    // Levels are stored from zero and shown from one, so level 2 reads L3. A whole number written
    // as 1.0 counts and gives L2, but "two" and 1.5 are treated as level 0 and give L1. A missing
    // id falls back to the index, as in #2, while an empty id is kept, which leaves the label
    // starting with a space.
    EXPECT_EQ(labels(rooms.children),
              (std::vector<std::string>{"boss L3 (4,2)", "#1", "#2 L1 (3,4)", " L1 (1,null)", "deep L2 (0,0)",
                                        "half L1 (0,0)"}));
    const TreeNode& boss = rooms.children[0];
    EXPECT_EQ(boss.title, "Room boss");
    EXPECT_EQ(rooms.children[3].title, "Room ");
    EXPECT_EQ(boss.path, JsonPath("dungeons/crypt.json", {"rooms", 0}));
    EXPECT_EQ(*boss.hiddenKeys, (std::set<std::string>{"legend", "rows", "monsters", "party", "events"}));
    ASSERT_EQ(boss.children.size(), 2u);
    EXPECT_EQ(boss.children[0].label, "Monsters");
    EXPECT_EQ(boss.children[0].spec, &roomMonsterSpec());
    EXPECT_EQ(boss.children[0].addTo, JsonPath("dungeons/crypt.json", {"rooms", 0, "monsters"}));
    EXPECT_EQ(labels(boss.children[0].children), (std::vector<std::string>{"lich"}));
    EXPECT_EQ(boss.children[1].label, "Events");
    EXPECT_EQ(boss.children[1].spec, &eventSpec());
    EXPECT_EQ(boss.fields.size(), 4u);
}

TEST(ModuleTree, KeysNameWhatANodeAddressesAndNeverRepeat) {
    const auto tree = buildModuleTree(documentOf({
        {"module.json", Json::object()},
        {"maps/town.json", Json::parse(R"({"npcs": [{"id": "bob"}, {"id": "bob"}]})")},
        {"dungeons/crypt.json", Json::parse(R"({"rooms": [{"id": "a"}]})")},
        {"notes.json", Json::object()},
    }));
    EXPECT_EQ(tree[0].key(), "module.json");
    EXPECT_EQ(tree[1].key(), "page:terms");
    EXPECT_EQ(top(tree, "Classes").key(), "group:classes.json: classes");
    EXPECT_EQ(top(tree, "Maps").key(), "group:maps/");
    EXPECT_EQ(top(tree, "Dungeons").key(), "group:dungeons/");
    EXPECT_EQ(top(tree, "Other files").key(), "group:other/");
    // Both npcs have the id bob, so the label cannot tell them apart; the key uses the index and
    // can.
    EXPECT_EQ(top(tree, "Maps").children[0].children[0].children[1].key(), "maps/town.json: npcs[1]");
    EXPECT_EQ(top(tree, "Dungeons").children[0].children[0].key(), "group:dungeons/crypt.json: rooms");

    // Counts nodes and distinct keys side by side; the two differ as soon as a key repeats.
    // descendants() leaves out the node itself, so each top-level node is added separately.
    std::set<std::string> keys;
    std::size_t count = 0;
    for (const auto& node : tree) {
        keys.insert(node.key());
        ++count;
        for (const TreeNode* below : node.descendants()) {
            keys.insert(below->key());
            ++count;
        }
    }
    EXPECT_EQ(keys.size(), count);
}

TEST(ModuleTree, DescendantsGoDepthFirst) {
    const auto tree = buildModuleTree(documentOf({
        {"dungeons/crypt.json", Json::parse(R"({"rooms": [{"id": "a", "monsters": [{"monster": "rat"}]}, {"id": "b"}]})")},
    }));
    // A parent comes before its children, and room a with all below it before room b. Rooms print
    // a position even when x and y are missing, unlike the entities above.
    std::vector<std::string> order;
    for (const TreeNode* node : top(tree, "Dungeons").descendants()) order.push_back(node->label);
    EXPECT_EQ(order, (std::vector<std::string>{"crypt", "Rooms", "a L1 (null,null)", "Monsters", "rat", "Events",
                                               "b L1 (null,null)", "Monsters", "Events"}));
}

TEST(ModuleTree, NodeForPathFindsTheDeepestNodeThatHoldsThePath) {
    const auto tree = buildModuleTree(documentOf({
        {"module.json", Json::object()},
        {"classes.json", Json::parse(R"({"classes": [{}, {}, {}, {}, {}, {}, {}, {"id": "eighth"}]})")},
        {"maps/town.json", Json::parse(R"({"npcs": [{}, {}, {"topics": [{"text": "hi"}]}]})")},
        {"generator.json", Json::object()},
    }));
    // Returns the key and not the label, because the key tells nodes of equal label apart; "none"
    // stands for a null result.
    const auto labelAt = [&](const JsonPath& path) -> std::string {
        const TreeNode* node = nodeForPath(tree, path);
        return node == nullptr ? "none" : node->key();
    };
    EXPECT_EQ(labelAt(JsonPath("maps/town.json")), "maps/town.json");
    // The NPCs group is not a match for the list's path, so the list itself resolves to the map
    // that holds it.
    EXPECT_EQ(labelAt(JsonPath("maps/town.json", {"npcs"})), "maps/town.json");
    EXPECT_EQ(labelAt(JsonPath("maps/town.json", {"npcs", 2, "topics", 0, "text"})), "maps/town.json: npcs[2]");
    EXPECT_EQ(labelAt(JsonPath("module.json", {"terms", "gold"})), "module.json");
    EXPECT_EQ(labelAt(JsonPath("classes.json", {"classes", 7, "id"})), "classes.json: classes[7]");
    // Index 8 is past the eight classes. Unlike a map, classes.json has no node for the whole file
    // to fall back on, so nothing is found.
    EXPECT_EQ(labelAt(JsonPath("classes.json", {"classes", 8})), "none");
    // A text key never matches a list index.
    EXPECT_EQ(labelAt(JsonPath("classes.json", {"classes", "7"})), "none");
    EXPECT_EQ(labelAt(JsonPath("generator.json")), "none");
    EXPECT_EQ(labelAt(JsonPath("missing.json")), "none");
}

TEST(ModuleTree, FileIdDropsTheFolderAndTheEnding) {
    EXPECT_EQ(fileId("maps/town.json"), "town");
    EXPECT_EQ(fileId("maps/sub/cave.json"), "cave");
    EXPECT_EQ(fileId("notes.json"), "notes");
    EXPECT_EQ(fileId("maps/é.json"), "é");
    // Without the .json ending there is no id, and the result is empty.
    EXPECT_EQ(fileId("maps/x"), "");
}
