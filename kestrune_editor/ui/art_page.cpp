/*
 * Shows a scrolling list of art and sound entries, with pickers for theme and font, filter chips,
 * and buttons to import, remove or draw pictures. The widgets outside the list are made once in
 * the constructor; build() then fills them from the page's ArtPageModel, and buildRows() remakes
 * the list when a text signature of its contents has changed. A click runs inside guarded(), which
 * turns exceptions into a short message. Imports, removals and chip clicks change the model first
 * and then call build(), so the widgets follow the model and hold no state of their own that
 * counts.
 */
#include "kestrune_editor/ui/art_page.hpp"

#include <cstdint>
#include <exception>
#include <set>

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/busy_spinner.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/font_preview.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Side in pixels of the square that thumbnail() scales pictures into and makeRow() reserves for
// them; both must use the same value.
constexpr int kThumb = 40;

const char* kIntro =
    "The game looks for each file in the module first, then in the module's theme, then in the built-in art. "
    "Import a file to replace one; several images for a tile or sprite become animation frames. Imports and "
    "removals change the module folder at once: Save is not needed, and Undo does not take them back.";

const char* kPictureNote =
    "Pictures are shown by \"Show long text or a picture\" actions (signs, letters, paintings, maps) and as "
    "cut-scene portraits: PNG up to 256×128 pixels; the file name becomes the picture id. \"Make a portrait\" "
    "draws a person you describe (120×64).";

// The page's own small icons, drawn on a 24 × 24 grid like the editor's.
enum class ArtIcon { music, speaker, font, noImage, upload, remove, face };

// Shapes are given in 24-unit coordinates and scaled to the wanted size. At size 18 the factor is
// 0.75, so the 2-unit pen comes out 1.5 pixels wide.
QPixmap artIcon(ArtIcon kind, int size, const QColor& color) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    case ArtIcon::music:
        p.drawLine(QPointF(10, 17), QPointF(10, 5));
        p.drawLine(QPointF(10, 5), QPointF(19, 3));
        p.drawLine(QPointF(19, 3), QPointF(19, 15));
        // The brush is set after the stem and beam, so that the two note heads are filled; the
        // other icons are drawn in outline without a brush.
        p.setBrush(color);
        p.drawEllipse(QPointF(7.5, 17.5), 2.5, 2);
        p.drawEllipse(QPointF(16.5, 15.5), 2.5, 2);
        break;
    case ArtIcon::speaker: {
        QPainterPath body;
        body.moveTo(4, 9);
        body.lineTo(8, 9);
        body.lineTo(13, 5);
        body.lineTo(13, 19);
        body.lineTo(8, 15);
        body.lineTo(4, 15);
        body.closeSubpath();
        p.drawPath(body);
        // Qt counts arc angles in sixteenths of a degree, with 0 at three o'clock and positive
        // values counter-clockwise. A start of -60 and a span of 120 degrees therefore open the
        // sound waves to the right.
        p.drawArc(QRectF(12, 8, 6, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(12, 5, 10, 14), -60 * 16, 120 * 16);
        break;
    }
    case ArtIcon::font:
        p.drawLine(QPointF(5, 20), QPointF(12, 4));
        p.drawLine(QPointF(12, 4), QPointF(19, 20));
        p.drawLine(QPointF(8, 14), QPointF(16, 14));
        break;
    case ArtIcon::noImage:
        p.drawRect(QRectF(4, 4, 16, 16));
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    case ArtIcon::upload:
        p.drawLine(QPointF(12, 16), QPointF(12, 4));
        p.drawLine(QPointF(7, 9), QPointF(12, 4));
        p.drawLine(QPointF(17, 9), QPointF(12, 4));
        p.drawLine(QPointF(5, 20), QPointF(19, 20));
        break;
    case ArtIcon::remove:
        p.drawLine(QPointF(5, 7), QPointF(19, 7));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawRect(QRectF(7, 7, 10, 13));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case ArtIcon::face:
        // This overload takes the centre and two radii, so the head reaches from 4 to 20 on the
        // grid. The points below become round dots through the pen's round cap.
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.drawPoint(QPointF(9, 10));
        p.drawPoint(QPointF(15, 10));
        // A negative span runs clockwise: from -30 to -150 degrees, which is the lower part of the
        // ellipse and makes a smile.
        p.drawArc(QRectF(8, 10, 8, 6), -30 * 16, -120 * 16);
        break;
    }
    return pixmap;
}

