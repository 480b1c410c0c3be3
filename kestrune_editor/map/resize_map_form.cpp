/*
 * Checks the dialog's text fields and turns them into numbers, or sets one error message for all
 * of them.
 */
#include "kestrune_editor/map/resize_map_form.hpp"

#include <charconv>

#include "kestrune_editor/doc/text_trim.hpp"

namespace kestrune {

namespace {

std::optional<int64_t> wholeNumberText(const std::string& text) {
    const std::string_view t = trimBlanks(text);
    if (t.empty()) return std::nullopt;
    std::size_t start = t[0] == '+' ? 1 : 0;  // from_chars takes "-" but not "+"
    // Without this, "+-5" would pass as -5, because from_chars accepts the minus after the skipped
    // plus.
    if (start == 1 && (t.size() == 1 || t[1] == '-')) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(t.data() + start, t.data() + t.size(), value);
    // The whole text must be used up, so "12a" and "3.0" are refused, as is a number beyond int64.
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

} // namespace

ResizeMapForm::ResizeMapForm(int64_t presentWidth, int64_t presentHeight, std::string initialFill)
    : width(std::to_string(presentWidth)), height(std::to_string(presentHeight)), fill(std::move(initialFill)) {}

std::optional<ResizeAnswer> ResizeMapForm::ok() {
    const auto w = wholeNumberText(width);
    const auto h = wholeNumberText(height);
    const auto x = wholeNumberText(dx);
    const auto y = wholeNumberText(dy);
    // Offsets have no range of their own here, and the fill is passed on unchecked.
    if (!w || !h || !x || !y || *w < 1 || *w > 256 || *h < 1 || *h > 256) {
        error = "width/height 1–256, offsets whole numbers";
        return std::nullopt;
    }
    error.reset();
    return ResizeAnswer{*w, *h, *x, *y, fill};
}

} // namespace kestrune
