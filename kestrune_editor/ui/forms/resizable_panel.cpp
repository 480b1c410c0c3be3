/*
 * Gives a child widget a fixed width that the user changes by dragging a strip on its left. The
 * handle passes mouse steps to the panel's model, and relayout() turns the width the model reports
 * into the widget's real width. Each change of the model or of the offered width therefore has to
 * be followed by relayout().
 */
#include "kestrune_editor/ui/forms/resizable_panel.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace kestrune {

// The 6 px strip on the panel's left edge that is dragged.
class PanelHandle final : public QWidget {
public:
    explicit PanelHandle(ResizablePanel* panel) : QWidget(panel), panel_(panel) {
        setObjectName("panel-handle");
        setFixedWidth(ResizablePanel::handleWidth);
        setCursor(Qt::SplitHCursor);
        setToolTip("Drag to resize (double-click resets)");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(width() / 2, 0, 1, height()), palette().color(QPalette::Mid));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) lastX_ = event->globalPosition().x();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        // Global coordinates are needed because the handle itself moves as the panel resizes. Each
        // step is measured from the previous event: a press at 500 and moves to 490 and 484 give
        // -10 and then -6.
        const double x = event->globalPosition().x();
        panel_->model_.drag(panel_->offered_, x - lastX_);
        lastX_ = x;
        panel_->relayout();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        panel_->model_.reset();
        panel_->relayout();
    }

private:
    ResizablePanel* panel_;
    double lastX_ = 0;
};

ResizablePanel::ResizablePanel(const std::string& id, QWidget* child, double initialWidth, double minWidth,
                               double maxWidth, QWidget* parent)
    : QWidget(parent), model_(widths(), id, initialWidth, minWidth, maxWidth), child_(child) {
    setObjectName(QString::fromStdString(id));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    handle_ = new PanelHandle(this);
    row->addWidget(handle_);
    // A null child is allowed and leaves a panel with only its handle.
    if (child_ != nullptr) {
        child_->setParent(this);
        row->addWidget(child_, 1);
    }
    relayout();
}

PanelWidths& ResizablePanel::widths() {
    // Built on the first call and shared by all panels, so the table outlives each single panel.
    static PanelWidths table;
    return table;
}

void ResizablePanel::setOfferedWidth(std::optional<double> offered) {
    offered_ = offered;
    relayout();
}

// The handle comes on top of the model's width, whose fraction is cut off: 410.7 gives 6 + 410 =
// 416 pixels.
void ResizablePanel::relayout() { setFixedWidth(handleWidth + static_cast<int>(shownWidth())); }

} // namespace kestrune
