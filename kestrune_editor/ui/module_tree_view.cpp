/*
 * Flattens a tree of module nodes into one list of rows, paints them, and turns mouse and keyboard
 * input into signals that carry a row's key. The view never folds, selects or adds by itself: it
 * emits a request and shows whatever rows setRows next brings. Painting and hit testing share one
 * geometry function, so a click lands on what was drawn. Keys take another path: the rows are
 * reduced to what key handling needs, a helper picks a move, and act carries it out. The model
 * holds the rows and the keyboard's row, which may differ from the selected one.
 */
#include "kestrune_editor/ui/module_tree_view.hpp"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "kestrune_editor/doc/gen_marks.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

// Row metrics, in pixels.
constexpr int kIndentStep = 16;
constexpr int kIndentBase = 8;
constexpr int kExpanderCell = 22;
constexpr int kArrow = 18;
constexpr int kMark = 14;
constexpr int kButton = 18;
constexpr int kEndGap = 8;
constexpr int kListMargin = 4;

// Where each part of a row lies inside the row's rectangle.
struct RowGeometry {
    QRect arrow;
    QRect mark;
    QRect label;
    QRect add;
    QRect more;
};

// Lays a row out from both ends, with the label taking what is left. For depth 2, a mark and both
// buttons in a 300 by 30 rectangle at 0,0: the arrow starts at x 42, the mark at 62, the label at
// 80 with width 173, Add at 258 and More at 278. A part the row lacks keeps its empty rectangle,
// which partAt relies on to skip it.
RowGeometry geometryOf(const TreeRow& row, const QRect& rect) {
    RowGeometry g;
    const int mid = rect.center().y();
    int x = rect.left() + row.depth * kIndentStep + kIndentBase;
    if (row.arrow) g.arrow = QRect(x + (kExpanderCell - kArrow) / 2, mid - kArrow / 2 + 1, kArrow, kArrow);
    // The expander cell is skipped even without an arrow, so labels at one depth line up whether
    // or not their rows can fold.
    x += kExpanderCell;
    if (row.marked) {
        g.mark = QRect(x, mid - kMark / 2 + 1, kMark, kMark);
        x += kMark + 4;
    }
    int right = rect.right() - 4;
    if (row.moreButton) {
        g.more = QRect(right - kButton + 1, mid - kButton / 2 + 1, kButton, kButton);
        right -= kButton + 2;
    } else {
        right -= kEndGap;
    }
    // Add follows More because it sits to its left, or takes the outer place when there is no More
    // button.
    if (row.addButton) {
        g.add = QRect(right - kButton + 1, mid - kButton / 2 + 1, kButton, kButton);
        right -= kButton + 4;
    }
    // A deep row in a narrow view can leave no room between x and right; the width then stays 0
    // instead of going negative.
    g.label = QRect(x, rect.top(), std::max(0, right - x), rect.height());
    return g;
}

