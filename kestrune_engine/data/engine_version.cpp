#include "kestrune_engine/data/engine_version.hpp"

#include <vector>

namespace kestrune {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> splitParts(std::string_view version) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t dot = version.find('.');
        parts.push_back(version.substr(0, dot));
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return parts;
}

// Compares two runs of decimal digits by value. Working on the digits
// themselves keeps parts beyond the 64-bit range comparable.
int compareDigits(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

const std::regex& EngineVersion::pattern() {
    static const std::regex re("^[0-9]+(\\.[0-9]+)*$");
    return re;
}

// Checked by hand rather than with the regular expression: the standard
// matcher recurses per repetition and a very long text could exhaust the
// stack. The accepted form is exactly that of `pattern`.
bool EngineVersion::isValid(std::string_view version) {
    if (version.empty()) return false;
    bool afterDigit = false;
    for (const char c : version) {
        if (isDigit(c)) {
            afterDigit = true;
        } else if (c == '.' && afterDigit) {
            afterDigit = false;
        } else {
            return false;
        }
    }
    return afterDigit;
}

int EngineVersion::compare(std::string_view version) {
    const auto mine = splitParts(current);
    const auto theirs = splitParts(version);
    const std::size_t n = std::max(mine.size(), theirs.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view a = i < mine.size() ? mine[i] : "0";
        const std::string_view b = i < theirs.size() ? theirs[i] : "0";
        const int c = compareDigits(a.empty() ? "0" : a, b.empty() ? "0" : b);
        if (c != 0) return c;
    }
    return 0;
}

bool EngineVersion::supports(std::string_view version) {
    return !(isValid(version) && compare(version) < 0);
}

std::string EngineVersion::tooNewMessage(std::string_view version) {
    std::string message = "this module needs Kestrune Engine ";
    message.append(version).append(" or newer (this is ").append(current).append(")");
    return message;
}

} // namespace kestrune
