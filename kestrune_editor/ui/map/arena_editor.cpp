/*
 * Lays out the arena page from Qt widgets and keeps them in step with an ArenaEditorModel. Signals
 * from the controls go through run(), which pairs a model command with a follow-up that tidies the
 * model and calls showModel(). showModel() copies the model's state into toolbar, palette marks,
 * canvas, status line and inspector, while the palette's rows are rebuilt apart from it, by
 * refresh() and by the filter box. The canvas paints from the model and the page's image cache,
 * and its refresh() leads back to showModel(). The constructor has to create the widgets before
 * its closing refresh(), because showModel() uses their pointers unchecked.
 */
#include "kestrune_editor/ui/map/arena_editor.hpp"

#include <cmath>
#include <exception>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/field_list.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/forms/resizable_panel.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/map/dungeon_canvas.hpp"
#include "kestrune_editor/ui/map/grid_choice_group.hpp"
#include "kestrune_editor/ui/map/grid_page_input.hpp"
#include "kestrune_editor/ui/map/grid_status_line.hpp"
#include "kestrune_editor/ui/map/map_painter.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* smallLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from detecting markup, so a path or warning that contains angle brackets
    // shows as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont small = label->font();
    // Scales the label's own font instead of setting a fixed size: 10 pt becomes 9 pt.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    label->setFont(small);
    return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Draws the 10 × 10 marker that ties a start row in the inspector to the colour of its markers on
// the canvas.
QWidget* dot(uint32_t colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    QPixmap pixmap(10, 10);
    // A new QPixmap has undefined contents, so it is cleared first; the corners outside the circle
    // stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor full = QColor::fromRgba(colour);
    // The model's colours may carry transparency for painting over tiles; the dot drops it and
    // keeps only red, green and blue.
    full.setAlpha(255);
    painter.setBrush(full);
    painter.drawEllipse(QRectF(0, 0, 10, 10));
    // The painter is still in scope, so painting is ended by hand before the label takes the
    // pixmap.
    painter.end();
    label->setPixmap(pixmap);
    return label;
}

// Empties a layout for refilling. A layout does not own its widgets, so each one is deleted apart
// from its item. It reaches direct widgets and stretches, which is what the palette and checks
// layouts hold; widgets inside a nested layout would stay behind.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, which lets a rebuild start from a signal of
            // one of these widgets. Hiding at once keeps the old rows from showing beside the new
            // ones until then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the item over to the caller, so it has to be deleted here.
        delete item;
    }
}

} // namespace

