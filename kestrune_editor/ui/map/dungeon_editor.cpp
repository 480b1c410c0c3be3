/*
 * Builds the dungeon page and connects its widgets to a DungeonEditorModel, which holds the state
 * and makes the edits. A user action runs a model command, in most places through guarded(), and
 * then calls update(), which rebuilds the model and brings the widgets in line with it. Moving the
 * mouse takes the shorter way through updateHover(), which repaints the canvas and the status
 * line. The canvas turns points into cells and paints either the open room or the level. The
 * palettes, the level chips and the inspector form are kept between refreshes and replaced when
 * their content changes.
 */
#include "kestrune_editor/ui/map/dungeon_editor.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/resizable_panel.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/map/dungeon_canvas.hpp"
#include "kestrune_editor/ui/map/dungeon_size_dialog.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "kestrune_editor/ui/map/art_image_cache.hpp"
#include "kestrune_editor/ui/map/grid_choice_group.hpp"
#include "kestrune_editor/ui/map/grid_page_input.hpp"
#include "kestrune_editor/ui/map/grid_palette_list.hpp"
#include "kestrune_editor/ui/map/grid_status_line.hpp"
#include "kestrune_editor/ui/map/map_painter.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }


// The tools' and buttons' small icons: one glyph each, drawn in code.
QIcon glyphIcon(const QString& glyph, const QColor& color) {
    // Drawn at 40 pixels and marked with a ratio of 2, the icon measures 20 × 20, the size
    // iconButton() asks for, and stays sharp on dense screens.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    // The painter has to let go of the pixmap before the pixmap is changed and copied into the
    // icon.
    painter.end();
    // Set after the drawing, so that the font size of 28 counts in the pixmap's own pixels.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// Without a default case the compiler can warn when a new tool has no glyph here. The "?" covers
// values outside the enumeration.
QString toolGlyph(DungeonTool tool) {
    switch (tool) {
    case DungeonTool::select: return "↖";
    case DungeonTool::pencil: return "✎";
    case DungeonTool::line: return "╱";
    case DungeonTool::rect: return "■";
    case DungeonTool::box: return "□";
    case DungeonTool::fill: return "◉";
    case DungeonTool::pick: return "⊙";
    case DungeonTool::start: return "⚑";
    case DungeonTool::monster: return "✱";
    case DungeonTool::party: return "☺";
    case DungeonTool::event: return "ϟ";
    }
    return "?";
}

QToolButton* iconButton(QWidget* parent, const char* name, const QString& glyph, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The colour is taken from the palette at this moment and drawn into the icon; the icon does
    // not follow a later change of palette.
    button->setIcon(glyphIcon(glyph, parent->palette().color(QPalette::ButtonText)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    showFocusRing(button);
    return button;
}

// A drop-down with its label shown beside it, both in one field that the
// toolbar row wraps as a whole.
QComboBox* dropdown(QWidget* parent, const QString& label, QWidget*& field) {
    // The box is returned and the field is handed back through the reference. The caller adds the
    // field to its row and hides it as a whole, so the label never stays behind alone.
    field = new QWidget(parent);
    auto* row = new QHBoxLayout(field);
    // Room for the focus ring drawn just outside the drop-down.
    row->setContentsMargins(0, 2, 2, 2);
    row->setSpacing(4);
    auto* caption = new QLabel(label, field);
    caption->setObjectName("dd-" + label + "-label");
    auto* box = new QComboBox(field);
    box->setObjectName("dd-" + label);
    box->setToolTip(label);
    box->setPlaceholderText(label);
    box->setFixedWidth(170);
    // A Tab stop that a click leaves with the canvas.
    box->setFocusPolicy(Qt::TabFocus);
    showFocusRing(box);
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box);
    return box;
}

// Brings a drop-down in line with the model without telling its listeners. A current value that is
// missing or not among the items gives index -1, which shows the placeholder.
void fillDropdown(QComboBox* box, const std::vector<std::string>& items, const std::optional<std::string>& current) {
    QStringList wanted;
    for (const auto& item : items) wanted << qs(item);
    QStringList present;
    for (int i = 0; i < box->count(); ++i) present << box->itemText(i);
    const QSignalBlocker block(box);
    // The items are replaced only when they differ, because this runs at each refresh and clearing
    // them would disturb a list in use.
    if (present != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    const int index = current ? static_cast<int>(wanted.indexOf(qs(*current))) : -1;
    box->setCurrentIndex(index);
}

std::string spaced(std::string kind) {
    std::replace(kind.begin(), kind.end(), '_', ' ');
    return kind;
}

// Gives a null image when the session has no images or the tile's image is missing or empty, so
// callers check isNull().
QImage tileImageOf(const EditorSession& session, const std::string& id) {
    const auto& images = session.images();
    if (!images) return {};
    const ImageStore::Image image = images->tile(session.tileImage(id));
    if (!image || image->isEmpty()) return {};
    // This constructor only wraps the pixel bytes, and the handle that keeps them alive ends with
    // the function, so copy() makes an image with pixels of its own. A row is width × 4 bytes, one
    // for each RGBA channel.
    return QImage(image->bytes().data(), image->width(), image->height(), image->width() * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

QIcon tileIcon(const EditorSession& session, const std::string& id) {
    QPixmap pixmap(32, 32);
    // The dark ground stays visible when the tile has no image, or where the image is transparent.
    pixmap.fill(QColor(0x30, 0x30, 0x36));
    const QImage image = tileImageOf(session, id);
    if (!image.isNull()) {
        QPainter painter(&pixmap);
        // Without smoothing, small tile art keeps hard pixel edges when it is scaled to 32 × 32.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, 32, 32), image);
    }
    return QIcon(pixmap);
}

QIcon swatchIcon(const std::string& kind) {
    // Rendering the real swatch widget gives the list the same look as cellStyle(), with no second
    // drawing routine to keep in step.
    CellSwatch swatch(kind);
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    swatch.render(&pixmap);
    return QIcon(pixmap);
}

bool askConfirm(QWidget* parent, const std::string& title, const std::string& text) {
    // The page can be destroyed while the question is open, and the guard then turns null. The
    // answer counts as no in that case, so that the caller does not go on with a page that is
    // gone.
    QPointer<QWidget> guard(parent);
    const bool yes = confirmInOrder(parent, qs(title), qs(text), "OK");
    return yes && !guard.isNull();
}

} // namespace

// --- Canvas.

DungeonCanvas::DungeonCanvas(DungeonEditorModel& model, DungeonEditor& page, QWidget* parent)
    : QWidget(parent), model_(model), page_(page) {
    setObjectName("dungeon-canvas");
    setAccessibleName("dungeon canvas");
    // Without tracking, Qt sends move events only while a button is held, and the hovered cell
    // would not follow the mouse.
    setMouseTracking(true);
    // Takes the focus by Tab as well as by click, which the canvas needs to receive the tool and
    // delete keys.
    setFocusPolicy(Qt::StrongFocus);
}

// Uses floor and not a plain cast, which rounds towards zero: one pixel left of the grid at a cell
// size of 40 is -0.025, and floor makes that column -1 where a cast would make it 0, a real cell.
Cell DungeonCanvas::cellAt(QPointF point) const {
    const double cell = model_.cell();
    return {static_cast<int64_t>(std::floor((point.x() - DungeonEditorModel::margin) / cell)),
            static_cast<int64_t>(std::floor((point.y() - DungeonEditorModel::margin) / cell))};
}

void DungeonCanvas::resizeToGrid() {
    // The grid is square, so one side serves for both directions; the margin is added at both
    // ends.
    const int side = static_cast<int>(std::lround(static_cast<double>(model_.gridSize()) * model_.cell())) +
                     2 * DungeonEditorModel::margin;
    // The size is set only when it changed, which spares the scroll view a new layout at each
    // refresh.
    if (size() != QSize(side, side)) setFixedSize(side, side);
    setCursor(model_.tool() == DungeonTool::select ? Qt::ArrowCursor : Qt::CrossCursor);
}

void DungeonCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Exceptions must not pass out of an event handler into Qt, so a failed paint is logged and
    // leaves the drawing incomplete.
    try {
        painter.translate(DungeonEditorModel::margin, DungeonEditorModel::margin);
        // An open room takes the whole canvas. Otherwise the level is drawn, and a dungeon with
        // nothing to show leaves the canvas blank.
        if (const auto open = model_.roomIndex()) {
            // The grid and the JSON are named locals, so they outlive the painter that is built
            // from them.
            const GridEdit roomGrid = model_.roomGrid(*open);
            const Json roomJson = model_.roomPaintJson(*open);
            MapPainter room(roomGrid, roomJson);
            room.cellSize = model_.roomCellSize();
            EditorSession& session = model_.session();
            room.images = session.images();
            room.tileImage = [&session](const std::string& id) { return session.tileImage(id); };
            room.layers = {MapLayer::npcs, MapLayer::events};
            if (model_.gridLines()) room.layers.insert(MapLayer::grid);
            room.preview = model_.stroke();
            room.previewTile = model_.previewTile();
            room.eventRect = model_.eventRect();
            room.hover = model_.hover();
            room.selected = model_.paintSelected();
            room.dragSubject = model_.paintDragSubject();
            room.dragTarget = model_.dragTarget();
            room.cache = &images_;
            // The painter has been moved by the margin, so the widget's rectangle is moved back by
            // the same amount to describe the same area in the new coordinates.
            room.paint(painter, QRectF(rect()).translated(-DungeonEditorModel::margin, -DungeonEditorModel::margin));
            // The party starts come after the room and therefore lie on top of its tiles, people
            // and events.
            PartyStartPainter starts;
            starts.starts = model_.drawnStarts();
            starts.cellSize = model_.roomCellSize();
            starts.selected = model_.drawnSelectedStart();
            starts.dragTarget = model_.startDragTarget();
            starts.color = DungeonEditorModel::partyColor;
            starts.paint(painter);
        } else if (model_.hasCanvas()) {
            DungeonLevelPainter level;
            level.grid = model_.levelGridShown();
            level.cellSize = model_.levelCellSize();
            level.roomLabels = model_.roomLabels();
            level.warnings = model_.warningCells();
            level.arrival = model_.arrival();
            level.preview = model_.stroke();
            level.previewKind = model_.previewKind();
            level.hover = model_.hover();
            level.gridLines = model_.gridLines();
            level.paint(painter);
        }
    } catch (const std::exception& error) {
        qWarning("dungeon canvas paint failed: %s", error.what());
    }
}

// Passes the cell and the buttons held to the model, then refreshes the whole page, since a press
// can change the selection, the tool or the view and not just the canvas.
void DungeonCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A press that pans the view never reaches the model, so it cannot begin a stroke.
    if (isPanPress(event->buttons())) return;
    const Cell cell = cellAt(event->position());
    const int bits = pointerButtons(event->buttons());
    page_.guarded([&] { model_.press(cell, bits); });
    page_.update();
}

// Refreshes only when there is something new to see: during a gesture, or when the hovered cell
// has changed. Moves within one cell cost no repaint.
void DungeonCanvas::mouseMoveEvent(QMouseEvent* event) {
    const Cell cell = cellAt(event->position());
    const auto before = model_.hover();
    // Read before the move, so that a gesture in progress at this point is repainted whatever the
    // move does to it.
    const bool gesture = model_.inGesture();
    page_.guarded([&] { model_.move(cell); });
    if (gesture || before != model_.hover()) page_.updateHover();
}

void DungeonCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button's release must not end a gesture that another button is still making.
    if (event->button() == Qt::MiddleButton) return;
    page_.guarded([&] { model_.release(); });
    page_.update();
}

void DungeonCanvas::leaveEvent(QEvent*) {
    model_.leave();
    page_.updateHover();
}

// Translates Qt's keys into the model's own and accepts the event only when the model used it. An
// ignored key goes on to the parent widget.
void DungeonCanvas::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    // Held-down keys and Ctrl combinations are left to the widgets above, so that a letter with
    // Ctrl does not choose a tool.
    if (event->isAutoRepeat() || ctrl) {
        event->ignore();
        return;
    }
    // Stays false when the command throws; the key then passes on like one the model did not want.
    bool taken = false;
    page_.guarded([&] {
        const int key = event->key();
        if (key == Qt::Key_Escape) {
            taken = model_.escape(false);
        } else if (key == Qt::Key_Delete) {
            taken = model_.keyDown(PageKey::deleteKey, 0, false);
        } else if (key == Qt::Key_Backspace) {
            taken = model_.keyDown(PageKey::backspace, 0, false);
        } else if (key == Qt::Key_Equal || key == Qt::Key_Plus) {
            // On many keyboards plus is Shift with the equals key, so both key codes zoom in.
            taken = model_.keyDown(PageKey::zoomIn, 0, false);
        } else if (key == Qt::Key_Minus) {
            taken = model_.keyDown(PageKey::zoomOut, 0, false);
        } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // Qt numbers the letter keys in sequence: Key_C minus Key_A is 2, which gives 'C'. The
            // key code does not depend on Shift, so the letter is a capital either way.
            taken = model_.keyDown(PageKey::letter, static_cast<char>('A' + (key - Qt::Key_A)), false);
        }
    });
    if (!taken) {
        event->ignore();
        return;
    }
    event->accept();
    page_.update();
}