class TreeRowDelegate final : public QStyledItemDelegate {
public:
    // The delegate keeps a reference, so the model must live as long as painting can happen. The
    // view makes both its own children.
    TreeRowDelegate(const TreeRowModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    // Every row reports the same height, as setUniformItemSizes in the view requires and as the
    // page size in keyPressEvent assumes.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(200, ModuleTreeView::rowHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() < 0 || index.row() >= static_cast<int>(model_.rows().size())) return;
        const TreeRow& row = model_.rows()[static_cast<std::size_t>(index.row())];
        const QPalette& palette = option.palette;
        // The highlight is inset, which leaves a gap of 2 pixels between neighbours. The parts are
        // placed from the full option.rect further down, as partRect does, so the inset must not
        // reach geometryOf.
        const QRect rect = option.rect.adjusted(4, 1, -4, -1);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QColor fill = Qt::transparent;
        // Selection is read from the row, since the view's own selection is switched off. A
        // selected row under the mouse keeps the stronger 0.22 fill.
        if (row.selected || (option.state & QStyle::State_MouseOver)) {
            fill = palette.color(QPalette::Highlight);
            fill.setAlphaF(row.selected ? 0.22f : 0.08f);
            p->setPen(Qt::NoPen);
            p->setBrush(fill);
            p->drawRoundedRect(rect, 6, 6);
        }
        // The keyboard's row, while the tree has the keyboard.
        const auto* view = qobject_cast<const QWidget*>(option.widget);
        if (view != nullptr && view->hasFocus() && model_.current() == row.key) {
            drawKeyboardRowFrame(*p, rect, palette, fill, 6);
        }
        const RowGeometry g = geometryOf(row, option.rect);
        const QColor text = palette.color(QPalette::Text);
        QColor muted = text;
        muted.setAlphaF(0.6f);
        const qreal dpr = p->device()->devicePixelRatioF();
        if (row.arrow) {
            p->drawPixmap(g.arrow.topLeft(),
                          iconPixmap(row.expanded ? IconKind::arrowDown : IconKind::arrowRight, kArrow, muted, dpr));
        }
        if (row.marked) {
            // setAlphaF replaces the alpha instead of multiplying it, so an edited mark is drawn
            // at 0.45, not at 0.45 of the muted 0.6.
            QColor color = row.markEdited ? muted : accentColor();
            if (row.markEdited) color.setAlphaF(0.45f);
            p->drawPixmap(g.mark.topLeft(), iconPixmap(IconKind::sparkle, kMark, color, dpr));
        }
        QFont font = option.font;
        if (row.group) font.setWeight(QFont::DemiBold);
        p->setFont(font);
        p->setPen(text);
        // The label is cut with the weight it is drawn in. The tooltip code in viewportEvent
        // measures the same way and must follow a change here.
        const QString label = QFontMetrics(font).elidedText(row.label, Qt::ElideRight, g.label.width());
        p->drawText(g.label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label);
        if (row.addButton) p->drawPixmap(g.add.topLeft(), iconPixmap(IconKind::plus, kButton, muted, dpr));
        if (row.moreButton) p->drawPixmap(g.more.topLeft(), iconPixmap(IconKind::more, kButton, muted, dpr));
        p->restore();
    }

private:
    const TreeRowModel& model_;
};

// The entry menu belongs to the path, not to where its row stands: an entry
// of a list (its last key an index) or a map or dungeon file, also one that
// is listed under "Other files".
bool hasEntryMenu(const JsonPath& path) {
    const auto& keys = path.keys();
    // With keys present, the last one alone decides: a path ending in index 3 has the menu, one
    // ending in a field name does not, even inside a map file. The file name counts just for paths
    // without keys.
    if (!keys.empty()) return std::holds_alternative<int64_t>(keys.back());
    const std::string& file = path.file();
    return file.starts_with("maps/") || file.starts_with("dungeons/");
}

// Appends the nodes depth first, each parent before its children. With A holding B and C, and A
// expanded, the rows for A and D are A at depth 0, B and C at 1, then D at 0. Children of a folded
// node get no row at all, so the model holds just what can be scrolled to.
void walk(const std::vector<TreeNode>& nodes, int depth, const std::set<std::string>& expanded,
          const std::optional<std::string>& selectedKey, const std::set<std::string, std::less<>>& dirtyFiles,
          GenMarks* marks, std::vector<TreeRow>& rows) {
    for (const TreeNode& node : nodes) {
        TreeRow row;
        row.key = node.key();
        row.depth = depth;
        row.group = node.addTo.has_value();
        // An empty group with a spec still gets an arrow, though expanding it adds no rows.
        row.arrow = !node.children.empty() || (row.group && node.spec != nullptr);
        row.expanded = expanded.contains(row.key);
        row.selected = selectedKey && *selectedKey == row.key;
        row.opens = node.path.has_value() || node.page.has_value();
        QString label = QString::fromStdString(node.label);
        // The count covers direct children, not deeper descendants: a group of 3 entries reads
        // "(3)" even when those have children of their own.
        if (row.group) label += " (" + QString::number(node.children.size()) + ")";
        // The dot goes on the node that stands for the whole file, so an unsaved change does not
        // mark every entry inside it.
        if (node.path && node.path->isRoot() && dirtyFiles.contains(node.path->file())) label += " •";
        row.label = label;
        if (row.group) {
            const std::string& target = node.addTo->file();
            // Without a spec, a group can add only when its target is exactly one of these two
            // folders; a file inside them does not match.
            row.addButton = node.spec != nullptr || (node.addTo->isRoot() && (target == "maps/" || target == "dungeons/"));
        }
        if (node.path) row.moreButton = hasEntryMenu(*node.path);
        if (node.path && marks != nullptr && !marks->isEmpty()) {
            if (const auto mark = marks->at(*node.path)) {
                row.marked = true;
                row.markEdited = mark->edited;
                row.markTooltip = "Generated: " + QString::fromStdString(mark->summary());
            }
        }
        // Worked out before the row is moved into the list, because row must not be relied on
        // after that.
        const bool open = row.expanded && !node.children.empty();
        rows.push_back(std::move(row));
        if (open) walk(node.children, depth + 1, expanded, selectedKey, dirtyFiles, marks, rows);
    }
}

} // namespace

