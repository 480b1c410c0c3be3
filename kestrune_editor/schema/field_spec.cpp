#include "kestrune_editor/schema/field_spec.hpp"

#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

namespace {

bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Bytes taken by the UTF-8 sequence that begins with this byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

std::string FieldSpec::title() const { return label ? *label : humanize(key); }

std::string FieldSpec::humanize(const std::string& key) {
    std::string spaced;
    spaced.reserve(key.size() + 4);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i] == '_' ? ' ' : key[i];
        spaced += c;
        // A lower-case letter followed by an upper-case one starts a new word.
        // The pair is consumed, so "aBC" splits once ("a BC").
        if (isAsciiLower(c) && i + 1 < key.size() && isAsciiUpper(key[i + 1])) {
            spaced += ' ';
            spaced += key[++i];
        }
    }
    if (spaced.empty()) return spaced;
    const std::size_t first =
        std::min(spaced.size(), sequenceLength(static_cast<unsigned char>(spaced[0])));
    return toUpperCase(spaced.substr(0, first)) + toLowerCase(spaced.substr(first));
}

} // namespace kestrune
