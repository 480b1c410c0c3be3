#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"

using namespace kestrune;

namespace {

TreeNode fileNode(const std::string& file) {
    TreeNode node;
    node.label = file;
    node.path = JsonPath(file, {});
    return node;
}

const TreeRow& rowFor(const std::vector<TreeRow>& rows, const std::string& key) {
    for (const TreeRow& row : rows) {
        if (row.key == key) return row;
    }
    ADD_FAILURE() << "no row " << key;
    return rows.front();
}

} // namespace

// The "More" menu goes by the node's path alone: list entries and place
// files get it wherever their rows stand, other nodes never.
TEST(TreeRows, TheEntryMenuFollowsThePath) {
    TreeNode settings = fileNode("module.json");
    settings.label = "Module settings";
    TreeNode term = fileNode("module.json");
    term.path = JsonPath("module.json", {std::string("terms")});

    TreeNode other;
    other.label = "Other files";
    other.addTo = JsonPath("other/", {});
    // The ending in capitals keeps it out of "Maps", but it is still a file
    // under "maps/".
    other.children.push_back(fileNode("maps/Big.JSON"));
    other.children.push_back(fileNode("notes.json"));

    TreeNode rooms;
    rooms.label = "Rooms";
    rooms.addTo = JsonPath("dungeons/crypt.json", {std::string("rooms")});
    TreeNode room = fileNode("dungeons/crypt.json");
    room.path = JsonPath("dungeons/crypt.json", {std::string("rooms"), int64_t{0}});
    rooms.children.push_back(room);

    const std::vector<TreeNode> tree{settings, term, other, rooms};
    const std::set<std::string> expanded{other.key(), rooms.key()};
    const auto rows = treeRows(tree, expanded, std::nullopt, {}, nullptr);

    EXPECT_FALSE(rowFor(rows, "module.json").moreButton);
    EXPECT_FALSE(rowFor(rows, term.key()).moreButton);
    EXPECT_TRUE(rowFor(rows, "maps/Big.JSON").moreButton);
    EXPECT_FALSE(rowFor(rows, "notes.json").moreButton);
    EXPECT_FALSE(rowFor(rows, other.key()).moreButton);
    EXPECT_FALSE(rowFor(rows, rooms.key()).moreButton);
    EXPECT_TRUE(rowFor(rows, room.key()).moreButton);
    // "Other files" and Rooms groups have no Add button.
    EXPECT_FALSE(rowFor(rows, other.key()).addButton);
    EXPECT_FALSE(rowFor(rows, rooms.key()).addButton);
}
