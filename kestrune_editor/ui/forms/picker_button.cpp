/*
 * Draws a one-line button showing the chosen entry and, on a click, opens a popup over the window
 * with the entries as rows. The popup's model decides which entries are shown, highlighted and
 * scrolled to; the widgets here feed it keys and filter text, then redraw from it. Shown rows hold
 * indices into the full entry list, so the number reported on a choice stays right under any
 * filter. After the filter changes, the row widget's height, the popup's geometry and the scroll
 * position must be brought up to date together. A choice travels from the popup through the button
 * to its owner, and the button's own selection changes only through setItems.
 */
#include "kestrune_editor/ui/forms/picker_button.hpp"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

// The normal style gives no colour, so each caller keeps its own default, such as the button's
// greyed text while disabled.
std::optional<QColor> pickerStyleColor(PickerStyle style, const QPalette& palette) {
    switch (style) {
    case PickerStyle::grey: return palette.color(QPalette::PlaceholderText);
    case PickerStyle::missing: return errorColor();
    case PickerStyle::normal: break;
    }
    return std::nullopt;
}

// The rows of the open popup, each 32 px high, drawn in one widget.
class PickerRows final : public QWidget {
public:
    explicit PickerRows(PickerPopup* popup) : QWidget(popup), popup_(popup) {
        setObjectName("picker-list");
        setMouseTracking(false);
    }

    // The fixed height gives the scroll area its range, so this has to run whenever the shown rows
    // change. Five rows of 32 px make 160 px.
    void updateHeight() {
        setFixedHeight(static_cast<int>(popup_->model_.shown().size() * PickerPopupModel::rowHeight));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto& model = popup_->model_;
        const auto& shown = model.shown();
        QColor primary = accentColor();
        for (std::size_t row = 0; row < shown.size(); ++row) {
            const QRect rect(0, static_cast<int>(row * PickerPopupModel::rowHeight), width(),
                             static_cast<int>(PickerPopupModel::rowHeight));
            // The highlight is compared by row and the selection by item index: with a filter on,
            // row 0 may well be item 7.
            const std::size_t item = shown[row];
            const bool isSelected = model.selected() == item;
            // A row that is both highlighted and selected gets only the stronger highlight tint,
            // but its label stays bold.
            if (static_cast<int>(row) == model.highlighted()) {
                primary.setAlphaF(0.18f);
                p.fillRect(rect, primary);
            } else if (isSelected) {
                primary.setAlphaF(0.08f);
                p.fillRect(rect, primary);
            }
            const PickerEntry& entry = popup_->items_[item];
            QFont font = this->font();
            font.setBold(isSelected);
            p.setFont(font);
            p.setPen(pickerStyleColor(entry.style, palette()).value_or(palette().color(QPalette::Text)));
            const QRect text = rect.adjusted(12, 0, -12, 0);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(font).elidedText(QString::fromStdString(entry.label), Qt::ElideRight, text.width()));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // A press at y = 70 gives 70 / 32 = 2.19, cut to row 2. The bounds check that follows also
        // covers an empty list.
        const auto row = static_cast<std::size_t>(event->position().y() / PickerPopupModel::rowHeight);
        const auto& shown = popup_->model_.shown();
        if (row < shown.size()) popup_->choose(shown[row]);
    }

private:
    PickerPopup* popup_;
};

namespace {

std::vector<std::string> labelsOf(const std::vector<PickerEntry>& items) {
    std::vector<std::string> labels;
    labels.reserve(items.size());
    for (const auto& item : items) labels.push_back(item.label);
    return labels;
}

} // namespace

