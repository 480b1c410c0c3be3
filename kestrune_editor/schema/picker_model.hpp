#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// How an item of a picker is drawn: in the normal colour, grey (an empty
// entry) or red (an id that the module lacks).
enum class PickerStyle { normal, grey, missing };

// One choice of a picker: what it stands for and what it shows.
struct PickerEntry {
    std::string value;
    std::string label;
    PickerStyle style = PickerStyle::normal;
};

// A rectangle in window coordinates, in logical pixels.
struct PickerRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const PickerRect&) const = default;
};

// The state of an open picker popup: the filter text, the rows it lets
// through, the highlighted row and the scroll offset of the list. Rows are
// `rowHeight` high; the filter field is there only for long lists.
class PickerPopupModel {
public:
    static constexpr double rowHeight = 32;
    // Lists longer than this get a filter field.
    static constexpr std::size_t filterThreshold = 8;

    // `selected` is the index of the item that matched the button's value.
    PickerPopupModel(std::vector<std::string> labels, std::optional<std::size_t> selected);

    bool hasFilter() const { return labels_.size() > filterThreshold; }
    const std::string& filter() const { return filter_; }
    // Every change of the filter highlights the first row shown.
    void setFilter(std::string text);

    // Indexes of the items shown, in their given order.
    const std::vector<std::size_t>& shown() const { return shown_; }
    std::optional<std::size_t> selected() const { return selected_; }
    // Index among the rows shown; -1 for none.
    int highlighted() const { return highlighted_; }

    double scroll() const { return scroll_; }
    void setScroll(double offset) { scroll_ = offset; }

    // Down (+1) and Up (-1): moves the highlight within the rows shown and
    // scrolls just enough to show it.
    void move(int step, double viewportHeight);
    // Enter: the item of the highlighted row, else of the first row; none
    // when no row is shown.
    std::optional<std::size_t> accept() const;

private:
    std::vector<std::string> labels_;
    std::optional<std::size_t> selected_;
    std::string filter_;
    std::vector<std::size_t> shown_;
    int highlighted_ = -1;
    double scroll_ = 0;
};

// Where a popup anchored at a button goes in a window of the given size:
// below the button when it fits or there is more room there, else above; as
// wide as the button but at least `minWidth`, kept 8 px inside the window.
class PopupLayout {
public:
    static constexpr double margin = 8;
    static constexpr double leastHeight = 80;
    static constexpr double greatestHeight = 440;

    explicit PopupLayout(PickerRect anchor, double minWidth = 320) : anchor_(anchor), minWidth_(minWidth) {}

    const PickerRect& anchor() const { return anchor_; }
    double width(double windowWidth) const;
    // The most the popup may grow to.
    double maxHeight(double windowHeight) const;
    // The popup's rectangle for content of the given height.
    PickerRect place(double windowWidth, double windowHeight, double contentHeight) const;

private:
    PickerRect anchor_;
    double minWidth_;
};

// The choices of an id drop-down: an empty entry ("(choose)" when required,
// else "(none)", or the given label) and the ids, with a stored id that is
// not among them put first and marked "  (missing!)".
struct IdDropdownModel {
    std::vector<PickerEntry> items;
    // The value the button shows: "" for nothing chosen.
    std::string buttonValue;

    static IdDropdownModel build(const std::optional<std::string>& value, const std::vector<std::string>& ids,
                                 bool required, const std::optional<std::string>& emptyLabel = std::nullopt);

    // The first item matching the button's value.
    std::optional<std::size_t> selectedIndex() const;
    // What choosing an item reports: the id, or for the empty entry "" when
    // required and none otherwise.
    static std::optional<std::string> choice(const std::string& itemValue, bool required);
};

// The width bounds of a side panel offered a width (none: no bound): at most
// 60 % of what is offered and `maxWidth`, at least `minWidth` unless that is
// more than the most.
struct PanelBounds {
    double min = 0;
    double max = 0;

    static PanelBounds of(std::optional<double> offered, double minWidth = 320, double maxWidth = 900);
    double clamp(double width) const;
};

// The widths that users dragged side panels to, by panel id, for as long as
// the program runs.
class PanelWidths {
public:
    std::optional<double> get(const std::string& id) const;
    void set(const std::string& id, double width);
    void reset(const std::string& id);

private:
    std::vector<std::pair<std::string, double>> widths_;
};

// The width of one side panel: the remembered width of its id, else its
// initial width, within the bounds of what it is offered. Dragging the
// handle on its left edge to the left widens it.
class ResizablePanelModel {
public:
    ResizablePanelModel(PanelWidths& widths, std::string id, double initialWidth, double minWidth = 320,
                        double maxWidth = 900);

    double width(std::optional<double> offered) const;
    // One movement of a drag by dx pixels (to the right positive).
    void drag(std::optional<double> offered, double dx);
    // A double click: back to the initial width.
    void reset();

private:
    PanelWidths& widths_;
    std::string id_;
    double initialWidth_;
    double minWidth_;
    double maxWidth_;
};

} // namespace kestrune
