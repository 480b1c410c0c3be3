/*
 * Builds the portrait dialog's widgets once and from then on treats them as a view of state_,
 * which holds the choices and makes the decisions. A user signal goes through act(), which runs
 * one change on the state and then, unless told otherwise, calls rebuild() to copy the state back
 * into the widgets and redraw the preview. The build steps have to come before the first
 * rebuild(), which uses nearly all the widget pointers without a null test. Saving leaves the
 * answers in result_ and closes the dialog. makePortrait() at the end wraps the dialog in the
 * whole run: ask, prepare, confirm a replacement, save.
 */
#include "kestrune_editor/ui/portrait_dialog.hpp"

#include <algorithm>
#include <exception>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/portrait_save_steps.hpp"
#include "kestrune_editor/ui/slot_guard.hpp"
#include "kestrune_engine/gen/portrait/portrait_save.hpp"

namespace kestrune {

namespace {

// Of the 980 pixels the left column takes 380 and the gap 16, which leaves 584 for the pickers and
// their scroll bar. Three pickers of 180 use 540 of that before the gaps between them.
constexpr int kContentWidth = 980;
constexpr int kContentHeight = 600;
constexpr int kLeftWidth = 380;
constexpr int kPickerWidth = 180;
// A whole number, so that the unsmoothed scaling turns each picture pixel into an equal block. At
// 3 the framed preview is 362 wide and leaves 18 of kLeftWidth for the scroll bar; at 4 it would
// need 482 and no longer fit the column.
constexpr int kScale = 3;
// The room inside the description's border.
constexpr int kDescriptionPadding = 2;
// How much of a column shows around the control that Tab moves to.
constexpr int kFocusRoom = 16;

const char* const kHint =
    "Describe the person: who, age, hair and beard, what they wear and hold, their mood, where they stand "
    "(\"old dwarf smith with a red braided beard, grinning, holding a hammer, in a forge\"). \"Read it\" sets "
    "the pickers; \"any\" is left to the seed.";

// Reads the text as UTF-8, the encoding toStdString() writes, so the comparisons between widget
// and state text in rebuild() hold for accented letters too.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The plain text format matters because these labels also show lines that come from the state: a
// "<" in them appears as typed and is not taken for markup.
QLabel* smallText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* titleText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    label->setFont(font);
    return label;
}

// WindowText is the palette role a QLabel draws its text with. The palette is copied, changed and
// set back, so the label's other colours stay as they were.
void setErrorColour(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, errorColor());
    label->setPalette(palette);
}

// The top byte of the value is dropped and replaced by full opacity: 0x00A03020 and 0x12A03020
// both give 0xFFA03020.
QIcon swatch(uint32_t rgb) {
    QPixmap pixmap(12, 12);
    pixmap.fill(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (rgb & 0xFFFFFFu))));
    return QIcon(pixmap);
}

// The signature of a picker's entries: a refill is needed only when it
// differs.
std::string entriesOf(const PortraitPicker& picker) {
    // A label "any" with one choice of value "red", label "Red" and swatch 0xFF0000 gives "any", a
    // line break, "red", a tab and "Red#16711680". The current choice is left out on purpose of
    // the comparison: a new selection alone needs no refill.
    std::string text = picker.anyLabel;
    for (const PortraitChoice& choice : picker.choices) {
        text += '\n';
        text += choice.value;
        text += '\t';
        text += choice.label;
        if (choice.swatch) text += '#' + std::to_string(*choice.swatch);
    }
    return text;
}

// The "any" entry is row 0 and carries no data, which is how the handler in addPicker() tells it
// from a real choice. The choices therefore start at row 1, an offset rebuildPickers() has to add.
// Filling disturbs the selection, so the caller sets the current row afterwards.
void fillPicker(QComboBox* combo, const PortraitPicker& picker) {
    combo->clear();
    combo->addItem(qs(picker.anyLabel));
    for (const PortraitChoice& choice : picker.choices) {
        if (choice.swatch) {
            combo->addItem(swatch(*choice.swatch), qs(choice.label), qs(choice.value));
        } else {
            combo->addItem(qs(choice.label), qs(choice.value));
        }
    }
}

} // namespace

