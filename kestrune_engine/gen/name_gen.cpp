/*
 * Makes a name by drawing a pattern, replacing its brace tokens with drawn words, tidying the text
 * and turning it down when it is blocked, already held or repetitive. The public makers hand
 * `pattern` and `fill` as a closure to `unique`, which retries, records the accepted name in
 * `taken` and falls back to numbering. `person` first runs a loop of its own, since it also
 * refuses used given names and carries a pronoun out of `fill`. All draws come from one `rng` in
 * sequence, so adding, dropping or reordering a draw can change every later name.
 */
#include "kestrune_engine/gen/name_gen.hpp"

#include <utility>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/blocked_words.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"

namespace kestrune {

namespace {

// Bounds the random tries in `unique`, so a pattern list whose names are all used up ends in
// numbering instead of an endless loop.
constexpr int kUniqueAttempts = 60;
// Tries in `person` that also demand an unused given name. After them `unique` drops that demand
// but keeps the other checks.
constexpr int kGivenRuleAttempts = 25;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Knows lower-case ASCII only, so the text must have been through toLowerCase first. The bytes of
// a longer UTF-8 character count as non-letters and end a word.
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the UTF-8 sequence that begins with this byte.
std::size_t sequenceLength(unsigned char lead) {
    // Tested from the highest threshold down, since a larger lead byte also passes the lower ones:
    // 0xC3 fails the first two tests and gives 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string upperFirst(std::string text) {
    if (text.empty()) return text;
    // The minimum covers a sequence cut off at the end of the text; without it substr(n) would
    // throw for n beyond the size.
    const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[0])), text.size());
    return toUpperCase(std::string_view(text).substr(0, n)) + text.substr(n);
}

// Runs of white space become one space, the ends are trimmed and the first
// character is upper-cased, so that a pattern beginning with "the" gives
// "The".
std::string tidy(std::string_view raw) {
    std::string out;
    bool pendingSpace = false;
    for (char c : raw) {
        if (isSpace(c)) {
            pendingSpace = true;
            continue;
        }
        // The space is held back until another character follows, which drops trailing space, and
        // needs earlier output, which drops leading space.
        if (pendingSpace && !out.empty()) out.push_back(' ');
        pendingSpace = false;
        out.push_back(c);
    }
    return upperFirst(std::move(out));
}

// A name repeats itself when one of its words of three letters or more
// (other than "the" and "and") occurs twice, or when such a word goes on
// with its own first k letters again, for k of 3 or more that leaves at
// least k letters ("barbar", "tintin").
bool stutters(std::string_view name) {
    const std::string lower = toLowerCase(name);
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (word.size() >= 3 && word != "the" && word != "and") words.push_back(word);
        word.clear();
    };
    for (char c : lower) {
        // An apostrophe belongs to the word, so "rook's" and "rook" are two different words and do
        // not count as a repeat.
        if (isLetter(c) || c == '\'') {
            word.push_back(c);
        } else {
            flush();
        }
    }
    // The last word has no separator after it and would be lost without this call.
    flush();
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            if (words[i] == words[j]) return true;
        }
        const std::string& w = words[i];
        const std::size_t n = w.size();
        for (std::size_t k = 3; k + 3 <= n; ++k) {
            // For "barbar" n is 6, and at k = 3 the letters from 3 on equal the first three.
            // Letters may follow the repeat, so "barbara" counts too. The test 2 * k <= n keeps
            // the compared part at full length.
            if (2 * k <= n && w.compare(k, k, w, 0, k) == 0) return true;
        }
    }
    return false;
}

bool wordStartsAt(const std::string& text, std::size_t at) { return at == 0 || !isLetter(text[at - 1]); }
bool wordEndsAt(const std::string& text, std::size_t at) { return at >= text.size() || !isLetter(text[at]); }

// Calls found for every place where the needle begins a word.
template <class Found>
bool anyWordStart(const std::string& text, std::string_view needle, Found found) {
    // The search goes on one character after the last hit, not after the whole needle, so
    // overlapping places are looked at as well.
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        if (wordStartsAt(text, at) && found(at + needle.size())) return true;
    }
    return false;
}

} // namespace

bool blockedName(std::string_view name) {
    const std::string lower = toLowerCase(name);
    for (std::string_view stem : offensiveStems()) {
        // A stem needs only a word start, whatever letters follow it, while the words below must
        // also end where the match ends.
        if (anyWordStart(lower, stem, [](std::size_t) { return true; })) return true;
    }
    for (const OffensiveWord& word : offensiveWords()) {
        const bool plural = word.plural;
        if (anyWordStart(lower, word.word, [&](std::size_t end) {
                // A plural word is also caught with one "s" after it, provided the word ends right
                // behind that "s".
                return wordEndsAt(lower, end) || (plural && end < lower.size() && lower[end] == 's' &&
                                                  wordEndsAt(lower, end + 1));
            })) {
            return true;
        }
    }
    for (std::string_view entry : blockedWords()) {
        // An entry with a space is a phrase and matches anywhere in the name, even inside longer
        // words.
        if (entry.find(' ') != std::string_view::npos) {
            if (lower.find(entry) != std::string::npos) return true;
        } else if (anyWordStart(lower, entry, [&](std::size_t end) { return wordEndsAt(lower, end); })) {
            return true;
        }
    }
    return false;
}

