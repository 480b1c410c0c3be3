#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QDialog>

#include "kestrune_editor/doc/portrait_dialog_state.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace kestrune {

class Asker;
class EditorSession;
class FlowLayout;

// The modal "Make a portrait" dialog: a description read into choices, a
// column of pickers, the setting style, seed and picture id, and a preview
// three times enlarged of exactly the portrait these answers make. It writes
// nothing; "Save picture" closes it with the answers. The decisions are
// PortraitDialogState's; the dialog maps its controls to it and rebuilds
// after every change.
class MakePortraitDialog final : public QDialog {
    Q_OBJECT

public:
    explicit MakePortraitDialog(PortraitDialog dialog, QWidget* parent = nullptr,
                                PortraitDialogState::SeedSource seeds = nullptr);

    PortraitDialogState& state() { return state_; }
    // The answers once "Save picture" was pressed; none before or after Cancel.
    const std::optional<PortraitAnswers>& answers() const { return result_; }

    // "Save picture": closes with the answers while the id is fine.
    void save();

    // Shows the dialog modally and waits for its answers.
    static std::optional<PortraitAnswers> ask(QWidget* parent, const PortraitDialog& dialog);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    struct Picker {
        QWidget* box = nullptr;
        QComboBox* combo = nullptr;
        // What the items were last filled from; the same again keeps them.
        std::string filledFrom;
    };

    QWidget* buildLeft(int width);
    QWidget* buildPickers();
    void addPicker(const std::string& key, const std::string& label, FlowLayout* layout, QWidget* parent);
    // Runs an action of the user, then rebuilds; no failure leaves a slot.
    void act(const std::function<void()>& action, bool rebuildAfter = true);
    void rebuild();
    void rebuildPickers(const Look& look);
    void rebuildMarks(const Look& look);
    void fitDescription();

    PortraitDialogState state_;
    std::optional<PortraitAnswers> result_;
    bool updating_ = false;

    QComboBox* npc_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLabel* understood_ = nullptr;
    QLabel* unknown_ = nullptr;
    QComboBox* theme_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLabel* idError_ = nullptr;
    QLabel* idNote_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* save_ = nullptr;
    std::map<std::string, Picker> pickers_;
    QToolButton* marksAny_ = nullptr;
    QWidget* marksBox_ = nullptr;
    FlowLayout* marksLayout_ = nullptr;
    QComboBox* markAdd_ = nullptr;
    std::string marksBuiltFrom_;
    QCheckBox* night_ = nullptr;
};

// Makes a portrait for the module: opens the dialog (through the asker) with
// the start answers or fresh ones, draws the chosen portrait, asks before
// replacing a picture that was imported or changed by hand, writes
// pictures/<id>.png and records the run as one undo step. Returns the message
// to show; none when nothing was saved (a Cancel, or the page is gone).
// Failures pass on to the caller.
std::optional<std::string> makePortrait(QWidget* page, EditorSession& session, Asker& asker,
                                        const std::optional<PortraitAnswers>& start = std::nullopt);

} // namespace kestrune