QToolButton* iconButton(ArtIcon kind, const QString& name, const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    const QColor color = parent->palette().color(QPalette::ButtonText);
    QIcon icon(artIcon(kind, 18, color));
    QColor dim = color;
    dim.setAlphaF(0.35);
    // The disabled state gets its own pixmap, the same colour at 35 percent opacity, so Qt does
    // not have to derive one.
    icon.addPixmap(artIcon(kind, 18, dim), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    showFocusRing(button);
    return button;
}

QColor originColor(ArtOrigin origin, const QPalette& palette) {
    // The switch has no default, so a compiler can warn when an origin is added without a colour.
    // The return after it serves values outside the enumeration.
    switch (origin) {
    case ArtOrigin::module: return palette.color(QPalette::Highlight);
    case ArtOrigin::theme: return QColor(0x00, 0x96, 0x88);
    case ArtOrigin::builtIn: return palette.color(QPalette::Dark);
    case ArtOrigin::missing: return errorColor();
    }
    return palette.color(QPalette::WindowText);
}

// These keys become part of the filter chips' object names, such as "art-filter:builtIn", so
// changing one changes what a lookup by name finds.
QString originKey(ArtOrigin origin) {
    switch (origin) {
    case ArtOrigin::module: return "module";
    case ArtOrigin::theme: return "theme";
    case ArtOrigin::builtIn: return "builtIn";
    case ArtOrigin::missing: return "missing";
    }
    return "missing";
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // QLabel otherwise guesses whether a text is rich text; with plain text, a file name
    // containing markup characters is shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The thumbnail of an entry: its loaded image scaled to fit without
// smoothing, else an icon of its kind.
QPixmap thumbnail(const ArtEntry& entry, const EditorSession& session, const QPalette& palette) {
    static const std::set<std::string> drawn = {"tiles", "sprites", "dungeon", "ui", "pictures"};
    // Both the image store and the single image may be absent. Either case falls through to the
    // icons below, so a row has something to show before its image is loaded.
    if (drawn.contains(entry.kind) && session.images()) {
        if (const auto image = session.images()->loaded(entry.kind, entry.name)) {
            // This QImage borrows the pixel buffer, four bytes per pixel, and copies nothing. The
            // stored image must stay alive until the scaled pixmap has been made, which the
            // enclosing if ensures.
            const QImage picture(image->bytes().data(), image->width(), image->height(), image->width() * 4,
                                 QImage::Format_RGBA8888);
            // The aspect ratio is kept, so the longer side becomes 40: a 32×16 picture is shown at
            // 40×20. The fast transformation keeps pixel edges hard.
            return QPixmap::fromImage(picture.scaled(kThumb, kThumb, Qt::KeepAspectRatio, Qt::FastTransformation));
        }
    }
    const QColor color = palette.color(QPalette::Mid);
    if (entry.kind == "music") return artIcon(ArtIcon::music, 28, color);
    if (entry.kind == "sfx") return artIcon(ArtIcon::speaker, 28, color);
    if (entry.kind == "fonts") return artIcon(ArtIcon::font, 28, color);
    return artIcon(ArtIcon::noImage, 28, color);
}

} // namespace

// Creates the fixed widgets and their connections and leaves texts, choices and enabled states to
// build(). The model is given the same session that the page keeps a reference to.
ArtPage::ArtPage(EditorSession& session, std::shared_ptr<Asker> asker, Snack snack, QWidget* parent,
                 ArtPageModel::FileReader reader)
    : ShellPage(parent),
      session_(session),
      asker_(std::move(asker)),
      snack_(std::move(snack)),
      model_(session, std::move(reader)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    notLoaded_ = plainLabel(ArtPageModel::notLoadedText, this);
    notLoaded_->setObjectName("page-message");
    notLoaded_->setAlignment(Qt::AlignCenter);
    // Disabling a label has no effect on input here; it gives the text the palette's dimmer
    // disabled colour. The intro and the notes below use the same means.
    notLoaded_->setEnabled(false);
    outer->addWidget(notLoaded_);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("art-scroll");
    leaveTabToControls(scroll);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    // The scroll area is the counterpart of the message label above: build() shows one of the two,
    // depending on whether the model is loaded.
    content_ = scroll;

    auto* column = new QWidget(scroll);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    QLabel* title = makeHeading("Art & sound", column);
    title->setObjectName("page-heading");
    layout->addWidget(title);
    QLabel* intro = plainLabel(kIntro, column);
    intro->setWordWrap(true);
    intro->setEnabled(false);
    layout->addWidget(intro);

    auto* themeRow = new QHBoxLayout;
    themeRow->addWidget(plainLabel("Theme: ", column));
    theme_ = new QComboBox(column);
    theme_->setObjectName("art-theme");
    showFocusRing(theme_);
    themeRow->addWidget(theme_);
    spinner_ = new BusySpinner(column);
    spinner_->setObjectName("art-busy");
    themeRow->addWidget(spinner_);
    themeRow->addStretch(1);
    layout->addLayout(themeRow);
    // The activated signal comes from a user's choice, not from build() refilling the box. The
    // choices are read again at that moment, so the index is checked against the current list;
    // with three choices, 0 to 2 pass.
    connect(theme_, &QComboBox::activated, this, [this](int index) {
        guarded([&] {
            const auto choices = model_.themeChoices();
            if (index >= 0 && static_cast<std::size_t>(index) < choices.size())
                model_.chooseTheme(choices[index].value);
        });
    });

    // The font row.
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(plainLabel("Font: ", column));
    font_ = new QComboBox(column);
    font_->setObjectName("art-font");
    showFocusRing(font_);
    fontRow->addWidget(font_);
    preview_ = new FontPreview(session_.assetSource(), model_.previewFont(), ArtPageModel::previewText, 2, column);
    preview_->setObjectName("art-font-preview");
    fontRow->addWidget(preview_);
    fontNote_ = plainLabel(QString(), column);
    fontNote_->setObjectName("art-font-note");
    fontNote_->setWordWrap(true);
    fontNote_->setEnabled(false);
    fontRow->addWidget(fontNote_, 1);
    layout->addLayout(fontRow);
    connect(font_, &QComboBox::activated, this, [this](int index) {
        guarded([&] {
            const auto choices = model_.fontChoices();
            if (index >= 0 && static_cast<std::size_t>(index) < choices.size()) model_.chooseFont(choices[index].value);
        });
    });

    auto* buttons = new QHBoxLayout;
    makePortrait_ = new QPushButton("Make a portrait…", column);
    makePortrait_->setObjectName("art-make-portrait");
    showFocusRingInside(makePortrait_);
    makePortrait_->setIcon(QIcon(artIcon(ArtIcon::face, 18, palette().color(QPalette::ButtonText))));
    buttons->addWidget(makePortrait_);
    importPictures_ = new QPushButton("Import pictures…", column);
    importPictures_->setObjectName("art-import-pictures");
    showFocusRingInside(importPictures_);
    importPictures_->setIcon(QIcon(artIcon(ArtIcon::upload, 18, palette().color(QPalette::ButtonText))));
    buttons->addWidget(importPictures_);
    QLabel* pictureNote = plainLabel(kPictureNote, column);
    pictureNote->setWordWrap(true);
    pictureNote->setEnabled(false);
    buttons->addWidget(pictureNote, 1);
    layout->addLayout(buttons);
    // Without an id the portrait maker starts from nothing; the edit button in a row passes the
    // picture's name instead.
    connect(makePortrait_, &QPushButton::clicked, this, [this] { guarded([&] { portrait(std::nullopt); }); });
    connect(importPictures_, &QPushButton::clicked, this, [this] { guarded([&] { importPictures(); }); });

    chips_ = new QWidget(column);
    auto* chipFlow = new FlowLayout(chips_, 6);
    chipFlow->setContentsMargins(0, 4, 0, 4);
    // The origin is captured by value because the click comes long after this helper's arguments
    // are gone. An empty origin stands for the "all" chip.
    const auto addChip = [this, chipFlow](const QString& key, std::optional<ArtOrigin> origin) {
        auto* chip = new QPushButton(chips_);
        chip->setObjectName("art-filter:" + key);
        chip->setCheckable(true);
        showFocusRingInside(chip);
        chipFlow->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, origin] {
            guarded([&] {
                // A checkable button toggles itself on a click. The build() that follows sets the
                // checked states again from the model, so the chips show the model's filter and
                // not the raw toggle.
                model_.chooseChip(origin);
                build();
            });
        });
    };
    // The order of creation matters: build() pairs these buttons by position with the entries of
    // model_.chips(), so "all" has to come first and the origins after it.
    addChip("all", std::nullopt);
    for (const ArtOrigin origin : ArtPageModel::origins) addChip(originKey(origin), origin);
    layout->addWidget(chips_);

    groupsLayout_ = new QVBoxLayout;
    groupsLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(groupsLayout_);
    layout->addStretch(1);
    scroll->setWidget(column);
    // Has to come last, since build() uses the widgets created above without testing them for
    // null.
    build();
}