// Only a pointer to the pack is kept, so the pack must outlive the generator; those from
// `namePackFor` last as long as the program.
NameGen::NameGen(const NamePack& pack, Rng rng, const std::vector<std::string>& namesInUse)
    : rng(rng), pack_(&pack) {
    for (const std::string& name : namesInUse) taken.insert(toLowerCase(name));
}

std::vector<std::string> NameGen::kinds() const {
    std::vector<std::string> out;
    out.reserve(pack_->siteKinds.size());
    for (const auto& entry : pack_->siteKinds) out.push_back(entry.first);
    return out;
}

// Only judges a candidate. Whoever accepts it must insert its lower-case form into `taken`.
bool NameGen::refused(const std::string& candidate) const {
    return candidate.empty() || blockedName(candidate) || taken.contains(toLowerCase(candidate)) ||
           stutters(candidate);
}

std::string NameGen::unique(const std::function<std::string()>& maker) {
    std::string last;
    for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
        last = tidy(maker());
        if (!refused(last)) {
            taken.insert(toLowerCase(last));
            return last;
        }
    }
    // A pattern only ever gives refused names: number the last one. An
    // empty candidate would give a name that is only a number.
    const std::string base = last.empty() || blockedName(last) ? std::string("Nameless") : last;
    // Counting starts at 2, so a taken "Old Mill" becomes "Old Mill 2", then "Old Mill 3". Only
    // `taken` is asked here, so the loop ends at the first free number.
    for (long long n = 2;; ++n) {
        std::string numbered = base + " " + std::to_string(n);
        std::string lower = toLowerCase(numbered);
        if (!taken.contains(lower)) {
            taken.insert(std::move(lower));
            return numbered;
        }
    }
}

const std::vector<std::string>& NameGen::patternList(std::string_view kind) const {
    const auto found = pack_->patterns.find(kind);
    // An empty list is treated like a missing one, so callers have at least one entry to pick
    // from. A kind unknown to the pack ends here too.
    if (found == pack_->patterns.end() || found->second.empty()) {
        throw GenStateError("name pack " + pack_->id + " has no \"" + std::string(kind) + "\" patterns");
    }
    return found->second;
}

const std::string& NameGen::pattern(std::string_view kind, const std::string* terrain) {
    if (terrain != nullptr) {
        std::string key(kind);
        key += '.';
        key += *terrain;
        const auto found = pack_->patterns.find(key);
        // The chance is rolled last, only when the terrain has a list of its own, such as
        // "town.coast"; otherwise the general list serves without a roll.
        if (found != pack_->patterns.end() && !found->second.empty() && rng.chance(35)) {
            return rng.pick(found->second);
        }
    }
    return rng.pick(patternList(kind));
}

const NameCulture& NameGen::culture() {
    const auto& cultures = pack_->cultures;
    if (cultures.empty()) throw GenStateError("name pack " + pack_->id + " has no cultures");
    return cultures[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(cultures.size())))];
}

std::string NameGen::given(const NameCulture& c) {
    if (!c.invents()) return rng.pick(c.given);
    // A culture with both a list and syllables mixes the two sources; one with an empty list goes
    // straight to the syllables without a roll.
    if (!c.given.empty() && !rng.chance(50)) return rng.pick(c.given);
    std::string middle;
    // The middle is drawn before the prefix although it stands after it. Putting the draws in
    // reading order would change the names a seed gives.
    if (!c.middles.empty() && !rng.chance(45)) middle = rng.pick(c.middles);
    std::string name = rng.pick(c.prefixes);
    name += middle;
    name += rng.pick(c.suffixes);
    return upperFirst(toLowerCase(name));
}

std::string NameGen::family(const NameCulture& c) {
    if (c.family.empty()) return given(c);
    return rng.pick(c.family);
}

