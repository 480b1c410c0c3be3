#pragma once

#include <exception>
#include <optional>

#include <QWidget>

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/ui/map/map_editor_model.hpp"

namespace kestrune {

// The canvas of a grid page inside a fixed margin: it turns pointer, key,
// wheel and focus events into cells and keys for the page's model, shows
// the model again after each, and lets no refused edit escape an event
// handler. Subclasses paint and size themselves.
class GridCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int margin = 12;

    // The cell under a point of the canvas.
    Cell cellAt(QPointF point) const;

protected:
    GridCanvas(const char* objectName, const char* accessibleName);

    // The model's side of the events.
    virtual double cellSize() const = 0;
    virtual std::optional<Cell> hover() const = 0;
    virtual bool inGesture() const = 0;
    virtual void press(Cell cell, int buttons) = 0;
    virtual void move(Cell cell) = 0;
    virtual void release() = 0;
    virtual void leave() = 0;
    virtual bool keyDown(PageKey key, char letter, bool ctrl) = 0;
    virtual bool wheel(double verticalDelta, bool ctrl) = 0;
    // Shows the model on the page after an event it took.
    virtual void refresh() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <class Fn>
    void safely(Fn&& fn) {
        try {
            fn();
            refresh();
        } catch (const std::exception&) {
            // An edit the document refused changes nothing; events never throw.
        }
    }
};

// A grid canvas over a model with the grid pages' pointer interface.
template <class Model>
class GridCanvasOver : public GridCanvas {
protected:
    GridCanvasOver(Model& model, const char* objectName, const char* accessibleName)
        : GridCanvas(objectName, accessibleName), model_(model) {}

    double cellSize() const override { return model_.cellSize(); }
    std::optional<Cell> hover() const override { return model_.hover(); }
    bool inGesture() const override { return model_.inGesture(); }
    void press(Cell cell, int buttons) override { model_.press(cell, buttons); }
    void move(Cell cell) override { model_.move(cell); }
    void release() override { model_.release(); }
    void leave() override { model_.leave(); }
    bool keyDown(PageKey key, char letter, bool ctrl) override { return model_.keyDown(key, letter, ctrl); }
    bool wheel(double verticalDelta, bool ctrl) override { return model_.wheel(verticalDelta, ctrl); }

private:
    Model& model_;
};

} // namespace kestrune
