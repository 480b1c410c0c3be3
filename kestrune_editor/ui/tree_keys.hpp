#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// The keys the module tree answers, as the platforms' tree views do.
enum class TreeKey { up, down, left, right, enter };

// What a key needs to know of a row of the tree as it is shown.
struct TreeKeyRow {
    std::string key;
    int depth = 0;
    // The row can be expanded (it shows an arrow).
    bool arrow = false;
    bool expanded = false;
    // Selecting the row opens a page or a form (a group only folds).
    bool opens = false;
};

// What a key press does: move the keyboard's row (which also selects it
// when it opens something), fold or unfold a row, or open a row's page.
struct TreeKeyMove {
    enum class Kind { none, cursor, toggle, open };
    Kind kind = Kind::none;
    std::string key;

    bool operator==(const TreeKeyMove&) const = default;
};

// Up and Down go to the row above and below (the first row when there is no
// current one); Left folds an unfolded row, or else goes to the row's
// parent; Right unfolds a folded row, or else goes to its first child;
// Enter opens the row's page, or folds and unfolds a group.
TreeKeyMove treeKeyMove(const std::vector<TreeKeyRow>& rows, const std::optional<std::string>& current, TreeKey key);

} // namespace kestrune
