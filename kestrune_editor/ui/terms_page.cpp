/*
 * Shows one editable row for each engine term and keeps the rows in step with the model. The
 * constructor makes all widgets once; after that build() only shows, hides, enables and fills
 * them. Typing and the buttons go to the model, which writes to the session, while refresh()
 * brings document changes back by syncing the model's buffers and then calling build(). Both
 * directions run inside guarded(), and the field with the keyboard focus is left out of the way
 * back so that typing is not disturbed.
 */
#include "kestrune_editor/ui/terms_page.hpp"

#include <exception>
#include <iostream>
#include <set>

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"

namespace kestrune {

namespace {

// A string_view need not end in a null character, so the length is passed along.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* smallLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    label->setFont(font);
    return label;
}

} // namespace

TermsPage::TermsPage(EditorSession& session, QWidget* parent) : ShellPage(parent), model_(session) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("terms-scroll");
    leaveTabToControls(scroll);
    // The column follows the width of the scroll area, which lets the wrapped labels and the flow
    // of buttons adapt to it instead of keeping a fixed width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* column = new QWidget(scroll);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    QLabel* heading = makeHeading("Terms: the engine's words", column);
    heading->setObjectName("page-heading");
    layout->addWidget(heading);
    smallPrint_ = smallLabel(QString(), column);
    smallPrint_->setObjectName("terms-small-print");
    smallPrint_->setEnabled(false);
    layout->addWidget(smallPrint_);

    auto* controls = new QWidget(column);
    auto* flow = new FlowLayout(controls, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QLineEdit(controls);
    filter->setObjectName("terms-filter");
    filter->setPlaceholderText("Filter");
    filter->setClearButtonEnabled(true);
    filter->setFixedWidth(260);
    showFocusBorder(filter);
    filter->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    flow->addWidget(filter);
    // setFilter only stores the text and changes nothing in the document, so the handler calls
    // build() itself.
    connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        guarded([&] {
            model_.setFilter(text.toStdString());
            build();
        });
    });
    for (const auto& button : TermsPageModel::presetButtons()) {
        auto* push = new QPushButton(qs(button.label), controls);
        push->setObjectName(qs("terms-preset:" + button.setting));
        showFocusRingInside(push);
        flow->addWidget(push);
        // The handler runs long after this loop, so it keeps its own copy of the setting. It does
        // not call build(): the fields follow when the page is refreshed after the session's
        // change.
        const std::string setting = button.setting;
        connect(push, &QPushButton::clicked, this, [this, setting] { guarded([&] { model_.applyPreset(setting); }); });
    }
    reset_ = new QPushButton("Reset all", controls);
    reset_->setObjectName("terms-reset");
    showFocusRingInside(reset_);
    flow->addWidget(reset_);
    connect(reset_, &QPushButton::clicked, this, [this] { guarded([&] { model_.resetAll(); }); });
    layout->addWidget(controls);

    // Every row is made once, in table order; the filter only shows and
    // hides them, so a field keeps its text, cursor and focus.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(4);
    const QFont mono = [] {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(font.pointSizeF() - 1);
        return font;
    }();
    for (const TermDef& def : Terms::defs()) {
        const std::string group(def.group);
        // A group's heading is made when its first term comes up, which puts it just above that
        // term's row. This relies on the table listing a group's terms together: a term found
        // later, after another group, would land under that other group's heading.
        if (!headings_.contains(group)) {
            auto* head = new QWidget(column);
            head->setObjectName(qs("terms-group:" + group));
            auto* headLayout = new QVBoxLayout(head);
            headLayout->setContentsMargins(0, 12, 0, 2);
            headLayout->setSpacing(4);
            headLayout->addWidget(makeHeading(qs(group), head, 1));
            auto* line = new QFrame(head);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Plain);
            line->setEnabled(false);
            headLayout->addWidget(line);
            headings_[group] = head;
            rowsLayout_->addWidget(head);
        }
        const std::string key(def.key);
        auto* row = new QWidget(column);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        auto* keyLabel = new QLabel(qs(def.key), row);
        keyLabel->setFont(mono);
        keyLabel->setFixedWidth(200);
        keyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        keyLabel->setContentsMargins(0, 4, 0, 0);
        rowLayout->addWidget(keyLabel);
        auto* fieldColumn = new QVBoxLayout;
        fieldColumn->setSpacing(2);
        auto* field = new QLineEdit(row);
        field->setObjectName(qs("term:" + key));
        // The built-in word shows through while the field is empty, which matches the rule that
        // empty text means no override.
        field->setPlaceholderText(qs(def.text));
        showFocusBorder(field);
        fieldColumn->addWidget(field);
        if (!def.note.empty()) {
            QLabel* note = smallLabel(qs(def.note), row);
            note->setEnabled(false);
            fieldColumn->addWidget(note);
        }
        rowLayout->addLayout(fieldColumn, 1);
        // textEdited fires for the user's changes but not for setText, so the texts build() writes
        // do not come back as edits. The key is captured by value because the handler outlives the
        // loop.
        connect(field, &QLineEdit::textEdited, this,
                [this, key](const QString& text) { guarded([&] { model_.edit(key, text.toStdString()); }); });
        // The map is sorted by key and serves for lookup; the order on screen comes from the
        // layout.
        rows_[key] = Row{row, field};
        rowsLayout_->addWidget(row);
    }
    layout->addLayout(rowsLayout_);
    layout->addStretch(1);
    // The scroll area takes ownership of the column. The column's layout has to be in place before
    // this call, or the contents may not show.
    scroll->setWidget(column);
    // Fills in the field texts, the count and the state of the reset button for the first time.
    build();
}

