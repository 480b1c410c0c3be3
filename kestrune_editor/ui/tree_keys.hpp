#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// The keys the module tree answers, as the platforms' tree views do; `menu`
// is the context-menu key (the Menu key, or Shift+F10).
enum class TreeKey { up, down, left, right, home, end, pageUp, pageDown, enter, menu };

// What a key needs to know of a row of the tree as it is shown.
struct TreeKeyRow {
    std::string key;
    int depth = 0;
    // The row can be expanded (it shows an arrow).
    bool arrow = false;
    bool expanded = false;
    // Selecting the row opens a page or a form (a group only folds).
    bool opens = false;
    // The row carries an Add (+) button, or a "More" (⋮) menu.
    bool add = false;
    bool more = false;
};

// What a key press does: move the keyboard's row (which also selects it
// when it opens something), fold or unfold a row, open a row's page, or open
// the menu of a row's buttons: its "More" menu, or the menu that holds its
// Add.
struct TreeKeyMove {
    enum class Kind { none, cursor, toggle, open, more, addMenu };
    Kind kind = Kind::none;
    std::string key;

    bool operator==(const TreeKeyMove&) const = default;
};

// Up and Down go to the row above and below (the first row when there is no
// current one); Home and End to the first and the last row; Page Up and
// Page Down a page of rows up and down, a page being the rows in view less
// one (`pageRows` of them in view), so that the row left stays in sight,
// and at most to the first or the last row; Left folds an unfolded row, or
// else goes to the row's parent; Right unfolds a folded row, or else goes to
// its first child; Enter opens the row's page, or folds and unfolds a group;
// the menu key opens the row's "More" menu, or on a row with Add a menu
// holding Add, so that the keyboard reaches every button of a row.
TreeKeyMove treeKeyMove(const std::vector<TreeKeyRow>& rows, const std::optional<std::string>& current, TreeKey key,
                        int pageRows = 1);

// The row that shows the keyboard when the tree takes the focus: the current
// row while it is shown, else the first row (none in an empty tree).
std::optional<std::string> treeFocusRow(const std::vector<TreeKeyRow>& rows, const std::optional<std::string>& current);

} // namespace kestrune
