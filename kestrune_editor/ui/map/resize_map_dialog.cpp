/*
 * Runs a modal form of four text fields and a tile list, and hands back a checked resize or
 * nothing. Typed text stays in the widgets until confirm() copies it into form_, while a tile
 * choice goes into form_ at once through a signal. form_.ok() then decides: an answer closes the
 * dialog, and none leaves it open with the form's error showing. ask() wraps the whole run for a
 * caller.
 */
#include "kestrune_editor/ui/map/resize_map_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// The parameter is moved into form_ first, so the body must read form_, not form.
ResizeMapDialog::ResizeMapDialog(ResizeMapForm form, const std::vector<std::string>& tiles, QWidget* parent)
    : QDialog(parent), form_(std::move(form)) {
    setObjectName("resize-map-dialog");
    setWindowTitle("Resize map");
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QFormLayout;
    width_ = new QLineEdit(qs(form_.width), this);
    width_->setObjectName("resize:width");
    height_ = new QLineEdit(qs(form_.height), this);
    height_->setObjectName("resize:height");
    dx_ = new QLineEdit(qs(form_.dx), this);
    dx_->setObjectName("resize:dx");
    dy_ = new QLineEdit(qs(form_.dy), this);
    dy_->setObjectName("resize:dy");
    for (QLineEdit* field : {width_, height_, dx_, dy_}) showFocusBorder(field);
    sizes->addRow("Width", width_);
    sizes->addRow("Height", height_);
    sizes->addRow("Move content right by", dx_);
    sizes->addRow("Move content down by", dy_);
    fill_ = new QComboBox(this);
    fill_->setObjectName("resize:fill");
    showFocusRing(fill_);
    for (const std::string& tile : tiles) fill_->addItem(qs(tile));
    // findText() gives -1 for a tile that is not in the list, which leaves the box empty. The
    // change signal is connected further down, so neither filling the list nor this line writes to
    // form_.fill.
    fill_->setCurrentIndex(fill_->findText(qs(form_.fill)));
    sizes->addRow("New cells", fill_);
    layout->addLayout(sizes);
    auto* note = new QLabel("NPCs, objects, entrances, events and the arrival position move with the content.", this);
    note->setWordWrap(true);
    layout->addWidget(note);
    error_ = new QLabel(this);
    error_->setObjectName("resize:error");
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, errorColor());
    error_->setPalette(red);
    error_->hide();
    layout->addWidget(error_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    // Without this, a focused Cancel would take over Enter from the default button.
    cancel->setAutoDefault(false);
    QPushButton* ok = buttons->addButton("Resize", QDialogButtonBox::AcceptRole);
    ok->setObjectName("resize:ok");
    ok->setDefault(true);
    for (QPushButton* button : {cancel, ok}) showFocusRingInside(button);
    layout->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    // An empty text means no selection, so the earlier fill tile is kept.
    connect(fill_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) form_.fill = text.toStdString();
    });
}

void ResizeMapDialog::confirm() {
    form_.width = width_->text().toStdString();
    form_.height = height_->text().toStdString();
    form_.dx = dx_->text().toStdString();
    form_.dy = dy_->text().toStdString();
    // Each attempt overwrites answer_, so a failed one leaves it empty.
    answer_ = form_.ok();
    if (answer_) {
        accept();
        return;
    }
    error_->setText(qs(form_.error.value_or("")));
    error_->show();
}

std::optional<ResizeAnswer> ResizeMapDialog::ask(QWidget* parent, ResizeMapForm form,
                                                 const std::vector<std::string>& tiles) {
    ResizeMapDialog dialog(std::move(form), tiles, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The answer is copied out before the local dialog is destroyed.
    return dialog.answer();
}

} // namespace kestrune
