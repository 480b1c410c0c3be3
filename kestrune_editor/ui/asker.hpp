#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

namespace kestrune {

// The answers of the "Unsaved changes" question.
enum class UnsavedAnswer { save, discard, cancel };

// Every modal question the editor's window commands ask: the few dialogs
// and file pickers, behind one interface so that tests can answer them
// without a screen. Each returns none (or false) when the user dismisses
// the dialog.
class Asker {
public:
    virtual ~Asker() = default;

    // "Unsaved changes" with Cancel, Discard and Save (the primary button).
    virtual std::optional<UnsavedAnswer> unsavedChanges(QWidget* parent, const QString& text) = 0;

    // "The module has errors" with Cancel and "Play anyway" (primary): true
    // for "Play anyway".
    virtual bool playAnyway(QWidget* parent, const QString& text) = 0;

    // The folder picker of the welcome page.
    virtual std::optional<QString> moduleFolder(QWidget* parent) = 0;

    // The engine executable, picked when it cannot be found.
    virtual std::optional<QString> gameExecutable(QWidget* parent) = 0;

    // Where a module package goes, starting in a folder with a proposed name.
    virtual std::optional<QString> packageFile(QWidget* parent, const QString& folder, const QString& fileName) = 0;

    // Files to import, several allowed, with the extensions offered ("png");
    // the local paths chosen, none when cancelled.
    virtual QStringList importFiles(QWidget* parent, const QString& title, const QStringList& extensions) = 0;
};

// The platform's own message boxes and file dialogs.
class DialogAsker final : public Asker {
public:
    std::optional<UnsavedAnswer> unsavedChanges(QWidget* parent, const QString& text) override;
    bool playAnyway(QWidget* parent, const QString& text) override;
    std::optional<QString> moduleFolder(QWidget* parent) override;
    std::optional<QString> gameExecutable(QWidget* parent) override;
    std::optional<QString> packageFile(QWidget* parent, const QString& folder, const QString& fileName) override;
    QStringList importFiles(QWidget* parent, const QString& title, const QStringList& extensions) override;
};

} // namespace kestrune
