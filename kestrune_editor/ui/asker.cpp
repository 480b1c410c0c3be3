#include "kestrune_editor/ui/asker.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "kestrune_editor/doc/game_exe.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/new_module_dialog.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/rename_dialog.hpp"
#include "kestrune_editor/ui/shell/new_place_dialog.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"

namespace kestrune {

namespace {

// The button box sorts buttons by their role in the platform's own order,
// which would put Save before Cancel on some systems. Buttons of one role
// keep the order they were added in, so every button takes the same role
// and the question reads the same everywhere: Cancel first, the primary
// button last. Escape and the primary button are set by the caller.
QPushButton* addInOrder(QMessageBox& box, const QString& text) {
    QPushButton* button = box.addButton(text, QMessageBox::ActionRole);
    // The style's focus mark is faint on a dialog's buttons: the keyboard
    // focus rings them as plainly as every other control.
    showFocusRing(button, RingLook{.radius = 4,
                                   .paddingY = 5,
                                   .paddingX = 14,
                                   .outlined = true,
                                   .extra = "background: palette(button); min-width: 56px;",
                                   .hover = "palette(midlight)"});
    return button;
}

// The question's primary button is filled with the accent colour, as big
// as the others (its border is thicker by the ring's room).
void makePrimary(QMessageBox& box, QPushButton* button) {
    box.setDefaultButton(button);
    showFilledFocusRing(button, 4, 4, 13);
    button->setStyleSheet(button->styleSheet() + "QPushButton { min-width: 56px; }");
}

} // namespace

bool confirmInOrder(QWidget* parent, const QString& title, const QString& text, const QString& primary) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* cancel = addInOrder(box, "Cancel");
    QPushButton* yes = addInOrder(box, primary);
    makePrimary(box, yes);
    box.setEscapeButton(cancel);
    box.exec();
    // Closed any other way, the question counts as Cancel.
    return box.clickedButton() == yes;
}

std::optional<NewModuleRequest> Asker::newModule(QWidget* parent, const std::optional<std::string>& initialParent,
                                                 bool generate) {
    NewModuleDialog dialog(initialParent, generate, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.request();
}

bool Asker::confirmDelete(QWidget*, const QString&, const QString&) { return false; }

std::optional<std::string> Asker::renameId(QWidget*, const std::string&, const std::set<std::string>&, int64_t) {
    return std::nullopt;
}

std::optional<NewPlaceAnswer> Asker::newPlace(QWidget*, bool, const std::set<std::string>&) { return std::nullopt; }

std::optional<PortraitAnswers> Asker::portrait(QWidget* parent, const PortraitDialog& dialog) {
    return MakePortraitDialog::ask(parent, dialog);
}

std::optional<WizardDialogResult> Asker::wizard(QWidget* parent, const Wizard& wizard, const WizardContext& context,
                                                const Json& preset, bool allowBlank) {
    return WizardDialog::ask(parent, wizard, context, preset, allowBlank);
}

bool Asker::replacePicture(QWidget*, const QString&) { return false; }

std::optional<UnsavedAnswer> DialogAsker::unsavedChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Unsaved changes", text, QMessageBox::NoButton, parent);
    QPushButton* cancel = addInOrder(box, "Cancel");
    QPushButton* discard = addInOrder(box, "Discard");
    QPushButton* save = addInOrder(box, "Save");
    makePrimary(box, save);
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == save) return UnsavedAnswer::save;
    if (clicked == discard) return UnsavedAnswer::discard;
    if (clicked == cancel) return UnsavedAnswer::cancel;
    return std::nullopt;
}

bool DialogAsker::playAnyway(QWidget* parent, const QString& text) {
    return confirmInOrder(parent, "The module has errors", text, "Play anyway");
}

QString pickerStart(const std::optional<std::string>& proposed) {
    if (proposed && !proposed->empty()) {
        const QString folder = QString::fromStdString(*proposed);
        if (QDir(folder).exists()) return folder;
    }
    return QDir::homePath();
}

QString DialogAsker::startFolder() const { return lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_; }

void DialogAsker::remember(const QString& file) { lastFolder_ = QFileInfo(file).absolutePath(); }

std::optional<QString> DialogAsker::moduleFolder(QWidget* parent, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(parent, "Open a game module folder", start);
    if (folder.isEmpty()) return std::nullopt;
    return QDir::fromNativeSeparators(folder);
}

std::optional<QString> DialogAsker::gameExecutable(QWidget* parent) {
    const QString name = QString::fromStdString(gameExeName());
#ifdef _WIN32
    const QString filter = "Programs (*.exe)";
#else
    // Programs carry no extension here, so every file is offered.
    const QString filter;
#endif
    const QString file = QFileDialog::getOpenFileName(parent, "Where is " + name + "?", startFolder(), filter);
    if (file.isEmpty()) return std::nullopt;
    remember(file);
    return QDir::fromNativeSeparators(file);
}

std::optional<QString> DialogAsker::packageFile(QWidget* parent, const QString& folder, const QString& fileName) {
    const QString start = folder.isEmpty() ? fileName : folder + "/" + fileName;
    const QString file =
        QFileDialog::getSaveFileName(parent, "Save the module package", start, "Module packages (*.zip)");
    if (file.isEmpty()) return std::nullopt;
    return QDir::fromNativeSeparators(file);
}

bool DialogAsker::confirmDelete(QWidget* parent, const QString& title, const QString& text) {
    return confirmInOrder(parent, title, text, "Delete");
}

std::optional<std::string> DialogAsker::renameId(QWidget* parent, const std::string& id,
                                                 const std::set<std::string>& taken, int64_t count) {
    return RenameDialog::ask(parent, id, taken, count);
}

std::optional<NewPlaceAnswer> DialogAsker::newPlace(QWidget* parent, bool isMap, const std::set<std::string>& taken) {
    return NewPlaceDialog::ask(parent, isMap, taken);
}

bool DialogAsker::replacePicture(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Replace the picture?", text, QMessageBox::NoButton, parent);
    QPushButton* cancel = addInOrder(box, "Cancel");
    QPushButton* replace = addInOrder(box, "Replace");
    replace->setObjectName("portrait-replace");
    makePrimary(box, replace);
    box.setEscapeButton(cancel);
    box.exec();
    // Closed any other way, the question counts as Cancel.
    return box.clickedButton() == replace;
}

QStringList DialogAsker::importFiles(QWidget* parent, const QString& title, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) patterns << "*." + extension;
    const QStringList files = QFileDialog::getOpenFileNames(parent, title, startFolder(),
                                                            "Files (" + patterns.join(' ') + ")");
    if (!files.isEmpty()) remember(files.front());
    QStringList local;
    for (const QString& file : files) local << QDir::fromNativeSeparators(file);
    return local;
}

} // namespace kestrune
