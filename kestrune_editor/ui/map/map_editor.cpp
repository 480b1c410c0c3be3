/*
 * Builds the widgets of a map page and keeps them in line with its model. Input from the palette,
 * toolbar and menu goes to the model first, then showModel() copies the model's state back into
 * the widgets. refresh() is the wider pass: it also rebuilds the palette rows and the inspector,
 * both of which are kept when their key is unchanged. The canvas holds no map state of its own and
 * hands the model's grid, gesture and selection to a painter at each repaint.
 */
#include "kestrune_editor/ui/map/map_editor.hpp"

#include <exception>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/resizable_panel.hpp"
#include "kestrune_editor/ui/map/grid_choice_group.hpp"
#include "kestrune_editor/ui/map/grid_page_input.hpp"
#include "kestrune_editor/ui/map/grid_palette_list.hpp"
#include "kestrune_editor/ui/map/grid_status_line.hpp"
#include "kestrune_editor/ui/map/map_painter.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

} // namespace

MapEditor::MapEditor(EditorSession& session, std::string file, MapEditorModel::Show onShow,
                             MapEditorModel::Message onMessage, InspectorFactory inspector, ResizeAsk askResize,
                             QWidget* parent)
    : ShellPage(parent),
      session_(session),
      model_(session, std::move(file), std::move(onShow), std::move(onMessage)),
      inspector_(std::move(inspector)),
      askResize_(std::move(askResize)) {
    setObjectName("map-editor");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The tile palette.
    const GridPaletteColumn paletteColumn = gridPaletteColumn(this, "map-tile-filter");
    filter_ = paletteColumn.filter;
    palette_ = new GridPaletteList(paletteColumn.column);
    palette_->setObjectName("map-palette");
    palette_->setIconSize(QSize(32, 32));
    palette_->setTextElideMode(Qt::ElideRight);
    paletteColumn.layout->addWidget(palette_, 1);
    row->addWidget(paletteColumn.column);
    row->addWidget(gridPageDivider(this, true));
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.setFilter(text.toStdString());
        // Rebuilding replaces the rows and with them the selected one, so showModel() has to
        // follow to mark the chosen tile again.
        rebuildPalette();
        showModel();
    });
    connect(palette_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        model_.chooseTile(item->data(Qt::UserRole).toString().toStdString());
        showModel();
        // The tool keys and the next stroke belong to the canvas: a tapped
        // row must not keep the keyboard.
        canvas_->setFocus(Qt::OtherFocusReason);
    });
    // A row the keyboard chose keeps the keyboard, for the next row.
    connect(palette_, &GridPaletteList::chosen, this, [this](QListWidgetItem* item) {
        // Unlike the click handler above, this one leaves the focus where it is, so the arrow keys
        // can walk on through the list.
        model_.chooseTile(item->data(Qt::UserRole).toString().toStdString());
        showModel();
    });

    // The middle column: toolbar, canvas and status line.
    const GridMiddleColumn middleColumn = gridMiddleColumn(this, "map-toolbar");
    QWidget* middle = middleColumn.column;
    QVBoxLayout* middleLayout = middleColumn.layout;
    QWidget* toolbar = middleColumn.toolbar;
    FlowLayout* tools = middleColumn.tools;
    for (const MapToolInfo& info : mapTools()) {
        if (info.tool == MapTool::npc) tools->addWidget(gridToolbarGap(toolbar, 12 - 2));
        QToolButton* button = gridToolButton(toolbar, QString("map-tool:") + info.name, info.name, info.tip);
        // The handler captures its own copy of the tool, as it runs long after this loop has
        // ended.
        const MapTool tool = info.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] {
            model_.chooseTool(tool);
            showModel();
        });
        // The buttons keep the order of mapTools(), because showModel() reads both with the same
        // index.
        toolButtons_.push_back(button);
        tools->addWidget(button);
    }
    toolGroup_ = new GridChoiceGroup(this, [this](int step) {
        model_.stepTool(step);
        showModel();
    });
    toolGroup_->setButtons(toolButtons_);
    tools->addWidget(gridToolbarGap(toolbar, 12 - 2));
    zoomLabel_ = addGridZoomControls(toolbar, tools, "map", [this](double factor) {
        model_.zoom(factor);
        showModel();
    });
    auto* layers = new QToolButton(toolbar);
    layers->setObjectName("map-layers");
    layers->setText("Layers");
    layers->setToolTip("Layers");
    layers->setPopupMode(QToolButton::InstantPopup);
    showFocusRing(layers);
    auto* layerMenu = new QMenu(layers);
    for (MapLayer layer : {MapLayer::grid, MapLayer::npcs, MapLayer::objects, MapLayer::entrances, MapLayer::events,
                           MapLayer::start}) {
        QAction* action = layerMenu->addAction(mapLayerName(layer));
        action->setCheckable(true);
        action->setChecked(true);
        // A click flips the action's check mark and the model's layer alike. showModel() never
        // writes the marks back, so toggling a layer from elsewhere would leave the menu showing
        // the wrong state.
        connect(action, &QAction::triggered, this, [this, layer] {
            model_.toggleLayer(layer);
            showModel();
        });
    }
    layers->setMenu(layerMenu);
    tools->addWidget(layers);
    auto* resize = new QToolButton(toolbar);
    resize->setObjectName("map-resize");
    resize->setText("Resize");
    resize->setToolTip("Resize map");
    showFocusRing(resize);
    connect(resize, &QToolButton::clicked, this, [this] { resizeMap(); });
    tools->addWidget(resize);
    middleLayout->addWidget(toolbar);
    middleLayout->addWidget(gridPageDivider(middle, false));

    scroll_ = gridCanvasView(middle);
    canvas_ = new MapCanvas(*this);
    scroll_->setContent(canvas_);
    middleLayout->addWidget(scroll_, 1);
    middleLayout->addWidget(gridPageDivider(middle, false));
    status_ = gridStatusLine(middle, "map-status");
    status_->setContentsMargins(8, 3, 8, 3);
    middleLayout->addWidget(status_);
    row->addWidget(middle, 1);

    // The inspector.
    inspectorBox_ = new QWidget(this);
    inspectorLayout_ = new QVBoxLayout(inspectorBox_);
    inspectorLayout_->setContentsMargins(8, 8, 8, 8);
    auto* panel = new ResizablePanel("map-inspector", inspectorBox_, 440, 320, 900, this);
    panel->setObjectName("map-inspector");
    row->addWidget(panel);

    // This comes last because refresh() reaches the tool group, zoom label, palette, canvas,
    // status line and inspector layout through their pointers, which are null until the code above
    // has set them.
    refresh();
}

