/*
 * Shows a two-number range as two line edits over an error line, with the typing state kept in a
 * RangeModel. What the user types goes through edited() to the model, which writes it to the
 * session. In the other direction rebind() and refresh() let the model reload first, and display()
 * then copies its texts into the boxes. One event filter on both boxes reports focus gains to the
 * model and offers undo keys to the window.
 */
#include "kestrune_editor/ui/forms/range_editor.hpp"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"

namespace kestrune {

namespace {

QLineEdit* numberBox(const char* name, const QString& label, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(RangeEditor::boxWidth);
    box->setPlaceholderText(label);
    box->setToolTip(label);
    box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    showFocusBorder(box);
    return box;
}

} // namespace

RangeEditor::RangeEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    // The path is moved into the model here, so the object name below has to be read back from the
    // model.
    model_ = std::make_unique<RangeModel>(*services_.session, std::move(path), std::move(spec));
    setObjectName(QString::fromStdString(model_->path().toString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new QLabel("Min", this));
    min_ = numberBox("range-min", "Min", this);
    row->addWidget(min_);
    row->addSpacing(4);
    row->addWidget(new QLabel("to", this));
    row->addSpacing(4);
    row->addWidget(new QLabel("Max", this));
    max_ = numberBox("range-max", "Max", this);
    row->addWidget(max_);
    row->addStretch(1);
    column->addLayout(row);
    error_ = makeErrorLine(this);
    column->addWidget(error_);
    for (QLineEdit* box : {min_, max_}) {
        box->installEventFilter(this);
        // textEdited fires for user input only, so the setText calls in display() do not come back
        // as edits.
        connect(box, &QLineEdit::textEdited, this, [this] { edited(); });
    }
    display();
}

void RangeEditor::rebind(const JsonPath& path, const FieldSpec& spec) {
    model_->rebind(path, spec);
    setObjectName(QString::fromStdString(model_->path().toString()));
    display();
}

void RangeEditor::refresh() {
    model_->sync();
    display();
}

void RangeEditor::edited() {
    const std::string low = min_->text().toStdString();
    const std::string high = max_->text().toStdString();
    // Both texts go along even when one box changed, because the model parses them as a pair.
    services_.run([&] { model_->edit(low, high); });
    showErrorLine(error_, model_->error());
}

void RangeEditor::display() {
    const QString low = QString::fromStdString(model_->minText());
    const QString high = QString::fromStdString(model_->maxText());
    // setText moves the cursor to the end and clears the box's own undo history, so a text that
    // already matches is left alone.
    if (min_->text() != low) min_->setText(low);
    if (max_->text() != high) max_->setText(high);
    showErrorLine(error_, model_->error());
}

bool RangeEditor::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == min_ || watched == max_) && passUndoToWindow(event)) return true;
    // A closing popup, such as the box's context menu, hands focus back with PopupFocusReason.
    // Counting that would split one visit into two undo steps.
    if ((watched == min_ || watched == max_) && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        model_->focusGained();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrune
