/*
 * Builds the game's argument list and starts it as a detached process, turning a failed start into
 * an exception.
 */
#include "kestrune_editor/ui/game_launcher.hpp"

#include <stdexcept>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "kestrune_editor/doc/game_exe.hpp"

namespace kestrune {

void launchGame(const std::string& executable, const std::string& moduleFolder,
                const std::optional<std::string>& cutscene) {
    QStringList arguments;
    for (const std::string& argument : gameArguments(moduleFolder, cutscene)) {
        // Each argument stays a separate list entry, so a module folder with spaces in its path
        // needs no quoting.
        arguments << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProgram(QString::fromStdString(executable));
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromStdString(gameWorkingFolder(executable)));
    // The game runs on its own: the editor neither waits for it nor reads
    // its output.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A detached process is not tied to the QProcess object, so the game runs on after that object
    // is destroyed on return.
    if (!process.startDetached()) {
        const QString reason = process.errorString();
        // Makes sure the exception carries a message even when Qt gives no reason.
        throw std::runtime_error(reason.isEmpty() ? std::string("the process could not be started")
                                                  : reason.toStdString());
    }
}

} // namespace kestrune
