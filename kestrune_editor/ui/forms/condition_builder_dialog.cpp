/*
 * Lets the user put a condition together from rows of controls and hands the finished text to a
 * callback. The model holds the clauses; the widgets show it and pass edits back. Choosing a
 * subject or an id, and adding or removing a row, goes to rebuildRows, which replaces the rows
 * through addRow and ends in refreshResult. Typing or choosing an operator goes to refreshResult
 * alone, so the box being typed in survives. The dialog is accepted only once the model yields a
 * text, and showConditionBuilder then passes it on.
 */
#include "kestrune_editor/ui/forms/condition_builder_dialog.hpp"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Keeps the size and weight of the base font. The families are tried in order, and the style hint
// guides the choice of a substitute when none of them is installed.
QFont monospace(const QFont& base) {
    QFont font = base;
    font.setFamilies({"Consolas", "DejaVu Sans Mono", "Liberation Mono", "monospace"});
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace

ConditionBuilderDialog::ConditionBuilderDialog(EditorSession& session, const std::string& currentText, QWidget* parent)
    : QDialog(parent),
      session_(session),
      model_(currentText, ConditionBuilderModel::typesOf(session.references().sharedModule())) {
    setObjectName("condition-builder");
    setWindowTitle("Build a condition");
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    leaveTabToControls(scroll);
    auto* content = new QWidget(scroll);
    content->setFixedWidth(contentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* joinRow = new QHBoxLayout;
    joinRow->addWidget(new QLabel("True when ", content));
    join_ = new QComboBox(content);
    join_->setObjectName("condition-join");
    showFocusRing(join_);
    join_->addItems({"all of these hold", "any of these holds"});
    connect(join_, &QComboBox::activated, this, [this](int index) {
        // Index 0 is "all" and index 1 is "any", so the order of the two items above must not
        // change without this test.
        model_.setAll(index != 1);
        refreshResult();
    });
    joinRow->addWidget(join_);
    joinRow->addStretch(1);
    column->addLayout(joinRow);
    column->addSpacing(8);

    rows_ = new QWidget(content);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    column->addWidget(rows_);

    auto* add = new QPushButton(formIcon(FormIcon::add, palette().color(QPalette::ButtonText)), "Add a test", content);
    add->setObjectName("condition-add");
    add->setFlat(true);
    showFocusRing(add);
    connect(add, &QPushButton::clicked, this, [this] {
        model_.addClause();
        rebuildRows();
    });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(add);
    addRow->addStretch(1);
    column->addLayout(addRow);

    if (model_.hasKeepRow()) {
        keep_ = new QCheckBox(qs(model_.keepLabel()), content);
        keep_->setObjectName("condition-keep");
        showFocusRing(keep_);
        // Set before the signal is connected: toggled would otherwise run refreshResult while
        // result_ and problem_ are still null.
        keep_->setChecked(model_.keep());
        connect(keep_, &QCheckBox::toggled, this, [this](bool on) {
            model_.setKeep(on);
            refreshResult();
        });
        // At the left, as wide as its text: the ring goes round the box and
        // the text, not the row.
        column->addWidget(keep_, 0, Qt::AlignLeft);
    }

    column->addSpacing(8);
    auto* heading = new QLabel("Result", content);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    result_ = new QLabel(content);
    result_->setObjectName("condition-result");
    // Shown literally. By default a label guesses the format and would render text that looks like
    // HTML as markup.
    result_->setTextFormat(Qt::PlainText);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setFont(monospace(result_->font()));
    result_->setWordWrap(true);
    column->addWidget(result_);
    problem_ = new QLabel(content);
    problem_->setObjectName("condition-problem");
    problem_->setTextFormat(Qt::PlainText);
    QPalette red = problem_->palette();
    red.setColor(QPalette::WindowText, errorColor());
    problem_->setPalette(red);
    column->addWidget(problem_);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("condition-cancel");
    // A push button in a dialog is auto-default, so Cancel would become the default button while
    // it has the focus. Turned off here, so that Use keeps that role.
    cancel->setAutoDefault(false);
    QPushButton* ok = buttons->addButton("Use", QDialogButtonBox::AcceptRole);
    ok->setObjectName("condition-ok");
    ok->setDefault(true);
    for (QPushButton* button : {cancel, ok}) showFocusRingInside(button);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through use() rather than straight to accept, because the model may have no text to
    // give yet.
    connect(ok, &QPushButton::clicked, this, [this] { use(); });
    outer->addWidget(buttons);
    // The content has a fixed width, so the dialog opens 40 wider than it: 760 + 40 = 800.
    resize(contentWidth + 40, 420);
    // Last, because it ends in refreshResult, which needs both labels, and because addRow needs
    // rowsLayout_.
    rebuildRows();
}

bool ConditionBuilderDialog::focusNextPrevChild(bool next) {
    if (!QDialog::focusNextPrevChild(next)) return false;
    // The rows scroll to show the control Tab reached.
    scrollFocusIntoView(focusWidget(), this, [](const QScrollArea*) { return 8; });
    return true;
}

// Replaces all rows rather than patching them, since the handlers in a row hold its index, and
// adding or removing a clause can make those indexes wrong.
void ConditionBuilderDialog::rebuildRows() {
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once but deleted later: the control whose signal led here sits in one of
            // these rows and must outlive its own handler. Until then old and new widgets can
            // share object names.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so the two are
        // disposed of separately.
        delete item;
    }
    for (std::size_t i = 0; i < model_.clauses().size(); ++i) addRow(i);
    refreshResult();
}

// Builds the controls of one clause from left to right. The index must be within the model's
// clauses and the clause must have a subject, which is dereferenced unchecked. Handlers capture
// the index, not the clause, so they read nothing that a later change to the model could have
// moved.
void ConditionBuilderDialog::addRow(std::size_t index) {
    const ConditionClause& clause = model_.clauses()[index];
    const ConditionSubject& subject = *clause.subject;
    const QString n = QString::number(index);
    const QString subjectId = qs(subject.id);
    auto* row = new QWidget(rows_);
    row->setObjectName("cond-row-" + n);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* subjects = new QComboBox(row);
    subjects->setObjectName("cond-subject-" + n);
    subjects->setFixedWidth(170);
    showFocusRing(subjects);
    int current = 0;
    for (std::size_t s = 0; s < conditionSubjects().size(); ++s) {
        subjects->addItem(qs(conditionSubjects()[s].label), qs(conditionSubjects()[s].id));
        // Compared by address, so the clause's subject has to point into conditionSubjects()
        // itself; a copy would match nothing and leave the first item selected.
        if (&conditionSubjects()[s] == clause.subject) current = static_cast<int>(s);
    }
    subjects->setCurrentIndex(current);
    connect(subjects, &QComboBox::activated, this, [this, index, subjects](int chosen) {
        model_.setSubject(index, subjects->itemData(chosen).toString().toStdString());
        // The subject decides which boxes the row has, so the row must be made anew. Box names end
        // in the subject's id, so the new boxes look up typed text under other names than the old
        // ones did.
        rebuildRows();
    });
    layout->addWidget(subjects);

    if (subject.takesNumber) {
        auto* number = new QLineEdit(row);
        const QString name = "cond-member-" + n + "-" + subjectId;
        number->setObjectName(name);
        showFocusBorder(number);
        number->setFixedWidth(70);
        number->setPlaceholderText(qs(subject.numberLabel));
        number->setToolTip(qs(subject.numberLabel));
        const auto typed = typed_.find(name);
        // What was typed wins over the model's number, so an entry that is not a number, such as
        // "1x", is still there after another row causes a rebuild.
        number->setText(typed != typed_.end() ? typed->second : QString::number(clause.number));
        connect(number, &QLineEdit::textEdited, this, [this, index, name](const QString& text) {
            typed_[name] = text;
            model_.setNumberText(index, text.toStdString());
            // No rebuild here: it would replace this box in mid-typing and lose the focus and the
            // cursor.
            refreshResult();
        });
        layout->addWidget(number);
    }

    if (subject.argRef) {
        auto* arg = new IdDropdown(row);
        arg->setObjectName("cond-arg-" + n);
        arg->setFixedWidth(170);
        arg->setState(clause.arg, session_.references().ids(*subject.argRef), true);
        arg->setOnChanged([this, index](const std::optional<std::string>& id) {
            model_.setArg(index, id.value_or(""));
            // Rebuilt because the kind below is asked of the model again, and the operators and
            // the value control follow from it. Clearing the choice gives the model an empty text.
            rebuildRows();
        });
        layout->addWidget(arg);
    }

    const SubjectKind kind = model_.kind(index);
    auto* ops = new QComboBox(row);
    ops->setObjectName("cond-op-" + n);
    ops->setFixedWidth(90);
    showFocusRing(ops);
    const auto& operators = operatorsOf(kind);
    for (const std::string& op : operators) ops->addItem(qs(op));
    // The position in the list is also the combo's index: the third operator gives 2. An operator
    // that is not in the list gives the list's size, which is no item, so nothing is selected.
    ops->setCurrentIndex(static_cast<int>(std::find(operators.begin(), operators.end(), clause.op) - operators.begin()));
    connect(ops, &QComboBox::activated, this, [this, index, ops](int chosen) {
        model_.setOp(index, ops->itemText(chosen).toStdString());
        refreshResult();
    });
    layout->addWidget(ops);

    // Tested first, so a boolean gets no value control even if its subject names a valueRef. The
    // stretch takes that room and keeps the remove button at the right edge.
    if (kind == SubjectKind::boolean) {
        layout->addStretch(1);
    } else if (subject.valueRef) {
        auto* value = new IdDropdown(row);
        value->setObjectName("cond-value-" + n + "-" + subjectId);
        value->setState(clause.value, session_.references().ids(*subject.valueRef), true);
        value->setOnChanged([this, index](const std::optional<std::string>& id) {
            // The last argument tells the two sources apart: false for an id picked from the
            // dropdown, true for text typed in the box below.
            model_.setValue(index, id.value_or(""), false);
            rebuildRows();
        });
        layout->addWidget(value, 1);
    } else {
        auto* value = new QLineEdit(row);
        const QString name = "cond-value-" + n + "-" + subjectId;
        value->setObjectName(name);
        showFocusBorder(value);
        value->setPlaceholderText(kind == SubjectKind::number ? "number" : "text");
        const auto typed = typed_.find(name);
        value->setText(typed != typed_.end() ? typed->second : qs(clause.value));
        connect(value, &QLineEdit::textEdited, this, [this, index, name](const QString& text) {
            typed_[name] = text;
            model_.setValue(index, text.toStdString(), true);
            refreshResult();
        });
        layout->addWidget(value, 1);
    }

    auto* remove = new QToolButton(row);
    remove->setObjectName("cond-remove-" + n);
    remove->setIcon(formIcon(FormIcon::close, palette().color(QPalette::ButtonText)));
    remove->setToolTip("Remove");
    remove->setAutoRaise(true);
    showFocusRing(remove);
    // Asked only while the row is built, which is enough because adding and removing clauses both
    // rebuild the rows.
    remove->setEnabled(model_.canRemove());
    connect(remove, &QToolButton::clicked, this, [this, index] {
        model_.removeClause(index);
        rebuildRows();
    });
    layout->addWidget(remove);
    rowsLayout_->addWidget(row);
}

void ConditionBuilderDialog::refreshResult() {
    result_->setText(qs(model_.result()));
    const auto& problem = model_.problem();
    problem_->setText(problem ? qs(*problem) : QString());
    problem_->setVisible(problem.has_value());
}

// Stays open when the model gives no text, and refreshes the result and problem lines instead. An
// accepted dialog therefore has a value in chosen_.
void ConditionBuilderDialog::use() {
    chosen_ = model_.ok();
    if (!chosen_) {
        refreshResult();
        return;
    }
    accept();
}

// Returns at once, as open() does not wait for the user; the answer comes through done, which may
// be empty. The dialog deletes itself after closing, so a caller must not use the returned pointer
// beyond that.
ConditionBuilderDialog* showConditionBuilder(QWidget* from, EditorSession& session, const std::string& text,
                                             std::function<void(std::optional<std::string>)> done) {
    auto* dialog = new ConditionBuilderDialog(session, text, from);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The finished signal covers Use, Cancel and dismissal alike, and it comes before the deferred
    // deletion, so the dialog can still be read here.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int code) {
        if (done) done(code == QDialog::Accepted ? dialog->chosen() : std::nullopt);
    });
    dialog->open();
    return dialog;
}

} // namespace kestrune