// The model gets a copy of path, because the body still needs path for the inspector's label and
// the form. forms is moved from here, so the body must use forms_ instead.
ArenaEditor::ArenaEditor(EditorSession& session, JsonPath path, FormServices forms,
                                 ArenaEditorModel::Message onMessage, QWidget* parent)
    : ShellPage(parent), session_(session), model_(session, path, std::move(onMessage)), forms_(std::move(forms)) {
    setObjectName("arena-editor");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The tile palette.
    const GridPaletteColumn paletteColumn = gridPaletteColumn(this, "arena-tile-filter");
    filter_ = paletteColumn.filter;
    auto* paletteScroll = new QScrollArea(paletteColumn.column);
    paletteScroll->setWidgetResizable(true);
    paletteScroll->setFrameShape(QFrame::NoFrame);
    leaveTabToControls(paletteScroll);
    palette_ = new QWidget(paletteScroll);
    palette_->setObjectName("arena-palette");
    paletteLayout_ = new QVBoxLayout(palette_);
    paletteLayout_->setContentsMargins(0, 0, 0, 0);
    paletteLayout_->setSpacing(1);
    paletteScroll->setWidget(palette_);
    // The group starts without buttons; rebuildPalette() hands them over each time it makes new
    // rows.
    tileGroup_ = new GridChoiceGroup(this, [this](int step) { run([&] { model_.stepTile(step); }); });
    paletteColumn.layout->addWidget(paletteScroll, 1);
    row->addWidget(paletteColumn.column);
    row->addWidget(gridPageDivider(this, true));
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The rows are rebuilt inside the command because showModel() only updates check marks on
        // the buttons that exist and would leave the filtered list as it was.
        run([&] {
            model_.setFilter(text.toStdString());
            rebuildPalette();
        });
    });

    // The middle column: toolbar, canvas and status line.
    const GridMiddleColumn middleColumn = gridMiddleColumn(this, "arena-toolbar");
    QWidget* middle = middleColumn.column;
    QVBoxLayout* middleLayout = middleColumn.layout;
    QWidget* toolbar = middleColumn.toolbar;
    FlowLayout* tools = middleColumn.tools;
    for (const ArenaToolInfo& info : arenaTools()) {
        // Sets the two start tools apart from the tools before them; this relies on party coming
        // first of the pair in arenaTools().
        if (info.tool == ArenaTool::party) tools->addWidget(gridToolbarGap(toolbar, 12 - 2));
        QToolButton* button = gridToolButton(toolbar, QString("arena-tool-") + info.name, info.name, info.tip);
        if (info.tool == ArenaTool::party || info.tool == ArenaTool::monsters) {
            // The start tools take the colours of the markers they place, made opaque so that the
            // text stays readable.
            QColor colour = QColor::fromRgba(info.tool == ArenaTool::party ? ArenaEditorModel::partyColour
                                                                            : ArenaEditorModel::monsterColour);
            colour.setAlpha(255);
            // Edits a copy of the button's own palette, so its other colour roles stay as they
            // were.
            QPalette tinted = button->palette();
            tinted.setColor(QPalette::ButtonText, colour);
            button->setPalette(tinted);
        }
        const ArenaTool tool = info.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] { run([&] { model_.chooseTool(tool); }); });
        // Buttons are stored in the order of arenaTools(), and showModel() matches the two by
        // index. Leaving out or reordering a button here would light up the wrong tool.
        toolButtons_.push_back(button);
        tools->addWidget(button);
    }
    toolGroup_ = new GridChoiceGroup(this, [this](int step) { run([&] { model_.stepTool(step); }); });
    toolGroup_->setButtons(toolButtons_);
    tools->addWidget(gridToolbarGap(toolbar, 12 - 2));
    zoomLabel_ = addGridZoomControls(toolbar, tools, "arena",
                                     [this](double factor) { run([&] { model_.zoom(factor); }); });
    gridButton_ = new QToolButton(toolbar);
    gridButton_->setObjectName("arena-grid-lines");
    gridButton_->setToolTip("Grid lines");
    gridButton_->setCheckable(true);
    gridButton_->setAutoRaise(true);
    showToggleFocusRing(gridButton_);
    // Connected to clicked, not toggled: showModel() calls setChecked() on this button, which can
    // emit toggled and would then flip the setting again. The click also flips the button's own
    // check mark, and showModel() sets it from the model.
    connect(gridButton_, &QToolButton::clicked, this, [this] { run([&] { model_.toggleGridLines(); }); });
    tools->addWidget(gridButton_);
    middleLayout->addWidget(toolbar);
    middleLayout->addWidget(gridPageDivider(middle, false));

    scroll_ = gridCanvasView(middle);
    // The canvas binds to model_ while it is being constructed, which works because the
    // initialiser list has built the model before this body runs.
    canvas_ = new ArenaCanvas(*this);
    scroll_->setContent(canvas_);
    middleLayout->addWidget(scroll_, 1);
    middleLayout->addWidget(gridPageDivider(middle, false));
    status_ = gridStatusLine(middle, "arena-status");
    status_->setContentsMargins(8, 3, 8, 3);
    middleLayout->addWidget(status_);
    // Only the middle column has a stretch factor, so it takes the width left over by the palette
    // and the inspector.
    row->addWidget(middle, 1);

    // The inspector.
    auto* inspectorScroll = new QScrollArea(this);
    inspectorScroll->setWidgetResizable(true);
    inspectorScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inspectorScroll->setFrameShape(QFrame::NoFrame);
    leaveTabToControls(inspectorScroll);
    auto* inspector = new QWidget(inspectorScroll);
    auto* column = new QVBoxLayout(inspector);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    title_ = makeHeading(QString(), inspector, 4);
    title_->setObjectName("arena-title");
    column->addWidget(title_);
    column->addWidget(smallLabel(qs(path.toString()), inspector));
    // Built from forms_, since the constructor's argument has been moved from by now.
    form_ = new FieldList(forms_, path, arenaSpec().fields(), inspector);
    form_->setObjectName(qs("arena-form:" + path.toString()));
    column->addWidget(form_);

    column->addSpacing(8);
    column->addWidget(heading("Start cells", inspector));
    column->addWidget(smallLabel("Party member 1 stands on party start 1, and so on. Foe k takes monster start k "
                                 "(round robin); occupied or unsuitable cells use the nearest free one.",
                                 inspector));
    // The two strings are also the kind keys under which the model finds the start lists in the
    // arena's JSON, and they end the object names below, so they can't be reworded freely. kind is
    // a std::string held by value, which gives each click handler its own copy.
    for (const std::string kind : {"party", "monsters"}) {
        auto* kindRow = new QHBoxLayout;
        kindRow->addWidget(dot(kind == "party" ? ArenaEditorModel::partyColour : ArenaEditorModel::monsterColour,
                               inspector));
        auto* text = new QLabel(inspector);
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(qs("arena-starts-" + kind));
        kindRow->addWidget(text, 1);
        auto* reset = new QPushButton("Default", inspector);
        reset->setObjectName(qs("arena-default-" + kind));
        reset->setFlat(true);
        showFocusRing(reset);
        connect(reset, &QPushButton::clicked, this, [this, kind] { run([&] { model_.resetStarts(kind); }); });
        kindRow->addWidget(reset);
        auto* clear = new QPushButton("Clear", inspector);
        clear->setObjectName(qs("arena-clear-" + kind));
        clear->setFlat(true);
        showFocusRing(clear);
        connect(clear, &QPushButton::clicked, this, [this, kind] { run([&] { model_.clearStarts(kind); }); });
        kindRow->addWidget(clear);
        column->addLayout(kindRow);
        (kind == "party" ? partyRow_ : monsterRow_) = text;
        (kind == "party" ? clearParty_ : clearMonsters_) = clear;
    }
    // Text and buttons share one parent widget so that rebuildInspector() can hide them together
    // when no start is selected.
    selectedRow_ = new QWidget(inspector);
    auto* selectedLayout = new QHBoxLayout(selectedRow_);
    selectedLayout->setContentsMargins(0, 0, 0, 0);
    selectedText_ = new QLabel(selectedRow_);
    selectedText_->setObjectName("arena-selected");
    QFont semiBold = selectedText_->font();
    semiBold.setWeight(QFont::DemiBold);
    selectedText_->setFont(semiBold);
    selectedLayout->addWidget(selectedText_, 1);
    const QColor iconColour = palette().color(QPalette::Text);
    earlier_ = new QToolButton(selectedRow_);
    earlier_->setObjectName("arena-earlier");
    earlier_->setIcon(formIcon(FormIcon::up, iconColour));
    earlier_->setToolTip("Earlier (lower number)");
    earlier_->setAutoRaise(true);
    showFocusRing(earlier_);
    // Steps count in start numbers: -1 swaps start 3 with start 2, and the button is disabled when
    // the selected start is already the first.
    connect(earlier_, &QToolButton::clicked, this, [this] { run([&] { model_.reorder(-1); }); });
    selectedLayout->addWidget(earlier_);
    later_ = new QToolButton(selectedRow_);
    later_->setObjectName("arena-later");
    later_->setIcon(formIcon(FormIcon::down, iconColour));
    later_->setToolTip("Later (higher number)");
    later_->setAutoRaise(true);
    showFocusRing(later_);
    connect(later_, &QToolButton::clicked, this, [this] { run([&] { model_.reorder(+1); }); });
    selectedLayout->addWidget(later_);
    auto* remove = new QToolButton(selectedRow_);
    remove->setObjectName("arena-delete");
    remove->setIcon(formIcon(FormIcon::remove, iconColour));
    remove->setToolTip("Delete (Del)");
    remove->setAutoRaise(true);
    showFocusRing(remove);
    connect(remove, &QToolButton::clicked, this, [this] { run([&] { model_.deleteSelected(); }); });
    selectedLayout->addWidget(remove);
    column->addWidget(selectedRow_);

    column->addSpacing(8);
    column->addWidget(heading("Checks", inspector));
    // Stays empty here; rebuildInspector() fills it and replaces its lines when the warnings
    // change.
    checks_ = new QWidget(inspector);
    checks_->setObjectName("arena-checks");
    checksLayout_ = new QVBoxLayout(checks_);
    checksLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(checks_);
    column->addSpacing(8);
    column->addWidget(heading("Used by", inspector));
    uses_ = smallLabel(QString(), inspector);
    uses_->setObjectName("arena-uses");
    column->addWidget(uses_);
    column->addSpacing(8);
    column->addWidget(heading("Tips", inspector));
    column->addWidget(smallLabel(QString::fromUtf8("Right click picks a tile. ⛔ marks tiles that are not walkable "
                                                   "(yellow rings: a party start on one). With the arrow, drag a "
                                                   "start to move it; Del removes it."),
                                 inspector));
    column->addStretch(1);
    inspectorScroll->setWidget(inspector);
    auto* panel = new ResizablePanel("arena-inspector", inspectorScroll, 400, 320, 900, this);
    panel->setObjectName("arena-inspector");
    row->addWidget(panel);

    // Comes last because it reaches showModel(), which touches the widgets made above. The call is
    // virtual, but the class is final, so this class's refresh() is the one that runs.
    refresh();
}

// The follow-up lambda does less than refresh(): it leaves the palette rows and the form's fields
// alone, so a command that changes the rows must call rebuildPalette() itself, as the filter
// handler does.
void ArenaEditor::run(const std::function<void()>& command) {
    runPageCommand(
        command,
        [this] {
            // build() goes first: it drops a selection whose start has gone and chooses a default
            // tile, and showModel() reads both.
            model_.build();
            showModel();
        },
        forms_.report);
}

QWidget* ArenaEditor::keyboardTarget() const { return canvas_; }

void ArenaEditor::refresh() {
    try {
        model_.build();
        // Rows come before showModel(), because new buttons start unchecked and showModel() is
        // what marks the chosen one.
        rebuildPalette();
        form_->refresh();
        showModel();
    } catch (const std::exception&) {
        // A page never lets a failure escape a rebuild; the next change
        // rebuilds it again.
    }
}

void ArenaEditor::showModel() {
    QToolButton* currentTool = nullptr;
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
        // Index i refers to both lists, which holds because the constructor adds exactly one
        // button per entry of arenaTools().
        const bool chosen = arenaTools()[i].tool == model_.tool();
        toolButtons_[i]->setChecked(chosen);
        if (chosen) currentTool = toolButtons_[i];
    }
    toolGroup_->settle(currentTool);
    // The cast cuts the fraction off for display only: a cell size of 38.4 reads "38 px", and the
    // model keeps 38.4.
    zoomLabel_->setText(QString::number(static_cast<int>(model_.cellSize())) + " px");
    gridButton_->setChecked(model_.gridLines());
    gridButton_->setText(model_.gridLines() ? QString::fromUtf8("▦") : QString::fromUtf8("▢"));
    // Remains null when no tile is chosen or when the filter hides the chosen one, so settle() has
    // to be given null in those cases.
    QToolButton* currentTile = nullptr;
    for (const auto& [id, button] : tileButtons_) {
        button->setChecked(model_.tile() && *model_.tile() == id);
        if (button->isChecked()) currentTile = button;
    }
    tileGroup_->settle(currentTile);
    // The size is set before the repaint is asked for, since a zoom changes the cell size and with
    // it the canvas.
    canvas_->fitToGrid();
    canvas_->setCursor(model_.tool() == ArenaTool::select ? Qt::ArrowCursor : Qt::CrossCursor);
    status_->setText(qs(model_.statusLine()));
    // update() only queues a paint event, so the painting happens once control is back in the
    // event loop, with the inspector already rebuilt.
    canvas_->update();
    rebuildInspector();
}