// The model decides whether the turn of the wheel is its own. If not, the event is ignored and can
// scroll the surrounding view.
void DungeonCanvas::wheelEvent(QWheelEvent* event) {
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    bool taken = false;
    page_.guarded([&] { taken = model_.wheel(event->angleDelta().y(), ctrl); });
    if (!taken) {
        event->ignore();
        return;
    }
    event->accept();
    page_.update();
}

// --- Page.

DungeonEditor::DungeonEditor(EditorSession& session, std::string file, DungeonEditorHooks hooks, QWidget* parent)
    : ShellPage(parent), session_(session), hooks_(std::move(hooks)) {
    setObjectName("dungeon-editor");
    // The model knows no widgets: it asks and reports through these hooks. Where the caller
    // supplies no confirm or askSize hook, the page's own dialogs step in.
    DungeonEditorModel::Hooks modelHooks;
    modelHooks.show = hooks_.show;
    modelHooks.message = [this](const std::string& text) { snack(qs(text)); };
    modelHooks.confirm = hooks_.confirm ? hooks_.confirm : [this](const std::string& title, const std::string& text) {
        return askConfirm(this, title, text);
    };
    modelHooks.askSize = hooks_.askSize ? hooks_.askSize
                                        : [this](int64_t present) { return DungeonSizeDialog::ask(this, present); };
    // The model has to exist before the canvas, which keeps a reference to it, and before the
    // first update() at the end.
    model_ = std::make_unique<DungeonEditorModel>(session_, std::move(file), std::move(modelHooks));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Creates tileList_, which updateLevelBar() later hands to the level chips as their neighbour
    // in the Tab order.
    buildPalettes(this);
    row->addWidget(palettes_);
    row->addWidget(gridPageDivider(this, true));

    auto* middle = new QWidget(this);
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildLevelBar(middle, column);
    column->addWidget(gridPageDivider(middle, false));
    buildToolbar(middle, column);
    column->addWidget(gridPageDivider(middle, false));

    canvasStack_ = new QStackedWidget(middle);
    scroll_ = gridCanvasView(canvasStack_);
    canvas_ = new DungeonCanvas(*model_, *this);
    scroll_->setContent(canvas_);
    // The order of the pages is fixed: update() shows index 0 for the canvas and index 1 for the
    // page without levels.
    canvasStack_->addWidget(scroll_);
    // A dungeon without levels has no grid to show: the page offers to add
    // the first level instead.
    auto* empty = new QWidget(canvasStack_);
    empty->setObjectName("no-levels");
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* emptyText = new QLabel("This dungeon has no levels yet.", empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    auto* addFirst = new QPushButton("Add level", empty);
    addFirst->setObjectName("add-first-level");
    showFocusRingInside(addFirst);
    connect(addFirst, &QPushButton::clicked, this, [this] {
        // The refresh stands outside guarded(), so the page shows the model's real state even
        // after a failed command. The other handlers follow the same pattern.
        guarded([this] { model_->addLevel(false); });
        update();
    });
    emptyColumn->addWidget(addFirst, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    canvasStack_->addWidget(empty);
    column->addWidget(canvasStack_, 1);
    column->addWidget(gridPageDivider(middle, false));
    status_ = gridStatusLine(middle, "dungeon-status");
    status_->setContentsMargins(10, 4, 10, 4);
    column->addWidget(status_);
    row->addWidget(middle, 1);

    buildInspector();
    row->addWidget(panel_);
    // Fills the widgets for the first time. It touches the bars, palettes, canvas, status line and
    // inspector, so it has to come after they are built.
    update();
}

// Destroying the model through its unique_ptr needs the complete type, which is available here.
DungeonEditor::~DungeonEditor() = default;

// Runs a model command and turns an exception into a message for the user, because slots and event
// handlers must not let one escape into Qt. It does not refresh the page; the caller does that
// afterwards.
void DungeonEditor::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        snack(QString::fromUtf8(error.what()));
    } catch (...) {
        snack("Something went wrong.");
    }
}