std::string NameGen::fill(std::string_view text, const Fill& args) {
    // One culture serves the whole text, so a given and a family name belong together. A nested
    // "{town}" fill draws its own.
    const NameCulture& chosen = culture();
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        std::size_t end = i + 1;
        if (c == '{') {
            while (end < text.size() && isWordChar(text[end])) ++end;
        }
        // Only a brace, at least one word character and a closing brace make a token. Anything
        // else, such as "{}", is copied one character at a time.
        if (c != '{' || end == i + 1 || end >= text.size() || text[end] != '}') {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::string_view token = text.substr(i + 1, end - i - 1);
        i = end + 1;
        if (token == "given") {
            std::string name = given(chosen);
            lastGiven = name;
            out += name;
        } else if (token == "family") {
            // When the culture has no family names this is a second given name, which is not noted
            // in `lastGiven`.
            out += family(chosen);
        } else if (token == "site") {
            const std::vector<std::string>* nouns = args.kind ? pack_->siteNouns(*args.kind) : nullptr;
            if (nouns == nullptr) {
                if (pack_->siteKinds.empty()) throw GenStateError("name pack " + pack_->id + " has no site kinds");
                nouns = &pack_->siteKinds.front().second;
            }
            out += rng.pick(*nouns);
        } else if (token == "town") {
            if (args.town != nullptr) {
                out += *args.town;
            } else {
                // Never a terrain variant, and neither tidied nor checked
                // against the names in use.
                out += fill(rng.pick(patternList("town")), Fill{});
            }
        } else if (token == "num") {
            // Gives 2 to 99.
            out += std::to_string(rng.nextInt(98) + 2);
        } else if (token == "letter") {
            out.push_back(static_cast<char>('A' + rng.nextInt(26)));
        } else {
            if (token == "adj" && args.terrain != nullptr) {
                const auto found = pack_->terrainAdjectives.find(*args.terrain);
                if (found != pack_->terrainAdjectives.end() && !found->second.empty() && rng.chance(45)) {
                    out += rng.pick(found->second);
                    // The index already stands behind the token, so this skips the general list
                    // and goes on with the text.
                    continue;
                }
            }
            const auto found = pack_->tokens.find(token);
            if (found == pack_->tokens.end() || found->second.empty()) {
                throw GenStateError("name pack " + pack_->id + " has no token \"" + std::string(token) + "\"");
            }
            const std::string& word = rng.pick(found->second);
            // "Lady:she" has its colon at 4, so "Lady" is written and "she" is kept as the
            // pronoun. An "adj" word is written whole.
            const std::size_t colon = token == "adj" ? std::string::npos : word.find(':');
            if (colon == std::string::npos) {
                out += word;
            } else {
                out.append(word, 0, colon);
                pendingPronoun = word.substr(colon + 1);
            }
        }
    }
    return out;
}

std::string NameGen::person() {
    pronoun.reset();
    for (int attempt = 0; attempt < kGivenRuleAttempts; ++attempt) {
        // Without these resets a refused "Lady" would leave "she" for the next candidate.
        pendingPronoun.reset();
        lastGiven.reset();
        const std::string& chosen = pattern("person", nullptr);
        std::string candidate = tidy(fill(chosen, Fill{}));
        // A title with a family name sets no `lastGiven` and so passes this rule.
        if (lastGiven && usedGivens.contains(toLowerCase(*lastGiven))) continue;
        if (refused(candidate)) continue;
        taken.insert(toLowerCase(candidate));
        if (lastGiven) usedGivens.insert(toLowerCase(*lastGiven));
        pronoun = pendingPronoun;
        return candidate;
    }
    return unique([this] {
        pendingPronoun.reset();
        std::string raw = fill(pattern("person", nullptr), Fill{});
        pronoun = pendingPronoun;
        return raw;
    });
}

std::string NameGen::town(const std::optional<std::string>& terrain) {
    const std::string* t = terrain ? &*terrain : nullptr;
    return unique([this, t] { return fill(pattern("town", t), Fill{.terrain = t}); });
}

std::string NameGen::region(const std::optional<std::string>& terrain) {
    const std::string* t = terrain ? &*terrain : nullptr;
    return unique([this, t] { return fill(pattern("region", t), Fill{.terrain = t}); });
}

std::string NameGen::site(const std::optional<std::string>& kind, const std::optional<std::string>& terrain) {
    std::string chosen;
    if (kind && pack_->siteNouns(*kind) != nullptr) {
        chosen = *kind;
    } else {
        const std::vector<std::string> all = kinds();
        if (all.empty()) throw GenStateError("name pack " + pack_->id + " has no site kinds");
        // Drawn once, before the retries, so all attempts share one kind.
        chosen = rng.pick(all);
    }
    const std::string* t = terrain ? &*terrain : nullptr;
    return unique([this, &chosen, t] { return fill(pattern("site", t), Fill{.kind = &chosen, .terrain = t}); });
}

std::string NameGen::shop(std::string_view kind, const std::optional<std::string>& town) {
    // Matters only to a pattern with "{town}", which is otherwise filled with a freshly made town
    // name.
    const std::string* place = town ? &*town : nullptr;
    return unique([this, kind, place] { return fill(pattern(kind, nullptr), Fill{.town = place}); });
}

NameGen nameGenFor(std::string_view style, int64_t seed, std::string_view stream,
                   const std::vector<std::string>& taken) {
    return NameGen(namePackFor(style), genRng(seed, stream), taken);
}

} // namespace kestrune
