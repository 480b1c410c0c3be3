#include "kestrune_editor/ui/wizard_dialog.hpp"

#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/slot_guard.hpp"

namespace kestrune {

namespace {

// The form scrolls past this height, or past the screen's less a margin.
constexpr int kMaxScrollHeight = 760;
constexpr int kScreenMargin = 220;
// The least the form keeps when a long problem takes room from it.
constexpr int kLeastScrollHeight = 120;
// How much of the form shows around the control that Tab moves to.
constexpr int kFocusContext = 50;

QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont smallFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    return font;
}

QLabel* smallText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(smallFont(label));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The look of a chip, set once on a chip list rather than on each of its
// chips, which may be hundreds. The chip with the keyboard focus takes a
// ring for its outline, in a colour that stands out from a checked chip's
// fill too.
const RingLook kChipLook{.radius = 8, .paddingY = 3, .paddingX = 9, .outlined = true, .checkable = true};
constexpr int kChipGap = 4;
// The room inside a text field's border.
constexpr int kTextPaddingY = 3;
constexpr int kTextPaddingX = 6;

// Tab moves through every control of the form, so each shows when it has the
// keyboard focus (showFocusRing where the style draws no mark).
QToolButton* diceButton(const QString& name, const QString& tooltip, QWidget* parent) {
    auto* dice = new QToolButton(parent);
    dice->setObjectName(name);
    showFocusRing(dice);
    dice->setText(QString::fromUtf8("🎲"));
    QFont font = dice->font();
    font.setPixelSize(18);
    dice->setFont(font);
    dice->setToolTip(tooltip);
    dice->setAutoRaise(true);
    return dice;
}

QPushButton* textButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setAutoDefault(false);
    showFocusRing(button);
    return button;
}

// The signature of a chip set or list editor: a rebuild is needed only when
// it differs from what the controls were made from.
std::string chipsSignature(const std::vector<WizardChip>& chips) {
    std::string text;
    for (const WizardChip& chip : chips) {
        text += chip.option;
        text += '\t';
        text += chip.hint.value_or("");
        text += '\n';
    }
    return text;
}

} // namespace

// The controls of one field row, kept while the field stays shown.
struct WizardDialog::Row {
    const FieldSpec* field = nullptr;
    WizardEditorKind kind = WizardEditorKind::text;
    QWidget* widget = nullptr;

    IdDropdown* picker = nullptr;
    QCheckBox* check = nullptr;

    QScrollArea* chipsScroll = nullptr;
    QWidget* chipsBox = nullptr;
    FlowLayout* chipsLayout = nullptr;
    QLabel* chipsEmpty = nullptr;
    std::optional<std::string> chipsFrom;
    std::map<std::string, QToolButton*> chips;

    QWidget* listBox = nullptr;
    QVBoxLayout* listRows = nullptr;
    std::string listFrom;

    QHBoxLayout* textRow = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* area = nullptr;
    std::string textKey;
    std::unique_ptr<WizardTextSync> sync;
};

