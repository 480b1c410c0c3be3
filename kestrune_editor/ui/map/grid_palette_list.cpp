#include "kestrune_editor/ui/map/grid_palette_list.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace kestrune {

namespace {

// The style's own mark of the keyboard's row is a faint dotted line; this
// draws a frame two pixels wide inside the row instead, in the colour that
// stands out from the row's fill.
class PaletteRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_HasFocus)) return;
        const bool filled = (option.state & QStyle::State_Selected) != 0;
        const QColor colour = option.palette.color(filled ? QPalette::HighlightedText : QPalette::Highlight);
        const QRect frame = option.rect.adjusted(2, 2, -2, -2);
        constexpr int width = 2;
        painter->fillRect(QRect(frame.left(), frame.top(), frame.width(), width), colour);
        painter->fillRect(QRect(frame.left(), frame.bottom() - width + 1, frame.width(), width), colour);
        painter->fillRect(QRect(frame.left(), frame.top(), width, frame.height()), colour);
        painter->fillRect(QRect(frame.right() - width + 1, frame.top(), width, frame.height()), colour);
    }
};

} // namespace

GridPaletteList::GridPaletteList(QWidget* parent) : QListWidget(parent) {
    // A Tab stop that a click does not take: the tool keys and the next
    // stroke stay with the canvas.
    setFocusPolicy(Qt::TabFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PaletteRowDelegate(this));
}

void GridPaletteList::showChosen(int row) {
    const QSignalBlocker block(this);
    // The list stays where the user scrolled it, as before the keyboard
    // had a row.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (row >= 0 && row < count()) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
    setAutoScroll(scrolls);
}

void GridPaletteList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && currentItem() != nullptr) scrollToItem(currentItem());
}

void GridPaletteList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (QListWidgetItem* item = currentItem()) emit chosen(item);
        event->accept();
        return;
    }
    QListWidgetItem* before = currentItem();
    QListWidget::keyPressEvent(event);
    if (currentItem() != nullptr && currentItem() != before) emit chosen(currentItem());
}

} // namespace kestrune
