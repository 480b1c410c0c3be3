/*
 * Puts a RawJsonModel on screen as a heading, a plain text editor, an error line and two buttons
 * that show only while an edit is unapplied. Typing and button clicks change the model first, and
 * display() then brings every widget in line with it. Because display() also runs on each
 * keystroke, it must not disturb text that already matches.
 */
#include "kestrune_editor/ui/forms/raw_json_section.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"

namespace kestrune {

RawJsonSection::RawJsonSection(FormServices services, JsonPath path, RawJsonModel::KeySet managedKeys,
                               bool hideWhenEmpty, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    model_ = std::make_unique<RawJsonModel>(*services_.session, std::move(path), std::move(managedKeys), hideWhenEmpty);
    setObjectName("raw:" + QString::fromStdString(model_->path().toString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    heading_ = new QLabel(this);
    heading_->setObjectName("raw-heading");
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    row->addWidget(heading_, 1);
    revert_ = new QPushButton("Revert", this);
    revert_->setObjectName("raw-revert");
    revert_->setFlat(true);
    showFocusRing(revert_);
    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("raw-apply");
    row->addWidget(revert_);
    row->addWidget(apply_);
    column->addLayout(row);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("raw-json");
    text_->setPlaceholderText("{ }");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next widget instead of putting a tab character into the JSON.
    text_->setTabChangesFocus(true);
    showFocusBorder(text_);
    QFont mono = text_->font();
    mono.setFamilies({"Consolas", "DejaVu Sans Mono", "Liberation Mono", "monospace"});
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    text_->setFont(mono);
    column->addWidget(text_);
    error_ = makeErrorLine(this);
    column->addWidget(error_);

    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText, so without this check text loaded by display()
        // would count as a user edit and mark the model dirty.
        if (loading_) return;
        model_->edit(text_->toPlainText().toStdString());
        display();
    });
    connect(revert_, &QPushButton::clicked, this, [this] {
        model_->revert();
        display();
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        services_.run([this] { model_->apply(); });
        // Shows either the message of a rejected text or the text as it was read back after the
        // writes.
        display();
    });
    // Comes last because display() touches each widget made above.
    display();
}

void RawJsonSection::rebind(const JsonPath& path, RawJsonModel::KeySet managedKeys, bool hideWhenEmpty) {
    model_->rebind(path, std::move(managedKeys), hideWhenEmpty);
    setObjectName("raw:" + QString::fromStdString(model_->path().toString()));
    display();
}

void RawJsonSection::display() {
    heading_->setText(QString::fromStdString(model_->heading()));
    revert_->setVisible(model_->dirty());
    apply_->setVisible(model_->dirty());
    const QString wanted = QString::fromStdString(model_->text());
    // setPlainText resets the cursor and the undo history, so it runs only when the model's text
    // differs from the editor's.
    if (text_->toPlainText() != wanted) {
        loading_ = true;
        text_->setPlainText(wanted);
        loading_ = false;
    }
    // Without wrapping, one block is one line. The height follows the text from 2 to 24 lines, and
    // longer text scrolls. With a line spacing of 15, a frame of 1 and a margin of 4, 12 lines
    // give 180 + 2 + 8 = 190 pixels.
    const int lines = std::clamp(text_->document()->blockCount(), 2, 24);
    text_->setFixedHeight(lines * text_->fontMetrics().lineSpacing() + 2 * text_->frameWidth() +
                          static_cast<int>(text_->document()->documentMargin() * 2));
    showErrorLine(error_, model_->error());
    // A section that hides when empty still stays up while dirty, so deleting all its text does
    // not make it vanish under the user.
    setVisible(model_->visible());
}

} // namespace kestrune
