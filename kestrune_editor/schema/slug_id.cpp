/*
 * Builds an id in one pass over the bytes of a name, folding only ASCII capitals.
 */
#include "kestrune_editor/schema/slug_id.hpp"

namespace kestrune {

std::string slugId(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char raw : name) {
        char c = raw;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (keep) {
            // A gap is written only before the next kept character, so none can end up at either
            // end.
            if (gap && !out.empty()) out.push_back('_');
            out.push_back(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    if (out.empty()) return "new";
    if (out[0] < 'a' || out[0] > 'z') out.insert(0, "x_");
    return out;
}

} // namespace kestrune