PickerPopup::PickerPopup(QWidget* window, PickerRect anchor, std::vector<PickerEntry> items,
                         std::optional<std::size_t> selected, double minWidth, Chosen chosen)
    : QFrame(window, Qt::Popup | Qt::FramelessWindowHint),
      window_(window),
      anchor_(anchor),
      items_(std::move(items)),
      minWidth_(minWidth),
      chosen_(std::move(chosen)),
      model_(labelsOf(items_), selected) {
    setObjectName("picker-popup");
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Without a filter field filter_ stays null, and the popup itself takes the focus and the
    // keys.
    if (model_.hasFilter()) {
        filter_ = new QLineEdit(this);
        filter_->setObjectName("picker-filter");
        showFocusBorder(filter_);
        filter_->setPlaceholderText("Filter");
        filter_->addAction(formIcon(FormIcon::search, palette().color(QPalette::Text)), QLineEdit::LeadingPosition);
        // The field has the keyboard focus, so its key presses are caught here first to let
        // arrows, Enter and Escape work the list while typing.
        filter_->installEventFilter(this);
        connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) { filterChanged(text); });
        auto* row = new QHBoxLayout;
        row->setContentsMargins(8, 8, 8, 0);
        row->addWidget(filter_);
        layout->addLayout(row);
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("picker-scroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* padded = new QWidget(scroll_);
    auto* padding = new QVBoxLayout(padded);
    padding->setContentsMargins(0, 4, 0, 4);
    rows_ = new PickerRows(this);
    padding->addWidget(rows_);
    // The stretch takes up spare height, keeping the rows at the top.
    padding->addStretch(1);
    scroll_->setWidget(padded);
    layout->addWidget(scroll_);
    empty_ = new QLabel("No matches", this);
    empty_->setObjectName("picker-empty");
    empty_->setContentsMargins(12, 12, 12, 12);
    empty_->setEnabled(false);
    layout->addWidget(empty_);
    rows_->updateHeight();
    relayout();
    if (filter_ != nullptr) {
        filter_->setFocus();
    } else {
        setFocusPolicy(Qt::StrongFocus);
        setFocus();
    }
}

// Sizes the popup to its content and places it. Five rows without a filter need 5 * 32 + 8 = 168
// px plus the frame on both sides, the 8 being the padding of 4 px above and below the rows.
void PickerPopup::relayout() {
    const bool none = model_.shown().empty();
    scroll_->setVisible(!none);
    empty_->setVisible(none);
    double content = filter_ != nullptr ? 8 + filter_->sizeHint().height() : 0;
    content += none ? empty_->sizeHint().height()
                    : static_cast<double>(model_.shown().size()) * PickerPopupModel::rowHeight + 8;
    content += 2 * frameWidth();
    // If the window is gone, a default area and the screen origin stand in for it.
    const QSize area = window_ ? window_->size() : QSize(800, 600);
    placement_ = PopupLayout(anchor_, minWidth_).place(area.width(), area.height(), content);
    const QPoint origin = window_ ? window_->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    // The placement is in window coordinates, but a popup is a top-level widget positioned on the
    // screen, hence the added origin.
    setGeometry(origin.x() + static_cast<int>(placement_.left), origin.y() + static_cast<int>(placement_.top),
                static_cast<int>(placement_.width), static_cast<int>(placement_.height));
}

void PickerPopup::choose(std::size_t item) {
    // The callback is moved to a local first because closing also schedules this popup for
    // deletion. It then runs without depending on the popup's members.
    Chosen chosen = std::move(chosen_);
    close();
    if (chosen) chosen(item);
}

void PickerPopup::filterChanged(const QString& text) {
    model_.setFilter(text.toStdString());
    rows_->updateHeight();
    relayout();
    scroll_->verticalScrollBar()->setValue(0);
    model_.setScroll(0);
}

void PickerPopup::moveHighlight(int step) {
    // The wheel or the scroll bar may have moved the list since the last key, so the model takes
    // over the real position before working out the new one.
    model_.setScroll(scroll_->verticalScrollBar()->value());
    model_.move(step, scroll_->viewport()->height());
    scroll_->verticalScrollBar()->setValue(static_cast<int>(std::lround(model_.scroll())));
    rows_->update();
}

