/*
 * Connects a single-line or multi-line text box to a `TextFieldModel`. Typed text goes to the
 * model through `services_.run`, which catches failures, and the model's text and error are then
 * read back into the box and the line under it. Dice, the condition builder, `rebind` and
 * `refresh` change the model first and call `showText` and `showError` afterwards. `loading_`
 * marks text set by code, so that it is not taken for typing. An event filter on the box reports
 * focus and leaves the undo keys to the window.
 */
#include "kestrune_editor/ui/forms/json_text_field.hpp"

#include <algorithm>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Decides which box the constructor makes: exactly one of `line_` and `lines_` is set, and the
// other stays null.
bool multiLine(FieldKind kind) { return kind == FieldKind::longText || kind == FieldKind::textList; }

QString hintOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::intList: return "e.g. 0, 100, 200, 400";
    case FieldKind::textList: return "one per line";
    case FieldKind::condition: return "e.g. gold >= 100 && !met_mayor";
    default: return {};
    }
}

} // namespace

bool passUndoToWindow(QEvent* event) {
    // Qt sends this event to the focused widget before it looks for shortcuts; a widget that
    // accepts it gets the key as normal input. Left ignored, the key can reach the window's
    // shortcut.
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The standard key sets differ by platform, so Ctrl+Y and Ctrl+Shift+Z are also tested by
    // name.
    const bool undo = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                      (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier) ||
                      (key->key() == Qt::Key_Z && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
    if (!undo) return false;
    event->ignore();
    return true;
}

QLabel* makeErrorLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName("field-error");
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    QFont small = line->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    line->setFont(small);
    QPalette red = line->palette();
    red.setColor(QPalette::WindowText, errorColor());
    line->setPalette(red);
    line->hide();
    return line;
}

void showErrorLine(QLabel* line, const std::optional<std::string>& message) {
    line->setText(message ? qs(*message) : QString());
    line->setVisible(message.has_value());
}

JsonTextField::JsonTextField(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    // Uses the member `services_`, since the parameter has been moved from. The session must be
    // set, as it is dereferenced here.
    model_ = std::make_unique<TextFieldModel>(*services_.session, std::move(path), std::move(spec),
                                              services_.quickName);
    setObjectName(qs(model_->path().toString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const FieldKind kind = model_->spec().kind;
    if (multiLine(kind)) {
        lines_ = new QPlainTextEdit(this);
        lines_->setObjectName("field-box");
        lines_->setPlaceholderText(hintOf(kind));
        lines_->setTabChangesFocus(true);
        showFocusBorder(lines_);
        lines_->installEventFilter(this);
        // `textChanged` also fires for `setPlainText`, so `loading_` keeps loaded text from being
        // written back. The height is fitted in both cases.
        connect(lines_, &QPlainTextEdit::textChanged, this, [this] {
            fitLines();
            if (!loading_) edited(lines_->toPlainText());
        });
        row->addWidget(lines_, 1);
    } else {
        line_ = new QLineEdit(this);
        line_->setObjectName("field-box");
        line_->setPlaceholderText(hintOf(kind));
        showFocusBorder(line_);
        line_->installEventFilter(this);
        // `textEdited` fires for the user's changes but not for `setText`, so no `loading_` test
        // is needed.
        connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
        row->addWidget(line_, 1);
    }
    const QColor ink = palette().color(QPalette::ButtonText);
    // Relies on `line_`: a field with a condition button must not be of a multi-line kind, for
    // which `line_` is null.
    if (model_->hasConditionButton()) {
        QFont mono = line_->font();
        mono.setFamilies({"Consolas", "DejaVu Sans Mono", "Liberation Mono", "monospace"});
        mono.setStyleHint(QFont::Monospace);
        line_->setFont(mono);
        condition_ = new QToolButton(this);
        condition_->setObjectName("condition-build");
        condition_->setIcon(formIcon(FormIcon::rule, ink));
        condition_->setIconSize(QSize(18, 18));
        condition_->setToolTip("Build a condition…");
        condition_->setAutoRaise(true);
        showFocusRing(condition_);
        connect(condition_, &QToolButton::clicked, this, [this] { openBuilder(); });
        row->addWidget(condition_);
    } else if (model_->hasDice()) {
        dice_ = new QToolButton(this);
        dice_->setObjectName("random-name");
        dice_->setText("🎲");
        QFont big = dice_->font();
        big.setPixelSize(16);
        dice_->setFont(big);
        dice_->setToolTip("Random name");
        dice_->setAutoRaise(true);
        showFocusRing(dice_);
        connect(dice_, &QToolButton::clicked, this, [this] {
            // `run` does not let a failure escape, so the box and the error line are brought up to
            // date either way.
            services_.run([this] { model_->randomName(); });
            showText();
            showError();
        });
        row->addWidget(dice_);
    }
    column->addLayout(row);
    error_ = makeErrorLine(this);
    column->addWidget(error_);
    showText();
    showError();
    fitLines();
}

QWidget* JsonTextField::box() const { return line_ != nullptr ? static_cast<QWidget*>(line_) : lines_; }

QString JsonTextField::text() const { return line_ != nullptr ? line_->text() : lines_->toPlainText(); }

void JsonTextField::rebind(const JsonPath& path, const FieldSpec& spec) {
    model_->rebind(path, spec);
    setObjectName(qs(model_->path().toString()));
    showText();
    showError();
}

void JsonTextField::refresh() {
    model_->sync();
    showText();
    showError();
}

void JsonTextField::edited(const QString& text) {
    // The box itself is not rewritten while typing, so the cursor and half-finished input stay as
    // they are; only the error line follows.
    services_.run([&] { model_->edit(text.toStdString()); });
    showError();
}

void JsonTextField::showText() {
    const QString wanted = qs(model_->text());
    // Setting equal text would still move the cursor and drop the box's selection, so it is
    // skipped.
    if (text() == wanted) return;
    loading_ = true;
    if (line_ != nullptr) {
        line_->setText(wanted);
    } else {
        lines_->setPlainText(wanted);
    }
    loading_ = false;
}

void JsonTextField::showError() { showErrorLine(error_, model_->error()); }

void JsonTextField::openBuilder() {
    // The dialog may outlive this field. The guarded pointer turns null when the field is deleted,
    // where a captured `this` would dangle.
    QPointer<JsonTextField> self(this);
    services_.buildCondition(this, model_->text(), [self](std::optional<std::string> text) {
        // Dropped when the form moved on while the dialog was open.
        if (!self || !text) return;
        self->services_.run([&] { self->model_->takeText(*text); });
        self->showText();
        self->showError();
    });
}

void JsonTextField::fitLines() {
    if (lines_ == nullptr) return;
    // Between 2 and 8 lines high: 1 line gives 2, 5 gives 5, and 12 gives 8 with scrolling. Blocks
    // are counted, so a long line that wraps counts once.
    const int count = std::clamp(lines_->document()->blockCount(), 2, 8);
    const int lineHeight = lines_->fontMetrics().lineSpacing();
    lines_->setFixedHeight(count * lineHeight + 2 * lines_->frameWidth() +
                           static_cast<int>(lines_->document()->documentMargin() * 2));
}

bool JsonTextField::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event before the box can accept it and claim the key.
    if (watched == box() && passUndoToWindow(event)) return true;
    if (watched == box() && event->type() == QEvent::FocusIn) {
        // A popup coming and going is no new visit to the field.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) model_->focusGained();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrune
