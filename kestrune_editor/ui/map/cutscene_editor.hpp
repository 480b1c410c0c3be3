#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/map/art_image_cache.hpp"
#include "kestrune_editor/ui/map/cutscene_editor_model.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;
class QPushButton;

namespace kestrune {

class EditorSession;
class FieldList;
class PanScrollView;
class StageCanvas;

// The page of one cut-scene: a toolbar with the step slider, the stage of
// 11 × 11 squares as it stands before the chosen step, the status lines, and
// the scene's whole form on the right. Every decision is the
// CutsceneEditorModel's; the page maps events to it and shows what it holds.
class CutsceneEditor final : public ShellPage {
    Q_OBJECT

public:
    CutsceneEditor(EditorSession& session, JsonPath path, FormServices forms, CutsceneEditorModel::Play onPlay,
                       QWidget* parent = nullptr);

    void refresh() override;

    CutsceneEditorModel& model() { return model_; }
    StageCanvas* canvas() const { return canvas_; }

    // Brings the toolbar, stage and status lines in line with the model.
    void showModel();

private:
    void run(const std::function<void()>& command);

    EditorSession& session_;
    FormServices forms_;
    CutsceneEditorModel model_;
    ArtImageCache images_;

    QToolButton* previous_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* sliderLabel_ = nullptr;
    QToolButton* next_ = nullptr;
    QLabel* stepText_ = nullptr;
    QWidget* actorChoice_ = nullptr;
    QComboBox* actors_ = nullptr;
    QPushButton* play_ = nullptr;
    StageCanvas* canvas_ = nullptr;
    PanScrollView* scroll_ = nullptr;
    QLabel* nextLine_ = nullptr;
    QLabel* lastLine_ = nullptr;
    QLabel* portraitText_ = nullptr;
    QLabel* portrait_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* title_ = nullptr;
    FieldList* form_ = nullptr;
    bool showing_ = false;

    friend class StageCanvas;
};

// The stage: view squares in, paint out.
class StageCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr int margin = 12;

    explicit StageCanvas(CutsceneEditor& view);

    // The view square under a point of the canvas.
    Cell squareAt(QPointF point) const;
    void fitToStage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CutsceneEditor& view_;
};

} // namespace kestrune
