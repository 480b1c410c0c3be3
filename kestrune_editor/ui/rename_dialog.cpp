/*
 * Asks for a new id in a modal dialog and hands back only one that checkRenameId accepted; the
 * rename itself is left to the caller. ask() creates, runs and deletes the dialog. The Rename
 * button and Enter in the field both lead to check(), which stores the answer before it closes the
 * dialog.
 */
#include "kestrune_editor/ui/rename_dialog.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrune_editor/doc/rename.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

RenameDialog::RenameDialog(const std::string& id, std::set<std::string> taken, int64_t count, QWidget* parent)
    : QDialog(parent), id_(id), taken_(std::move(taken)) {
    setObjectName("rename-dialog");
    setWindowTitle("Rename \"" + QString::fromStdString(id) + "\"");
    setModal(true);
    setFixedWidth(360);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("New id", this);
    layout->addWidget(label);
    field_ = new QLineEdit(QString::fromStdString(id), this);
    field_->setObjectName("rename-id");
    showFocusBorder(field_);
    label->setBuddy(field_);
    layout->addWidget(field_);
    error_ = new QLabel(this);
    error_->setObjectName("rename-error");
    // Characters such as "<" in the message show as they are instead of being read as markup.
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, errorColor());
    error_->setPalette(palette);
    error_->hide();
    layout->addWidget(error_);
    layout->addSpacing(8);
    auto* references = new QLabel(QString::fromStdString(referenceCountLine(count)), this);
    references->setObjectName("rename-count");
    references->setWordWrap(true);
    layout->addWidget(references);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("rename-cancel");
    // In a QDialog, Enter presses an auto-default button. Both buttons turn that off, so Enter in
    // the field acts only through returnPressed.
    cancel->setAutoDefault(false);
    showFocusRingInside(cancel);
    auto* ok = new QPushButton("Rename", this);
    ok->setObjectName("rename-ok");
    ok->setAutoDefault(false);
    showFocusRingInside(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { check(); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { check(); });
    field_->setFocus(Qt::OtherFocusReason);
    // With the old id selected, typing replaces it at once.
    field_->selectAll();
}

void RenameDialog::check() {
    const RenameCheck result = checkRenameId(field_->text().toStdString(), id_, taken_);
    if (result.answer) {
        answer_ = result.answer;
        accept();
        return;
    }
    // A refusal leaves the dialog open with the typed text in place, and its message replaces any
    // earlier one.
    error_->setText(QString::fromStdString(result.error));
    error_->show();
}

std::optional<std::string> RenameDialog::ask(QWidget* parent, const std::string& id, std::set<std::string> taken,
                                             int64_t count) {
    QPointer<RenameDialog> dialog = new RenameDialog(id, std::move(taken), count, parent);
    const int result = dialog->exec();
    // The pointer is null when the dialog was destroyed while exec() ran, for example along with
    // its parent; it must not be read or deleted then.
    if (dialog.isNull()) return std::nullopt;
    // answer() refers to a member of the dialog, so it is copied before the delete.
    std::optional<std::string> answer = result == QDialog::Accepted ? dialog->answer() : std::nullopt;
    delete dialog.data();
    return answer;
}

} // namespace kestrune
