/*
 * Builds the name one UTF-16 unit at a time, so a character that takes a surrogate pair becomes
 * two underscores.
 */
#include "kestrune_editor/doc/safe_file_name.hpp"

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

std::string safeFileName(std::string_view text) {
    if (text.empty()) return "x";
    std::string out;
    for (const char16_t unit : toUtf16(text)) {
        const bool keep = (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
                          (unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u'_' || unit == u'-';
        // Kept units are ASCII, so the cast loses nothing.
        out.push_back(keep ? static_cast<char>(unit) : '_');
    }
    return out;
}

} // namespace kestrune
