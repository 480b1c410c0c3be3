#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kestrune_editor/ui/map/art_image_cache.hpp"
#include "kestrune_editor/ui/map/grid_canvas.hpp"
#include "kestrune_editor/ui/map/map_editor_model.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace kestrune {

class EditorSession;
class GridChoiceGroup;
class GridPaletteList;
class ImageStore;
class MapCanvas;
class PanScrollView;
class ResizablePanel;
struct TreeNode;

// The page of one map file: the tile palette, the toolbar, the canvas in a
// pan view with the status line, and the inspector of the selected entity.
// Every decision is the MapEditorModel's; the page maps events to it and
// shows what it holds.
class MapEditor final : public ShellPage {
    Q_OBJECT

public:
    // Builds the inspector's form for a tree node of this map.
    using InspectorFactory = std::function<ShellPage*(const TreeNode& node, QWidget* parent)>;
    // Asks the resize question; none when dismissed.
    using ResizeAsk = std::function<std::optional<ResizeAnswer>(QWidget* parent, ResizeMapForm form,
                                                                const std::vector<std::string>& tiles)>;

    MapEditor(EditorSession& session, std::string file, MapEditorModel::Show onShow,
                  MapEditorModel::Message onMessage, InspectorFactory inspector, ResizeAsk askResize,
                  QWidget* parent = nullptr);

    void refresh() override;
    QWidget* keyboardTarget() const override;

    MapEditorModel& model() { return model_; }
    MapCanvas* canvas() const { return canvas_; }
    QLabel* statusLabel() const { return status_; }

    // Runs the resize question and writes its answer.
    void resizeMap();
    // Brings the toolbar, palette, canvas and status line in line with the
    // model; the canvas repaints.
    void showModel();

private:
    void rebuildPalette();
    void rebuildInspector();

    EditorSession& session_;
    MapEditorModel model_;
    InspectorFactory inspector_;
    ResizeAsk askResize_;
    ArtImageCache images_;

    QLineEdit* filter_ = nullptr;
    GridPaletteList* palette_ = nullptr;
    std::vector<std::string> paletteShown_;
    std::vector<QToolButton*> toolButtons_;
    GridChoiceGroup* toolGroup_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    MapCanvas* canvas_ = nullptr;
    PanScrollView* scroll_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* inspectorBox_ = nullptr;
    QVBoxLayout* inspectorLayout_ = nullptr;
    ShellPage* inspectorPage_ = nullptr;
    std::string inspectorKey_;
    const ImageStore* paletteImages_ = nullptr;

    friend class MapCanvas;
};

// The canvas of the map page: cells in, paint out.
class MapCanvas final : public GridCanvasOver<MapEditorModel> {
    Q_OBJECT

public:
    explicit MapCanvas(MapEditor& page);

    void fitToGrid();

protected:
    void paintEvent(QPaintEvent* event) override;
    void refresh() override;

private:
    MapEditor& page_;
};

} // namespace kestrune
