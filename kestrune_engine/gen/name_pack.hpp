#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrune {

// One way of naming people: given and family names, and for a culture that
// invents its given names the syllables they are made of.
struct NameCulture {
    std::vector<std::string> given;
    // When empty, a given name stands in for a family name.
    std::vector<std::string> family;
    std::vector<std::string> prefixes;
    std::vector<std::string> middles;
    std::vector<std::string> suffixes;

    bool invents() const { return !prefixes.empty() && !suffixes.empty(); }
};

using NameLists = std::map<std::string, std::vector<std::string>, std::less<>>;

// The naming data of one setting style. Every list is drawn from by index,
// so the order of its entries is part of every name made from it.
struct NamePack {
    std::string id;
    std::vector<NameCulture> cultures;
    // Words of the pattern tokens; a word may end in ":" and a pronoun
    // ("Lady:she").
    NameLists tokens;
    // Patterns by name kind: "person", "town", "town." + terrain, "region",
    // "site" and the nine shop kinds.
    NameLists patterns;
    // Nouns of each dungeon-site kind, in the pack's order of kinds; the
    // first list serves a site without a kind.
    std::vector<std::pair<std::string, std::vector<std::string>>> siteKinds;
    // Adjectives that may stand for the token "adj" in names made for a
    // terrain.
    NameLists terrainAdjectives;

    // The site kind's nouns; nullptr when the pack lacks the kind.
    const std::vector<std::string>* siteNouns(std::string_view kind) const;
};

// The nine packs in the order fantasy, scifi, modern, postapoc, western,
// cyberpunk, pirate, horror, steampunk; each pack's id is its key. Built
// once, on first use, and never changed afterwards.
const std::vector<NamePack>& namePacks();

// The pack under exactly that style id (letter case counts), else the
// fantasy pack.
const NamePack& namePackFor(std::string_view style);

// Whether the text is one of the nine setting styles.
bool isSettingStyle(std::string_view style);

} // namespace kestrune
