#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/ui/map/art_image_cache.hpp"
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kestrune {

struct TreeNode;

class DungeonEditor;
class EditorSession;
class FlowLayout;
class GridChoiceGroup;
class GridPaletteList;
class PanScrollView;
class ResizablePanel;

// The hooks the dungeon page reaches the window through. The questions
// default to the editor's own dialogs.
struct DungeonEditorHooks {
    std::function<void(const JsonPath&)> show;
    std::function<void(const QString&)> message;
    DungeonEditorModel::Confirm confirm;
    DungeonEditorModel::AskSize askSize;
    // The form of the selected node in the inspector.
    std::function<ShellPage*(const TreeNode&, QWidget*)> inspector;
};

// The area of the page that takes the pointer: the grid of the level or the
// open room inside a 12-pixel margin.
class DungeonCanvas final : public QWidget {
    Q_OBJECT

public:
    DungeonCanvas(DungeonEditorModel& model, DungeonEditor& page, QWidget* parent = nullptr);

    // Cell under a point of the widget.
    Cell cellAt(QPointF point) const;
    void resizeToGrid();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    DungeonEditorModel& model_;
    DungeonEditor& page_;
    ArtImageCache images_;
};

// The page of one dungeon file: the palette column, the level bar, the
// toolbar, the canvas, the status line and the inspector. It keeps its
// tools, level and zooms while the selection stays in its file; the main
// window asks it to refresh after every change.
class DungeonEditor final : public ShellPage {
    Q_OBJECT

public:
    DungeonEditor(EditorSession& session, std::string file, DungeonEditorHooks hooks, QWidget* parent = nullptr);
    ~DungeonEditor() override;

    void refresh() override;
    QWidget* keyboardTarget() const override;

    DungeonEditorModel& model() { return *model_; }
    DungeonCanvas* canvas() const { return canvas_; }

    // Runs a user command: a failure shows on the message line, never
    // reaching Qt.
    void guarded(const std::function<void()>& command);
    // After the model changed its own state: everything shown again.
    void update();
    // After a hover: the canvas and the status line only.
    void updateHover();

private:
    void buildLevelBar(QWidget* parent, QVBoxLayout* column);
    void buildToolbar(QWidget* parent, QVBoxLayout* column);
    void buildPalettes(QWidget* parent);
    void buildInspector();
    void updateLevelBar();
    void updateToolbar();
    void updatePalettes();
    void updateInspector();
    void snack(const QString& text);

    EditorSession& session_;
    DungeonEditorHooks hooks_;
    std::unique_ptr<DungeonEditorModel> model_;
    bool updating_ = false;

    QStackedWidget* palettes_ = nullptr;
    GridPaletteList* cellList_ = nullptr;
    QLineEdit* filter_ = nullptr;
    GridPaletteList* tileList_ = nullptr;
    std::vector<std::string> tileIdsShown_;

    QWidget* levelBar_ = nullptr;
    FlowLayout* levelRow_ = nullptr;
    std::vector<QToolButton*> chips_;
    GridChoiceGroup* chipGroup_ = nullptr;
    QToolButton* addLevel_ = nullptr;
    QAction* copyLevel_ = nullptr;
    QToolButton* moveUp_ = nullptr;
    QToolButton* moveDown_ = nullptr;
    QToolButton* deleteLevel_ = nullptr;

    QToolButton* back_ = nullptr;
    QLabel* roomTitle_ = nullptr;
    std::vector<std::pair<DungeonTool, QToolButton*>> tools_;
    GridChoiceGroup* toolGroup_ = nullptr;
    QWidget* startGap_ = nullptr;
    QWidget* monsterGap_ = nullptr;
    QComboBox* monster_ = nullptr;
    QComboBox* side_ = nullptr;
    std::vector<QWidget*> roomOnly_;
    QLabel* zoomText_ = nullptr;
    QToolButton* gridLines_ = nullptr;

    QStackedWidget* canvasStack_ = nullptr;
    PanScrollView* scroll_ = nullptr;
    DungeonCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;

    ResizablePanel* panel_ = nullptr;
    QWidget* inspector_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* hint_ = nullptr;
    ShellPage* form_ = nullptr;
    std::string formKey_;
    QVBoxLayout* inspectorLayout_ = nullptr;
};

} // namespace kestrune
