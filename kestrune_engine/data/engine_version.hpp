#pragma once

#include <regex>
#include <string>
#include <string_view>

namespace kestrune {

// The version of the engine this system carries, and the check of the
// version that a module asks for.
class EngineVersion {
public:
    static constexpr std::string_view current = "0.8";

    // One or more groups of decimal digits separated by single dots.
    static const std::regex& pattern();

    // True when the text is a version of the pattern's form.
    static bool isValid(std::string_view version);

    // -1 when `current` is older than the given valid version, 1 when newer,
    // 0 when equal. Missing parts count as 0, so "0.8" equals "0.8.0".
    static int compare(std::string_view version);

    // False only for a valid version newer than `current`.
    static bool supports(std::string_view version);

    static std::string tooNewMessage(std::string_view version);
};

} // namespace kestrune