void DungeonEditor::snack(const QString& text) {
    // Without a message hook the text is dropped.
    if (hooks_.message) hooks_.message(text);
}

QWidget* DungeonEditor::keyboardTarget() const { return canvas_; }

void DungeonEditor::refresh() { update(); }

// Rebuilds the model first and then brings each part of the page in line with it. The name hides
// QWidget::update(), which is why repaints of the canvas are requested with the qualified name.
void DungeonEditor::update() {
    // A refresh can arrive while one is running: an edit made inside it
    // notifies the window, which refreshes the page again.
    if (updating_) return;
    updating_ = true;
    try {
        model_->build();
        updateLevelBar();
        updateToolbar();
        updatePalettes();
        updateInspector();
        canvasStack_->setCurrentIndex(model_->hasCanvas() ? 0 : 1);
        // Follows the build, since the side length depends on the model's present grid size and
        // zoom.
        canvas_->resizeToGrid();
        canvas_->QWidget::update();
        status_->setText(qs(model_->statusLine()));
    } catch (const std::exception& error) {
        qWarning("dungeon page refresh failed: %s", error.what());
    }
    // Reached after a caught exception too. If the flag stayed set, later refreshes would return
    // at once and the page would freeze in its old state.
    updating_ = false;
}

// The cheap refresh for mouse moves: it skips the model's build and leaves the bars, palettes and
// inspector alone.
void DungeonEditor::updateHover() {
    try {
        canvas_->QWidget::update();
        status_->setText(qs(model_->statusLine()));
    } catch (const std::exception& error) {
        qWarning("dungeon page refresh failed: %s", error.what());
    }
}

