/*
 * Finds placeholders such as {he} or {var:gold} in a text and either fills them or lists them.
 * Both jobs run through forEachMatch and matchAt, so they agree on what counts as a placeholder;
 * filling then asks valueOf about each match. That answer has three outcomes: a value, an empty
 * string for a known placeholder with nothing behind it, or none, which leaves the placeholder as
 * written. Pronouns come from two tables that are read by a common index and then take the letter
 * case of the placeholder.
 */
#include "kestrune_engine/engine/core/text_fill.hpp"

#include <algorithm>
#include <array>

#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune::text_fill {

namespace {

// "var" is not listed, since valueOf fills it only with an argument. A name added here also needs
// a branch in valueOf, or it stays unfilled.
constexpr std::array<std::string_view, 16> kTextTokens{
    "name", "name2", "name3", "name4", "name5", "name6", "name7", "name8",
    "class", "he", "him", "his", "himself", "man", "sir", "lad"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kPronounForms{{
    {"he", "she"},
    {"him", "her"},
    {"his", "her"},
    {"himself", "herself"},
    {"man", "woman"},
    {"sir", "madam"},
    {"lad", "lass"},
}};

// Row i must belong to the same word as row i of kPronounForms: pronounForm finds the index there
// and reads the neutral form here without comparing again.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNeutralForms{{
    {"he", "they"},
    {"him", "them"},
    {"his", "their"},
    {"himself", "themself"},
    {"man", "person"},
    {"sir", "friend"},
    {"lad", "youngster"},
}};

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isTokenChar(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// One match of the placeholder pattern
//   \{([A-Za-z][A-Za-z0-9_]*)(?::([A-Za-z0-9_]+))?\}
// scanned by hand: the pattern never needs to backtrack, so a single pass
// gives the same matches as the regular expression.
struct Match {
    std::size_t begin = 0;
    std::size_t end = 0;
    // The name and the argument are views into the scanned text and must not outlive it.
    std::string_view name;
    std::optional<std::string_view> argument;
};

std::optional<Match> matchAt(std::string_view text, std::size_t at) {
    if (text[at] != '{') return std::nullopt;
    std::size_t i = at + 1;
    if (i >= text.size() || !isAsciiLetter(text[i])) return std::nullopt;
    const std::size_t nameBegin = i;
    while (i < text.size() && isTokenChar(text[i])) ++i;
    Match m;
    m.begin = at;
    m.name = text.substr(nameBegin, i - nameBegin);
    if (i < text.size() && text[i] == ':') {
        const std::size_t argBegin = ++i;
        while (i < text.size() && isTokenChar(text[i])) ++i;
        // A colon needs an argument after it, so "{var:}" is no placeholder at all.
        if (i == argBegin) return std::nullopt;
        m.argument = text.substr(argBegin, i - argBegin);
    }
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    m.end = i + 1;
    return m;
}

// Calls `visit` for every match, left to right.
template <typename Visit>
void forEachMatch(std::string_view text, Visit visit) {
    std::size_t at = text.find('{');
    while (at != std::string_view::npos) {
        if (const auto m = matchAt(text, at)) {
            visit(*m);
            at = text.find('{', m->end);
        } else {
            // After a failure only the brace is skipped, so a placeholder inside a broken one is
            // still found: "{a{he}" fails at 0 and matches at 2.
            at = text.find('{', at + 1);
        }
    }
}

std::optional<std::string_view> pronounForm(std::string_view lower, const FillValues& values) {
    for (std::size_t i = 0; i < kPronounForms.size(); ++i) {
        if (kPronounForms[i].first != lower) continue;
        if (values.neutral) return kNeutralForms[i].second;
        if (values.female) return kPronounForms[i].second;
        return kPronounForms[i].first;
    }
    return std::nullopt;
}

// The form in the letter case of the placeholder as written: all capitals
// stay all capitals, a lower-case start leaves the form as it is, anything
// else capitalises the first letter.
std::string shapeLike(std::string_view written, std::string_view form) {
    // With the form "she", HE gives SHE, He gives She and hE gives she. Reading written[0] further
    // down relies on matchAt, which accepts no empty name.
    const bool allCapitals =
        std::all_of(written.begin(), written.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (allCapitals) return toUpperCase(form);
    std::string shaped(form);
    if (written[0] >= 'a' && written[0] <= 'z') return shaped;
    if (!shaped.empty()) shaped[0] = static_cast<char>(toUpperChar(static_cast<unsigned char>(shaped[0])));
    return shaped;
}

std::string textForm(const Json& value) {
    return value.is_string() ? value.get<std::string>() : compactText(value);
}

// The replacement of one match, or none to keep it as written.
std::optional<std::string> valueOf(const Match& m, const FillValues& values) {
    const std::string lower = toLowerCase(m.name);
    if (m.argument) {
        // Only "var" takes an argument, so {name:x} stays as written, while a variable without a
        // value becomes empty text.
        if (lower != "var") return std::nullopt;
        if (!values.variable) return std::string();
        const auto value = values.variable(std::string(*m.argument));
        if (!value || value->is_null()) return std::string();
        return textForm(*value);
    }
    if (lower == "name") return values.names.empty() ? std::string() : values.names[0];
    if (lower.size() == 5 && lower.starts_with("name") && lower[4] >= '2' && lower[4] <= '8') {
        // {name2} gives '2' - '1' = 1, the second name. A smaller party yields empty text, but
        // {name1} and {name9} fail the test above and stay as written.
        const std::size_t index = static_cast<std::size_t>(lower[4] - '1');
        return index < values.names.size() ? values.names[index] : std::string();
    }
    if (lower == "class") return values.className;
    if (const auto form = pronounForm(lower, values)) return shapeLike(m.name, *form);
    return std::nullopt;
}

} // namespace

std::string fillText(std::string_view text, const FillValues& values) {
    if (text.find('{') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    // End of the part of the text already dealt with. A match without a value does not move it, so
    // that placeholder goes out with the next stretch: in "Hi {foo} {he}!" the match at 9 first
    // appends "Hi {foo} ", then the pronoun, and the tail starts at 13. Inserted values are not
    // scanned again.
    std::size_t copied = 0;
    forEachMatch(text, [&](const Match& m) {
        const auto value = valueOf(m, values);
        if (!value) return;
        out.append(text.substr(copied, m.begin - copied));
        out.append(*value);
        copied = m.end;
    });
    out.append(text.substr(copied));
    return out;
}

std::vector<TextToken> tokensIn(std::string_view text) {
    std::vector<TextToken> tokens;
    forEachMatch(text, [&](const Match& m) {
        TextToken token{std::string(m.name), std::nullopt};
        if (m.argument) token.argument = std::string(*m.argument);
        tokens.push_back(std::move(token));
    });
    return tokens;
}

std::span<const std::string_view> textTokens() { return kTextTokens; }

bool isTextToken(std::string_view lowerName) {
    return std::find(kTextTokens.begin(), kTextTokens.end(), lowerName) != kTextTokens.end();
}

std::span<const std::pair<std::string_view, std::string_view>> pronounForms() { return kPronounForms; }
std::span<const std::pair<std::string_view, std::string_view>> neutralForms() { return kNeutralForms; }

} // namespace kestrune::text_fill
