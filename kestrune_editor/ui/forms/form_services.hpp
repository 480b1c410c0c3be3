#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "kestrune_editor/ui/forms/quick_name.hpp"

class QWidget;

namespace kestrune {

class EditorSession;

// What the editors of a form reach besides the document: the session they
// edit through, the message line, the quick names of the dice buttons and
// the condition builder. The window passes the real ones; tests their own.
struct FormServices {
    // Opens the condition builder over a page for the current text and
    // calls back with the new text, or none when it was cancelled.
    using ConditionBuilder = std::function<void(QWidget* from, const std::string& text,
                                                std::function<void(std::optional<std::string>)> done)>;

    EditorSession* session = nullptr;
    // Shows a message on the window's message line.
    std::function<void(const QString& text)> report;
    // Without it the text fields offer no dice.
    QuickName quickName;
    // The dialog of the condition builder when not given.
    ConditionBuilder conditionBuilder;

    // Runs an edit; a failure is shown on the message line instead of
    // leaving the slot that ran it.
    void run(const std::function<void()>& edit) const;
    // The condition builder given, else the dialog.
    void buildCondition(QWidget* from, const std::string& text,
                        std::function<void(std::optional<std::string>)> done) const;
};

} // namespace kestrune
