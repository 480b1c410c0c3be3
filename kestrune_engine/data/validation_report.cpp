/*
 * Turns the problems of a load into finished text lines and joins them into one printable report,
 * errors before warnings.
 */
#include "kestrune_engine/data/validation_report.hpp"

namespace kestrune {

std::string ValidationReport::line(std::string_view file, std::string_view path, std::string_view message) {
    std::string text;
    // The 4 extra bytes are the two ": " separators: "a.json", "x" and "bad" need 6 + 1 + 3 + 4 =
    // 14. With an empty path, two stay unused.
    text.reserve(file.size() + path.size() + message.size() + 4);
    text.append(file).append(": ");
    if (!path.empty()) text.append(path).append(": ");
    text.append(message);
    return text;
}

void ValidationReport::error(std::string_view file, std::string_view path, std::string_view message) {
    errors.push_back(line(file, path, message));
}

void ValidationReport::warn(std::string_view file, std::string_view path, std::string_view message) {
    warnings.push_back(line(file, path, message));
}

std::string ValidationReport::toString() const {
    std::vector<std::string> lines;
    if (!errors.empty()) {
        lines.push_back(std::to_string(errors.size()) + " error(s):");
        for (const auto& e : errors) lines.push_back("  " + e);
    }
    if (!warnings.empty()) {
        lines.push_back(std::to_string(warnings.size()) + " warning(s):");
        for (const auto& w : warnings) lines.push_back("  " + w);
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so a report without problems gives an
        // empty text.
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return text;
}

} // namespace kestrune
