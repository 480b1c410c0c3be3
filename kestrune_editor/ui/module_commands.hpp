#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "kestrune_editor/ui/shell_services.hpp"

namespace kestrune {

class EditorSession;

// The main window's commands on the module as a whole: save, the question
// before closing or quitting with unsaved changes, play-test and pack. Each
// catches its own failures and reports through the message line; none
// throws. A command that waited for a dialog goes on only while its window
// still exists.
class ModuleCommands {
public:
    // Shows a message line for the given number of milliseconds.
    using Message = std::function<void(const QString& text, int milliseconds)>;

    static constexpr int messageMs = 3000;

    ModuleCommands(EditorSession& session, ShellServices& services, QWidget* window, Message message);

    // Writes the changed files; whether that succeeded ("Nothing to save."
    // counts as success).
    bool save();
    // True when the module may close: nothing unsaved, Discard, or Save that
    // succeeded.
    bool confirmDiscard();
    // The answer to the application's request to quit: true to quit.
    bool onExitRequested() { return confirmDiscard(); }
    // "The module has errors": true for "Play anyway".
    bool confirm(const QString& message);
    // Saves, then starts the engine on the module folder, optionally on one
    // cut-scene.
    void playTest(const std::optional<std::string>& cutscene = std::nullopt);
    // Saves, packs the folder into a module package and writes it where the
    // user chooses.
    void pack();

private:
    QString folder() const;
    EditorSettings& settings();
    void say(const QString& text) const;

    EditorSession& session_;
    ShellServices& services_;
    QPointer<QWidget> window_;
    Message message_;
};

} // namespace kestrune
