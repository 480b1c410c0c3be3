/*
 * Shows the session's validation problems in a list with a summary header. refresh() pulls counts,
 * state and problems from the session, and the model keeps its own copy of the problems.
 * ProblemDelegate paints each row from the model's roles alone: Qt::UserRole tells errors from
 * warnings, and Qt::UserRole + 1 tells whether the problem has a path, so both classes must change
 * together. A click and the Enter key both end in open(), which emits problemClicked.
 */
#include "kestrune_editor/ui/problems_panel.hpp"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "kestrune_editor/ui/busy_spinner.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

// The side of the square icons; the row height, the start of the row text and the header icons all
// follow from it.
constexpr int kIcon = 16;
constexpr int kGap = 6;

// Paints the whole row without calling the base class, so selection, hover and keyboard focus show
// only as far as they are drawn here.
class ProblemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The taller of icon and text plus 8: a text height of 13 gives 24, one of 20 gives 28.
        // The width does not depend on the message, since paint() shortens long text to fit the
        // row.
        return QSize(200, std::max(kIcon, QFontMetrics(smallFont(option.font)).height()) + 8);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view uses one painter for many rows, so the font and pen set below must be undone by
        // the restore() at the end.
        p->save();
        const QPalette& palette = option.palette;
        QColor fill = Qt::transparent;
        if (option.state & QStyle::State_Selected) {
            fill = palette.color(QPalette::Highlight);
            fill.setAlphaF(0.22f);
        } else if ((option.state & QStyle::State_MouseOver) && (index.flags() & Qt::ItemIsEnabled) &&
                   index.data(Qt::UserRole + 1).toBool()) {
            // Only a row whose problem has a path lights up under the mouse, because a click on
            // the others does nothing. Selection is tested first and wins over hover.
            fill = palette.color(QPalette::Highlight);
            fill.setAlphaF(0.08f);
        }
        if (fill.alpha() > 0) p->fillRect(option.rect, fill);
        // The keyboard's row, while the list has the keyboard.
        if (option.state & QStyle::State_HasFocus) drawKeyboardRowFrame(*p, option.rect, palette, fill, 0);
        const bool isError = index.data(Qt::UserRole).toBool();
        const QRect rect = option.rect.adjusted(10, 0, -8, 0);
        // QRect::center() rounds down, which the + 1 makes up for: in a row 24 high starting at 0
        // the centre is 11, so the icon starts at 11 - 8 + 1 = 4 and leaves 4 pixels above and
        // below.
        const QPoint iconAt(rect.left(), rect.center().y() - kIcon / 2 + 1);
        p->drawPixmap(iconAt, iconPixmap(isError ? IconKind::error : IconKind::warning, kIcon,
                                         isError ? errorColor() : warningColor(), p->device()->devicePixelRatioF()));
        const QFont font = smallFont(option.font);
        p->setFont(font);
        p->setPen(palette.color(QPalette::Text));
        // The text starts 10 + 16 + 6 = 32 pixels from the row's left edge; a row 200 wide leaves
        // 160 for it.
        const QRect textRect = rect.adjusted(kIcon + kGap, 0, 0, 0);
        const QString text =
            QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
        p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        p->restore();
    }

    // sizeHint() and paint() must both go through this, so that the row height fits the text
    // drawn. A font of 10 points becomes 9.
    static QFont smallFont(QFont font) {
        font.setPointSizeF(font.pointSizeF() * 0.9);
        return font;
    }
};

QLabel* iconLabel(IconKind kind, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(kind, kIcon, color, parent->devicePixelRatioF()));
    label->setFixedSize(kIcon, kIcon);
    return label;
}

} // namespace

void ProblemListModel::setProblems(const std::vector<Problem>& problems) {
    beginResetModel();
    // This copy is also what refresh() compares the session's problems with. The reset around it
    // makes the views drop their old indexes.
    problems_ = problems;
    endResetModel();
}

int ProblemListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(problems_.size());
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(problems_.size())) return {};
    const Problem& problem = problems_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return QString::fromStdString(problem.message);
    case Qt::UserRole:
        return problem.isError;
    case Qt::UserRole + 1:
        return problem.path.has_value();
    default:
        return {};
    }
}

Qt::ItemFlags ProblemListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Problems without a path stay enabled and selectable too, so that their text can be copied.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