// Page 0 of the stack holds the cell kinds for a level and page 1 the tiles for a room;
// updatePalettes() switches by these indexes.
void DungeonEditor::buildPalettes(QWidget* parent) {
    palettes_ = new QStackedWidget(parent);
    palettes_->setFixedWidth(184);
    cellList_ = new GridPaletteList(palettes_);
    cellList_->setObjectName("cell-palette");
    cellList_->setIconSize(QSize(28, 28));
    cellList_->setTextElideMode(Qt::ElideRight);
    // The cell kinds do not depend on the document, so this list is filled once and later
    // refreshes only mark the chosen row.
    for (const DungeonCellKind& kind : dungeonCellKinds()) {
        auto* item = new QListWidgetItem(swatchIcon(kind.kind), qs(spaced(kind.kind)), cellList_);
        // The shown text has spaces for underscores, "secret door" for "secret_door", so the real
        // kind is stored with the item and read back from there.
        item->setData(Qt::UserRole, QString(kind.kind));
    }
    const auto chooseKind = [this](QListWidgetItem* item) {
        const std::string kind = item->data(Qt::UserRole).toString().toStdString();
        guarded([&] { model_->chooseKind(kind); });
        update();
    };
    // A click and the list's own chosen signal both lead to the same handler.
    connect(cellList_, &QListWidget::itemClicked, this, chooseKind);
    connect(cellList_, &GridPaletteList::chosen, this, chooseKind);
    palettes_->addWidget(cellList_);

    auto* tiles = new QWidget(palettes_);
    auto* column = new QVBoxLayout(tiles);
    column->setContentsMargins(4, 4, 4, 4);
    filter_ = gridTileFilter(tiles, "tile-filter");
    // textEdited fires for typing only, so setting the text from the model in updatePalettes()
    // does not come back here.
    connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->setFilter(text.toStdString());
        update();
    });
    column->addWidget(filter_);
    tileList_ = new GridPaletteList(tiles);
    tileList_->setObjectName("tile-palette");
    tileList_->setIconSize(QSize(32, 32));
    tileList_->setTextElideMode(Qt::ElideRight);
    const auto chooseTile = [this](QListWidgetItem* item) {
        // A tile's shown text is its id unchanged, so no extra data is needed on the item.
        const std::string id = item->text().toStdString();
        guarded([&] { model_->chooseTile(id); });
        update();
    };
    connect(tileList_, &QListWidget::itemClicked, this, chooseTile);
    connect(tileList_, &GridPaletteList::chosen, this, chooseTile);
    column->addWidget(tileList_, 1);
    palettes_->addWidget(tiles);
}

