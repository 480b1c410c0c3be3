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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(treeKeyMove(kRows, c.current, c.key), c.expected)
            << c.current.value_or("none") << " key " << static_cast<int>(c.key);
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

// Taking the focus, the tree shows the keyboard on its current row, or on
// its first row when the current one is not shown.
TEST(TreeKeys, TheFocusLandsOnTheCurrentRowOrTheFirst) {
    EXPECT_EQ(treeFocusRow(kRows, "maps/town.json"), std::optional<std::string>("maps/town.json"));
    EXPECT_EQ(treeFocusRow(kRows, std::nullopt), std::optional<std::string>("module.json"));
    EXPECT_EQ(treeFocusRow(kRows, "classes.json: classes[0]"), std::optional<std::string>("module.json"));
    EXPECT_EQ(treeFocusRow({}, std::nullopt), std::nullopt);
}