ProblemsPanel::ProblemsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("problems-panel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName("problems-header");
    // A child widget does not paint its palette's window colour by itself; without this the tint
    // below would not show.
    header->setAutoFillBackground(true);
    QPalette tinted = header->palette();
    QColor tint = tinted.color(QPalette::Window).darker(104);
    tinted.setColor(QPalette::Window, tint);
    header->setPalette(tinted);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 5, 12, 5);
    // With no layout spacing, the gaps around the counts come from the blanks refresh() puts into
    // their texts.
    row->setSpacing(0);
    auto* title = new QLabel("Problems", header);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    row->addWidget(title);
    row->addSpacing(12);
    row->addWidget(iconLabel(IconKind::error, errorColor(), header));
    errors_ = new QLabel(header);
    errors_->setObjectName("error-count");
    row->addWidget(errors_);
    warnings_ = new QLabel(header);
    row->addWidget(iconLabel(IconKind::warning, warningColor(), header));
    warnings_->setObjectName("warning-count");
    row->addWidget(warnings_);
    row->addStretch(1);
    spinner_ = new BusySpinner(header);
    spinner_->setObjectName("validation-spinner");
    row->addWidget(spinner_);
    noLoad_ = new QLabel("module does not load", header);
    noLoad_->setObjectName("module-does-not-load");
    QPalette red = noLoad_->palette();
    red.setColor(QPalette::WindowText, errorColor());
    noLoad_->setPalette(red);
    row->addWidget(noLoad_);
    layout->addWidget(header);

    body_ = new QStackedWidget(this);
    auto* none = new QLabel("No problems.", body_);
    none->setObjectName("no-problems");
    none->setAlignment(Qt::AlignCenter);
    none->setEnabled(false);
    // The order of the pages matters: refresh() picks them by number, 0 for this label and 1 for
    // the list.
    body_->addWidget(none);
    list_ = new QListView(body_);
    list_->setObjectName("problems");
    // Neither setModel() nor setItemDelegate() takes ownership, so the list is given as parent to
    // have both deleted with it.
    model_ = new ProblemListModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new ProblemDelegate(list_));
    // Holds because the delegate's sizeHint() ignores the index; a height that depended on the
    // message would break it.
    list_->setUniformItemSizes(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->installEventFilter(this);
    body_->addWidget(list_);
    layout->addWidget(body_, 1);

    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { open(index); });
}

void ProblemsPanel::open(const QModelIndex& index) {
    // Enter with no current row arrives here with an invalid index.
    if (!index.isValid() || index.row() >= static_cast<int>(model_->problems().size())) return;
    const Problem& problem = model_->problems()[static_cast<std::size_t>(index.row())];
    // A problem that names no file of the module has nowhere to go.
    if (problem.path) emit problemClicked(problem);
}

void ProblemsPanel::refresh(const EditorSession& session) {
    errors_->setText(" " + QString::number(session.errorCount()) + "   ");
    warnings_->setText(" " + QString::number(session.warningCount()));
    spinner_->setSpinning(session.validating());
    const ModuleLoadResult* result = session.loadResult();
    // A missing result counts as not loaded. While a run is going the label stays hidden and the
    // spinner shows instead.
    noLoad_->setVisible(!session.validating() && (result == nullptr || !result->module));
    const auto& problems = session.problems();
    // The sizes are compared first, so the loop never indexes past the model's list: with three
    // old problems and two new ones it does not run at all.
    bool same = problems.size() == model_->problems().size();
    for (std::size_t i = 0; same && i < problems.size(); ++i) {
        const Problem& a = problems[i];
        const Problem& b = model_->problems()[i];
        same = a.message == b.message && a.isError == b.isError && a.path == b.path;
    }
    // Resetting the list only when the problems changed keeps the user's
    // selection and scroll position through the rebuilds of typing.
    if (!same) model_->setProblems(problems);
    body_->setCurrentIndex(problems.empty() ? 0 : 1);
}

bool ProblemsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copySelected();
            // Returning true stops the key here, so the list's own key handling does not run after
            // it.
            return true;
        }
        // Enter on the keyboard's row does what a click on it does.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The Enter key of the keypad carries KeypadModifier, so that one is masked out; Enter
        // with Ctrl or Shift is left to the list.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            open(list_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProblemsPanel::copySelected() const {
    QStringList lines;
    QModelIndexList rows = list_->selectionModel()->selectedRows();
    // The selection model promises no row order, so the rows are sorted to copy the lines as they
    // stand in the list, even when row 5 was selected before row 2.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) lines << index.data(Qt::DisplayRole).toString();
    // With nothing selected the clipboard keeps what it had.
    if (!lines.isEmpty()) QApplication::clipboard()->setText(lines.join("\n"));
}

} // namespace kestrune