void DungeonEditor::buildLevelBar(QWidget* parent, QVBoxLayout* column) {
    levelBar_ = new QWidget(parent);
    levelBar_->setObjectName("level-bar");
    levelRow_ = new FlowLayout(levelBar_, 4);
    levelRow_->setContentsMargins(8, 4, 8, 4);
    // The group reports a step, which the model turns into another level. The chips themselves are
    // made in updateLevelBar(), where the number of levels is known.
    chipGroup_ = new GridChoiceGroup(this, [this](int step) {
        guarded([this, step] { model_->stepLevel(step); });
        update();
    });
    addLevel_ = iconButton(levelBar_, "add-level", "+", "Add level");
    // The button has no action of its own: pressing it opens the menu at once.
    addLevel_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(addLevel_);
    QAction* empty = menu->addAction("New empty level");
    empty->setObjectName("new-empty-level");
    // Only a first text; updateLevelBar() replaces it with the model's wording at each refresh.
    copyLevel_ = menu->addAction("Copy of level 1");
    copyLevel_->setObjectName("copy-level");
    connect(empty, &QAction::triggered, this, [this] {
        // The argument tells the two menu entries apart: false adds an empty level, true a copy.
        guarded([this] { model_->addLevel(false); });
        update();
    });
    connect(copyLevel_, &QAction::triggered, this, [this] {
        guarded([this] { model_->addLevel(true); });
        update();
    });
    addLevel_->setMenu(menu);
    moveUp_ = iconButton(levelBar_, "move-level-up", "↑", "Move level up");
    connect(moveUp_, &QToolButton::clicked, this, [this] {
        guarded([this] { model_->swapLevel(-1); });
        update();
    });
    moveDown_ = iconButton(levelBar_, "move-level-down", "↓", "Move level down");
    connect(moveDown_, &QToolButton::clicked, this, [this] {
        guarded([this] { model_->swapLevel(+1); });
        update();
    });
    // Made without a glyph because the drawn close icon replaces it on the next line.
    deleteLevel_ = iconButton(levelBar_, "delete-level", "", "Delete level");
    deleteLevel_->setIcon(makeIcon(IconKind::close, palette().color(QPalette::ButtonText)));
    connect(deleteLevel_, &QToolButton::clicked, this, [this] {
        guarded([this] { model_->removeLevel(); });
        update();
    });
    QToolButton* size = iconButton(levelBar_, "dungeon-size", "⤢", "Dungeon size");
    connect(size, &QToolButton::clicked, this, [this] {
        guarded([this] { model_->resize(); });
        update();
    });
    for (QWidget* widget : std::initializer_list<QWidget*>{addLevel_, moveUp_, moveDown_, deleteLevel_, size}) {
        levelRow_->addWidget(widget);
    }
    column->addWidget(levelBar_);
}