std::optional<std::string> TermsPage::focusedKey() const {
    const QWidget* focus = QApplication::focusWidget();
    for (const auto& [key, row] : rows_) {
        // Focus inside a child widget of the field counts as focus in the field too.
        if (focus != nullptr && (focus == row.field || row.field->isAncestorOf(focus))) return key;
    }
    return std::nullopt;
}

void TermsPage::refresh() {
    guarded([&] {
        // build() reads the buffers, so they have to be synced first. The focused key is left out,
        // which keeps text that is still being typed.
        model_.sync(focusedKey());
        build();
    });
}

// Applies the model's present state to the existing widgets. It is called after a filter change,
// on refresh and at the end of the constructor, and running it twice in a row changes nothing
// more.
void TermsPage::build() {
    smallPrint_->setText(qs(model_.smallPrint()));
    reset_->setEnabled(model_.resetEnabled());
    std::set<std::string> shownGroups;
    std::set<std::string> shownKeys;
    // With a filter set, this call can itself create buffers, since it may compare the filter with
    // a field's present text.
    for (const auto& group : model_.groups()) {
        shownGroups.insert(group.name);
        for (const TermDef* def : group.terms) shownKeys.insert(std::string(def->key));
    }
    for (const auto& [name, head] : headings_) head->setVisible(shownGroups.contains(name));
    const auto focus = focusedKey();
    for (const auto& [key, row] : rows_) {
        const bool shown = shownKeys.contains(key);
        row.widget->setVisible(shown);
        // Asking for a buffer creates it, so a hidden row that has none is skipped. A hidden row
        // that has one is still updated, and is then current when the filter shows it again.
        if (!shown && !model_.hasBuffer(key)) continue;
        // The field being typed in is never rewritten under the cursor.
        const QString text = qs(model_.buffer(key));
        // Equal text is left alone because setText moves the cursor to the end and clears the
        // field's own undo history.
        if (row.field->text() != text && focus != key) row.field->setText(text);
    }
}

// Exceptions must not travel through Qt's event delivery, so they end here. What follows the
// failing call inside the change is skipped: if sync() throws in refresh(), build() does not run.
void TermsPage::guarded(const std::function<void()>& change) {
    try {
        change();
    } catch (const std::exception& failure) {
        std::cerr << "terms page: " << failure.what() << '\n';
    } catch (...) {
        std::cerr << "terms page: unknown error\n";
    }
}

} // namespace kestrune
