#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "kestrune_editor/doc/new_module.hpp"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kestrune {

// The modal "New module" (or "Generate adventure") dialog: title, id,
// template and parent folder. Its decisions live in NewModuleDialogState;
// the dialog maps the fields to it and shows its texts.
class NewModuleDialog final : public QDialog {
    Q_OBJECT

public:
    NewModuleDialog(std::optional<std::string> initialParent, bool generate, QWidget* parent = nullptr);

    // The request once the main button's checks passed; none before.
    const std::optional<NewModuleRequest>& request() const { return request_; }
    NewModuleDialogState& state() { return state_; }

    // Asks for the parent folder; overridable so tests need no picker.
    std::function<std::optional<std::string>()> pickFolder;

    // Runs the main button's checks; closes the dialog when they pass.
    void confirm();

private:
    void refresh();

    NewModuleDialogState state_;
    std::optional<NewModuleRequest> request_;
    QComboBox* template_;
    QLabel* description_;
    QLineEdit* title_;
    QLineEdit* id_;
    QLabel* folder_;
    QLabel* error_;
};

} // namespace kestrune