QWidget* MapEditor::keyboardTarget() const { return canvas_; }

// The order matters: build() may choose a first tile, the palette then gets its rows, and
// showModel() at the end looks for that tile among them.
void MapEditor::refresh() {
    try {
        model_.build();
        rebuildPalette();
        rebuildInspector();
        showModel();
    } catch (const std::exception&) {
        // A page never lets a failure escape a rebuild; the next change
        // rebuilds it again.
    }
}

// Reads the model and writes the widgets, so it can follow any change of the model. It does not
// rebuild palette rows or the inspector; a change that affects those needs refresh().
void MapEditor::showModel() {
    QToolButton* current = nullptr;
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
        const bool chosen = mapTools()[i].tool == model_.tool();
        toolButtons_[i]->setChecked(chosen);
        if (chosen) current = toolButtons_[i];
    }
    toolGroup_->settle(current);
    zoomLabel_->setText(QString::number(static_cast<int>(model_.cellSize())) + " px");
    // The row is found by the id stored in its item. When the filter hides the chosen tile, the
    // row stays -1 and the list shows no selection, while the model keeps the tile and can still
    // paint with it.
    int chosenRow = -1;
    for (int i = 0; i < palette_->count(); ++i) {
        if (model_.tile() && palette_->item(i)->data(Qt::UserRole).toString().toStdString() == *model_.tile()) {
            chosenRow = i;
        }
    }
    palette_->showChosen(chosenRow);
    // The canvas takes its new size before the repaint is asked for, since a zoom or a resized map
    // changes its extent.
    canvas_->fitToGrid();
    canvas_->setCursor(model_.tool() == MapTool::select ? Qt::ArrowCursor : Qt::CrossCursor);
    status_->setText(qs(model_.statusLine()));
    canvas_->update();
}

