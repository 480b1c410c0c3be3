#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <QString>
#include <QStringList>

#include "kestrune_editor/doc/new_module.hpp"
#include "kestrune_editor/doc/portrait_dialog_state.hpp"
#include "kestrune_editor/schema/wizard_dialog_state.hpp"
#include "kestrune_editor/ui/shell/new_place_form.hpp"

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

    // The folder picker of the welcome page, opening in the folder given
    // (the one that holds the newest recent module).
    virtual std::optional<QString> moduleFolder(QWidget* parent, const QString& start) = 0;

    // The engine executable, picked when it cannot be found.
    virtual std::optional<QString> gameExecutable(QWidget* parent) = 0;

    // Where a module package goes, starting in a folder with a proposed name.
    virtual std::optional<QString> packageFile(QWidget* parent, const QString& folder, const QString& fileName) = 0;

    // The "New module" dialog (or, generating, "Generate adventure"): the
    // request once its checks pass. Shows the real dialog unless a test
    // answers it.
    virtual std::optional<NewModuleRequest> newModule(QWidget* parent, const std::optional<std::string>& initialParent,
                                                      bool generate);
    // The questions of the tree rows' commands. Unless a subclass shows
    // them, they are dismissed.

    // Before a map or dungeon file is deleted: the title, the text, Cancel
    // and "Delete" (primary); true for "Delete".
    virtual bool confirmDelete(QWidget* parent, const QString& title, const QString& text);
    // The rename dialog: the new id, or none.
    virtual std::optional<std::string> renameId(QWidget* parent, const std::string& id,
                                                const std::set<std::string>& taken, int64_t count);
    // The new map or new dungeon dialog.
    virtual std::optional<NewPlaceAnswer> newPlace(QWidget* parent, bool isMap, const std::set<std::string>& taken);
    // The "Make a portrait" dialog: the answers on "Save picture", none on
    // Cancel. Shows the real dialog unless a test answers it.
    virtual std::optional<PortraitAnswers> portrait(QWidget* parent, const PortraitDialog& dialog);
    // The wizard dialog of a generator or creation wizard: the answers on
    // confirm, the blank marker on "Empty entry" (only with `allowBlank`),
    // none on Cancel. Shows the real dialog unless a test answers it.
    virtual std::optional<WizardDialogResult> wizard(QWidget* parent, const Wizard& wizard,
                                                     const WizardContext& context, const Json& preset,
                                                     bool allowBlank);
    // "Replace the picture?" with the text, Cancel and "Replace" (primary);
    // true for "Replace". Unless a subclass shows it, it is dismissed.
    virtual bool replacePicture(QWidget* parent, const QString& text);
    // Files to import, several allowed, with the extensions offered ("png");
    // the local paths chosen, none when cancelled.
    virtual QStringList importFiles(QWidget* parent, const QString& title, const QStringList& extensions) = 0;
};

// A question with the buttons "Cancel" and the primary button, in that
// order, the primary one the default: true only when it was pressed.
bool confirmInOrder(QWidget* parent, const QString& title, const QString& text, const QString& primary);

// The platform's own message boxes and file dialogs.
class DialogAsker final : public Asker {
public:
    std::optional<UnsavedAnswer> unsavedChanges(QWidget* parent, const QString& text) override;
    bool playAnyway(QWidget* parent, const QString& text) override;
    std::optional<QString> moduleFolder(QWidget* parent, const QString& start) override;
    std::optional<QString> gameExecutable(QWidget* parent) override;
    std::optional<QString> packageFile(QWidget* parent, const QString& folder, const QString& fileName) override;
    bool confirmDelete(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<std::string> renameId(QWidget* parent, const std::string& id, const std::set<std::string>& taken,
                                        int64_t count) override;
    std::optional<NewPlaceAnswer> newPlace(QWidget* parent, bool isMap, const std::set<std::string>& taken) override;
    QStringList importFiles(QWidget* parent, const QString& title, const QStringList& extensions) override;
    bool replacePicture(QWidget* parent, const QString& text) override;

private:
    // Where a file picker opens: the folder of the file picked last, else
    // the user's home folder, never the program's working folder.
    QString startFolder() const;
    void remember(const QString& file);

    QString lastFolder_;
};

// Where a folder picker opens: the folder given when it exists, else the
// user's home folder.
QString pickerStart(const std::optional<std::string>& proposed);

} // namespace kestrune
