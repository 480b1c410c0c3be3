#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// What the "Resize map" dialog answers.
struct ResizeAnswer {
    int64_t width = 0;
    int64_t height = 0;
    int64_t dx = 0;
    int64_t dy = 0;
    std::string fill;
};

// The fields of the "Resize map" dialog and its check, without widgets.
struct ResizeMapForm {
    std::string width;
    std::string height;
    std::string dx = "0";
    std::string dy = "0";
    std::string fill;
    std::optional<std::string> error;

    ResizeMapForm(int64_t presentWidth, int64_t presentHeight, std::string initialFill);

    // The answer when every field is a whole number and both sides lie in
    // 1..256; otherwise none, with the error set.
    std::optional<ResizeAnswer> ok();
};

} // namespace kestrune
