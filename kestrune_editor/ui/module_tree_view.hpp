#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QString>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/tree_keys.hpp"

namespace kestrune {

class GenMarks;

// One row of the module tree as the window lists it: a node of the tree at
// its depth, with what the row shows.
struct TreeRow {
    std::string key;
    int depth = 0;
    QString label;
    // A group: its label and count are written semi-bold.
    bool group = false;
    bool arrow = false;
    bool expanded = false;
    bool selected = false;
    // The row carries an Add button (entity groups, Maps, Dungeons).
    bool addButton = false;
    // The row carries a "More" menu (list entries, map and dungeon files).
    bool moreButton = false;
    bool marked = false;
    bool markEdited = false;
    QString markTooltip;
    // Selecting the row opens a page or a form; a plain group only folds.
    bool opens = false;
};

// The rows of a tree: every node in order, the children of an expanded node
// right after it. `marks` may be null (no generation marks).
std::vector<TreeRow> treeRows(const std::vector<TreeNode>& tree, const std::set<std::string>& expanded,
                              const std::optional<std::string>& selectedKey,
                              const std::set<std::string, std::less<>>& dirtyFiles, GenMarks* marks);

class TreeRowModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<TreeRow> rows);
    const std::vector<TreeRow>& rows() const { return rows_; }
    // The row the keyboard is on: the selected one, unless the arrow keys
    // moved onto a group since the selection last changed.
    const std::optional<std::string>& current() const { return current_; }
    void setCurrent(std::optional<std::string> key);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TreeRow> rows_;
    std::optional<std::string> current_;
    std::optional<std::string> selected_;
};

// The module tree: a flat list of fixed-height rows, indented by depth, with
// an expander arrow, the generation mark, the label and the row's buttons.
// Only the rows in view are painted.
class ModuleTreeView final : public QListView {
    Q_OBJECT

public:
    static constexpr int rowHeight = 30;

    // The parts of a row a click or a tooltip can hit.
    enum class Part { none, arrow, mark, label, add, more };

    explicit ModuleTreeView(QWidget* parent = nullptr);

    void setRows(std::vector<TreeRow> rows);
    const std::vector<TreeRow>& rows() const { return model_->rows(); }
    const std::optional<std::string>& currentKey() const { return model_->current(); }

    // The part of the row at a point of the viewport.
    Part partAt(const QPoint& point, int* row = nullptr) const;
    // The rectangle of one part of a row in viewport coordinates; empty when
    // the row lacks it.
    QRect partRect(int row, Part part) const;

signals:
    void toggleRequested(const QString& key);
    void selectRequested(const QString& key);
    // The Add button of a group row.
    void addRequested(const QString& key);
    // The "More" button of a row; the menu opens at the global point.
    void moreRequested(const QString& key, const QPoint& at);
    // Enter on a row that opens a page: the keyboard goes to the page.
    void openRequested(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    std::vector<TreeKeyRow> keyRows() const;
    int rowOf(const std::string& key) const;
    void act(const TreeKeyMove& move);

    TreeRowModel* model_;
    int pressedRow_ = -1;
    Part pressedPart_ = Part::none;
};

} // namespace kestrune