// Without a seed source an empty function is handed to the state. Both columns are built from
// state_, which is initialised before this body runs.
MakePortraitDialog::MakePortraitDialog(PortraitDialog dialog, QWidget* parent, PortraitDialogState::SeedSource seeds)
    : QDialog(parent), state_(std::move(dialog), std::move(seeds)) {
    setObjectName("portrait-dialog");
    setWindowTitle("Make a portrait");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* content = new QWidget(this);
    content->setFixedSize(kContentWidth, kContentHeight);
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);

    auto* left = new QScrollArea(content);
    left->setFrameShape(QFrame::NoFrame);
    left->setWidgetResizable(true);
    left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->setFixedWidth(kLeftWidth);
    leaveTabToControls(left);
    // The column leaves room for its scroll bar.
    left->setWidget(buildLeft(kLeftWidth - left->verticalScrollBar()->sizeHint().width()));
    columns->addWidget(left);

    auto* right = new QScrollArea(content);
    right->setFrameShape(QFrame::NoFrame);
    right->setWidgetResizable(true);
    right->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leaveTabToControls(right);
    right->setWidget(buildPickers());
    columns->addWidget(right, 1);
    layout->addWidget(content, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("portrait-cancel");
    cancel->setFlat(true);
    // QDialog makes a focused auto-default button the one that Enter presses. With this off, here
    // and on the buttons of the left column, "Save picture" stays the default.
    cancel->setAutoDefault(false);
    showFocusRingInside(cancel);
    actions->addWidget(cancel);
    save_ = new QPushButton("Save picture", this);
    save_->setObjectName("portrait-save");
    save_->setDefault(true);
    showFocusRingInside(save_);
    actions->addWidget(save_);
    layout->addLayout(actions);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Saving changes nothing in the state, so no rebuild follows; after a successful save the
    // dialog is already closing.
    connect(save_, &QPushButton::clicked, this, [this] { act([this] { save(); }, false); });
    // The picker combos are still empty here. This first pass fills them, hides the pickers that
    // do not apply and draws the first preview.
    rebuild();
    // The dialog opens with the keyboard in its first text field, the
    // description, where the first key typed goes.
    description_->setFocus(Qt::TabFocusReason);
}

// The base class moves the focus and returns false when there was no control to move to; in that
// case there is nothing to scroll to.
bool MakePortraitDialog::focusNextPrevChild(bool next) {
    if (!QDialog::focusNextPrevChild(next)) return false;
    // Both columns scroll to show the control Tab reached; a text field is
    // shown by its cursor, so some room around it shows the whole field.
    scrollFocusIntoView(focusWidget(), this, [](const QScrollArea*) { return kFocusRoom; });
    return true;
}

