/*
 * Works out, in plain numbers and strings, what pickers and side panels show. A popup's rows are
 * positions in shown_, which holds indexes into labels_, so filtering moves rows while accept
 * still hands back an index of the full list. Panel widths live in one PanelWidths that each
 * ResizablePanelModel only refers to, so it must outlive the models.
 */
#include "kestrune_editor/schema/picker_model.hpp"

#include <algorithm>

#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

PickerPopupModel::PickerPopupModel(std::vector<std::string> labels, std::optional<std::size_t> selected)
    : labels_(std::move(labels)), selected_(selected) {
    // An index past the end counts as no selection. highlighted_ then stays -1, and the first Down
    // lands on row 0.
    if (selected_ && *selected_ >= labels_.size()) selected_.reset();
    for (std::size_t i = 0; i < labels_.size(); ++i) shown_.push_back(i);
    if (selected_) {
        // No filter is set yet, so item index and row are the same. Item 10 scrolls to 7 × 32 =
        // 224, leaving three rows above it.
        highlighted_ = static_cast<int>(*selected_);
        // A chosen item far down the list opens as the fourth row.
        if (*selected_ > 3) scroll_ = static_cast<double>(*selected_ - 3) * rowHeight;
    }
}

void PickerPopupModel::setFilter(std::string text) {
    filter_ = std::move(text);
    // The text is trimmed only for matching; filter_ keeps it as typed, and blanks alone show
    // every row.
    const std::string wanted = toLowerCase(trimText(filter_));
    shown_.clear();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (wanted.empty() || toLowerCase(labels_[i]).find(wanted) != std::string::npos) shown_.push_back(i);
    }
    // This is 0 even when no row is left, so move and accept test shown_ first.
    highlighted_ = 0;
}

// In a viewport 100 high at scroll 0, moving to row 3 gives a bottom of 128 and so a scroll of 28.
void PickerPopupModel::move(int step, double viewportHeight) {
    if (shown_.empty()) return;
    highlighted_ = std::clamp(highlighted_ + step, 0, static_cast<int>(shown_.size()) - 1);
    const double top = highlighted_ * rowHeight;
    const double bottom = top + rowHeight;
    if (top < scroll_) {
        scroll_ = top;
    } else if (bottom > scroll_ + viewportHeight) {
        scroll_ = bottom - viewportHeight;
    }
}

std::optional<std::size_t> PickerPopupModel::accept() const {
    if (shown_.empty()) return std::nullopt;
    // With shown_ holding 2 and 5, row 1 gives item 5.
    if (highlighted_ >= 0 && highlighted_ < static_cast<int>(shown_.size())) return shown_[highlighted_];
    return shown_.front();
}

double PopupLayout::width(double windowWidth) const {
    // The window's limit comes last and beats minWidth_: a window 300 wide gives at most 284.
    return std::min(std::max(anchor_.width, minWidth_), windowWidth - 2 * margin);
}

double PopupLayout::maxHeight(double windowHeight) const {
    const double below = windowHeight - anchor_.bottom() - margin;
    const double above = anchor_.top - margin;
    // 200 px below is enough to stay there, even with more room above.
    const double room = below >= 200 || below >= above ? below : above;
    return std::clamp(room, leastHeight, greatestHeight);
}

PickerRect PopupLayout::place(double windowWidth, double windowHeight, double contentHeight) const {
    const double below = windowHeight - anchor_.bottom() - margin;
    const double above = anchor_.top - margin;
    PickerRect rect;
    rect.width = width(windowWidth);
    rect.height = std::min(contentHeight, maxHeight(windowHeight));
    rect.left = anchor_.left;
    // At left 600 and width 320 in a window of 800, the popup moves to 472. The left margin is
    // checked afterwards, so it wins if both cannot be kept.
    if (rect.left + rect.width > windowWidth - margin) rect.left = windowWidth - margin - rect.width;
    if (rect.left < margin) rect.left = margin;
    // This tests the actual height, so a short list can open below although maxHeight measured the
    // room above.
    rect.top = rect.height <= below || below >= above ? anchor_.bottom() : anchor_.top - rect.height;
    // In a window too low for the margin and the least height together the
    // popup keeps to the top of the screen.
    rect.top = std::max(0.0, std::min(std::max(rect.top, margin), windowHeight - rect.height));
    return rect;
}

IdDropdownModel IdDropdownModel::build(const std::optional<std::string>& value, const std::vector<std::string>& ids,
                                       bool required, const std::optional<std::string>& emptyLabel) {
    IdDropdownModel model;
    const bool empty = !value || value->empty();
    const bool missing = !empty && std::find(ids.begin(), ids.end(), *value) == ids.end();
    // Its value is "", the same as buttonValue when nothing is chosen, so selectedIndex finds it.
    model.items.push_back(
        {"", emptyLabel ? *emptyLabel : (required ? "(choose)" : "(none)"), PickerStyle::grey});
    if (missing) model.items.push_back({*value, *value + "  (missing!)", PickerStyle::missing});
    for (const std::string& id : ids) model.items.push_back({id, id, PickerStyle::normal});
    model.buttonValue = empty ? "" : *value;
    return model;
}

std::optional<std::size_t> IdDropdownModel::selectedIndex() const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].value == buttonValue) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IdDropdownModel::choice(const std::string& itemValue, bool required) {
    if (itemValue.empty() && !required) return std::nullopt;
    return itemValue;
}

PanelBounds PanelBounds::of(std::optional<double> offered, double minWidth, double maxWidth) {
    // Offered 500, the most is 300, and a minWidth of 320 drops to 300 too. std::clamp needs min
    // no greater than max.
    const double most = std::min(offered ? *offered * 0.6 : maxWidth, maxWidth);
    return {std::min(minWidth, most), most};
}

double PanelBounds::clamp(double width) const { return std::clamp(width, min, max); }

std::optional<double> PanelWidths::get(const std::string& id) const {
    for (const auto& [key, width] : widths_) {
        if (key == id) return width;
    }
    return std::nullopt;
}

void PanelWidths::set(const std::string& id, double width) {
    for (auto& [key, stored] : widths_) {
        if (key == id) {
            stored = width;
            return;
        }
    }
    widths_.emplace_back(id, width);
}

void PanelWidths::reset(const std::string& id) {
    std::erase_if(widths_, [&id](const auto& entry) { return entry.first == id; });
}

ResizablePanelModel::ResizablePanelModel(PanelWidths& widths, std::string id, double initialWidth, double minWidth,
                                         double maxWidth)
    : widths_(widths), id_(std::move(id)), initialWidth_(initialWidth), minWidth_(minWidth), maxWidth_(maxWidth) {}

double ResizablePanelModel::width(std::optional<double> offered) const {
    // The stored width is bounded on reading and not overwritten, so a panel squeezed by a small
    // window gets its width back later.
    return PanelBounds::of(offered, minWidth_, maxWidth_).clamp(widths_.get(id_).value_or(initialWidth_));
}

void ResizablePanelModel::drag(std::optional<double> offered, double dx) {
    // The handle is on the left edge of a panel at the right of its page.
    widths_.set(id_, PanelBounds::of(offered, minWidth_, maxWidth_).clamp(width(offered) - dx));
}

void ResizablePanelModel::reset() { widths_.reset(id_); }

} // namespace kestrune
