#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "kestrune_editor/schema/picker_model.hpp"

namespace kestrune {

// The inspector column at the right edge of a grid page: a drag handle on
// its left edge changes its width, which is remembered by panel id for as
// long as the program runs, and a double click on the handle restores the
// initial width.
class ResizablePanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int handleWidth = 6;

    ResizablePanel(const std::string& id, QWidget* child, double initialWidth, double minWidth = 320,
                   double maxWidth = 900, QWidget* parent = nullptr);

    // The widths of every panel of the program.
    static PanelWidths& widths();

    // The width the panel may take; none (the default) for a row that
    // offers no bound.
    void setOfferedWidth(std::optional<double> offered);
    double shownWidth() const { return model_.width(offered_); }
    QWidget* handle() const { return handle_; }

    // Lays the panel out at its width again.
    void relayout();

private:
    friend class PanelHandle;

    ResizablePanelModel model_;
    std::optional<double> offered_;
    QWidget* handle_;
    QWidget* child_;
};

} // namespace kestrune
