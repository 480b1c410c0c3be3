#include "kestrune_editor/ui/shell_pages.hpp"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

QLabel* makeHeading(const QString& text, QWidget* parent, int pointSizeDelta) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() + pointSizeDelta);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

MessagePage::MessagePage(const QString& text, QWidget* parent) : ShellPage(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName("page-message");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    layout->addWidget(label);
}

PlaceholderPage::PlaceholderPage(const QString& heading, const QString& note, QWidget* parent) : ShellPage(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    QLabel* title = makeHeading(heading, this);
    title->setObjectName("page-heading");
    layout->addWidget(title);
    auto* text = new QLabel(note, this);
    text->setObjectName("page-note");
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setEnabled(false);
    layout->addWidget(text);
    layout->addStretch(1);
}

JsonValuePage::JsonValuePage(const EditorSession& session, JsonPath path, const QString& heading, QWidget* parent)
    : ShellPage(parent), session_(session), path_(std::move(path)) {
    // Placed at the top left, at most maxWidth wide: the column takes the
    // width up to its maximum and the spacer the rest.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    auto* column = new QWidget(this);
    column->setMaximumWidth(maxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QLabel* title = makeHeading(heading, column);
    title->setObjectName("page-heading");
    layout->addWidget(title);
    text_ = new QPlainTextEdit(column);
    text_->setObjectName("entity-json");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text_, 1);
    outer->addWidget(column, 1);
    outer->addStretch(0);
    refresh();
}

void JsonValuePage::refresh() {
    const Json* value = session_.document().get(path_);
    const QString text = value == nullptr ? "Nothing to edit at " + QString::fromStdString(path_.toString())
                                          : QString::fromStdString(canonicalText(*value));
    if (text_->toPlainText() == text) return;
    // Keep the reader's place when the value changes under it.
    const int scroll = text_->verticalScrollBar()->value();
    text_->setPlainText(text);
    text_->verticalScrollBar()->setValue(scroll);
}

} // namespace kestrune
