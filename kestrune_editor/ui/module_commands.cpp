/*
 * Carries out save, close, play-test and pack for the module being edited. Play-test and pack work
 * from the folder on disk, so with unsaved changes both go through save() and stop if it fails.
 * The window can disappear while a dialog is open, so the commands hold a local QPointer to it and
 * test that before they touch members again. Outcomes are reported through say(), which does
 * nothing once the window is gone.
 */
#include "kestrune_editor/ui/module_commands.hpp"

#include <exception>
#include <memory>

#include <QSaveFile>
#include <QStringList>

#include "kestrune_editor/doc/game_exe.hpp"
#include "kestrune_editor/doc/module_packer.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/directory_module_source.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Writes the package through a temporary file, so that a failed write never
// leaves a half-written archive under the chosen name.
void writePackage(const QString& file, const std::string& bytes) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error(out.errorString().toStdString());
    // write() returns -1 on an error and may return a short count; the comparison catches both.
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        throw std::runtime_error(out.errorString().toStdString());
    }
    // The chosen file is replaced only here; leaving by an exception before this drops the
    // temporary file.
    if (!out.commit()) throw std::runtime_error(out.errorString().toStdString());
}

} // namespace

ModuleCommands::ModuleCommands(EditorSession& session, ShellServices& services, QWidget* window, Message message)
    : session_(session), services_(services), window_(window), message_(std::move(message)) {}

QString ModuleCommands::folder() const { return qs(session_.document().store().root()); }

EditorSettings& ModuleCommands::settings() {
    // Created on first use and stored in the shared services, so later calls get the same
    // settings.
    if (!services_.settings) services_.settings = std::make_shared<EditorSettings>();
    return *services_.settings;
}

void ModuleCommands::say(const QString& text) const {
    if (window_ && message_) message_(text, messageMs);
}

bool ModuleCommands::save() {
    try {
        const std::vector<std::string> paths = session_.save();
        if (paths.empty()) {
            say("Nothing to save.");
        } else {
            QStringList names;
            for (const auto& path : paths) names << qs(path);
            say("Saved " + names.join(", "));
        }
        return true;
    } catch (const std::exception& error) {
        say(QString("Save failed: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        say("Save failed: unknown error");
    }
    return false;
}

bool ModuleCommands::confirmDiscard() {
    if (!session_.document().isDirty()) return true;
    const auto count = session_.document().dirtyFiles().size();
    // This copy keeps the asker alive while its dialog runs, even if the services change
    // meanwhile.
    const std::shared_ptr<Asker> asker = services_.asker;
    QPointer<QWidget> window = window_;
    const auto answer = asker->unsavedChanges(window, "Save the changes to " + QString::number(count) + " file(s)?");
    // A vanished window counts as a refusal, and nothing is saved. This must come before save(),
    // which uses members.
    if (!window) return false;
    if (answer == UnsavedAnswer::save) return save();
    return answer == UnsavedAnswer::discard;
}

bool ModuleCommands::confirm(const QString& message) {
    const std::shared_ptr<Asker> asker = services_.asker;
    QPointer<QWidget> window = window_;
    const bool play = asker->playAnyway(window, message);
    return window && play;
}

void ModuleCommands::playTest(const std::optional<std::string>& cutscene) {
    QPointer<QWidget> window = window_;
    // Taken before the dialogs, so the launch uses the folder that was open when the command
    // began.
    const QString moduleFolder = folder();
    if (const auto errors = session_.errorCount(); errors > 0) {
        if (!confirm(QString::number(errors) + " error(s) in the Problems panel. The game may refuse to start it.")) {
            return;
        }
        if (!window) return;
    }
    // The game reads the folder on disk: starting it on files other than
    // the ones being edited would test something else, so a failed save
    // stops here with its own message standing.
    if (session_.document().isDirty() && !save()) return;

    std::optional<std::string> exe;
    try {
        exe = findGameExe(settings(), services_.editorExe);
    } catch (const std::exception&) {
        // A search that throws is treated like one that finds nothing, and the user is asked for
        // the path.
        exe.reset();
    }
    if (!exe) {
        const std::shared_ptr<Asker> asker = services_.asker;
        const auto picked = asker->gameExecutable(window);
        if (!window || !picked) return;
        exe = picked->toStdString();
        // Remembered before the launch has proved it works; the handler below clears it again on
        // failure.
        settings().setGameExe(exe);
    }

    try {
        services_.launch(*exe, moduleFolder.toStdString(), cutscene);
    } catch (const std::exception& error) {
        // Checked before settings() and say(), as the window may have gone during the launch.
        if (!window) return;
        // Forget the remembered path, so that the next play-test searches
        // (and asks) again.
        settings().setGameExe(std::nullopt);
        say("Could not start " + qs(*exe) + ": " + QString::fromUtf8(error.what()));
        return;
    }
    if (!window) return;
    say(cutscene ? "Playing cut-scene " + qs(*cutscene) : "Started the game with " + moduleFolder);
}

void ModuleCommands::pack() {
    QPointer<QWidget> window = window_;
    const QString moduleFolder = folder();
    // Unlike play-test, errors end the command without a question, before anything is saved.
    if (const auto errors = session_.errorCount(); errors > 0) {
        say("Not packed: fix the " + QString::number(errors) + " error(s) first.");
        return;
    }
    // The package is made from the folder on disk, so it must hold what is
    // being edited: a failed save stops here with its own message standing.
    if (session_.document().isDirty() && !save()) return;

    try {
        // The package is built in memory before the file dialog opens, so a module that cannot be
        // packed is reported without asking for a name.
        const PackedModule packed = packModule(DirectoryModuleSource(moduleFolder.toStdString()));
        const int slash = moduleFolder.lastIndexOf('/');
        // The dialog starts beside the module folder, not in it: "work/mods/cave" gives
        // "work/mods". A path without a slash is used whole.
        const QString startFolder = slash < 0 ? moduleFolder : moduleFolder.left(slash);
        const std::shared_ptr<Asker> asker = services_.asker;
        const auto file = asker->packageFile(window, startFolder, qs(packed.fileName));
        if (!window || !file) return;
        // A failed write throws and is reported below as "Packing failed", so the success message
        // appears only after the commit.
        writePackage(*file, packed.bytes);
        const QString kilobytes = QString::number(static_cast<double>(packed.bytes.size()) / 1024.0, 'f', 1);
        say("Packed " + QString::number(packed.fileCount) + " files (" + kilobytes + " KB) into " + *file);
    } catch (const ModulePackageException& error) {
        say(QString("Not packed: ") + QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        say(QString("Packing failed: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        say("Packing failed: unknown error");
    }
}

} // namespace kestrune
