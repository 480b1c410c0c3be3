#include "kestrune_editor/ui/asker.hpp"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "kestrune_editor/doc/game_exe.hpp"

namespace kestrune {

namespace {

// The button box sorts buttons by their role in the platform's own order,
// which would put Save before Cancel on some systems. Buttons of one role
// keep the order they were added in, so every button takes the same role
// and the question reads the same everywhere: Cancel first, the primary
// button last. Escape and the default button are set by the caller.
QPushButton* addInOrder(QMessageBox& box, const QString& text) {
    return box.addButton(text, QMessageBox::ActionRole);
}

} // namespace

std::optional<UnsavedAnswer> DialogAsker::unsavedChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Unsaved changes", text, QMessageBox::NoButton, parent);
    QPushButton* cancel = addInOrder(box, "Cancel");
    QPushButton* discard = addInOrder(box, "Discard");
    QPushButton* save = addInOrder(box, "Save");
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == save) return UnsavedAnswer::save;
    if (clicked == discard) return UnsavedAnswer::discard;
    if (clicked == cancel) return UnsavedAnswer::cancel;
    return std::nullopt;
}

bool DialogAsker::playAnyway(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "The module has errors", text, QMessageBox::NoButton, parent);
    QPushButton* cancel = addInOrder(box, "Cancel");
    QPushButton* play = addInOrder(box, "Play anyway");
    box.setDefaultButton(play);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == play;
}

std::optional<QString> DialogAsker::moduleFolder(QWidget* parent) {
    const QString folder = QFileDialog::getExistingDirectory(parent, "Open a game module folder");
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
    const QString file = QFileDialog::getOpenFileName(parent, "Where is " + name + "?", QString(), filter);
    if (file.isEmpty()) return std::nullopt;
    return QDir::fromNativeSeparators(file);
}

std::optional<QString> DialogAsker::packageFile(QWidget* parent, const QString& folder, const QString& fileName) {
    const QString start = folder.isEmpty() ? fileName : folder + "/" + fileName;
    const QString file =
        QFileDialog::getSaveFileName(parent, "Save the module package", start, "Module packages (*.zip)");
    if (file.isEmpty()) return std::nullopt;
    return QDir::fromNativeSeparators(file);
}

QStringList DialogAsker::importFiles(QWidget* parent, const QString& title, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) patterns << "*." + extension;
    const QStringList files = QFileDialog::getOpenFileNames(parent, title, QString(),
                                                            "Files (" + patterns.join(' ') + ")");
    QStringList local;
    for (const QString& file : files) local << QDir::fromNativeSeparators(file);
    return local;
}

} // namespace kestrune
