/*
 * Builds the modal form and runs it from opening to answer. The constructor lays out the fields,
 * and Create leads to check(), which passes their raw texts to checkNewPlace and either stores the
 * answer and accepts or shows the error and stays open. ask() creates the dialog, waits in exec(),
 * copies the answer out and deletes the dialog. The kind box exists only for a map, so code that
 * reads it has to allow for null.
 */
#include "kestrune_editor/ui/shell/new_place_dialog.hpp"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

// The field has no validator: it takes any text, and checkNewPlace does the refusing.
QLineEdit* numberField(const QString& text, const char* name, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    showFocusBorder(field);
    return field;
}

// Enter in a field does nothing: the dialog closes only through its buttons.
class SwallowEnter final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends delivery of the key press, so neither the field nor QDialog's own Enter
    // handling sees it. Qt reports the main key as Key_Return and the keypad one as Key_Enter, so
    // both are tested.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

NewPlaceDialog::NewPlaceDialog(bool isMap, std::set<std::string> taken, QWidget* parent)
    : QDialog(parent), isMap_(isMap), taken_(std::move(taken)) {
    setObjectName("new-place-dialog");
    setWindowTitle(isMap ? "New map" : "New dungeon");
    setModal(true);
    setFixedWidth(360);
    // A child of the dialog, so the filter lives as long as the fields it watches.
    auto* swallow = new SwallowEnter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Id (file name)", this));
    id_ = new QLineEdit(this);
    id_->setObjectName("new-place-id");
    showFocusBorder(id_);
    id_->installEventFilter(swallow);
    layout->addWidget(id_);
    if (isMap) {
        layout->addWidget(new QLabel("Kind", this));
        kind_ = new QComboBox(this);
        kind_->setObjectName("new-place-kind");
        kind_->addItems({"town", "world"});
        showFocusRing(kind_);
        layout->addWidget(kind_);
    }
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(isMap ? "Width" : "Size (square)", this), 0, 0);
    sizes->addWidget(new QLabel(isMap ? "Height" : "Levels", this), 0, 1);
    // The starting numbers already pass the size checks (32 by 32 for a map, size 8 with 1 level
    // for a dungeon), so only the id has to be typed.
    first_ = numberField(isMap ? "32" : "8", "new-place-first", this);
    second_ = numberField(isMap ? "32" : "1", "new-place-second", this);
    first_->installEventFilter(swallow);
    second_->installEventFilter(swallow);
    sizes->addWidget(first_, 1, 0);
    sizes->addWidget(second_, 1, 1);
    layout->addLayout(sizes);
    error_ = new QLabel(this);
    error_->setObjectName("new-place-error");
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, errorColor());
    error_->setPalette(palette);
    error_->hide();
    layout->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("new-place-cancel");
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off on both,
    // Enter in another control, such as the kind box, presses neither.
    cancel->setAutoDefault(false);
    showFocusRingInside(cancel);
    auto* create = new QPushButton("Create", this);
    create->setObjectName("new-place-create");
    create->setAutoDefault(false);
    showFocusRingInside(create);
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, [this] { check(); });
    id_->setFocus(Qt::OtherFocusReason);
}

void NewPlaceDialog::check() {
    // A dungeon has no kind box, and a box may have no current entry; both cases fall back to
    // "town".
    const std::string kind = kind_ != nullptr && kind_->currentIndex() >= 0 ? kind_->currentText().toStdString()
                                                                              : "town";
    const NewPlaceCheck result = checkNewPlace(isMap_, id_->text().toStdString(), kind, first_->text().toStdString(),
                                               second_->text().toStdString(), taken_);
    if (result.answer) {
        // Stored before accept(), because ask() reads the answer once exec() has returned.
        answer_ = result.answer;
        accept();
        return;
    }
    error_->setText(QString::fromStdString(result.error));
    error_->show();
}

std::optional<NewPlaceAnswer> NewPlaceDialog::ask(QWidget* parent, bool isMap, std::set<std::string> taken) {
    // exec() runs its own event loop, in which the parent may be destroyed and take the dialog
    // with it. The QPointer then turns null, and ask() returns none without touching or deleting
    // the dialog again.
    QPointer<NewPlaceDialog> dialog = new NewPlaceDialog(isMap, std::move(taken), parent);
    const int result = dialog->exec();
    if (dialog.isNull()) return std::nullopt;
    // answer() returns a reference into the dialog, so the value is copied before the delete.
    std::optional<NewPlaceAnswer> answer = result == QDialog::Accepted ? dialog->answer() : std::nullopt;
    delete dialog.data();
    return answer;
}

} // namespace kestrune
