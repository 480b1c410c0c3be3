#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/map/arena_editor_model.hpp"
#include "kestrune_editor/ui/map/art_image_cache.hpp"
#include "kestrune_editor/ui/map/grid_canvas.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kestrune {

class ArenaCanvas;
class EditorSession;
class FieldList;
class GridChoiceGroup;
class ImageStore;
class PanScrollView;

// The page of one arena: the tile palette, the toolbar, the canvas in a pan
// view with the status line, and the inspector with the arena's form, its
// start cells, checks and uses. Every decision is the ArenaEditorModel's;
// the page maps events to it and shows what it holds.
class ArenaEditor final : public ShellPage {
    Q_OBJECT

public:
    ArenaEditor(EditorSession& session, JsonPath path, FormServices forms, ArenaEditorModel::Message onMessage,
                    QWidget* parent = nullptr);

    void refresh() override;
    QWidget* keyboardTarget() const override;

    ArenaEditorModel& model() { return model_; }
    ArenaCanvas* canvas() const { return canvas_; }

    // Brings the toolbar, palette, canvas, status line and inspector in line
    // with the model; the canvas repaints.
    void showModel();

private:
    // Runs a command of a control; a failure changes nothing and stays here.
    void run(const std::function<void()>& command);
    void rebuildPalette();
    void rebuildInspector();

    EditorSession& session_;
    ArenaEditorModel model_;
    FormServices forms_;
    ArtImageCache images_;

    QLineEdit* filter_ = nullptr;
    QWidget* palette_ = nullptr;
    QVBoxLayout* paletteLayout_ = nullptr;
    std::vector<std::pair<std::string, QToolButton*>> tileButtons_;
    GridChoiceGroup* tileGroup_ = nullptr;
    std::vector<std::string> paletteShown_;
    bool paletteBuilt_ = false;
    const ImageStore* paletteImages_ = nullptr;
    std::vector<QToolButton*> toolButtons_;
    GridChoiceGroup* toolGroup_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QToolButton* gridButton_ = nullptr;
    ArenaCanvas* canvas_ = nullptr;
    PanScrollView* scroll_ = nullptr;
    QLabel* status_ = nullptr;

    QLabel* title_ = nullptr;
    FieldList* form_ = nullptr;
    QLabel* partyRow_ = nullptr;
    QLabel* monsterRow_ = nullptr;
    QPushButton* clearParty_ = nullptr;
    QPushButton* clearMonsters_ = nullptr;
    QWidget* selectedRow_ = nullptr;
    QLabel* selectedText_ = nullptr;
    QToolButton* earlier_ = nullptr;
    QToolButton* later_ = nullptr;
    QWidget* checks_ = nullptr;
    QVBoxLayout* checksLayout_ = nullptr;
    std::vector<std::string> checksShown_;
    bool checksBuilt_ = false;
    QLabel* uses_ = nullptr;

    friend class ArenaCanvas;
};

// The canvas of the arena page: cells in, paint out.
class ArenaCanvas final : public GridCanvasOver<ArenaEditorModel> {
    Q_OBJECT

public:
    explicit ArenaCanvas(ArenaEditor& page);

    void fitToGrid();

protected:
    void paintEvent(QPaintEvent* event) override;
    void refresh() override;

private:
    ArenaEditor& page_;
};

} // namespace kestrune