void DungeonEditor::updateLevelBar() {
    const int64_t count = model_->levels();
    // The chips are rebuilt only when the number of levels changes. Their texts are plain numbers,
    // so swapping two levels needs no new chips, and keyboard focus on a chip survives an ordinary
    // refresh.
    if (static_cast<int64_t>(chips_.size()) != count) {
        for (QToolButton* chip : chips_) {
            levelRow_->removeWidget(chip);
            chip->hide();
            // The refresh may run inside a signal of one of these buttons, so deletion waits for
            // the event loop. hide() takes the chip off the screen in the meantime.
            chip->deleteLater();
        }
        chips_.clear();
        // The chips go in front of the level buttons.
        std::vector<QLayoutItem*> rest;
        while (QLayoutItem* item = levelRow_->takeAt(0)) rest.push_back(item);
        // The layout appends, so the level buttons were taken out first, the chips go in now and
        // the buttons are put back after them.
        for (int64_t i = 0; i < count; ++i) {
            auto* chip = new QToolButton(levelBar_);
            chip->setObjectName("level-chip-" + QString::number(i + 1));
            chip->setText("Level " + QString::number(i + 1));
            chip->setCheckable(true);
            // The index is captured by value. It stays right because a change in the number of
            // levels replaces the whole set of chips.
            connect(chip, &QToolButton::clicked, this, [this, i] {
                guarded([this, i] { model_->openLevel(i); });
                update();
            });
            levelRow_->addWidget(chip);
            chips_.push_back(chip);
        }
        for (QLayoutItem* item : rest) levelRow_->addItem(item);
        // In front of the level buttons, after the palette column.
        chipGroup_->setButtons(chips_, tileList_);
    }
    const auto chip = model_->selectedChip();
    // Also corrects the toggle that Qt makes on a click: a checkable chip flips its own state, and
    // the model's answer overrides it.
    for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(chip && *chip == static_cast<int64_t>(i));
    // In the room view no chip is chosen: the shown level's chip is the stop.
    const int64_t stop = chip.value_or(model_->level());
    // The range check covers a dungeon without levels, where no chip can be the stop and null is
    // passed.
    chipGroup_->settle(stop >= 0 && stop < static_cast<int64_t>(chips_.size()) ? chips_[static_cast<std::size_t>(stop)]
                                                                              : nullptr);
    copyLevel_->setText(qs(model_->copyEntryText()));
    moveUp_->setEnabled(model_->canMoveUp());
    moveDown_->setEnabled(model_->canMoveDown());
    deleteLevel_->setEnabled(model_->canDeleteLevel());
}

