#include "kestrune_editor/ui/tree_keys.hpp"

#include <gtest/gtest.h>

using namespace kestrune;

namespace {

using Kind = TreeKeyMove::Kind;

// Settings (opens), Maps (an unfolded group) with town (folded) below it,
// then Classes (a folded group).
const std::vector<TreeKeyRow> kRows = {
    {"module.json", 0, false, false, true},
    {"group:maps/", 0, true, true, false},
    {"maps/town.json", 1, true, false, true},
    {"group:classes", 0, true, false, false},
};

} // namespace

TEST(TreeKeys, MoveFoldAndOpenAsATreeDoes) {
    struct Case {
        std::optional<std::string> current;
        TreeKey key;
        TreeKeyMove expected;
        // The rows in view.
        int page = 1;
    };
    const std::vector<Case> cases = {
        {std::nullopt, TreeKey::down, {Kind::cursor, "module.json"}},
        {std::nullopt, TreeKey::up, {Kind::cursor, "module.json"}},
        {std::nullopt, TreeKey::enter, {}},
        {"module.json", TreeKey::up, {}},
        {"module.json", TreeKey::down, {Kind::cursor, "group:maps/"}},
        {"group:classes", TreeKey::down, {}},
        {"group:maps/", TreeKey::left, {Kind::toggle, "group:maps/"}},
        {"group:maps/", TreeKey::right, {Kind::cursor, "maps/town.json"}},
        {"group:classes", TreeKey::right, {Kind::toggle, "group:classes"}},
        {"group:classes", TreeKey::left, {}},
        {"maps/town.json", TreeKey::left, {Kind::cursor, "group:maps/"}},
        {"maps/town.json", TreeKey::right, {Kind::toggle, "maps/town.json"}},
        {"module.json", TreeKey::right, {}},
        {"maps/town.json", TreeKey::enter, {Kind::open, "maps/town.json"}},
        {"group:classes", TreeKey::enter, {Kind::toggle, "group:classes"}},
        {"gone", TreeKey::down, {Kind::cursor, "module.json"}},
        // Home, End and the page keys, as in a list: a page is the rows in
        // view less one, and goes no further than the first or last row.
        {"maps/town.json", TreeKey::home, {Kind::cursor, "module.json"}},
        {"module.json", TreeKey::home, {}},
        {"module.json", TreeKey::end, {Kind::cursor, "group:classes"}},
        {"group:classes", TreeKey::end, {}},
        {std::nullopt, TreeKey::end, {Kind::cursor, "group:classes"}},
        {std::nullopt, TreeKey::home, {Kind::cursor, "module.json"}},
        {std::nullopt, TreeKey::pageDown, {Kind::cursor, "module.json"}, 3},
        {"module.json", TreeKey::pageDown, {Kind::cursor, "maps/town.json"}, 3},
        {"group:maps/", TreeKey::pageDown, {Kind::cursor, "group:classes"}, 3},
        {"group:maps/", TreeKey::pageDown, {Kind::cursor, "group:classes"}, 30},
        {"group:classes", TreeKey::pageDown, {}, 3},
        {"group:classes", TreeKey::pageUp, {Kind::cursor, "group:maps/"}, 3},
        {"group:maps/", TreeKey::pageUp, {Kind::cursor, "module.json"}, 3},
        {"module.json", TreeKey::pageUp, {}, 3},
        {"module.json", TreeKey::pageDown, {Kind::cursor, "group:maps/"}, 1},
        {"module.json", TreeKey::pageDown, {Kind::cursor, "group:maps/"}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(treeKeyMove(kRows, c.current, c.key, c.page), c.expected)
            << c.current.value_or("none") << " key " << static_cast<int>(c.key) << " page " << c.page;
    }
    EXPECT_EQ(treeKeyMove({}, std::nullopt, TreeKey::down), TreeKeyMove{});
}

// The menu key opens the menu of a row's buttons: the "More" menu of an
// entry, the menu holding Add of a group; a row with neither opens none.
TEST(TreeKeys, TheMenuKeyOpensTheMenuOfTheRowsButtons) {
    const std::vector<TreeKeyRow> rows = {
        {"module.json", 0, false, false, true},
        {"group:maps/", 0, true, true, false, true, false},
        {"maps/town.json", 1, true, false, true, false, true},
    };
    EXPECT_EQ(treeKeyMove(rows, "module.json", TreeKey::menu), TreeKeyMove{});
    EXPECT_EQ(treeKeyMove(rows, "group:maps/", TreeKey::menu), (TreeKeyMove{Kind::addMenu, "group:maps/"}));
    EXPECT_EQ(treeKeyMove(rows, "maps/town.json", TreeKey::menu), (TreeKeyMove{Kind::more, "maps/town.json"}));
    EXPECT_EQ(treeKeyMove(rows, std::nullopt, TreeKey::menu), TreeKeyMove{});
    EXPECT_EQ(treeKeyMove(rows, "gone", TreeKey::menu), TreeKeyMove{});
}