// The column is made without a parent; the scroll area takes ownership of it in setWidget().
QWidget* MakePortraitDialog::buildLeft(int width) {
    auto* column = new QWidget;
    column->setFixedWidth(width);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(smallText(kHint, column));

    // With no people to choose from npc_ stays null, and rebuild() tests for that.
    if (!state_.dialog().npcs.empty()) {
        layout->addWidget(new QLabel("For (optional: uses their look and job)", column));
        npc_ = new QComboBox(column);
        npc_->setObjectName("portrait-npc");
        npc_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        showFocusRing(npc_);
        for (const std::string& entry : state_.npcEntries()) npc_->addItem(qs(entry));
        layout->addWidget(npc_);
        // activated is sent for a choice the user makes, not for setCurrentIndex(), so rebuild()
        // can set the row without coming back here. The row is used directly as an index into
        // npcs, so npcEntries() has to list them in the same order.
        connect(npc_, &QComboBox::activated, this, [this](int index) {
            act([&] {
                const auto& npcs = state_.dialog().npcs;
                if (index >= 0 && static_cast<std::size_t>(index) < npcs.size()) state_.pickNpc(npcs[index].key);
            });
        });
    }

    layout->addWidget(new QLabel("Description", column));
    description_ = new QPlainTextEdit(column);
    description_->setObjectName("portrait-description");
    description_->setPlainText(qs(state_.description()));
    // Tab goes on to the next control, as from every other field; a
    // description has no use for tab characters.
    description_->setTabChangesFocus(true);
    showFocusBorder(description_, kDescriptionPadding, kDescriptionPadding);
    layout->addWidget(description_);
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike the signals of the other fields, textChanged is also sent when rebuild() sets the
        // text itself. Without this test that would be treated as typing and handed back to the
        // state.
        if (updating_) return;
        // Typing alone does not rebuild: the preview follows a reading.
        act([this] { state_.setDescription(description_->toPlainText().toStdString()); }, false);
        fitDescription();
    });
    fitDescription();

    auto* readRow = new QHBoxLayout;
    auto* read = new QPushButton("Read it", column);
    read->setObjectName("portrait-read");
    read->setAutoDefault(false);
    showFocusRingInside(read);
    readRow->addWidget(read);
    auto* clear = new QPushButton("All to \"any\"", column);
    clear->setObjectName("portrait-clear");
    clear->setFlat(true);
    clear->setAutoDefault(false);
    showFocusRingInside(clear);
    readRow->addWidget(clear);
    readRow->addStretch(1);
    layout->addLayout(readRow);
    connect(read, &QPushButton::clicked, this, [this] { act([this] { state_.readIt(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { act([this] { state_.clearAll(); }); });

    understood_ = smallText(QString(), column);
    understood_->setObjectName("portrait-understood");
    layout->addWidget(understood_);
    unknown_ = smallText(QString(), column);
    unknown_->setObjectName("portrait-unknown");
    setErrorColour(unknown_);
    layout->addWidget(unknown_);

    auto* styleRow = new QHBoxLayout;
    auto* styleBox = new QVBoxLayout;
    styleBox->addWidget(new QLabel("Setting style", column));
    theme_ = new QComboBox(column);
    theme_->setObjectName("portrait-theme");
    theme_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    showFocusRing(theme_);
    for (const std::string& entry : state_.themeEntries()) theme_->addItem(qs(entry));
    styleBox->addWidget(theme_);
    styleRow->addLayout(styleBox, 1);
    auto* seedBox = new QVBoxLayout;
    seedBox->addWidget(new QLabel("Seed", column));
    seed_ = new QLineEdit(column);
    seed_->setObjectName("portrait-seed");
    seed_->setFixedWidth(120);
    // The pattern also accepts an empty field, so the seed can be cleared while typing. It sets no
    // limit on the length: the state receives the raw text and has to deal with any size. The
    // validator is a child of the field because setValidator() does not take ownership.
    seed_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), seed_));
    seed_->setInputMethodHints(Qt::ImhDigitsOnly);
    seed_->setText(qs(state_.seedText()));
    showFocusBorder(seed_);
    seedBox->addWidget(seed_);
    styleRow->addLayout(seedBox);
    auto* dice = new QToolButton(column);
    dice->setObjectName("portrait-dice");
    dice->setText(QString::fromUtf8("🎲"));
    dice->setToolTip("Another seed");
    dice->setAutoRaise(true);
    showFocusRing(dice);
    styleRow->addWidget(dice, 0, Qt::AlignBottom);
    layout->addLayout(styleRow);
    // The entries are fetched again and the row is looked up in them, so themeEntries() has to
    // keep the order the combo was filled in.
    connect(theme_, &QComboBox::activated, this, [this](int index) {
        act([&] {
            const auto entries = state_.themeEntries();
            if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) state_.chooseTheme(entries[index]);
        });
    });
    // textEdited is sent for the user's edits but not for setText(), so the rebuild after each key
    // does not call this again.
    connect(seed_, &QLineEdit::textEdited, this,
            [this](const QString& text) { act([&] { state_.setSeedText(text.toStdString()); }); });
    connect(dice, &QToolButton::clicked, this, [this] { act([this] { state_.rollSeed(); }); });

    layout->addWidget(new QLabel("Picture id", column));
    id_ = new QLineEdit(column);
    id_->setObjectName("portrait-id");
    id_->setText(qs(state_.idText()));
    showFocusBorder(id_);
    layout->addWidget(id_);
    idError_ = smallText(QString(), column);
    idError_->setObjectName("portrait-id-error");
    setErrorColour(idError_);
    layout->addWidget(idError_);
    idNote_ = smallText(QString(), column);
    idNote_->setObjectName("portrait-id-note");
    layout->addWidget(idNote_);
    connect(id_, &QLineEdit::textEdited, this,
            [this](const QString& text) { act([&] { state_.setIdText(text.toStdString()); }); });

    preview_ = new QLabel(column);
    preview_->setObjectName("portrait-preview");
    // The 2 extra pixels are the 1 pixel border on both sides: 362 by 194 around a picture of 360
    // by 192.
    preview_->setFixedSize(120 * kScale + 2, 64 * kScale + 2);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet("QLabel { border: 1px solid palette(mid); }");
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    auto* caption = smallText(QString::fromUtf8("120×64, shown 3× here"), column);
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption);
    layout->addStretch(1);
    return column;
}