// Puts the tools of both views into one row. Widgets that belong to the room view alone are
// collected in roomOnly_, and updateToolbar() shows or hides them together.
void DungeonEditor::buildToolbar(QWidget* parent, QVBoxLayout* column) {
    auto* bar = new QWidget(parent);
    bar->setObjectName("dungeon-toolbar");
    auto* row = new FlowLayout(bar, 2);
    row->setContentsMargins(8, 4, 8, 4);
    back_ = new QToolButton(bar);
    back_->setObjectName("back-to-level");
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setIcon(glyphIcon("←", palette().color(QPalette::ButtonText)));
    back_->setAutoRaise(true);
    showFocusRing(back_);
    connect(back_, &QToolButton::clicked, this, [this] {
        guarded([this] { model_->backToLevel(); });
        update();
    });
    row->addWidget(back_);
    roomTitle_ = makeHeading(QString(), bar, 1);
    roomTitle_->setObjectName("room-title");
    row->addWidget(roomTitle_);
    // Starts the list afresh; the gaps and the two drop-down fields are added further down, once
    // they exist.
    roomOnly_ = {back_, roomTitle_};
    for (const DungeonToolInfo& info : dungeonTools()) {
        // This gap sets off the start tool in the level view, and the one before the monster tool
        // belongs to the room view. updateToolbar() shows one or the other.
        if (info.tool == DungeonTool::start) {
            startGap_ = gridToolbarGap(bar, 12);
            row->addWidget(startGap_);
        }
        if (info.tool == DungeonTool::monster) {
            monsterGap_ = gridToolbarGap(bar, 12);
            row->addWidget(monsterGap_);
        }
        // The temporary string lives until the end of this statement, which is long enough, as
        // iconButton() turns the name into a string of Qt's own.
        QToolButton* button =
            iconButton(bar, (std::string("tool-") + info.name).c_str(), toolGlyph(info.tool), info.tip);
        button->setCheckable(true);
        // Copied so that the handler keeps the tool itself and not a reference to the loop's
        // entry.
        const DungeonTool tool = info.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] {
            model_->chooseTool(tool);
            update();
        });
        row->addWidget(button);
        tools_.emplace_back(info.tool, button);
    }
    toolGroup_ = new GridChoiceGroup(this, [this](int step) {
        model_->stepTool(step);
        update();
    });
    std::vector<QToolButton*> toolButtons;
    for (const auto& entry : tools_) toolButtons.push_back(entry.second);
    toolGroup_->setButtons(toolButtons);
    QWidget* gapMonster = gridToolbarGap(bar, 8);
    row->addWidget(gapMonster);
    QWidget* monsterField = nullptr;
    monster_ = dropdown(bar, "Monster", monsterField);
    // activated comes from the user's choice and not from setCurrentIndex(), so filling the box in
    // a refresh does not run this command.
    connect(monster_, &QComboBox::activated, this, [this](int index) {
        const std::string id = monster_->itemText(index).toStdString();
        guarded([&] { model_->chooseMonster(id); });
        update();
    });
    row->addWidget(monsterField);
    QWidget* gapSide = gridToolbarGap(bar, 8);
    row->addWidget(gapSide);
    QWidget* sideField = nullptr;
    side_ = dropdown(bar, "Party side", sideField);
    connect(side_, &QComboBox::activated, this, [this](int index) {
        const std::string side = side_->itemText(index).toStdString();
        guarded([&] { model_->chooseSide(side); });
        update();
    });
    row->addWidget(sideField);
    roomOnly_.insert(roomOnly_.end(), {monsterGap_, gapMonster, monsterField, gapSide, sideField});

    row->addWidget(gridToolbarGap(bar, 12));
    // The zoom control wraps as a whole.
    QHBoxLayout* zoom = gridToolbarGroup(bar, row);
    QToolButton* out = iconButton(zoom->parentWidget(), "zoom-out", "−", "Zoom out (−, Ctrl+wheel)");
    connect(out, &QToolButton::clicked, this, [this] {
        // The factors 0.8 and 1.25 cancel out, so one step out and one step in return to the same
        // zoom as long as no limit is met.
        model_->zoom(0.8);
        update();
    });
    zoom->addWidget(out);
    zoomText_ = new QLabel(zoom->parentWidget());
    zoomText_->setObjectName("zoom-text");
    zoom->addWidget(zoomText_);
    QToolButton* in = iconButton(zoom->parentWidget(), "zoom-in", "+", "Zoom in (+, Ctrl+wheel)");
    connect(in, &QToolButton::clicked, this, [this] {
        model_->zoom(1.25);
        update();
    });
    zoom->addWidget(in);
    gridLines_ = iconButton(bar, "grid-lines", "#", "Grid lines");
    gridLines_->setCheckable(true);
    showToggleFocusRing(gridLines_);
    connect(gridLines_, &QToolButton::clicked, this, [this] {
        model_->toggleGridLines();
        update();
    });
    row->addWidget(gridLines_);
    column->addWidget(bar);
}

// Shows the buttons that fit the present view and copies the model's choices into them. Tools that
// are not offered are hidden and not removed, so tools_ and the group keep the same buttons
// throughout.
void DungeonEditor::updateToolbar() {
    const bool room = model_->roomView();
    for (QWidget* widget : roomOnly_) widget->setVisible(room);
    startGap_->setVisible(!room);
    const auto offered = model_->toolsOffered();
    QToolButton* current = nullptr;
    for (const auto& [tool, button] : tools_) {
        button->setVisible(std::find(offered.begin(), offered.end(), tool) != offered.end());
        button->setChecked(model_->tool() == tool);
        if (model_->tool() == tool) current = button;
    }
    // With no button for the present tool, current is null and the group is settled without a
    // stop.
    toolGroup_->settle(current);
    // The model counts levels from 0 and the text from 1: level 0 reads "Level 1".
    back_->setText("Level " + QString::number(model_->level() + 1));
    roomTitle_->setText(room ? qs(model_->roomTitle()) : QString());
    fillDropdown(monster_, model_->monsterIds(), model_->monster());
    fillDropdown(side_, partySides(), model_->side());
    zoomText_->setText(qs(model_->zoomText()));
    gridLines_->setChecked(model_->gridLines());
    gridLines_->setIcon(glyphIcon(model_->gridLines() ? "#" : "⌗", palette().color(QPalette::ButtonText)));
}