WizardDialog::WizardDialog(const Wizard& wizard, const WizardContext& context, const Json& preset, bool allowBlank,
                           QWidget* parent, WizardDialogState::SeedSource seeds, WizardDialogState::NameSource names)
    : QDialog(parent), state_(wizard, context, preset, allowBlank, std::move(seeds), std::move(names)) {
    setObjectName("wizard-dialog");
    setWindowTitle(qs(wizard.title));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* scroll = scroll_ = new QScrollArea(this);
    scroll->setObjectName("wizard-scroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leaveTabToControls(scroll);
    auto* column = new QWidget(scroll);
    column->setObjectName("wizard-content");
    column->setFixedWidth(WizardDialogState::contentWidth);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    if (!wizard.description.empty()) {
        QLabel* description = smallText(qs(wizard.description), column);
        description->setObjectName("wizard-description");
        content->addWidget(description);
        content->addSpacing(8);
    }
    if (!state_.report().empty()) {
        QLabel* report = smallText(qs(state_.report()), column);
        report->setObjectName("wizard-report");
        report->setMargin(8);
        report->setAutoFillBackground(true);
        QPalette tinted = report->palette();
        QColor box = accentColor();
        box.setAlphaF(0.14f);
        tinted.setColor(QPalette::Window, box);
        report->setPalette(tinted);
        content->addWidget(report);
        content->addSpacing(8);
    }
    fields_ = new QWidget(column);
    fields_->setObjectName("wizard-fields");
    fieldsLayout_ = new QVBoxLayout(fields_);
    fieldsLayout_->setContentsMargins(0, 0, 0, 0);
    fieldsLayout_->setSpacing(0);
    content->addWidget(fields_);
    content->addStretch(1);
    scroll->setWidget(column);
    layout->addWidget(scroll, 1);

    // The error line stands under the form, outside its scrolling, so that it
    // shows without scrolling the form. Its room is kept while no problem
    // shows: showing or clearing one moves nothing, and the click that
    // follows lands where the user aimed.
    errorSpace_ = new QWidget(this);
    errorSpace_->setObjectName("wizard-error-space");
    auto* errorLayout = new QVBoxLayout(errorSpace_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    error_ = new QLabel(errorSpace_);
    error_->setObjectName("wizard-error");
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setContentsMargins(0, 8, 0, 0);
    setTextColour(error_, errorColor());
    errorLayout->addWidget(error_);
    errorLayout->addStretch(1);
    errorReserved_ = 8 + error_->fontMetrics().lineSpacing();
    errorSpace_->setFixedHeight(errorReserved_);
    layout->addWidget(errorSpace_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    if (allowBlank) {
        QPushButton* blankButton = textButton("Empty entry", "wizard-blank", this);
        connect(blankButton, &QPushButton::clicked, this, [this] {
            result_ = WizardDialogResult(std::in_place_type<BlankEntry>);
            accept();
        });
        actions->addWidget(blankButton);
    }
    QPushButton* cancel = textButton("Cancel", "wizard-cancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto* confirm = new QPushButton(qs(wizard.action), this);
    confirm->setObjectName("wizard-create");
    confirm->setAutoDefault(false);
    showFilledFocusRing(confirm, 16, 5, 16);
    connect(confirm, &QPushButton::clicked, this, [this] { guardSlot("wizard dialog", [this] { create(); }); });
    actions->addWidget(confirm);
    layout->addLayout(actions);

    rebuild();
    // As tall as the form, up to a bound past which it scrolls; the width
    // leaves room for the scroll bar.
    const int frame = 2 * scroll->frameWidth();
    scroll->setFixedWidth(WizardDialogState::contentWidth + scroll->verticalScrollBar()->sizeHint().width() + frame);
    int most = kMaxScrollHeight;
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        most = std::min(most, screen->availableGeometry().height() - kScreenMargin);
    }
    // Wrapped labels are as tall as the column's width makes them. The rows
    // came into the form after its layout last measured itself, which a
    // form without a description or report would not notice: it would open
    // a few pixels tall.
    content->invalidate();
    const int tall = content->hasHeightForWidth() ? content->totalHeightForWidth(WizardDialogState::contentWidth)
                                                   : column->sizeHint().height();
    scroll->setMinimumHeight(std::min(most, tall + frame));
    focusFirstField();
}

void WizardDialog::focusFirstField() {
    // The dialog opens with the keyboard in the form's first control, as a
    // form opens: on a button, the first Space typed would press it. The
    // rows were made after the buttons, in the order they show.
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (fields_->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

WizardDialog::~WizardDialog() = default;

void WizardDialog::keyPressEvent(QKeyEvent* event) {
    // The dialog has no default button: Enter confirms nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool WizardDialog::focusNextPrevChild(bool next) {
    if (!QDialog::focusNextPrevChild(next)) return false;
    // Every list the control with the focus scrolls in, the chips' own and
    // then the form, scrolls to show it; the form with some of the fields
    // around it.
    scrollFocusIntoView(focusWidget(), this,
                        [this](const QScrollArea* scroll) { return scroll == scroll_ ? kFocusContext : kChipGap; });
    return true;
}

void WizardDialog::act(const std::function<void()>& action) {
    if (updating_) return;
    guardSlot("wizard dialog", [&] {
        action();
        rebuild();
    });
}

void WizardDialog::create() {
    if (auto values = state_.create()) {
        result_ = WizardDialogResult(std::in_place_type<Json>, std::move(*values));
        accept();
        return;
    }
    rebuild();
}

void WizardDialog::discard(QWidget* widget) {
    // The widget may be the one whose signal is being handled: it leaves the
    // dialog's tree now (so that nothing finds it by name) and goes once the
    // event is over.
    widget->hide();
    widget->setObjectName(QString());
    for (QObject* child : widget->findChildren<QObject*>()) child->setObjectName(QString());
    widget->deleteLater();
}

void WizardDialog::rebuild() {
    updating_ = true;
    const std::vector<const FieldSpec*> visible = state_.visibleFields();
    std::set<std::string> shown;
    for (const FieldSpec* field : visible) shown.insert(field->key);
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (shown.contains(it->first)) {
            ++it;
            continue;
        }
        fieldsLayout_->removeWidget(it->second->widget);
        discard(it->second->widget);
        it = rows_.erase(it);
    }
    std::vector<std::string> order;
    for (const FieldSpec* field : visible) {
        auto& row = rows_[field->key];
        if (!row) row = makeRow(*field);
        update(*row);
        order.push_back(field->key);
    }
    if (order != order_) {
        // Taking a row out of the layout keeps its widgets and their focus.
        for (const auto& [key, row] : rows_) fieldsLayout_->removeWidget(row->widget);
        for (const std::string& key : order) fieldsLayout_->addWidget(rows_[key]->widget);
        order_ = std::move(order);
    }
    const auto& error = state_.error();
    error_->setText(error ? qs(*error) : QString());
    error_->setVisible(error.has_value());
    if (error) {
        // A problem of more lines than any before takes more room, and keeps
        // it, so that clearing it moves nothing either. The room comes from
        // the form's lower edge, which moves no field; only a form too short
        // to give it makes the dialog taller.
        const int needed = error_->heightForWidth(WizardDialogState::contentWidth);
        if (needed > errorReserved_) {
            const int form = scroll_->minimumHeight();
            scroll_->setMinimumHeight(form - std::clamp(form - kLeastScrollHeight, 0, needed - errorReserved_));
            errorReserved_ = needed;
            errorSpace_->setFixedHeight(errorReserved_);
        }
    }
    updating_ = false;
}

std::unique_ptr<WizardDialog::Row> WizardDialog::makeRow(const FieldSpec& field) {
    auto row = std::make_unique<Row>();
    row->field = &field;
    row->kind = WizardDialogState::editorFor(field);
    row->widget = new QWidget(fields_);
    row->widget->setObjectName(qs(WizardDialogState::rowKey(field)));
    auto* line = new QHBoxLayout(row->widget);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(0);
    auto* label = new QLabel(qs(WizardDialogState::label(field)), row->widget);
    label->setObjectName(qs("label:" + field.key));
    label->setFixedWidth(WizardDialogState::labelWidth);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 10, 8, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->addWidget(label, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    line->addLayout(column, 1);
    makeEditor(*row, column);
    if (!field.help.empty()) {
        QLabel* help = smallText(qs(field.help), row->widget);
        help->setObjectName(qs("help:" + field.key));
        setTextColour(help, help->palette().color(QPalette::PlaceholderText));
        column->addWidget(help);
    }
    return row;
}

void WizardDialog::makeEditor(Row& row, QVBoxLayout* column) {
    const FieldSpec& field = *row.field;
    QWidget* parent = row.widget;
    switch (row.kind) {
    case WizardEditorKind::choice:
    case WizardEditorKind::reference: {
        row.picker = new IdDropdown(parent);
        row.picker->setObjectName(qs("pick:" + field.key));
        row.picker->setOnChanged([this, &field](const std::optional<std::string>& id) {
            act([&] { state_.pick(field, id); });
        });
        // Aligned, so that the picker's bounded width does not narrow the row.
        column->addWidget(row.picker, 0, Qt::AlignLeft);
        return;
    }
    case WizardEditorKind::check: {
        row.check = new QCheckBox(parent);
        row.check->setObjectName(qs("check:" + field.key));
        showFocusRing(row.check);
        connect(row.check, &QCheckBox::clicked, this,
                [this, &field](bool checked) { act([&] { state_.setChecked(field, checked); }); });
        column->addWidget(row.check, 0, Qt::AlignLeft);
        return;
    }
    case WizardEditorKind::chips: {
        // The chips scroll inside a box of a few rows (see fitChips).
        row.chipsScroll = new QScrollArea(parent);
        row.chipsScroll->setObjectName(qs("chips-scroll:" + field.key));
        row.chipsScroll->setFrameShape(QFrame::NoFrame);
        row.chipsScroll->setWidgetResizable(true);
        row.chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        leaveTabToControls(row.chipsScroll);
        row.chipsBox = new QWidget(row.chipsScroll);
        row.chipsBox->setObjectName(qs("chips:" + field.key));
        row.chipsBox->setStyleSheet(focusRingSheet("QToolButton", row.chipsBox->palette(), kChipLook));
        row.chipsLayout = new FlowLayout(row.chipsBox, kChipGap);
        row.chipsLayout->setContentsMargins(0, 0, 0, 0);
        row.chipsScroll->setWidget(row.chipsBox);
        column->addWidget(row.chipsScroll);
        row.chipsEmpty = smallText(qs(WizardDialogState::noChipsText(field)), parent);
        row.chipsEmpty->setObjectName(qs("chips-empty:" + field.key));
        row.chipsEmpty->setContentsMargins(0, 6, 0, 6);
        setTextColour(row.chipsEmpty, row.chipsEmpty->palette().color(QPalette::PlaceholderText));
        column->addWidget(row.chipsEmpty);
        return;
    }
    case WizardEditorKind::list: {
        row.listBox = new QWidget(parent);
        row.listBox->setObjectName(qs("list:" + field.key));
        auto* box = new QVBoxLayout(row.listBox);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(4);
        row.listRows = new QVBoxLayout;
        row.listRows->setSpacing(4);
        box->addLayout(row.listRows);
        auto* add = new QPushButton("Add", row.listBox);
        add->setObjectName(qs("list-add:" + field.key));
        add->setFlat(true);
        add->setAutoDefault(false);
        showFocusRing(add);
        add->setIcon(makeIcon(IconKind::plus, add->palette().color(QPalette::ButtonText)));
        add->setIconSize(QSize(18, 18));
        connect(add, &QPushButton::clicked, this, [this, &field] { act([&] { state_.addRow(field); }); });
        box->addWidget(add, 0, Qt::AlignLeft);
        column->addWidget(row.listBox);
        return;
    }
    default:
        break;
    }
    row.textRow = new QHBoxLayout;
    row.textRow->setContentsMargins(0, 0, 0, 0);
    row.textRow->setSpacing(4);
    column->addLayout(row.textRow);
    makeTextField(row);
    if (row.kind == WizardEditorKind::seed) {
        QToolButton* dice = diceButton("wizard-dice", "New seed", parent);
        connect(dice, &QToolButton::clicked, this, [this] { act([&] { state_.rollSeed(); }); });
        row.textRow->addWidget(dice);
    } else if (row.kind == WizardEditorKind::name) {
        QToolButton* dice = diceButton(qs("name-dice:" + field.key), "Random name", parent);
        connect(dice, &QToolButton::clicked, this, [this, &field] { act([&] { state_.rollName(field); }); });
        row.textRow->addWidget(dice);
    }
}

void WizardDialog::makeTextField(Row& row) {
    const FieldSpec& field = *row.field;
    const std::string text = state_.text(field);
    row.textKey = state_.textKey(field);
    row.sync = std::make_unique<WizardTextSync>(text);
    if (row.kind == WizardEditorKind::longText) {
        row.area = new QPlainTextEdit(row.widget);
        row.area->setObjectName(qs(row.textKey));
        row.area->setPlainText(qs(text));
        showFocusBorder(row.area, kTextPaddingY, kTextPaddingX);
        // Tab goes on to the next control, as from every other field; the
        // texts are for the game's screen, which shows no tab stops.
        row.area->setTabChangesFocus(true);
        QPlainTextEdit* area = row.area;
        const auto fit = [area] {
            // Two lines high, growing to five with the text.
            int lines = 0;
            for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
                lines += std::max(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
            }
            lines = std::clamp(lines, 2, 5);
            const int frame = 2 * area->frameWidth() + static_cast<int>(2 * area->document()->documentMargin()) + 8;
            area->setFixedHeight(lines * area->fontMetrics().lineSpacing() + frame);
        };
        fit();
        connect(row.area, &QPlainTextEdit::textChanged, this, [this, area, &field, fit] {
            fit();
            if (updating_) return;
            act([&] { state_.type(field, area->toPlainText().toStdString()); });
        });
        row.textRow->insertWidget(0, row.area, 1);
        return;
    }
    row.line = new QLineEdit(qs(text), row.widget);
    row.line->setObjectName(qs(row.textKey));
    showFocusBorder(row.line, kTextPaddingY, kTextPaddingX);
    QLineEdit* line = row.line;
    connect(row.line, &QLineEdit::textEdited, this,
            [this, line, &field] { act([&] { state_.type(field, line->text().toStdString()); }); });
    row.textRow->insertWidget(0, row.line, 1);
}

void WizardDialog::update(Row& row) {
    const FieldSpec& field = *row.field;
    switch (row.kind) {
    case WizardEditorKind::choice:
    case WizardEditorKind::reference:
        row.picker->setState(state_.picked(field), state_.pickerIds(field), field.required);
        return;
    case WizardEditorKind::check:
        row.check->setChecked(state_.checked(field));
        return;
    case WizardEditorKind::chips:
        updateChips(row);
        return;
    case WizardEditorKind::list:
        updateList(row);
        return;
    default:
        break;
    }
    if (row.textKey != state_.textKey(field)) {
        // A new seed makes the field anew, with the new seed in it.
        QWidget* old = row.line != nullptr ? static_cast<QWidget*>(row.line) : row.area;
        row.textRow->removeWidget(old);
        discard(old);
        row.line = nullptr;
        row.area = nullptr;
        makeTextField(row);
        return;
    }
    const std::string text = state_.text(field);
    const std::string present =
        row.line != nullptr ? row.line->text().toStdString() : row.area->toPlainText().toStdString();
    if (const auto next = row.sync->rebuilt(text, present)) {
        if (row.line != nullptr) {
            row.line->setText(qs(*next));
        } else {
            row.area->setPlainText(qs(*next));
        }
    }
}

void WizardDialog::updateChips(Row& row) {
    const FieldSpec& field = *row.field;
    const std::vector<WizardChip> chips = state_.chips(field);
    const std::string signature = chipsSignature(chips);
    if (signature != row.chipsFrom) {
        row.chipsFrom = signature;
        while (QLayoutItem* item = row.chipsLayout->takeAt(0)) {
            if (QWidget* widget = item->widget()) discard(widget);
            delete item;
        }
        row.chips.clear();
        for (const WizardChip& chip : chips) {
            auto* button = new QToolButton(row.chipsBox);
            button->setObjectName(qs("chip:" + field.key + ":" + chip.option));
            button->setText(qs(chip.option));
            button->setCheckable(true);
            if (chip.hint) button->setToolTip(qs(*chip.hint));
            const std::string option = chip.option;
            connect(button, &QToolButton::clicked, this,
                    [this, &field, option] { act([&] { state_.toggleChip(field, option); }); });
            row.chipsLayout->addWidget(button);
            row.chips[chip.option] = button;
        }
        fitChips(row);
    }
    for (const WizardChip& chip : chips) row.chips[chip.option]->setChecked(chip.selected);
}

void WizardDialog::fitChips(Row& row) {
    const bool none = row.chips.empty();
    row.chipsScroll->setVisible(!none);
    row.chipsEmpty->setVisible(none);
    if (none) return;
    // The editor's width is fixed by the column's, so the rows the chips wrap
    // into are known before the dialog is laid out.
    const int width = WizardDialogState::contentWidth - WizardDialogState::labelWidth;
    const int rowHeight = row.chips.begin()->second->sizeHint().height();
    const int content = row.chipsLayout->heightForWidth(width);
    int height = WizardDialogState::chipListHeight(content, rowHeight, kChipGap);
    const bool scrolls = height < content;
    if (scrolls) {
        // Beside the scroll bar the chips wrap into more rows.
        const int narrower = width - row.chipsScroll->verticalScrollBar()->sizeHint().width();
        height = WizardDialogState::chipListHeight(row.chipsLayout->heightForWidth(narrower), rowHeight, kChipGap);
    }
    row.chipsScroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    row.chipsScroll->setFixedHeight(height);
}

void WizardDialog::updateList(Row& row) {
    const FieldSpec& field = *row.field;
    const std::vector<Json> rows = state_.rows(field);
    std::vector<std::vector<std::string>> offered;
    std::string signature = Json(rows).dump();
    for (const FieldSpec& sub : field.fields) {
        offered.push_back(state_.pickerIds(sub));
        for (const std::string& id : offered.back()) signature += "\n" + id;
    }
    if (signature == row.listFrom) return;
    row.listFrom = signature;
    while (QLayoutItem* item = row.listRows->takeAt(0)) {
        if (QWidget* widget = item->widget()) discard(widget);
        delete item;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        auto* line = new QWidget(row.listBox);
        line->setObjectName(qs("list-row:" + field.key + ":" + std::to_string(index)));
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        for (std::size_t s = 0; s < field.fields.size(); ++s) {
            const FieldSpec& sub = field.fields[s];
            auto* picker = new IdDropdown(line);
            picker->setObjectName(qs("list-pick:" + field.key + ":" + std::to_string(index) + ":" + sub.key));
            picker->setMaximumWidth(QWIDGETSIZE_MAX);
            const auto it = rows[index].find(sub.key);
            std::optional<std::string> value;
            if (it != rows[index].end() && it->is_string()) value = it->get<std::string>();
            picker->setState(value, offered[s], false, sub.title());
            picker->setOnChanged([this, &field, &sub, index](const std::optional<std::string>& id) {
                act([&] { state_.pickInRow(field, index, sub, id); });
            });
            layout->addWidget(picker, 1);
        }
        auto* remove = new QToolButton(line);
        remove->setObjectName(qs("list-remove:" + field.key + ":" + std::to_string(index)));
        remove->setIcon(makeIcon(IconKind::close, remove->palette().color(QPalette::ButtonText)));
        remove->setIconSize(QSize(18, 18));
        remove->setToolTip("Remove");
        remove->setAutoRaise(true);
        showFocusRing(remove);
        connect(remove, &QToolButton::clicked, this,
                [this, &field, index] { act([&] { state_.removeRow(field, index); }); });
        layout->addWidget(remove);
        row.listRows->addWidget(line);
    }
}

std::optional<WizardDialogResult> WizardDialog::ask(QWidget* parent, const Wizard& wizard,
                                                    const WizardContext& context, const Json& preset,
                                                    bool allowBlank) {
    // On the heap: the window, and the dialog with it, may go while it shows.
    const QPointer<WizardDialog> dialog(new WizardDialog(wizard, context, preset, allowBlank, parent));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (dialog.isNull()) return std::nullopt;
    std::optional<WizardDialogResult> result = accepted ? dialog->result() : std::nullopt;
    delete dialog.data();
    return result;
}

} // namespace kestrune