bool PickerPopup::handleKey(int key) {
    switch (key) {
    case Qt::Key_Down: moveHighlight(+1); return true;
    case Qt::Key_Up: moveHighlight(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed even when the model has nothing to accept, so the popup then stays
        // open.
        if (const auto item = model_.accept()) choose(*item);
        return true;
    // Escape closes without calling the callback, leaving the choice as it was.
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}

void PickerPopup::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The list has its scroll range only once it is laid out at its size.
    layout()->activate();
    // A scroll bar clamps its value to its range, so the content gets its full height before the
    // model's starting position is applied.
    scroll_->widget()->resize(scroll_->viewport()->width(), scroll_->widget()->sizeHint().height());
    scroll_->verticalScrollBar()->setValue(static_cast<int>(model_.scroll()));
}

void PickerPopup::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event->key())) QFrame::keyPressEvent(event);
}

bool PickerPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        // Only keys the list uses are swallowed; the rest go on to the field as text or editing
        // keys.
        if (handleKey(static_cast<QKeyEvent*>(event)->key())) return true;
    }
    return QFrame::eventFilter(watched, event);
}

PickerButton::PickerButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("picker-button");
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { open(); });
}

void PickerButton::setItems(std::vector<PickerEntry> items, std::optional<std::size_t> selected) {
    items_ = std::move(items);
    // An index past the end counts as no selection: with 3 items, index 3 becomes none. Painting
    // and shownText index the list unchecked and rely on this. The check must follow the move, as
    // it uses the new list's size.
    selected_ = selected && *selected < items_.size() ? selected : std::nullopt;
    setToolTip(selected_ ? QString::fromStdString(items_[*selected_].label) : QString());
    update();
}

void PickerButton::setHint(const QString& hint) {
    hint_ = hint;
    update();
}

void PickerButton::setHintColor(const QColor& color) {
    hintColor_ = color;
    update();
}

QString PickerButton::shownText() const {
    return selected_ ? QString::fromStdString(items_[*selected_].label) : hint_;
}

void PickerButton::open() {
    // popup_ clears itself once the popup is deleted, so at most one is open per button.
    if (width() <= 0 || height() <= 0 || popup_) return;
    QWidget* win = window();
    const QPoint topLeft = mapTo(win, QPoint(0, 0));
    const PickerRect anchor{static_cast<double>(topLeft.x()), static_cast<double>(topLeft.y()),
                            static_cast<double>(width()), static_cast<double>(height())};
    // The popup belongs to the window and can outlive the button, so the callback checks that the
    // button still exists.
    QPointer<PickerButton> self(this);
    popup_ = new PickerPopup(win, anchor, items_, selected_, popupMinWidth_, [self](std::size_t item) {
        if (self && self->chosen_) self->chosen_(item);
    });
    popup_->show();
}

QSize PickerButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // The text has 4 px above and below, plus 1 px for the underline: a 16 px font gives a height
    // of 25.
    return {240, metrics.height() + 8 + 1};
}

QSize PickerButton::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {48, metrics.height() + 8 + 1};
}

void PickerButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = rect();
    const int arrow = 20;
    QFont font = this->font();
    QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    if (selected_) {
        font.setWeight(QFont::Medium);
        if (const auto styled = pickerStyleColor(items_[*selected_].style, palette())) color = *styled;
    } else {
        color = hintColor_.value_or(palette().color(QPalette::PlaceholderText));
    }
    p.setFont(font);
    p.setPen(color);
    // The right edge leaves room for the arrow and a 2 px gap: a 240 px wide button has 218 px for
    // text, and longer labels are elided.
    const QRect text = area.adjusted(0, 4, -arrow - 2, -4);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(shownText(), Qt::ElideRight, text.width()));
    // right() is the width less one, so the added 1 puts the arrow flush with the edge: at 240 px
    // wide it starts at x = 220.
    p.drawPixmap(area.right() - arrow + 1, area.center().y() - arrow / 2,
                 formIconPixmap(FormIcon::dropDown, arrow, palette().color(QPalette::Text), devicePixelRatioF()));
    if (hasFocus()) {
        // Tab moves through pickers as through text fields: the one with the
        // keyboard focus is underlined twice as thick, in the focus mark's
        // colour.
        p.fillRect(QRect(0, area.bottom() - 1, area.width(), 2), focusMarkColor(this));
    } else {
        p.fillRect(QRect(0, area.bottom(), area.width(), 1), palette().color(QPalette::Mid));
    }
}

} // namespace kestrune