void ArtPage::setPortraitMaker(PortraitMaker maker) {
    portraitMaker_ = std::move(maker);
    // The signature of the rows does not include the portrait maker, yet their edit buttons are
    // enabled by it. Clearing the signature forces new rows; otherwise build() would keep the old
    // ones with their old enabled state.
    rowsBuiltFrom_.clear();
    build();
}

void ArtPage::refresh() {
    guarded([&] {
        model_.reload();
        build();
    });
}

// Can be called at any time after construction and any number of times. When nothing is loaded it
// returns after switching to the message, leaving the hidden controls and rows as they were.
void ArtPage::build() {
    const bool loaded = model_.loaded();
    notLoaded_->setVisible(!loaded);
    content_->setVisible(loaded);
    if (!loaded) return;
    const bool busy = model_.busy();

    {
        // Clearing and refilling the box emits index change signals; the blocker keeps this refill
        // from looking like a new choice to a listener. The inner scope ends the blocking right
        // after the index is set.
        const QSignalBlocker block(theme_);
        theme_->clear();
        for (const auto& choice : model_.themeChoices()) theme_->addItem(qs(choice.label), qs(choice.value));
        theme_->setCurrentIndex(static_cast<int>(model_.themeIndex()));
    }
    spinner_->setSpinning(busy);
    {
        const QSignalBlocker block(font_);
        font_->clear();
        for (const auto& choice : model_.fontChoices()) font_->addItem(qs(choice.label), qs(choice.value));
        font_->setCurrentIndex(static_cast<int>(model_.fontIndex()));
    }
    preview_->setFont(model_.previewFont());
    fontNote_->setText(qs(model_.fontNote()));
    // A new portrait needs both an idle model and a portrait maker, which may be set later through
    // setPortraitMaker().
    makePortrait_->setEnabled(!busy && portraitMaker_ != nullptr);
    importPictures_->setEnabled(!busy);

    const auto chips = model_.chips();
    // Direct children are found in the order they were added, which is the order of the addChip
    // calls. The loop stops at the shorter of the two lists, so a mismatch in length cannot index
    // past the end.
    const auto buttons = chips_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (std::size_t i = 0; i < chips.size() && i < static_cast<std::size_t>(buttons.size()); ++i) {
        buttons[static_cast<qsizetype>(i)]->setText(qs(chips[i].label));
        buttons[static_cast<qsizetype>(i)]->setChecked(chips[i].selected);
    }
    buildRows();
}

