/*
 * Asks for the template, title, id and folder of a new module and keeps the resulting request for
 * the caller. The state object holds the answers and the rules; the widgets report input to it and
 * refresh copies it back to them. Confirming asks the state for a request and closes the dialog
 * only when one comes back. Signals are blocked while refresh writes to the template and id
 * fields, so its own changes do not return as user input.
 */
#include "kestrune_editor/ui/new_module_dialog.hpp"

#include <algorithm>
#include <exception>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

// The state is built before any widget, because the window title, introduction, field texts and
// main button label are all read from it.
NewModuleDialog::NewModuleDialog(std::optional<std::string> initialParent, bool generate, QWidget* parent)
    : QDialog(parent), state_(std::move(initialParent), generate) {
    setObjectName("new-module-dialog");
    setWindowTitle(qs(state_.dialogTitle()));
    setModal(true);
    // The picker is a replaceable function. It returns nothing when the user cancels, and
    // otherwise a path with forward slashes on every platform.
    pickFolder = [this]() -> std::optional<std::string> {
        const QString folder =
            QFileDialog::getExistingDirectory(this, "Create the module in this folder", pickerStart(state_.parent()));
        if (folder.isEmpty()) return std::nullopt;
        return QDir::fromNativeSeparators(folder).toStdString();
    };

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* intro = new QLabel(qs(state_.introduction()), this);
    intro->setWordWrap(true);
    intro->setFixedWidth(460);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    template_ = new QComboBox(this);
    template_->setObjectName("new-module:template");
    showFocusRing(template_);
    for (ModuleTemplate t : allModuleTemplates()) {
        // The template is stored with the item as a number, so refresh can find it by value
        // whatever the order or wording of the labels.
        template_->addItem(qs(moduleTemplateLabel(t)), static_cast<int>(t));
    }
    form->addRow("Template", template_);
    description_ = new QLabel(this);
    description_->setObjectName("new-module:description");
    description_->setWordWrap(true);
    // A fixed width lets the label's height follow its text, and the fixed
    // size of the dialog follows the label: the longer descriptions wrap
    // onto more lines instead of being cut off.
    description_->setFixedWidth(340);
    QFont small = description_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    description_->setFont(small);
    // The room of the longest description is kept for every template, so
    // that choosing one moves neither the fields nor the buttons under it.
    int tallest = 0;
    // Measures each description at the fixed width of 340 and keeps the greatest height. The
    // smaller font must already be set, or the heights would be too large. The loop leaves the
    // last description in the label; the refresh at the end of the constructor puts the right one
    // back.
    for (ModuleTemplate t : allModuleTemplates()) {
        description_->setText(qs(moduleTemplateDescription(t)));
        tallest = std::max(tallest, description_->heightForWidth(description_->width()));
    }
    description_->setMinimumHeight(tallest);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(QString(), description_);
    title_ = new QLineEdit(qs(state_.title()), this);
    title_->setObjectName("new-module:title");
    showFocusBorder(title_);
    form->addRow("Title", title_);
    id_ = new QLineEdit(qs(state_.id()), this);
    id_->setObjectName("new-module:id");
    showFocusBorder(id_);
    form->addRow("Id (folder name)", id_);
    layout->addLayout(form);

    auto* folderRow = new QHBoxLayout;
    folder_ = new QLabel(this);
    folder_->setObjectName("new-module:folder");
    // Plain text keeps a folder name that looks like markup from being rendered as such.
    folder_->setTextFormat(Qt::PlainText);
    folderRow->addWidget(folder_, 1);
    auto* pick = new QPushButton(makeIcon(IconKind::folder, palette().color(QPalette::ButtonText)), "Folder…", this);
    pick->setObjectName("new-module:pick");
    pick->setAutoDefault(false);
    showFocusRingInside(pick);
    folderRow->addWidget(pick);
    layout->addLayout(folderRow);

    error_ = new QLabel(this);
    error_->setObjectName("new-module:error");
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, errorColor());
    error_->setPalette(red);
    layout->addWidget(error_);

    auto* buttons = new QDialogButtonBox(this);
    // One role for both, so the platform keeps them in the order added:
    // Cancel first, the main button last, as in the editor's other questions.
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::ActionRole);
    cancel->setObjectName("new-module:cancel");
    cancel->setAutoDefault(false);
    showFocusRingInside(cancel);
    QPushButton* ok = buttons->addButton(qs(state_.okLabel()), QDialogButtonBox::ActionRole);
    ok->setObjectName("new-module:ok");
    ok->setDefault(true);
    showFocusRingInside(ok);
    layout->addWidget(buttons);

    // Connected after the items are added: the first addItem changes the index from -1 to 0 and
    // would otherwise count as a choice by the user.
    connect(template_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) {
            state_.chooseTemplate(std::nullopt);
        } else {
            state_.chooseTemplate(static_cast<ModuleTemplate>(template_->itemData(index).toInt()));
        }
        refresh();
    });
    // Edits the user types go to the state; text the dialog puts into the id
    // field itself is set with signals blocked, so it never counts as typed.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.typeTitle(text.toStdString());
        refresh();
    });
    connect(id_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.typeId(text.toStdString());
        refresh();
    });
    connect(pick, &QPushButton::clicked, this, [this] {
        try {
            // Both an unset picker and a cancelled one give no value, and the folder chosen before
            // stays.
            if (const auto folder = pickFolder ? pickFolder() : std::nullopt) state_.chooseFolder(*folder);
        } catch (const std::exception&) {
            // A picker that failed chooses nothing.
        }
        refresh();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The action role neither accepts nor rejects the dialog by itself, so both buttons need their
    // own connection.
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });

    title_->setFocus();
    refresh();
}

// Tries to turn the answers into a request. If the state gives none, or throws, request_ is empty
// and the dialog stays open.
void NewModuleDialog::confirm() {
    try {
        request_ = state_.ok();
    } catch (const std::exception&) {
        request_.reset();
    }
    // Runs before the check, so an error the state recorded while refusing is shown in the dialog
    // that remains.
    refresh();
    if (request_) accept();
}

// Writes the state into the widgets, and is called after each change to it. The title field is
// left out, since its text comes from the user once the constructor has filled it.
void NewModuleDialog::refresh() {
    description_->setText(qs(moduleTemplateDescription(state_.moduleTemplate())));
    {
        // Without the block, setting the index would call chooseTemplate again from inside
        // refresh.
        const QSignalBlocker block(template_);
        template_->setCurrentIndex(template_->findData(static_cast<int>(state_.moduleTemplate())));
    }
    const QString id = qs(state_.id());
    // setText moves the cursor to the end, so an id that already matches is left alone; otherwise
    // typing in the middle of it would jump with each key.
    if (id_->text() != id) {
        const QSignalBlocker block(id_);
        id_->setText(id);
    }
    const QString folder = qs(state_.folderText());
    folder_->setToolTip(folder);
    // Cutting the middle keeps the start of the path and its last folder readable within 380
    // pixels; the tooltip has the full text.
    folder_->setText(folder_->fontMetrics().elidedText(folder, Qt::ElideMiddle, 380));
    error_->setVisible(state_.error().has_value());
    error_->setText(state_.error() ? qs(*state_.error()) : QString());
}

} // namespace kestrune
