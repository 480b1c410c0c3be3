#include "kestrune_engine/gen/gen_ids.hpp"

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"

namespace kestrune {

std::string slug(std::string_view name) {
    static constexpr std::string_view kCurlyApostrophe = "\u2019";
    const std::string lower = toLowerCase(name);
    std::string out;
    bool pendingSeparator = false;
    for (std::size_t i = 0; i < lower.size();) {
        if (lower.compare(i, kCurlyApostrophe.size(), kCurlyApostrophe) == 0) {
            i += kCurlyApostrophe.size();
            continue;
        }
        const char c = lower[i++];
        if (c == '\'') continue;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            // A run between two kept characters becomes one "_"; runs at
            // either end are dropped.
            if (pendingSeparator && !out.empty()) out.push_back('_');
            pendingSeparator = false;
            out.push_back(c);
        } else {
            // Every byte of a multi-byte character is outside a-z and 0-9,
            // so the whole character joins the run.
            pendingSeparator = true;
        }
    }
    if (out.rfind("the_", 0) == 0) out.erase(0, 4);
    if (out.empty()) return "x";
    if (out[0] < 'a' || out[0] > 'z') out.insert(0, "x_");
    return out;
}

bool isValidId(std::string_view text) {
    // Matched by hand over the whole text: a pattern's end anchor would also
    // match before a final line break.
    if (text.empty() || text.front() < 'a' || text.front() > 'z') return false;
    for (const char c : text) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) return false;
    }
    return true;
}

void requirePlaceId(const std::string& id) {
    if (!isValidId(id)) {
        throw GenArgumentError("\"" + id + "\" is not an id: lowercase letters, digits and _ (starting with a letter)");
    }
}

std::optional<std::string> displayNameOf(std::string_view name) {
    if (utf16Length(name) < 23) return std::nullopt;
    std::u16string first = toUtf16(name).substr(0, 22);
    // A cut between the two halves of a surrogate pair would leave half a
    // character, shown as U+FFFD: the whole character goes instead.
    if (first.size() == 22 && first.back() >= 0xD800 && first.back() <= 0xDBFF) first.pop_back();
    while (!first.empty() && (first.back() == u' ' || first.back() == u'\t')) first.pop_back();
    while (!first.empty() && (first.front() == u' ' || first.front() == u'\t')) first.erase(0, 1);
    return fromUtf16(first);
}

} // namespace kestrune
