/*
 * Turns a key press on a tree, given as a flat list of shown rows with depths, into one move for
 * the caller to carry out. `treeKeyMove` finds the current row by its key and answers with a kind
 * and a row key, changing nothing itself; `treeFocusRow` picks the row that shows the focus.
 * Parent and child are read from order and depth alone.
 */
#include "kestrune_editor/ui/tree_keys.hpp"

#include <algorithm>
#include <cstddef>

namespace kestrune {

TreeKeyMove treeKeyMove(const std::vector<TreeKeyRow>& rows, const std::optional<std::string>& current, TreeKey key,
                        int pageRows) {
    using Kind = TreeKeyMove::Kind;
    if (rows.empty()) return {};
    std::optional<std::size_t> at;
    if (current) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key == *current) at = i;
        }
    }
    if (!at) {
        // A tree without a current row starts at its top on any arrow, and
        // End goes to its bottom.
        if (key == TreeKey::enter || key == TreeKey::menu) return {};
        return {Kind::cursor, key == TreeKey::end ? rows.back().key : rows.front().key};
    }
    const std::size_t i = *at;
    // At least 1, so that a page key still moves in a tiny view: 10 rows in view step 9, while 1
    // or 0 step 1.
    const std::size_t page = static_cast<std::size_t>(std::max(pageRows - 1, 1));
    const auto to = [&](std::size_t j) { return j != i ? TreeKeyMove{Kind::cursor, rows[j].key} : TreeKeyMove{}; };
    const TreeKeyRow& row = rows[i];
    switch (key) {
    case TreeKey::up:
        // The index is unsigned, so the step is capped at `i`: row 0 stays put instead of
        // wrapping.
        return to(i - std::min<std::size_t>(i, 1));
    case TreeKey::down:
        return to(std::min(rows.size() - 1, i + 1));
    case TreeKey::home:
        return to(0);
    case TreeKey::end:
        return to(rows.size() - 1);
    case TreeKey::pageUp:
        return to(i - std::min(i, page));
    case TreeKey::pageDown:
        return to(std::min(rows.size() - 1, i + page));
    case TreeKey::left:
        if (row.arrow && row.expanded) return {Kind::toggle, row.key};
        // The nearest earlier row of lesser depth is the parent; testing before decrementing ends
        // the scan after row 0.
        for (std::size_t j = i; j-- > 0;) {
            if (rows[j].depth < row.depth) return {Kind::cursor, rows[j].key};
        }
        return {};
    case TreeKey::right:
        if (row.arrow && !row.expanded) return {Kind::toggle, row.key};
        if (row.arrow && i + 1 < rows.size() && rows[i + 1].depth > row.depth) return {Kind::cursor, rows[i + 1].key};
        return {};
    case TreeKey::enter:
        if (row.opens) return {Kind::open, row.key};
        if (row.arrow) return {Kind::toggle, row.key};
        return {};
    case TreeKey::menu:
        if (row.more) return {Kind::more, row.key};
        if (row.add) return {Kind::addMenu, row.key};
        return {};
    }
    return {};
}

std::optional<std::string> treeFocusRow(const std::vector<TreeKeyRow>& rows, const std::optional<std::string>& current) {
    if (rows.empty()) return std::nullopt;
    if (current) {
        for (const TreeKeyRow& row : rows) {
            if (row.key == *current) return current;
        }
    }
    return rows.front().key;
}

} // namespace kestrune
