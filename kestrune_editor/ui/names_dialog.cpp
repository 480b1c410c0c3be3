/*
 * Shows generated names as clickable chips and copies the clicked one to the clipboard. The
 * browser object holds the style, category, seed and copied name; the widgets just mirror it. Each
 * action changes the browser first and then calls rebuild, which makes the chips again from its
 * names. The slots run inside guardSlot.
 */
#include "kestrune_editor/ui/names_dialog.hpp"

#include <exception>

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/slot_guard.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* smallText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

// Selects the entry whose text equals current; in a list that cannot be edited, a text without a
// match leaves the selection alone. The constructor calls this before it connects the signals, so
// filling the boxes does not trigger a rebuild.
void fillCombo(QComboBox* combo, const std::vector<std::string>& items, const std::string& current) {
    for (const std::string& item : items) combo->addItem(qs(item));
    combo->setCurrentText(qs(current));
}

} // namespace

NamesDialog::NamesDialog(const std::string& theme, QWidget* parent, NamesBrowser::SeedSource seeds)
    : QDialog(parent), browser_(theme, std::move(seeds)) {
    setObjectName("names-dialog");
    setWindowTitle("Names");
    setFixedWidth(560);

    auto* layout = new QVBoxLayout(this);

    auto* row = new QWidget(this);
    auto* rowLayout = new FlowLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    style_ = new QComboBox(row);
    style_->setObjectName("names-style");
    showFocusRing(style_);
    fillCombo(style_, NamesBrowser::styles(), browser_.style());
    rowLayout->addWidget(style_);
    category_ = new QComboBox(row);
    category_->setObjectName("names-category");
    showFocusRing(category_);
    fillCombo(category_, NamesBrowser::categories(), browser_.category());
    rowLayout->addWidget(category_);
    seed_ = new QLabel(row);
    seed_->setObjectName("names-seed");
    rowLayout->addWidget(seed_);
    auto* more = new QPushButton(QString::fromUtf8("🎲 More"), row);
    more->setObjectName("names-more");
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press this
    // one.
    more->setAutoDefault(false);
    showFocusRingInside(more);
    rowLayout->addWidget(more);
    layout->addWidget(row);

    layout->addWidget(smallText("Click a name to copy it.", this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(220);
    leaveTabToControls(scroll);
    chips_ = new QWidget(scroll);
    chips_->setObjectName("names-chips");
    // Set once for every chip the rebuilds make. The style's focus mark is
    // faint on a chip: the focus rings it instead.
    chips_->setStyleSheet(focusRingSheet(
        "QPushButton", chips_->palette(),
        RingLook{.radius = 10, .paddingY = 3, .paddingX = 10, .outlined = true, .hover = "palette(midlight)"}));
    chipLayout_ = new FlowLayout(chips_, 6);
    scroll->setWidget(chips_);
    // The stretch of 1 gives spare height to the list of chips, not to the rows around it.
    layout->addWidget(scroll, 1);

    copied_ = smallText(QString(), this);
    copied_->setObjectName("names-copied");
    copied_->setVisible(false);
    layout->addWidget(copied_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    close->setObjectName("names-close");
    showFocusRingInside(close);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(style_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        guardSlot("names dialog", [&] {
            browser_.setStyle(text.toStdString());
            rebuild();
        });
    });
    connect(category_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        guardSlot("names dialog", [&] {
            browser_.setCategory(text.toStdString());
            rebuild();
        });
    });
    connect(more, &QPushButton::clicked, this, [this] {
        guardSlot("names dialog", [&] {
            browser_.more();
            rebuild();
        });
    });
    // The signals above fire on later changes only, so the first seed label and chips are made
    // here.
    rebuild();
}

// Brings the seed label, chips and copied line in step with the browser. Chips are not reused, so
// keyboard focus on one is not kept across a rebuild.
void NamesDialog::rebuild() {
    seed_->setText(qs(browser_.seedLabel()));
    // takeAt hands over the layout item but not its widget, so the two are freed separately.
    // Taking index 0 until nothing comes back empties the layout without skipping items.
    while (QLayoutItem* item = chipLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The chip may be the one whose click is being handled.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const std::string& name : browser_.names()) {
        auto* chip = new QPushButton(qs(name), chips_);
        chip->setObjectName("names-chip");
        chip->setAutoDefault(false);
        chip->setCursor(Qt::PointingHandCursor);
        const QString text = qs(name);
        // The text is captured by value, since the list of names it came from does not outlive the
        // loop's use of it.
        connect(chip, &QPushButton::clicked, this, [this, text] { guardSlot("names dialog", [&] { copy(text); }); });
        chipLayout_->addWidget(chip);
    }
    const auto line = browser_.copiedLine();
    copied_->setText(line ? qs(*line) : QString());
    copied_->setVisible(line.has_value());
}

bool NamesDialog::focusNextPrevChild(bool next) {
    // A false result means the focus found no next widget, so there is nothing to scroll to.
    if (!QDialog::focusNextPrevChild(next)) return false;
    // A chip Tab reached from outside the list is scrolled into view too.
    scrollFocusIntoView(focusWidget(), this, nullptr);
    return true;
}

// The clipboard is set first, then the browser notes the name, and the rebuild shows the copied
// line that results. Without a clipboard the browser still records the copy.
void NamesDialog::copy(const QString& name) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(name);
    browser_.copy(name.toStdString());
    rebuild();
}

void NamesDialog::showFor(QWidget* parent, const Json* moduleJson) {
    // The dialog can live on the stack because exec returns only after it has closed.
    NamesDialog dialog(NamesBrowser::startingStyle(moduleJson), parent);
    dialog.exec();
}

} // namespace kestrune