// Marks the chosen kind or tile and brings the tile list up to date with the filter.
void DungeonEditor::updatePalettes() {
    const bool room = model_->roomView();
    palettes_->setCurrentIndex(room ? 1 : 0);
    // -1 means that no row matches, and it is passed on as the choice of none.
    int kindRow = -1;
    for (int i = 0; i < cellList_->count(); ++i) {
        if (cellList_->item(i)->data(Qt::UserRole).toString().toStdString() == model_->kind()) kindRow = i;
    }
    cellList_->showChosen(kindRow);
    // The tile list is hidden in the level view, so its work is left until a room is open.
    if (!room) return;
    // While the user types, both texts already agree. Setting the text again would move the cursor
    // to the end.
    if (filter_->text().toStdString() != model_->filter()) filter_->setText(qs(model_->filter()));
    const std::vector<std::string> ids = model_->paletteIds();
    // Each entry needs an icon drawn from its tile image, so the list is rebuilt only when the ids
    // differ from those shown. tileIdsShown_ has to change together with the list.
    if (ids != tileIdsShown_) {
        const QSignalBlocker block(tileList_);
        tileList_->clear();
        // Constructing the item with the list as its parent adds it, and the list owns it from
        // then on.
        for (const std::string& id : ids) new QListWidgetItem(tileIcon(session_, id), qs(id), tileList_);
        tileIdsShown_ = ids;
    }
    int tileRow = -1;
    for (int i = 0; i < tileList_->count(); ++i) {
        if (model_->roomTile() && tileList_->item(i)->text().toStdString() == *model_->roomTile()) tileRow = i;
    }
    tileList_->showChosen(tileRow);
}

void DungeonEditor::buildInspector() {
    inspector_ = new QWidget;
    inspector_->setObjectName("dungeon-inspector-body");
    inspectorLayout_ = new QVBoxLayout(inspector_);
    inspectorLayout_->setContentsMargins(8, 8, 8, 8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    deleteButton_ = new QToolButton(inspector_);
    deleteButton_->setObjectName("inspector-delete");
    deleteButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    deleteButton_->setIcon(makeIcon(IconKind::close, palette().color(QPalette::ButtonText)));
    deleteButton_->setAutoRaise(true);
    showFocusRing(deleteButton_);
    connect(deleteButton_, &QToolButton::clicked, this, [this] {
        guarded([this] {
            // Asks the model at the moment of the click, so the command fits the present selection
            // and not the one from when the button was made.
            const DungeonInspector view = model_->inspector();
            // The button serves two purposes, and its text follows the same value in
            // updateInspector().
            if (view.button == DungeonInspector::Button::deleteRoom && view.room) {
                model_->deleteRoom(*view.room);
            } else if (view.button == DungeonInspector::Button::deleteEntry) {
                model_->deleteSelected();
            }
        });
        update();
    });
    buttons->addWidget(deleteButton_);
    inspectorLayout_->addLayout(buttons);
    note_ = new QLabel("Paint the room with tiles; place monsters, party starts (per side the party enters from; "
                       "\"any\" is the fallback) and step events with the tools above.",
                       inspector_);
    note_->setObjectName("room-note");
    note_->setWordWrap(true);
    inspectorLayout_->addWidget(note_);
    hint_ = new QLabel("Click the dungeon in the tree or a room cell.", inspector_);
    hint_->setObjectName("inspector-hint");
    hint_->setAlignment(Qt::AlignCenter);
    inspectorLayout_->addWidget(hint_, 1);
    panel_ = new ResizablePanel("dungeon-inspector", inspector_, 440, 320, 900, this);
    panel_->setObjectName("dungeon-inspector");
}

// Shows the form of the selected tree node, or the hint when the model has nothing to inspect. A
// form is kept as long as the node's key stays the same.
void DungeonEditor::updateInspector() {
    const DungeonInspector view = model_->inspector();
    const TreeNode* node = session_.selected();
    hint_->setVisible(!view.shown);
    note_->setVisible(view.shown && view.note);
    deleteButton_->setVisible(view.shown && view.button != DungeonInspector::Button::none);
    deleteButton_->setText(view.button == DungeonInspector::Button::deleteRoom ? "Delete room" : "Delete");
    // The empty key stands for "no form", so losing the selection also counts as a change and
    // removes the old form.
    const std::string key = view.shown && node != nullptr ? node->key() : std::string();
    if (key != formKey_) {
        if (form_ != nullptr) {
            inspectorLayout_->removeWidget(form_);
            form_->hide();
            // An edit made in the form can cause this very refresh, so the form must outlive the
            // call. deleteLater() leaves the deletion to the event loop.
            form_->deleteLater();
            form_ = nullptr;
        }
        // Stored even if no form is made below, so that the hook is not asked again at each
        // refresh for the same node.
        formKey_ = key;
        if (view.shown && node != nullptr) {
            form_ = hooks_.inspector ? hooks_.inspector(*node, inspector_) : nullptr;
            if (form_ != nullptr) {
                form_->setObjectName("inspector-form");
                inspectorLayout_->addWidget(form_, 1);
                form_->show();
            }
        }
    } else if (form_ != nullptr) {
        // The same node is still shown: its form reads the values again in place, which spares the
        // user a rebuilt form while editing.
        form_->refresh();
    }
}

} // namespace kestrune