// Replaces the rows only if something they display has changed. It compares the wanted rows with
// those of the last build and returns early on a match, which spares the existing buttons and any
// keyboard focus on them.
void ArenaEditor::rebuildPalette() {
    const std::vector<std::string> ids = model_.paletteIds();
    // A row shows its id and whether it is walkable, which a validation run
    // may change while the ids stay.
    std::vector<std::string> shown;
    // This list decides whether a rebuild happens, so whatever a row comes to display must be part
    // of it as well, or a change would not appear.
    for (const std::string& id : ids) shown.push_back(model_.walkable(id) ? id : id + "  ⛔");
    const ImageStore* images = session_.images().get();
    // The store is compared by address, so a newly loaded one forces new icons even under the same
    // ids. paletteBuilt_ is needed for the first call: an empty list and a null store equal the
    // members' starting values, and the stretch and the group's buttons would never be set up.
    if (paletteBuilt_ && shown == paletteShown_ && images == paletteImages_) return;
    paletteBuilt_ = true;
    paletteShown_ = shown;
    paletteImages_ = images;
    clearLayout(paletteLayout_);
    // These are raw pointers to the buttons just scheduled for deletion; showModel() would go on
    // using them if the list were kept.
    tileButtons_.clear();
    for (const std::string& id : ids) {
        QPixmap icon(32, 32);
        // This dark square remains as the icon when no image store is loaded or the tile's image
        // is null.
        icon.fill(QColor(0x30, 0x30, 0x34));
        if (session_.images()) {
            const QImage& tile = images_.of(session_.images()->tile(session_.tileImage(id)));
            if (!tile.isNull()) {
                // The fast transformation does no smoothing, so pixel art keeps hard edges. The
                // aspect ratio is ignored to fill the square: a 16 × 32 image is stretched to 32 ×
                // 32.
                icon = QPixmap::fromImage(tile.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            }
        }
        auto* button = new QToolButton(palette_);
        button->setObjectName(qs("arena-tile-" + id));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(32, 32));
        const QString text = qs(model_.walkable(id) ? id : id + "  ⛔");
        // Cut to 120 pixels to keep the column narrow; the tooltip carries the full text.
        button->setText(fontMetrics().elidedText(text, Qt::ElideRight, 120));
        button->setToolTip(text);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // id refers into the local ids vector, so the handler captures a copy that lives as long
        // as the connection.
        connect(button, &QToolButton::clicked, this, [this, id] { run([&] { model_.chooseTile(id); }); });
        paletteLayout_->addWidget(button);
        tileButtons_.emplace_back(id, button);
    }
    // Keeps a short list at the top instead of spreading it over the height. clearLayout() removes
    // this stretch too, so each rebuild adds it again.
    paletteLayout_->addStretch(1);
    std::vector<QToolButton*> buttons;
    for (const auto& entry : tileButtons_) buttons.push_back(entry.second);
    // Passes the buttons in the order of paletteIds(), the same order stepTile() moves through,
    // and replaces the group's previous list.
    tileGroup_->setButtons(buttons, filter_);
}

