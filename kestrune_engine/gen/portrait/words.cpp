#include "kestrune_engine/gen/portrait/words.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "kestrune_engine/gen/portrait/portrait_gen.hpp"
#include "kestrune_engine/gen/portrait/words_phrases.hpp"
#include "kestrune_engine/gen/portrait/words_vocab.hpp"

namespace kestrune {
namespace {

bool isTokenChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Lower-cased runs of a-z and 0-9. Apostrophes vanish first, so "Miner's"
// reads as one token; any other character, accented letters included,
// separates tokens.
std::vector<std::string> tokens(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'') continue;
        // U+2019 RIGHT SINGLE QUOTATION MARK
        if (text.compare(i, 3, "\xE2\x80\x99") == 0) {
            i += 2;
            continue;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (isTokenChar(c)) {
            current += c;
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t count) {
    std::string out = words[from];
    for (std::size_t k = from + 1; k < from + count; ++k) {
        out += ' ';
        out += words[k];
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number within int64, or "0x" and hexadecimal digits within 64
// bits. Longer numbers are words like any other.
bool isNumber(std::string_view token) {
    if (token.size() > 2 && token[0] == '0' && token[1] == 'x') {
        std::string_view digits = token.substr(2);
        if (!std::all_of(digits.begin(), digits.end(),
                         [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); })) {
            return false;
        }
        while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
        return digits.size() <= 16;
    }
    if (token.empty() || !std::all_of(token.begin(), token.end(), isDigit)) return false;
    constexpr uint64_t kMax = static_cast<uint64_t>(INT64_MAX);
    uint64_t value = 0;
    for (char c : token) {
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (kMax - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

struct ColourReading {
    std::optional<PortraitSpec> spec;  // none when the colour does not apply
    std::string label;
};

// Binds a colour word to the first of the next three tokens that names a
// part it can colour.
ColourReading applyColour(const PortraitSpec& spec, const ColourWord& colour,
                          const std::vector<std::string>& all, std::size_t at, const PhraseTables& tables) {
    const std::string& word = all[at];
    for (std::size_t j = at + 1; j < all.size() && j <= at + 3; ++j) {
        const std::string& t = all[j];
        const std::string label = word + " " + t;
        const auto result = [&label](std::optional<PortraitSpec> changed) {
            return ColourReading{std::move(changed), label};
        };
        const auto onlyIf = [&](std::optional<std::string_view> name, auto apply) {
            if (!name) return result(std::nullopt);
            return result(apply(std::string(*name)));
        };
        if (inWordClass(WordClass::hairNoun, t) || inWordClass(WordClass::beardNoun, t)) {
            return onlyIf(colour.hair,
                          [&](std::string n) { return spec.copyWith({.hairColor = std::move(n)}); });
        }
        if (inWordClass(WordClass::eyeNoun, t)) {
            return onlyIf(colour.eyes, [&](std::string n) { return spec.copyWith({.eyes = std::move(n)}); });
        }
        if (inWordClass(WordClass::skinNoun, t)) {
            return onlyIf(colour.skin, [&](std::string n) { return spec.copyWith({.skin = std::move(n)}); });
        }
        if (inWordClass(WordClass::headwearNoun, t)) {
            return onlyIf(colour.cloth,
                          [&](std::string n) { return spec.copyWith({.hatColor = std::move(n)}); });
        }
        if (inWordClass(WordClass::accentNoun, t)) {
            return onlyIf(colour.cloth,
                          [&](std::string n) { return spec.copyWith({.accent = std::move(n)}); });
        }
        if (inWordClass(WordClass::garmentNoun, t) || tables.outfitWords.contains(t)) {
            // The first coloured garment gives the main colour, later ones the trim.
            return onlyIf(colour.cloth, [&](std::string n) {
                return spec.cloth ? spec.copyWith({.trim = std::move(n)})
                                  : spec.copyWith({.cloth = std::move(n)});
            });
        }
        if (inWordClass(WordClass::trimWord, t)) {
            return onlyIf(colour.cloth, [&](std::string n) { return spec.copyWith({.trim = std::move(n)}); });
        }
    }
    if (isHairOnlyColour(colour.name)) {
        return {spec.copyWith({.hairColor = std::string(colour.name)}), word + " hair"};
    }
    if (colour.name == "dark" || colour.name == "amber" || !colour.cloth) return {std::nullopt, word};
    // A colour on its own colours the clothes, unless they have a colour.
    if (spec.cloth) return {spec, word};
    return {spec.copyWith({.cloth = std::string(*colour.cloth)}), word};
}

// A key of two to four tokens begins at the position.
bool phraseAhead(const std::vector<std::string>& all, std::size_t at, const PhraseTables& tables) {
    for (std::size_t n = 2; n <= 4 && at + n <= all.size(); ++n) {
        const std::string key = joined(all, at, n);
        if (tables.phrases.contains(key) || tables.settingWords.contains(key)) return true;
    }
    return false;
}

// The first scene of the setting word that the style offers, else its first.
Bg chooseScene(const std::vector<Bg>& scenes, const PortraitPack& pack) {
    for (Bg scene : scenes) {
        if (std::find(pack.settings.begin(), pack.settings.end(), scene) != pack.settings.end()) return scene;
    }
    return scenes.front();
}

} // namespace

DescriptionRead readDescription(std::string_view description, std::string_view theme) {
    const PhraseTables& tables = phraseTables();
    const PortraitPack& pack = portraitPack(theme);
    const std::vector<std::string> all = tokens(description);
    DescriptionRead read;

    // Colour words first: each one that binds is used up, so that the words
    // on either side of it meet in the phrase scan ("long silver hair" gives
    // "long hair").
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ColourWord* colour = colourOfWord(all[i]);
        if (colour == nullptr || phraseAhead(all, i, tables)) {
            kept.push_back(all[i]);
            continue;
        }
        ColourReading reading = applyColour(read.spec, *colour, all, i, tables);
        if (!reading.spec) {
            kept.push_back(all[i]);
            continue;
        }
        read.spec = std::move(*reading.spec);
        read.understood.push_back(std::move(reading.label));
    }

    // Then the longest phrase at each place; for one candidate the setting
    // words are asked before the phrases.
    std::size_t p = 0;
    while (p < kept.size()) {
        bool matched = false;
        for (std::size_t n = 4; n >= 1 && !matched; --n) {
            if (p + n > kept.size()) continue;
            std::string candidate = joined(kept, p, n);
            if (const auto scene = tables.settingWords.find(candidate); scene != tables.settingWords.end()) {
                read.spec = read.spec.copyWith({.setting = chooseScene(scene->second, pack)});
            } else if (const auto phrase = tables.phrases.find(candidate); phrase != tables.phrases.end()) {
                read.spec = phrase->second(read.spec);
            } else {
                continue;
            }
            read.understood.push_back(std::move(candidate));
            p += n;
            matched = true;
        }
        if (matched) continue;
        const std::string& token = kept[p];
        ++p;
        if (isStopWord(token) || isNumber(token)) continue;
        if (std::find(read.notUnderstood.begin(), read.notUnderstood.end(), token) ==
            read.notUnderstood.end()) {
            read.notUnderstood.push_back(token);
        }
    }
    return read;
}

} // namespace kestrune
