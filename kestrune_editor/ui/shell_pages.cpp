/*
 * Builds the simple text pages of the page area and the heading label that other pages share.
 * Texts are set as plain text, so markup in them is shown literally.
 */
#include "kestrune_editor/ui/shell_pages.hpp"

#include <QLabel>
#include <QVBoxLayout>


namespace kestrune {

QLabel* makeHeading(const QString& text, QWidget* parent, int pointSizeDelta) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // The size is relative to the label's own font, so headings follow the application font: at 10
    // points, a delta of 5 gives 15.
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
    // Disabling the label draws it in the palette's muted text colour; it takes no input anyway.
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
    // The stretch takes the spare height, which keeps the heading and note at the top.
    layout->addStretch(1);
}

} // namespace kestrune
