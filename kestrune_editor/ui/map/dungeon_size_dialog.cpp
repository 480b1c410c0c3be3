/*
 * Asks for a dungeon size in a modal dialog and hands back the number or nothing. ask() builds the
 * dialog, runs it and deletes it; resizeClicked stores the result before accept() ends the wait.
 * Cancelling leaves result_ empty.
 */
#include "kestrune_editor/ui/map/dungeon_size_dialog.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"

namespace kestrune {

DungeonSizeDialog::DungeonSizeDialog(int64_t present, QWidget* parent) : QDialog(parent) {
    setObjectName("dungeon-size-dialog");
    setWindowTitle("Dungeon size");
    setFixedWidth(320);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Size (2–32, square)", this);
    layout->addWidget(label);
    field_ = new QLineEdit(QString::number(present), this);
    field_->setObjectName("size-field");
    showFocusBorder(field_);
    label->setBuddy(field_);
    layout->addWidget(field_);
    auto* note = new QLabel("All levels change. New cells are walls; rooms outside the new size are deleted.", this);
    note->setObjectName("size-note");
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("size-cancel");
    // Enter goes to Resize even while Cancel has the focus, because Cancel cannot become the
    // default button.
    cancel->setAutoDefault(false);
    showFocusRingInside(cancel);
    auto* resize = new QPushButton("Resize", this);
    resize->setObjectName("size-resize");
    resize->setDefault(true);
    showFocusRingInside(resize);
    buttons->addWidget(cancel);
    buttons->addWidget(resize);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(resize, &QPushButton::clicked, this, [this] { resizeClicked(); });
    field_->setFocus();
    // With the present size selected, typing replaces it.
    field_->selectAll();
}

void DungeonSizeDialog::resizeClicked() {
    const auto size = parseDungeonSize(field_->text().toStdString());
    if (!size) return;
    result_ = size;
    accept();
}

std::optional<int64_t> DungeonSizeDialog::ask(QWidget* parent, int64_t present) {
    // exec() runs its own event loop, in which the parent may be destroyed and the dialog with it;
    // the QPointer then turns null and the delete below does nothing.
    QPointer<DungeonSizeDialog> dialog = new DungeonSizeDialog(present, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The result is copied out before the dialog that holds it is deleted.
    std::optional<int64_t> out = dialog.isNull() || !accepted ? std::nullopt : dialog->result();
    delete dialog.data();
    return out;
}

} // namespace kestrune
