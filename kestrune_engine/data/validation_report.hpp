#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The problems of one load: error and warning lines in the order found. A
// line reads file, ": ", path, ": ", message (the path part left out when the
// path is empty).
struct ValidationReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    void error(std::string_view file, std::string_view path, std::string_view message);
    void warn(std::string_view file, std::string_view path, std::string_view message);

    // "N error(s):" and the errors indented by two blanks, then "N warning(s):"
    // and the warnings; joined by "\n" with no final line break.
    std::string toString() const;

    // One problem line in the report's form.
    static std::string line(std::string_view file, std::string_view path, std::string_view message);
};

} // namespace kestrune
