#pragma once

#include <memory>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/forms/text_field_model.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace kestrune {

// The box of a field edited as text, with the message line under it, the
// "Build a condition…" button of condition fields and the dice of name
// fields. It writes as the user types and keeps its typing state across
// rebuilds of the form for as long as it stands for the same path.
class JsonTextField final : public QWidget {
    Q_OBJECT

public:
    JsonTextField(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent = nullptr);

    const TextFieldModel& model() const { return *model_; }
    // The form was built again: perhaps another path, else the document's
    // value is read again.
    void rebind(const JsonPath& path, const FieldSpec& spec);
    void refresh();

    // The box, single-line or multi-line.
    QWidget* box() const;
    QString text() const;
    QToolButton* conditionButton() const { return condition_; }
    QToolButton* diceButton() const { return dice_; }
    QLabel* errorLabel() const { return error_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(const QString& text);
    void showText();
    void showError();
    void openBuilder();
    void fitLines();

    FormServices services_;
    std::unique_ptr<TextFieldModel> model_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    QToolButton* condition_ = nullptr;
    QToolButton* dice_ = nullptr;
    QLabel* error_ = nullptr;
    bool loading_ = false;
};

// Leaves Undo and Redo to the window while a typing box has the focus: the
// box writes as the user types, so its own undo would only write again.
// True when the event was such a key.
bool passUndoToWindow(QEvent* event);

// A small red message line under an editor; hidden while empty.
QLabel* makeErrorLine(QWidget* parent);
void showErrorLine(QLabel* line, const std::optional<std::string>& message);

} // namespace kestrune