void ArenaEditor::rebuildInspector() {
    title_->setText(qs(model_.title()));
    partyRow_->setText(qs(model_.startsRow("party")));
    monsterRow_->setText(qs(model_.startsRow("monsters")));
    const Json& arena = model_.arena();
    // Clear follows the starts that arenaStarts() finds, so it is greyed out when there is nothing
    // of that kind to remove.
    clearParty_->setEnabled(!arenaStarts(arena, "party").empty());
    clearMonsters_->setEnabled(!arenaStarts(arena, "monsters").empty());
    const std::string selected = model_.selectedText();
    // An empty text is the model's way of saying that no valid start is selected.
    selectedRow_->setVisible(!selected.empty());
    selectedText_->setText(qs(selected));
    earlier_->setEnabled(model_.canMoveEarlier());
    later_->setEnabled(model_.canMoveLater());

    const std::vector<std::string> warnings = model_.warnings();
    // checksBuilt_ forces the first pass. Without it, an arena with no warnings would match the
    // empty starting list and "No problems." would never be added.
    if (!checksBuilt_ || warnings != checksShown_) {
        checksBuilt_ = true;
        checksShown_ = warnings;
        clearLayout(checksLayout_);
        if (warnings.empty()) checksLayout_->addWidget(smallLabel("No problems.", checks_));
        for (const std::string& warning : warnings) {
            auto* line = new QWidget(checks_);
            auto* lineLayout = new QHBoxLayout(line);
            lineLayout->setContentsMargins(0, 0, 0, 0);
            auto* sign = new QLabel(line);
            // The screen's pixel ratio is passed on so that the 14-pixel sign is drawn sharp on a
            // high-density display.
            sign->setPixmap(iconPixmap(IconKind::warning, 14, warningColor(), devicePixelRatioF()));
            // Top alignment keeps the sign beside the first line when a long warning wraps.
            lineLayout->addWidget(sign, 0, Qt::AlignTop);
            lineLayout->addWidget(smallLabel(qs(warning), line), 1);
            checksLayout_->addWidget(line);
        }
    }
    const std::vector<std::string> uses = model_.uses();
    std::string usesText;
    // The separator goes before each entry but the first: two uses, a and b, give "a, b".
    for (std::size_t i = 0; i < uses.size(); ++i) usesText += (i > 0 ? ", " : "") + uses[i];
    if (uses.empty()) {
        usesText = "Nothing yet: pick this arena on a tile (Tiles → Arena) or a dungeon (corridor arena).";
    }
    uses_->setText(qs(usesText));
}

