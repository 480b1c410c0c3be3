#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "kestrune_editor/schema/wizard_dialog_state.hpp"

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kestrune {

// The modal form in which every generator and creation wizard is filled in:
// the wizard's description and report, one row per shown field, the first
// problem of a refused confirm, and "Empty entry", "Cancel" and the confirm
// button. It writes nothing to the module. The decisions are
// WizardDialogState's; the dialog maps its controls to it and, after every
// change, updates the rows in place, so the field being typed in keeps its
// focus and cursor. It opens with the keyboard in its first field. Enter
// never confirms; Escape cancels. Every element carries its key as its
// object name ("wizard:<key>", "text:<key>", "chip:<key>:<option>",
// "wizard-create", ...).
class WizardDialog final : public QDialog {
    Q_OBJECT

public:
    WizardDialog(const Wizard& wizard, const WizardContext& context, const Json& preset, bool allowBlank,
                 QWidget* parent = nullptr, WizardDialogState::SeedSource seeds = nullptr,
                 WizardDialogState::NameSource names = nullptr);
    ~WizardDialog() override;

    WizardDialogState& state() { return state_; }
    // The answers or the blank marker once the dialog closed with one; none
    // before, and after Cancel.
    const std::optional<WizardDialogResult>& result() const { return result_; }

    // The confirm button: closes with the answers once they pass the check,
    // else shows the problem.
    void create();

    // Shows the dialog modally and waits for it to close.
    static std::optional<WizardDialogResult> ask(QWidget* parent, const Wizard& wizard, const WizardContext& context,
                                                 const Json& preset, bool allowBlank);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Row;

    // Runs an action of the user, then updates the rows; no failure leaves
    // a slot.
    void act(const std::function<void()>& action);
    void focusFirstField();
    void rebuild();
    std::unique_ptr<Row> makeRow(const FieldSpec& field);
    void makeEditor(Row& row, QVBoxLayout* column);
    void makeTextField(Row& row);
    void update(Row& row);
    void updateChips(Row& row);
    void fitChips(Row& row);
    void updateList(Row& row);
    void discard(QWidget* widget);

    WizardDialogState state_;
    std::optional<WizardDialogResult> result_;
    bool updating_ = false;

    QScrollArea* scroll_ = nullptr;
    QWidget* fields_ = nullptr;
    QVBoxLayout* fieldsLayout_ = nullptr;
    QWidget* errorSpace_ = nullptr;
    QLabel* error_ = nullptr;
    int errorReserved_ = 0;
    std::map<std::string, std::unique_ptr<Row>> rows_;
    std::vector<std::string> order_;
};

} // namespace kestrune
