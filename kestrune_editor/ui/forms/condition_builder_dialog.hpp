#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QDialog>
#include <QString>

#include "kestrune_editor/schema/condition_builder_model.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace kestrune {

class EditorSession;

// The dialog that builds a condition from clauses. Each row is one test;
// the rows are joined so that all or any of them must hold, and the result
// can be added to the current condition. It writes the text and hands it to
// its caller; it changes nothing in the module itself.
class ConditionBuilderDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int contentWidth = 760;

    ConditionBuilderDialog(EditorSession& session, const std::string& currentText, QWidget* parent = nullptr);

    const ConditionBuilderModel& model() const { return model_; }
    // The text "Use" gave; none until then.
    const std::optional<std::string>& chosen() const { return chosen_; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void rebuildRows();
    void addRow(std::size_t index);
    void refreshResult();
    void use();

    EditorSession& session_;
    ConditionBuilderModel model_;
    std::optional<std::string> chosen_;
    QComboBox* join_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QCheckBox* keep_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* problem_ = nullptr;
    // Texts typed in the number and value boxes, by the box's name, so that a
    // rebuilt row shows them for as long as it keeps its subject.
    std::map<QString, QString> typed_;
};

// Opens the builder as a modal dialog over the page for the current text,
// and calls back once with the new text, or with none when it is cancelled
// or dismissed.
ConditionBuilderDialog* showConditionBuilder(QWidget* from, EditorSession& session, const std::string& text,
                                             std::function<void(std::optional<std::string>)> done);

} // namespace kestrune