QWidget* MakePortraitDialog::buildPickers() {
    auto* column = new QWidget;
    column->setObjectName("portrait-pickers");
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The picker widgets are made once, from the sections the state gives for the opening look.
    // Later looks only fill, show or hide them; rebuildPickers() passes over a key that has no
    // widgets.
    const Look look = state_.look();
    for (const PortraitSection& section : state_.sections(look)) {
        layout->addWidget(titleText(qs(section.title), column));
        auto* box = new QWidget(column);
        auto* flow = new FlowLayout(box, 10);
        flow->setContentsMargins(0, 0, 0, 8);
        for (const PortraitPicker& picker : section.pickers) {
            addPicker(picker.key, picker.label, flow, box);
            // "and" is shown only while something is held; its place is
            // right after "Holding".
            if (picker.key == "prop1") addPicker("prop2", "and", flow, box);
        }
        // The title serves as the key here. rebuildMarks() uses the pointers set in this block
        // without a null test, so the state has to supply a section with exactly this title.
        if (section.title == "Marks") {
            marksBox_ = box;
            marksLayout_ = flow;
            marksAny_ = new QToolButton(box);
            marksAny_->setObjectName("portrait:marks-any");
            marksAny_->setCheckable(true);
            showFocusRingInside(marksAny_);
            flow->addWidget(marksAny_);
            markAdd_ = new QComboBox(box);
            markAdd_->setObjectName("portrait:mark-add");
            markAdd_->setFixedWidth(kPickerWidth);
            markAdd_->setPlaceholderText(QString::fromUtf8("Add a mark…"));
            showFocusRing(markAdd_);
            flow->addWidget(markAdd_);
            // clicked comes from the user and not from setChecked(), so rebuildMarks() can set the
            // button without changing the state.
            connect(marksAny_, &QToolButton::clicked, this,
                    [this](bool checked) { act([&] { state_.setMarksAny(checked); }); });
            connect(markAdd_, &QComboBox::activated, this, [this](int index) {
                act([&] {
                    // The mark is stored as an int in the item's data by rebuildMarks() and cast
                    // back here; the row number has no meaning of its own, as the list changes
                    // with the marks already chosen.
                    const QVariant value = markAdd_->itemData(index);
                    if (value.isValid()) state_.addMark(static_cast<Mk>(value.toInt()));
                });
            });
        }
        // As with "Marks", the title has to match exactly: rebuild() sets night_ without testing
        // it for null.
        if (section.title == "Where") {
            night_ = new QCheckBox("at night", box);
            night_->setObjectName("portrait:night");
            showFocusRing(night_);
            flow->addWidget(night_);
            connect(night_, &QCheckBox::clicked, this,
                    [this](bool checked) { act([&] { state_.setNight(checked); }); });
        }
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return column;
}

// Makes the caption and an empty combo; the entries come later from rebuildPickers(). The Picker
// record holds plain pointers, as the widgets belong to their Qt parents.
void MakePortraitDialog::addPicker(const std::string& key, const std::string& label, FlowLayout* layout,
                                   QWidget* parent) {
    Picker picker;
    picker.box = new QWidget(parent);
    auto* stack = new QVBoxLayout(picker.box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    auto* caption = new QLabel(qs(label), picker.box);
    caption->setFixedWidth(kPickerWidth);
    caption->setWordWrap(true);
    stack->addWidget(caption);
    picker.combo = new QComboBox(picker.box);
    picker.combo->setObjectName(qs("portrait:" + key));
    picker.combo->setFixedWidth(kPickerWidth);
    picker.combo->setIconSize(QSize(12, 12));
    picker.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    showFocusRing(picker.combo);
    stack->addWidget(picker.combo);
    layout->addWidget(picker.box);
    QComboBox* combo = picker.combo;
    // The key is captured by copy because it may be a temporary, as "prop2" is in buildPickers(),
    // while the handler lives as long as the combo. The combo pointer is copied out beforehand
    // since the record itself is moved into the map.
    connect(combo, &QComboBox::activated, this, [this, key, combo](int index) {
        act([&] {
            const QVariant value = combo->itemData(index);
            // Row 0 has no data and so becomes nullopt, which clears the choice back to "any".
            state_.choose(key, value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt);
        });
    });
    pickers_.emplace(key, std::move(picker));
}

// When the action throws, the rebuild is skipped along with the rest of the guarded body. Callers
// pass false where a rebuild is not wanted: for saving and for typing in the description.
void MakePortraitDialog::act(const std::function<void()>& action, bool rebuildAfter) {
    guardSlot("portrait dialog", [&] {
        action();
        if (rebuildAfter) rebuild();
    });
}

void MakePortraitDialog::save() {
    // Checked again although rebuild() disables the button: save() is public, and typing in the
    // description does not refresh the button.
    if (!state_.canSave()) return;
    // Stored before accept(), so that the answers are there as soon as exec() returns in ask().
    result_ = state_.answers();
    accept();
}

void MakePortraitDialog::rebuild() {
    // Set and cleared outside the guard, so that a failure the guard catches cannot leave the flag
    // on, which would make the description ignore typing from then on.
    updating_ = true;
    guardSlot("portrait dialog", [this] {
        if (npc_ != nullptr) {
            const auto index = state_.npcIndex();
            // Row -1 shows the combo with nothing selected, for a state in which no person is
            // picked.
            npc_->setCurrentIndex(index ? static_cast<int>(*index) : -1);
        }
        // Text that already matches is left alone, because setPlainText() would reset the cursor
        // and the undo history.
        if (description_->toPlainText().toStdString() != state_.description()) {
            description_->setPlainText(qs(state_.description()));
            fitDescription();
        }
        const auto understood = state_.understoodLine();
        understood_->setText(understood ? qs(*understood) : QString());
        understood_->setVisible(understood.has_value());
        const auto unknown = state_.notUnderstoodLine();
        unknown_->setText(unknown ? qs(*unknown) : QString());
        unknown_->setVisible(unknown.has_value());
        const auto themeIndex = state_.themeIndex();
        theme_->setCurrentIndex(themeIndex ? static_cast<int>(*themeIndex) : -1);
        // The same care for the seed and the id: setText() moves the cursor to the end, so someone
        // editing the middle of the field would be thrown out of place on each key.
        if (seed_->text().toStdString() != state_.seedText()) seed_->setText(qs(state_.seedText()));
        if (id_->text().toStdString() != state_.idText()) id_->setText(qs(state_.idText()));
        const auto error = state_.idError();
        idError_->setText(error ? qs(*error) : QString());
        idError_->setVisible(error.has_value());
        const auto note = state_.idNote();
        idNote_->setText(note ? qs(*note) : QString());
        idNote_->setVisible(note.has_value());
        save_->setEnabled(state_.canSave());

        // Worked out once and shared by the preview, the pickers and the marks, so that all three
        // describe the same portrait.
        const Look look = state_.look();
        const std::vector<uint8_t> png = state_.previewPng(look);
        QImage image;
        // The old picture stays until the new one has decoded.
        if (image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG")) {
            // FastTransformation copies pixels without smoothing, so the 120 by 64 picture becomes
            // 360 by 192 with hard edges. The ratio stays the same, so ignoring it distorts
            // nothing.
            preview_->setPixmap(QPixmap::fromImage(
                image.scaled(120 * kScale, 64 * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        }
        rebuildPickers(look);
        rebuildMarks(look);
        night_->setChecked(state_.spec().night);
    });
    updating_ = false;
}

// Collects the keys present in the current sections and hides the other pickers at the end. They
// are hidden rather than deleted, so they keep their entries and need no refill if they return
// unchanged.
void MakePortraitDialog::rebuildPickers(const Look& look) {
    std::set<std::string> shown;
    for (const PortraitSection& section : state_.sections(look)) {
        for (const PortraitPicker& picker : section.pickers) {
            const auto found = pickers_.find(picker.key);
            if (found == pickers_.end()) continue;
            Picker& widgets = found->second;
            std::string entries = entriesOf(picker);
            if (entries != widgets.filledFrom) {
                fillPicker(widgets.combo, picker);
                widgets.filledFrom = std::move(entries);
            }
            // Row 0 is "any", so choice 2 is row 3, and no current choice selects row 0.
            widgets.combo->setCurrentIndex(picker.current ? static_cast<int>(*picker.current) + 1 : 0);
            shown.insert(picker.key);
        }
    }
    for (auto& [key, widgets] : pickers_) widgets.box->setVisible(shown.contains(key));
}

void MakePortraitDialog::rebuildMarks(const Look& look) {
    const PortraitMarks marks = state_.marks(look);
    marksAny_->setText(qs(marks.anyText));
    marksAny_->setChecked(marks.anySelected);

    // The labels of the chosen marks, one per line, serve as the signature of the chip row. With
    // no marks it is empty, which equals the initial marksBuiltFrom_, so the row made by
    // buildPickers() is kept at the start.
    std::string builtFrom;
    for (const auto& chip : marks.chosen) builtFrom += chip.label + '\n';
    if (builtFrom != marksBuiltFrom_) {
        marksBuiltFrom_ = builtFrom;
        // The chips sit between the "any" chip and the add list: both are
        // taken out and put back around the new chips.
        marksLayout_->removeWidget(marksAny_);
        marksLayout_->removeWidget(markAdd_);
        // The two lasting widgets are out of the layout by now, so what this loop takes and
        // discards are the old chips. takeAt() returns null once the layout is empty.
        while (QLayoutItem* item = marksLayout_->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                // The chip may be the one whose remove control is being
                // handled; it goes once the event is over, and leaves the
                // widget tree now so that nothing finds it.
                widget->hide();
                // deleteLater() leaves the old chip alive for a while, and a mark that is still
                // chosen gets a new chip with the same name below. Clearing the names of the chip
                // and its children keeps a lookup by name from returning the old ones.
                widget->setObjectName(QString());
                for (QObject* child : widget->findChildren<QObject*>()) child->setObjectName(QString());
                widget->deleteLater();
            }
            // takeAt() hands the item to the caller. Deleting it does not delete the widget it
            // held, which is why the chip is dealt with separately above.
            delete item;
        }
        marksLayout_->addWidget(marksAny_);
        for (const auto& chip : marks.chosen) {
            const std::string name(nameOf(chip.mark));
            auto* widget = new QFrame(marksBox_);
            widget->setProperty("chip", true);
            widget->setObjectName(qs("portrait:mark:" + name));
            auto* row = new QHBoxLayout(widget);
            row->setContentsMargins(8, 2, 2, 2);
            row->setSpacing(2);
            row->addWidget(new QLabel(qs(chip.label), widget));
            auto* remove = new QToolButton(widget);
            remove->setObjectName(qs("portrait:mark-remove:" + name));
            remove->setText(QString::fromUtf8("×"));
            remove->setToolTip("Remove");
            remove->setAutoRaise(true);
            showFocusRing(remove);
            row->addWidget(remove);
            // The selector needs the chip property because QLabel is itself a QFrame: a rule for
            // plain QFrame would draw a second border around the label inside.
            widget->setStyleSheet("QFrame[chip=\"true\"] { border: 1px solid palette(mid); border-radius: 10px; }");
            // Copied for the handler, which outlives both the loop variable and the local marks.
            const Mk mark = chip.mark;
            connect(remove, &QToolButton::clicked, this, [this, mark] { act([&] { state_.removeMark(mark); }); });
            marksLayout_->addWidget(widget);
        }
        marksLayout_->addWidget(markAdd_);
    }

    markAdd_->clear();
    for (const auto& chip : marks.addable) markAdd_->addItem(qs(chip.label), static_cast<int>(chip.mark));
    // With no current row the combo shows its placeholder again, so it works like a menu that adds
    // one mark at a time.
    markAdd_->setCurrentIndex(-1);
}

// Sets a fixed height from the number of lines as wrapped at present, so it has to be called again
// whenever the text changes.
void MakePortraitDialog::fitDescription() {
    // Three lines high, growing to five with the text.
    const int line = description_->fontMetrics().lineSpacing();
    int lines = 0;
    for (QTextBlock block = description_->document()->begin(); block.isValid(); block = block.next()) {
        // A block that has not been laid out yet reports zero lines and is counted as one. A
        // paragraph wrapped over two lines, a blank one and a short one make 2 + 1 + 1 = 4; nine
        // lines are cut to 5 and the field scrolls.
        lines += std::max(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
    }
    lines = std::clamp(lines, 3, 5);
    // The space above and below the text. With a frame width of 1 and a document margin of 4 it is
    // 2 + 8 + 4 = 14, so three lines of 16 pixels give a height of 62.
    const int frame = 2 * description_->frameWidth() + static_cast<int>(2 * description_->document()->documentMargin()) +
                      2 * kDescriptionPadding;
    description_->setFixedHeight(lines * line + frame);
}

// The answers are returned as a copy, as the window is destroyed on leaving this function.
std::optional<PortraitAnswers> MakePortraitDialog::ask(QWidget* parent, const PortraitDialog& dialog) {
    MakePortraitDialog window(dialog, parent);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.answers();
}

std::optional<std::string> makePortrait(QWidget* page, EditorSession& session, Asker& asker,
                                        const std::optional<PortraitAnswers>& start) {
    // Becomes null when the page is destroyed, which can happen while a question is open and
    // events are being handled. It is therefore tested after each answer, before the session is
    // touched again. A null page counts as gone, so nothing would be saved for it.
    const QPointer<QWidget> opener(page);
    std::vector<PortraitNpc> npcs = portraitNpcs(session);
    const std::optional<std::string> theme = session.theme();
    const PortraitDialog dialog = portraitDialogFor(session, start, std::move(npcs), theme);
    const std::optional<PortraitAnswers> answers = asker.portrait(page, dialog);
    if (!answers || opener.isNull()) return std::nullopt;

    // Preparing comes before the question because it yields the reason to ask; without an
    // overwriteReason the picture is saved with no further question.
    const PreparedPortrait portrait = preparePortrait(session, *answers);
    if (portrait.overwriteReason) {
        if (opener.isNull()) return std::nullopt;
        const bool replace = asker.replacePicture(page, qs(portraitReplaceQuestion(*portrait.overwriteReason)));
        if (!replace || opener.isNull()) return std::nullopt;
    }
    // The one saving step, reached after the last refusal and the last test of the page. There is
    // no guard in this function, so a failure here goes to the caller.
    return savePortrait(session, portrait);
}

} // namespace kestrune