std::vector<TreeRow> treeRows(const std::vector<TreeNode>& tree, const std::set<std::string>& expanded,
                              const std::optional<std::string>& selectedKey,
                              const std::set<std::string, std::less<>>& dirtyFiles, GenMarks* marks) {
    std::vector<TreeRow> rows;
    walk(tree, 0, expanded, selectedKey, dirtyFiles, marks, rows);
    return rows;
}

// Replaces all rows in one model reset. Example: "a" is selected and the keys have moved to group
// "g". New rows with "a" still selected leave the keyboard on "g"; new rows with "b" selected move
// it to "b". When the selection disappears, the keyboard's key stays as it was, so it can name a
// row that is no longer listed.
void TreeRowModel::setRows(std::vector<TreeRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    std::optional<std::string> selected;
    for (const TreeRow& row : rows_) {
        if (row.selected) selected = row.key;
    }
    // A new selection (a click, a reveal, the keyboard) carries the
    // keyboard's row with it; otherwise the row stays where the keys left it.
    if (selected != selected_) {
        selected_ = selected;
        if (selected) current_ = selected;
    }
    endResetModel();
}

// Moves the keyboard's row without touching the remembered selection, so the next setRows with the
// same selection keeps this place. All rows are reported changed, because both the old and the new
// one need repainting; an empty list has no valid range to report.
void TreeRowModel::setCurrent(std::optional<std::string> key) {
    current_ = std::move(key);
    if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
}

int TreeRowModel::rowCount(const QModelIndex& parent) const {
    // A list has no nested items: depth is data in the row, not a parent index.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Painting does not pass through here, since the delegate reads the rows directly. A new visual
// detail therefore needs a TreeRow field, not a role.
QVariant TreeRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const TreeRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.label;
    case KeyRole:
        return QString::fromStdString(row.key);
    default:
        return {};
    }
}

ModuleTreeView::ModuleTreeView(QWidget* parent) : QListView(parent), model_(new TreeRowModel(this)) {
    setObjectName("module-tree");
    // Neither setModel nor setItemDelegate takes ownership; both objects are freed as children of
    // the view.
    setModel(model_);
    setItemDelegate(new TreeRowDelegate(*model_, this));
    setUniformItemSizes(true);
    // The selected row comes from TreeRow::selected. A selection kept by Qt as well could disagree
    // with it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // Moves must arrive without a button held, or mouseMoveEvent would not refresh the hover fill.
    setMouseTracking(true);
    setSpacing(0);
    setViewportMargins(0, kListMargin, 0, kListMargin);
    setFocusPolicy(Qt::StrongFocus);
}

// Handles the tree's keys itself and never passes them to QListView, whose own current index would
// compete with the model's.
void ModuleTreeView::keyPressEvent(QKeyEvent* event) {
    std::optional<TreeKey> key;
    // The keypad flag is dropped so that arrows and Enter match even when the platform reports
    // them as keypad keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up: key = TreeKey::up; break;
        case Qt::Key_Down: key = TreeKey::down; break;
        case Qt::Key_Left: key = TreeKey::left; break;
        case Qt::Key_Right: key = TreeKey::right; break;
        case Qt::Key_Home: key = TreeKey::home; break;
        case Qt::Key_End: key = TreeKey::end; break;
        case Qt::Key_PageUp: key = TreeKey::pageUp; break;
        case Qt::Key_PageDown: key = TreeKey::pageDown; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = TreeKey::enter; break;
        case Qt::Key_Menu: key = TreeKey::menu; break;
        default: break;
        }
    } else if (modifiers == Qt::ShiftModifier && event->key() == Qt::Key_F10) {
        key = TreeKey::menu;
    }
    if (!key) {
        // An ignored event goes on to the parent widget, so shortcuts handled there still work
        // while the tree has the focus.
        event->ignore();
        return;
    }
    event->accept();
    // A page is the number of whole rows in view: a viewport 400 pixels high gives 400 / 30 = 13.
    act(treeKeyMove(keyRows(), model_->current(), *key, viewport()->height() / rowHeight));
}