// Works on the page's own model, not a copy. Access to the private model_, session_ and images_
// rests on ArenaEditor naming this class a friend.
ArenaCanvas::ArenaCanvas(ArenaEditor& page) : GridCanvasOver(page.model_, "arena-canvas", "arena canvas"), page_(page) {}

// Does the same as the follow-up in ArenaEditor::run(), so an edit made on the canvas updates the
// toolbar and inspector too.
void ArenaCanvas::refresh() {
    page_.model_.build();
    page_.showModel();
}

// Makes the widget a square with a margin on both sides. With 11 cells of 32 pixels that is 352
// plus twice the margin; the cast drops a fraction of the cell area, so cells of 32.5 give 357.
void ArenaCanvas::fitToGrid() {
    const int side = static_cast<int>(kArenaSize * page_.model_.cellSize()) + 2 * margin;
    // A fixed size is set only when it differs, which avoids a needless layout pass on each
    // showModel().
    if (size() != QSize(side, side)) setFixedSize(side, side);
}

// Paints back to front: background, tiles with the stroke in progress, monster starts, then party
// starts. Everything comes from the model at this moment, so no drawing state has to be kept
// between paints.
void ArenaCanvas::paintEvent(QPaintEvent* event) {
    // An exception must not pass out of a Qt event handler, so a failure ends this paint and
    // leaves what was drawn so far.
    try {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x20, 0x20, 0x24));
        // From here on cell (0, 0) begins at the painter's origin. The exposed rectangle passed to
        // tiles.paint() is shifted back by the same margin to match.
        painter.translate(margin, margin);
        ArenaEditorModel& m = page_.model_;
        const GridEdit grid = m.grid();
        static const Json noOverlays = Json::object();
        MapPainter tiles(grid, noOverlays);
        tiles.cellSize = m.cellSize();
        tiles.images = page_.session_.images();
        EditorSession* session = &page_.session_;
        tiles.tileImage = [session](const std::string& id) { return session->tileImage(id); };
        if (m.gridLines()) tiles.layers = {MapLayer::grid};
        // The stroke is not in the document until the button is released; until then it is visible
        // only as this preview in the chosen tile.
        tiles.preview = m.stroke();
        tiles.previewTile = m.previewTile();
        tiles.hover = m.hover();
        // Shared with the palette's icons, so both draw on one set of converted images.
        tiles.cache = &page_.images_;
        tiles.paint(painter, QRectF(event->rect()).translated(-margin, -margin));

        const Json& arena = m.arena();
        // Drawn before the party, so on a cell that holds both kinds the party's marker lies on
        // top.
        PartyStartPainter monsters;
        monsters.starts = arenaStarts(arena, "monsters");
        monsters.cellSize = m.cellSize();
        monsters.selected = m.selectedNumber("monsters");
        monsters.dragTarget = m.dragTargetOf("monsters");
        monsters.color = ArenaEditorModel::monsterColour;
        monsters.paint(painter);
        PartyStartPainter party;
        party.starts = arenaStarts(arena, "party");
        party.cellSize = m.cellSize();
        party.selected = m.selectedNumber("party");
        party.dragTarget = m.dragTargetOf("party");
        party.color = ArenaEditorModel::partyColour;
        // Only party starts are flagged, and the check uses the same walkable() that marks tiles
        // in the palette, so both agree.
        party.flagged = blockedPartyStarts(arena, [&m](const std::optional<std::string>& id) { return m.walkable(id); });
        party.paint(painter);
    } catch (const std::exception&) {
    }
}

} // namespace kestrune