void MapEditor::rebuildPalette() {
    const std::vector<std::string> ids = model_.paletteIds();
    const ImageStore* images = session_.images().get();
    // Rebuilding would scale every icon again and lose the list's scroll position, so it happens
    // only when the ids differ or the session holds another image store. The store is compared by
    // address, not by content.
    if (ids == paletteShown_ && images == paletteImages_) return;
    paletteShown_ = ids;
    paletteImages_ = images;
    palette_->clear();
    for (const std::string& id : ids) {
        QPixmap icon(32, 32);
        icon.fill(QColor(0x30, 0x30, 0x34));
        if (session_.images()) {
            // A tile without an image keeps the plain grey square. The image cache used here is
            // the one the canvas paints with.
            const QImage& tile = images_.of(session_.images()->tile(session_.tileImage(id)));
            if (!tile.isNull()) icon = QPixmap::fromImage(tile.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        auto* item = new QListWidgetItem(QIcon(icon), qs(id), palette_);
        item->setData(Qt::UserRole, qs(id));
    }
}

// Shows the form of the selected node, or a hint when the selection is not in this map's file. The
// node's key decides between the two ways: the same key refreshes the existing form in place,
// another key replaces everything in the box. While the hint shows there is no form, so it is made
// anew each time.
void MapEditor::rebuildInspector() {
    const TreeNode* node = session_.selected();
    const bool ours = node != nullptr && node->path && node->path->file() == model_.file();
    const std::string key = ours ? node->key() : std::string();
    if (inspectorPage_ != nullptr && key == inspectorKey_) {
        inspectorPage_->refresh();
        return;
    }
    // takeAt() hands over the layout item but not the widget in it, so the two are disposed of
    // separately.
    while (QLayoutItem* item = inspectorLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A button of the old inspector may be the one being clicked: it
            // leaves the page at once and goes once the click is over.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // The old form is already due for deletion, so the pointer is cleared before the early return
    // below can leave it dangling.
    inspectorPage_ = nullptr;
    inspectorKey_ = key;
    if (!ours) {
        auto* hint = new QLabel("Click the map root or an overlay.", inspectorBox_);
        hint->setObjectName("map-inspector-hint");
        hint->setAlignment(Qt::AlignCenter);
        inspectorLayout_->addWidget(hint, 1);
        return;
    }
    // The map's root is the file itself and gets no delete button. The handler asks the model for
    // the selection at the time of the click and does not capture `node`, which need not outlive
    // this call.
    if (!node->path->isRoot()) {
        auto* remove = new QPushButton("Delete", inspectorBox_);
        remove->setObjectName("map-inspector-delete");
        remove->setFlat(true);
        showFocusRing(remove);
        connect(remove, &QPushButton::clicked, this, [this] {
            // Qt does not support exceptions that leave a slot, so they end here.
            try {
                model_.deleteSelected();
            } catch (const std::exception&) {
            }
        });
        inspectorLayout_->addWidget(remove, 0, Qt::AlignRight);
    }
    if (inspector_) {
        inspectorPage_ = inspector_(*node, inspectorBox_);
        if (inspectorPage_ != nullptr) inspectorLayout_->addWidget(inspectorPage_, 1);
    }
}

// Without a question to ask, or when it is dismissed, the map stays as it is. The model supplies
// the form's starting values and the tile ids and writes the answer.
void MapEditor::resizeMap() {
    try {
        if (!askResize_) return;
        const auto answer = askResize_(this, model_.resizeForm(), model_.tileIds());
        if (answer) model_.resize(*answer);
    } catch (const std::exception&) {
    }
}

MapCanvas::MapCanvas(MapEditor& page) : GridCanvasOver(page.model_, "map-canvas", "map canvas"), page_(page) {}

void MapCanvas::refresh() {
    page_.showModel();
}

// The canvas is as large as the grid plus a margin on each side: 20 cells of 24 pixels give 480 +
// 2 * margin. A fractional extent is cut, so 5 cells of 13.5 pixels count as 67. The size is set
// only when it differs, which spares the surrounding view a needless layout.
void MapCanvas::fitToGrid() {
    const GridEdit& grid = page_.model_.grid();
    const double s = page_.model_.cellSize();
    const QSize size(static_cast<int>(grid.width() * s) + 2 * margin, static_cast<int>(grid.height() * s) + 2 * margin);
    if (this->size() != size) setFixedSize(size);
}

void MapCanvas::paintEvent(QPaintEvent* event) {
    try {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x20, 0x20, 0x24));
        // From here on (0, 0) is the grid's top left corner. The exposed rectangle passed to
        // paint() is in widget coordinates and is moved back by the same margin; otherwise the
        // painter would be told the wrong part to draw.
        painter.translate(margin, margin);
        MapEditorModel& m = page_.model_;
        MapPainter map(m.grid(), m.map());
        map.cellSize = m.cellSize();
        map.images = page_.session_.images();
        EditorSession* session = &page_.session_;
        map.tileImage = [session](const std::string& id) { return session->tileImage(id); };
        map.layers = m.layers();
        map.preview = m.stroke();
        map.previewTile = m.previewTile();
        map.eventRect = m.eventRect();
        map.hover = m.hover();
        map.selected = m.selected();
        map.dragSubject = m.dragSubject();
        map.dragTarget = m.dragTarget();
        map.cache = &page_.images_;
        map.paint(painter, QRectF(event->rect()).translated(-margin, -margin));
    } catch (const std::exception&) {
    }
}

} // namespace kestrune