void ArtPage::buildRows() {
    // The rows are made again only when what they show changed: a page
    // rebuilt for an unrelated change (a validation run starting) keeps them.
    std::string from = std::to_string(model_.filter() ? static_cast<int>(*model_.filter()) : -1);
    // The signature starts with the filter, or -1 for none, and the busy state, because busy
    // disables the row buttons. No filter and an idle model give "-1-" before the store's address.
    from += model_.busy() ? "b" : "-";
    // The address of the image store stands for its contents: when the session switches to another
    // store, the rows are rebuilt with its thumbnails. A null store counts as address 0.
    from += std::to_string(reinterpret_cast<std::uintptr_t>(session_.images().get()));
    for (const auto& row : model_.rows()) {
        // One line per row with what makeRow() displays: kind and name, origin, portrait seed and
        // usages. A seed of 7 adds "|7", no seed adds "|-1". Anything new that a row shows has to
        // be added here, or a change to it alone would not redraw the rows.
        from += '\n' + row.entry.kind + '/' + row.entry.name + '|' + std::to_string(static_cast<int>(row.origin)) +
                '|' + std::to_string(row.portraitSeed.value_or(-1)) + '|' + ArtPageModel::usageText(row.entry.usages);
    }
    if (groups_ != nullptr && from == rowsBuiltFrom_) {
        // Kept rows may still have to be scrolled: a file imported over an existing one can leave
        // the signature unchanged.
        revealImported();
        return;
    }
    rowsBuiltFrom_ = from;
    // New rows must not move the page: an import or a removal keeps the
    // place the user scrolled to.
    const int scrolled = content_->verticalScrollBar()->value();

    if (groups_ != nullptr) {
        groupsLayout_->removeWidget(groups_);
        // Deletion happens later in the event loop, and until then the old container is still a
        // child of the column. Hiding it keeps it from being painted along with the new rows.
        groups_->hide();
        // A row's own button may be what led here: the old rows go once the
        // click is over.
        groups_->deleteLater();
    }
    // The parent of the chips is the scrolled column, which the constructor does not keep in a
    // member.
    groups_ = new QWidget(chips_->parentWidget());
    groups_->setObjectName("art-groups");
    auto* layout = new QVBoxLayout(groups_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (const auto& group : model_.groups()) {
        QLabel* heading = makeHeading(qs(group.name), groups_, 1);
        heading->setObjectName("art-group:" + qs(group.name));
        heading->setContentsMargins(0, 10, 0, 0);
        layout->addWidget(heading);
        auto* line = new QFrame(groups_);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setEnabled(false);
        layout->addWidget(line);
        for (const auto* row : group.rows) layout->addWidget(makeRow(*row, groups_));
    }
    groupsLayout_->addWidget(groups_);
    // Lay the new rows out now, so that the scroll range is theirs before
    // the position is put back.
    content_->widget()->layout()->activate();
    QCoreApplication::sendPostedEvents(content_->widget(), QEvent::LayoutRequest);
    // A scroll bar limits the value to its range, so a list that became shorter ends at its
    // bottom: position 900 with a new maximum of 600 gives 600.
    content_->verticalScrollBar()->setValue(scrolled);
    // Comes after the old position is restored, so that showing an imported row takes precedence
    // over it.
    revealImported();
}

// Finds the row through the object name that makeRow() builds from kind and name; the two formats
// must stay the same. If the list has no such row, the page stays where it is.
void ArtPage::revealImported() {
    const auto imported = model_.takeImported();
    if (!imported || groups_ == nullptr) return;
    if (QWidget* row = groups_->findChild<QWidget*>(qs("art:" + imported->first + "/" + imported->second))) {
        // Scrolls just far enough to show the row, with a margin of 24 pixels above or below it.
        content_->ensureWidgetVisible(row, 0, 24);
    }
}

// Builds the widget for one entry from left to right: thumbnail, path with usages beneath, origin
// badge, buttons. The row is borrowed from the model, so nothing that outlives this call may refer
// to it.
QWidget* ArtPage::makeRow(const ArtPageModel::Row& row, QWidget* parent) {
    const ArtEntry& entry = row.entry;
    auto* widget = new QWidget(parent);
    widget->setObjectName(qs("art:" + entry.kind + "/" + entry.name));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(10);

    auto* thumb = new QLabel(widget);
    thumb->setObjectName("art-thumb");
    thumb->setFixedSize(kThumb, kThumb);
    thumb->setAlignment(Qt::AlignCenter);
    thumb->setPixmap(thumbnail(entry, session_, palette()));
    layout->addWidget(thumb);

    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    QLabel* path = plainLabel(qs(ArtPageModel::itemPath(entry)), widget);
    path->setObjectName("art-path");
    first->addWidget(path);
    // The seed is present for pictures the portrait maker can reopen; it adds this mark here and
    // an edit button further down.
    if (row.portraitSeed) {
        auto* mark = new QLabel(widget);
        mark->setObjectName("art-portrait-mark");
        mark->setPixmap(iconPixmap(IconKind::sparkle, 14, accentColor()));
        mark->setToolTip(qs(ArtPageModel::portraitTooltip(*row.portraitSeed)));
        first->addWidget(mark);
    }
    first->addStretch(1);
    text->addLayout(first);
    auto* usages = new QLabel(widget);
    usages->setObjectName("art-usages");
    usages->setTextFormat(Qt::PlainText);
    usages->setEnabled(false);
    const QString usageText = qs(ArtPageModel::usageText(entry.usages));
    // The usages are cut to 520 pixels so that a much used file does not stretch the page; the
    // tooltip keeps the full text.
    usages->setText(usages->fontMetrics().elidedText(usageText, Qt::ElideRight, 520));
    usages->setToolTip(usageText);
    text->addWidget(usages);
    layout->addLayout(text, 1);

    QLabel* origin = plainLabel(qs(ArtPageModel::originLabel(row.origin)), widget);
    origin->setObjectName("art-origin");
    // The colour's name() has the form #rrggbb that style sheets accept; the theme origin, for
    // instance, gives #009688.
    origin->setStyleSheet("QLabel { color: " + originColor(row.origin, palette()).name() +
                          "; border: 1px solid palette(mid); border-radius: 8px; padding: 1px 8px; }");
    layout->addWidget(origin, 0, Qt::AlignVCenter);

    const bool busy = model_.busy();
    if (row.portraitSeed) {
        QToolButton* edit = iconButton(ArtIcon::face, qs("art-edit-portrait:" + entry.name),
                                       "Edit portrait… (the portrait maker with its description and choices)", widget);
        edit->setEnabled(!busy && portraitMaker_ != nullptr);
        // Copied for the click handler, since the model's rows may have been replaced by the time
        // the button is pressed. The kind and name for import and remove are copied for the same
        // reason.
        const std::string name = entry.name;
        connect(edit, &QToolButton::clicked, this, [this, name] { guarded([&] { portrait(name); }); });
        layout->addWidget(edit);
    }
    QToolButton* import = iconButton(ArtIcon::upload, "art-import", "Import file…", widget);
    import->setEnabled(!busy);
    layout->addWidget(import);
    QToolButton* remove =
        iconButton(ArtIcon::remove, "art-remove", "Remove the module's file (use the theme / built-in again)", widget);
    // Removal applies to files the module itself holds. Theme and built-in entries have no module
    // file to take away, so their button stays disabled.
    remove->setEnabled(!busy && row.origin == ArtOrigin::module);
    layout->addWidget(remove);
    const std::string kind = entry.kind;
    const std::string name = entry.name;
    connect(import, &QToolButton::clicked, this, [this, kind, name] { guarded([&] { importFor(kind, name); }); });
    // The local button named remove hides the method of the same name, so the call has to go
    // through this->.
    connect(remove, &QToolButton::clicked, this, [this, kind, name] { guarded([&] { this->remove(kind, name); }); });
    return widget;
}

void ArtPage::importFor(const std::string& kind, const std::string& name) {
    QStringList extensions;
    for (const auto& extension : importExtensions(kind)) extensions << qs(extension);
    // A temporary entry with just kind and name, needed for the wording of the dialog title.
    const ArtEntry entry{kind, name, {}, {}};
    // The page may be destroyed while the user is choosing files. The guarded pointer then becomes
    // null, and the method returns without touching a member; the same test is repeated after the
    // import.
    QPointer<ArtPage> self(this);
    const QStringList picked = asker_->importFiles(this, qs(ArtPageModel::importTitle(entry)), extensions);
    if (!self) return;
    std::vector<std::string> paths;
    for (const QString& path : picked) paths.push_back(path.toStdString());
    // An empty choice, as after a cancelled dialog, ends quietly without a message.
    if (paths.empty()) return;
    const auto message = model_.importFiles(kind, name, paths);
    if (!self) return;
    // Building first puts the new file in the list and scrolls to it before the message appears.
    build();
    showMessage(message);
}

// Works like importFor() but is not tied to a row, so no target name is passed to the model; the
// chosen paths are all it gets.
void ArtPage::importPictures() {
    QPointer<ArtPage> self(this);
    const QStringList picked = asker_->importFiles(this, "Import pictures (PNG, at most 256×128)", {"png"});
    if (!self) return;
    std::vector<std::string> paths;
    for (const QString& path : picked) paths.push_back(path.toStdString());
    if (paths.empty()) return;
    const auto message = model_.importPictures(paths);
    if (!self) return;
    build();
    showMessage(message);
}

// Deletes through the model and rebuilds, after which the row shows whatever origin the model now
// reports for the entry.
void ArtPage::remove(const std::string& kind, const std::string& name) {
    QPointer<ArtPage> self(this);
    const auto message = model_.remove(kind, name);
    if (!self) return;
    build();
    showMessage(message);
}

void ArtPage::portrait(const std::optional<std::string>& id) {
    // The maker is optional; without one the request is dropped, matching the disabled buttons in
    // build() and makeRow().
    if (!portraitMaker_) return;
    QPointer<ArtPage> self(this);
    const auto message = portraitMaker_(this, id);
    if (self && message) snack_(*message);
}

void ArtPage::showMessage(const std::optional<std::string>& message) {
    // The model's calls return an empty optional when there is nothing to tell, and then no
    // message is shown.
    if (message && snack_) snack_(qs(*message));
}

// Qt does not support exceptions that leave a slot, so the click handlers wrap their work in this.
// The action runs before the call returns, which is why the handlers' inner lambdas may capture by
// reference.
void ArtPage::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        if (snack_) snack_(QString::fromStdString(failure.what()));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to read, so a fixed
        // sentence is shown.
        if (snack_) snack_("The action failed.");
    }
}

} // namespace kestrune