void ModuleTreeView::contextMenuEvent(QContextMenuEvent* event) {
    // Some platforms send the menu key as a context menu event as well as a
    // key press: the first opens the menu, which then takes the second.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QListView::contextMenuEvent(event);
        return;
    }
    event->accept();
    act(treeKeyMove(keyRows(), model_->current(), TreeKey::menu));
}

void ModuleTreeView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    // The tree shows where the keyboard is: its current row, or its first
    // when none is shown (also when the window first takes the keyboard).
    // Reached from the keyboard, that row is scrolled into view; a window or
    // menu that hands the focus back leaves the view as it was, and a click
    // chooses its own row.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason) return;
    const std::optional<std::string> row = treeFocusRow(keyRows(), model_->current());
    if (!row) return;
    // Just the keyboard's row moves here; no selectRequested is sent, so giving the tree the focus
    // does not open a page.
    if (row != model_->current()) model_->setCurrent(row);
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    scrollTo(model_->index(rowOf(*row)));
}

// Copies the rows in the same order for the key functions. The values are matched to the fields by
// position and several are bools, so a swapped pair would still compile.
std::vector<TreeKeyRow> ModuleTreeView::keyRows() const {
    std::vector<TreeKeyRow> keyRows;
    keyRows.reserve(rows().size());
    for (const TreeRow& row : rows()) {
        keyRows.push_back({row.key, row.depth, row.arrow, row.expanded, row.opens, row.addButton, row.moreButton});
    }
    return keyRows;
}

// Searches from the top, so the first of any equal keys wins. Callers must expect -1 for a key
// that has no row now.
int ModuleTreeView::rowOf(const std::string& key) const {
    for (std::size_t i = 0; i < rows().size(); ++i) {
        if (rows()[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

// Carries out a move chosen from a key. The target key is copied into a QString first, so it stays
// valid if a receiver of the signals replaces the rows.
void ModuleTreeView::act(const TreeKeyMove& move) {
    const QString target = QString::fromStdString(move.key);
    const int row = rowOf(move.key);
    switch (move.kind) {
    case TreeKeyMove::Kind::none:
        return;
    case TreeKeyMove::Kind::cursor: {
        model_->setCurrent(move.key);
        if (row >= 0) scrollTo(model_->index(row));
        // Arrowing onto a row that opens something also selects it, while a plain group just takes
        // the keyboard's frame.
        if (row >= 0 && rows()[static_cast<std::size_t>(row)].opens) emit selectRequested(target);
        return;
    }
    case TreeKeyMove::Kind::toggle:
        emit toggleRequested(target);
        return;
    case TreeKeyMove::Kind::open:
        // The row is selected first, so its page is asked for before the keyboard is sent there.
        emit selectRequested(target);
        emit openRequested(target);
        return;
    case TreeKeyMove::Kind::more:
        if (row < 0) return;
        // Scrolling must come before partRect, whose result depends on the scroll position;
        // otherwise the menu could open at a place outside the view.
        scrollTo(model_->index(row));
        emit moreRequested(target, viewport()->mapToGlobal(partRect(row, Part::more).bottomLeft()));
        return;
    case TreeKeyMove::Kind::addMenu: {
        if (row < 0) return;
        scrollTo(model_->index(row));
        // The row's one button in a menu of its own, as the key opens the
        // "More" menu on the rows that have one.
        auto* menu = new QMenu(this);
        menu->setObjectName("tree-add-menu");
        // popup returns at once, so the menu cannot live on the stack; it deletes itself when it
        // closes. The action holds its own copy of the key, as the rows may change while the menu
        // is open.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* add = menu->addAction("Add");
        add->setObjectName("tree-add");
        connect(add, &QAction::triggered, this, [this, target] { emit addRequested(target); });
        menu->popup(viewport()->mapToGlobal(partRect(row, Part::add).bottomLeft()));
        return;
    }
    }
}

void ModuleTreeView::setRows(std::vector<TreeRow> rows) { model_->setRows(std::move(rows)); }

QRect ModuleTreeView::partRect(int row, Part part) const {
    if (row < 0 || row >= static_cast<int>(rows().size())) return {};
    // visualRect takes the scrolling into account, so the result is valid until the view next
    // scrolls or changes its rows.
    const QRect rect = visualRect(model_->index(row));
    const RowGeometry g = geometryOf(rows()[static_cast<std::size_t>(row)], rect);
    switch (part) {
    case Part::arrow:
        return g.arrow;
    case Part::mark:
        return g.mark;
    case Part::label:
        return g.label;
    case Part::add:
        return g.add;
    case Part::more:
        return g.more;
    case Part::none:
        break;
    }
    return {};
}

// Tests the arrow, then the mark and buttons, and gives the rest of the row to the label, gaps and
// indentation included. Below the last row it returns none and sets the row to -1.
ModuleTreeView::Part ModuleTreeView::partAt(const QPoint& point, int* rowOut) const {
    const QModelIndex index = indexAt(point);
    if (rowOut != nullptr) *rowOut = index.isValid() ? index.row() : -1;
    if (!index.isValid()) return Part::none;
    const int row = index.row();
    // The expander cell, not only the arrow, answers clicks on the arrow.
    const QRect arrow = partRect(row, Part::arrow);
    // The margins turn the 18 pixel arrow into an area 22 wide and 30 high: the whole expander
    // cell over the full row height.
    if (!arrow.isEmpty() && arrow.adjusted(-2, -6, 2, 6).contains(point)) return Part::arrow;
    for (const Part part : {Part::mark, Part::add, Part::more}) {
        const QRect r = partRect(row, part);
        // With both buttons on a row, their widened areas overlap by 2 pixels. The order of the
        // list settles it: Add wins over More.
        if (!r.isEmpty() && r.adjusted(-2, -2, 2, 2).contains(point)) return part;
    }
    return Part::label;
}

void ModuleTreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    // Pressing just records what was hit. The action waits for the release, so sliding off the
    // part before letting go cancels it.
    pressedPart_ = partAt(event->position().toPoint(), &pressedRow_);
    event->accept();
}

void ModuleTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    int row = -1;
    const Part part = partAt(event->position().toPoint(), &row);
    // The row test is needed because empty space gives -1 and none, which would equal the cleared
    // press state.
    const bool same = row >= 0 && row == pressedRow_ && part == pressedPart_;
    // Cleared before any signal goes out, so a receiver that runs its own event loop does not meet
    // an old press.
    pressedRow_ = -1;
    pressedPart_ = Part::none;
    event->accept();
    if (!same) return;
    const TreeRow& target = rows()[static_cast<std::size_t>(row)];
    const QString key = QString::fromStdString(target.key);
    switch (part) {
    case Part::arrow:
        emit toggleRequested(key);
        break;
    case Part::add:
        emit addRequested(key);
        break;
    case Part::more:
        emit moreRequested(key, viewport()->mapToGlobal(partRect(row, Part::more).bottomLeft()));
        break;
    case Part::mark:
    case Part::label:
        emit selectRequested(key);
        break;
    case Part::none:
        break;
    }
}

void ModuleTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click toggles or selects again, like the first.
    mousePressEvent(event);
}

void ModuleTreeView::mouseMoveEvent(QMouseEvent* event) {
    // The whole viewport is repainted, so the row the mouse left loses its hover fill along with
    // the new one gaining it.
    viewport()->update();
    event->accept();
}

// Answers tooltip requests from the same hit test as clicks and leaves other events to QListView.
bool ModuleTreeView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int row = -1;
        const Part part = partAt(help->pos(), &row);
        QString tip;
        if (row >= 0) {
            const TreeRow& target = rows()[static_cast<std::size_t>(row)];
            if (part == Part::add) tip = "Add";
            if (part == Part::more) tip = "More";
            if (part == Part::mark) tip = target.markTooltip;
            if (part == Part::label) {
                // The whole label, when the row had to cut it short.
                const QRect label = partRect(row, Part::label);
                QFont font = this->font();
                if (target.group) font.setWeight(QFont::DemiBold);
                // The test repeats the delegate's measurement with the semi-bold weight for
                // groups, so the tip appears when the label is wider than its space.
                if (QFontMetrics(font).horizontalAdvance(target.label) > label.width()) tip = target.label;
            }
        }
        if (tip.isEmpty()) {
            // An empty tip also removes one still showing from another part.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    // No mouse move follows once the pointer is outside, so the last hover fill has to be cleared
    // here.
    if (event->type() == QEvent::Leave) viewport()->update();
    return QListView::viewportEvent(event);
}

} // namespace kestrune
