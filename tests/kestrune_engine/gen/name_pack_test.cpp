/*
 * Pins the built-in name packs by turning their lists into short texts and comparing these with
 * tables written out by hand. Small helpers write a pack's ids, list sizes or patterns as one
 * string, so a failed comparison shows the whole row at once. The tests go from the set of packs
 * and the lookup, through the size of each list and the exact patterns, to rules that hold for
 * every word and token. Nothing is drawn at random here; the packs are only read. Adding or
 * removing a word therefore means changing its count in the size table as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/name_gen.hpp"
#include "kestrune_engine/gen/name_pack.hpp"

using kestrune::NamePack;

namespace {

// Ids in the order namePacks() hands the packs out, so comparing the result checks the order of
// the packs as well as their presence.
std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const NamePack& pack : kestrune::namePacks()) out.push_back(pack.id);
    return out;
}

// Writes the keys in the order in which the pack stores them, as in "cave 7, crypt 6", so a
// changed order of site kinds fails even when every size stays the same.
std::string sizes(const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
    std::string out;
    for (const auto& [key, words] : lists) {
        if (!out.empty()) out += ", ";
        out += key + " " + std::to_string(words.size());
    }
    return out;
}

// Looks the keys up in the order the caller gives, so the text does not depend on how the
// container sorts them. A key without an entry is written as "-", which keeps it apart from a list
// that is present but empty, written as 0. Keys missing from the order are not reported.
std::string sizes(const kestrune::NameLists& lists, const std::vector<std::string>& order) {
    std::string out;
    for (const std::string& key : order) {
        const auto found = lists.find(key);
        if (!out.empty()) out += ", ";
        out += key + " " + (found == lists.end() ? std::string("-") : std::to_string(found->second.size()));
    }
    return out;
}

// One group of five sizes per culture, in the order given, family, prefixes, middles, suffixes.
// The two cultures of fantasy give "40/30/0/0/0; 0/10/18/9/14": the first lists its given names,
// the second has parts to build them from.
std::string cultures(const NamePack& pack) {
    std::string out;
    for (const auto& c : pack.cultures) {
        if (!out.empty()) out += "; ";
        out += std::to_string(c.given.size()) + "/" + std::to_string(c.family.size()) + "/" +
               std::to_string(c.prefixes.size()) + "/" + std::to_string(c.middles.size()) + "/" +
               std::to_string(c.suffixes.size());
    }
    return out;
}

// Keeps order and repeats: a pattern listed twice shows up twice, so the expected texts also fix
// how often each pattern occurs in its list.
std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& entry : list) out += (out.empty() ? "" : ",") + entry;
    return out;
}

// Fixes the order of the terrain column in the size table; moving an entry here means rewriting
// that column in every row.
const std::vector<std::string> kTerrains = {"coast", "mountains", "hills", "swamp", "desert", "forest", "plains"};

} // namespace

TEST(NamePacks, NinePacksInStyleOrderAndAnExactCaseSensitiveLookup) {
    EXPECT_EQ(ids(), (std::vector<std::string>{"fantasy", "scifi", "modern", "postapoc", "western", "cyberpunk",
                                               "pirate", "horror", "steampunk"}));
    EXPECT_EQ(kestrune::namePackFor("western").id, "western");
    EXPECT_EQ(&kestrune::namePackFor("pirate"), &kestrune::namePackFor("pirate"));  // shared, never copied
    // Each of these misses an id by case, by being empty, by being unknown or by a trailing space.
    // The lookup answers them with the fantasy pack instead of failing, so only isSettingStyle can
    // tell an unknown style from a real request for fantasy.
    for (const char* other : {"Western", "", "space", "fantasy "}) {
        EXPECT_EQ(kestrune::namePackFor(other).id, "fantasy") << other;
        EXPECT_FALSE(kestrune::isSettingStyle(other)) << other;
    }
    EXPECT_TRUE(kestrune::isSettingStyle("steampunk"));
}

TEST(NamePacks, ListSizesOfEveryPack) {
    struct Row {
        const char* id;
        const char* cultures;  // given/family/prefixes/middles/suffixes per culture
        // Serves twice: it sets the order of the counts in the tokens text, and its length must
        // equal the number of token lists in the pack.
        std::vector<std::string> tokenOrder;
        const char* tokens;
        const char* siteKinds;
        const char* terrains;  // in the order of kTerrains
    };
    const std::vector<Row> rows = {
        {"fantasy", "40/30/0/0/0; 0/10/18/9/14",
         {"title", "tpre", "tsuf", "adj", "abstract", "radj", "rnoun", "tadj", "tnoun"},
         "title 9, tpre 30, tsuf 20, adj 25, abstract 18, radj 14, rnoun 12, tadj 17, tnoun 18",
         "cave 7, crypt 6, ruin 5, tower 4, mine 4, temple 4, fort 4, lair 4",
         "coast 4, mountains 4, hills 3, swamp 4, desert 4, forest 4, plains 3"},
        {"scifi", "30/20/0/0/0; 0/6/12/6/10",
         {"title", "tpre", "tword", "adj", "abstract", "greek", "radj", "rnoun", "tadj", "tnoun"},
         "title 7, tpre 17, tword 10, adj 17, abstract 9, greek 10, radj 9, rnoun 9, tadj 9, tnoun 10",
         "cave 4, ruin 3, tower 4, mine 4, lab 4, bunker 4, wreck 4, lair 3",
         "coast 3, mountains 3, hills -, swamp 3, desert 3, forest 2, plains -"},
        {"modern", "30/25/0/0/0",
         {"title", "tpre", "tsuf", "tword", "adj", "corp", "radj", "rnoun", "tadj", "tnoun"},
         "title 8, tpre 15, tsuf 6, tword 5, adj 12, corp 10, radj 7, rnoun 7, tadj 9, tnoun 10",
         "bunker 4, lab 4, fort 4, sewer 4, ruin 4, tower 4, wreck 3",
         "coast 3, mountains 2, hills -, swamp -, desert 2, forest 2, plains -"},
        {"postapoc", "30/18/0/0/0",
         {"title", "tpre", "tsuf", "tword", "adj", "abstract", "radj", "rnoun", "tadj", "tnoun"},
         "title 8, tpre 14, tsuf 3, tword 7, adj 15, abstract 7, radj 8, rnoun 8, tadj 8, tnoun 10",
         "bunker 4, ruin 5, sewer 4, lab 4, lair 4, fort 4, mine 3, cave 3",
         "coast 3, mountains 2, hills -, swamp 3, desert 3, forest 2, plains -"},
        {"western", "30/22/0/0/0; 10/8/0/0/0",
         {"title", "tpre", "tword", "adj", "abstract", "radj", "rnoun", "tadj", "tnoun"},
         "title 9, tpre 16, tword 11, adj 13, abstract 6, radj 8, rnoun 8, tadj 9, tnoun 10",
         "mine 4, cave 4, ruin 4, fort 4, crypt 3, lair 3",
         "coast 2, mountains 3, hills 2, swamp -, desert 3, forest 2, plains -"},
        {"cyberpunk", "26/20/0/0/0; 12/0/0/0/0",
         {"title", "tpre", "tword", "adj", "corp", "abstract", "radj", "rnoun", "tadj", "tnoun"},
         "title 6, tpre 12, tword 8, adj 12, corp 10, abstract 5, radj 7, rnoun 7, tadj 8, tnoun 10",
         "tower 4, lab 4, sewer 4, bunker 3, ruin 4, fort 3",
         "coast 3, mountains -, hills -, swamp -, desert 2, forest -, plains -"},
        {"pirate", "28/18/0/0/0; 8/6/0/0/0",
         {"title", "tpre", "tword", "adj", "abstract", "radj", "rnoun", "tadj", "tnoun", "saint"},
         "title 8, tpre 14, tword 10, adj 14, abstract 7, radj 9, rnoun 8, tadj 9, tnoun 11, saint 5",
         "cave 4, fort 4, wreck 4, ruin 4, crypt 3, temple 3, lair 3",
         "coast 3, mountains 2, hills -, swamp 2, desert -, forest 2, plains -"},
        {"horror", "26/21/0/0/0",
         {"title", "tpre", "tsuf", "adj", "abstract", "radj", "rnoun", "tadj", "tnoun"},
         "title 10, tpre 14, tsuf 12, adj 15, abstract 8, radj 8, rnoun 8, tadj 9, tnoun 11",
         "crypt 5, fort 4, ruin 4, cave 3, mine 3, tower 3, lab 3",
         "coast 3, mountains 3, hills 2, swamp 3, desert -, forest 3, plains -"},
        {"steampunk", "24/19/0/0/0",
         {"title", "tpre", "tsuf", "adj", "abstract", "radj", "rnoun", "tadj", "tnoun"},
         "title 9, tpre 14, tsuf 10, adj 13, abstract 6, radj 7, rnoun 7, tadj 8, tnoun 10",
         "ruin 5, tower 4, sewer 4, mine 3, lab 4, fort 3, wreck 3",
         "coast 3, mountains 2, hills -, swamp 2, desert -, forest 2, plains -"},
    };
    for (const Row& row : rows) {
        const NamePack& pack = kestrune::namePackFor(row.id);
        // An unknown id would quietly yield the fantasy pack, so the id is checked before anything
        // else is compared. The assertion ends the test, because the remaining checks would then
        // describe the wrong pack.
        ASSERT_EQ(pack.id, row.id);
        EXPECT_EQ(cultures(pack), row.cultures) << row.id;
        EXPECT_EQ(sizes(pack.tokens, row.tokenOrder), row.tokens) << row.id;
        // The text above covers only the tokens named in the row, so an extra list in the pack
        // would go unnoticed without this count.
        EXPECT_EQ(pack.tokens.size(), row.tokenOrder.size()) << row.id;
        EXPECT_EQ(sizes(pack.siteKinds), row.siteKinds) << row.id;
        EXPECT_EQ(sizes(pack.terrainAdjectives, kTerrains), row.terrains) << row.id;
        // Each culture needs a source of given names: a list, or parts to invent them from. The
        // second culture of fantasy has 0 given names and passes only through invents(). Family
        // names are not required, as with the 12/0/0/0/0 culture of cyberpunk.
        for (const auto& c : pack.cultures) EXPECT_TRUE(c.invents() || !c.given.empty()) << row.id;
    }
}

TEST(NamePacks, PatternsOfTheOtherPacks) {
    struct Row {
        const char* id;
        const char* person;
        const char* town;
        // Left empty for a pack without patterns of its own for coast towns; the count of town
        // variants below relies on this.
        const char* townCoast;
        const char* region;
        const char* site;
    };
    const std::vector<Row> rows = {
        {"scifi", "{given} {family},{given} {family},{given},{title} {family}",
         "{tpre} {tword},{tpre} {tword},{tpre} {greek}", "{tpre} Shore,{tpre} Docks",
         "the {radj} {rnoun},the {rnoun} of {abstract}",
         "the {adj} {site},the {adj} {site},{site} {greek}-{num},the {site} of {abstract},{family} {site}"},
        {"modern", "{given} {family},{given} {family},{title} {family},{given}",
         "{tpre}{tsuf},{tpre}{tsuf},{tpre} {tword},Port {tpre}", "", "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},the {adj} {site},{corp} {site},the {corp} {site},{family} {site}"},
        {"postapoc", "{given},{given} {family},{given} {family},{title} {given}",
         "{tpre}{tsuf},{tpre} {tword},{tpre} {tword}", "{tpre} Landing,{tpre} Pier",
         "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},the {adj} {site},the {site} of {abstract},{given}'s {site}"},
        {"western", "{given} {family},{given} {family},{title} {family},{given}",
         "{tpre} {tword},{tpre} {tword},Fort {family},{family}ville", "{tpre} Landing,{tpre} Ferry",
         "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},the {adj} {site},{family}'s {site},the {site} of {abstract}"},
        {"cyberpunk", "{given} {family},{given},{given} {family},{title} {given}", "{tpre} {tword},{tpre} {tword}",
         "", "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},{corp} {site},{corp} {site},the {site} of {abstract},{given}'s {site}"},
        {"pirate", "{given} {family},{given} {family},{title} {family},{title} {given},{given}",
         "{tpre} {tword},{tpre} {tword},Port {family},{saint}", "", "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},the {adj} {site},{family}'s {site},the {site} of {abstract}"},
        {"horror", "{given} {family},{given} {family},{title} {family},{given}",
         "{tpre}{tsuf},{tpre}{tsuf},{tpre}{tsuf},Saint {given}", "{tpre}haven,{tpre} Quay",
         "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},the {adj} {site},{family} {site},the {site} of {abstract}"},
        {"steampunk", "{given} {family},{given} {family},{title} {family},{given}",
         "{tpre}{tsuf},{tpre}{tsuf},New {tpre}{tsuf}", "{tpre}mouth,{tpre} Docks",
         "the {radj} {rnoun},the {radj} {rnoun}",
         "the {adj} {site},the {adj} {site},{family}'s {site},the {site} of {abstract}"},
    };
    const std::vector<std::string> shopKinds = {"weapons", "armour",   "food",  "healer", "inn",
                                                "tavern",  "reagents", "guild", "stable"};
    for (const Row& row : rows) {
        const NamePack& pack = kestrune::namePackFor(row.id);
        // A kind the pack lacks becomes an empty text, so a row can state its absence. The lookup
        // uses find because the pack is const and at() would throw.
        const auto text = [&](const std::string& kind) {
            const auto found = pack.patterns.find(kind);
            return found == pack.patterns.end() ? std::string() : joined(found->second);
        };
        EXPECT_EQ(text("person"), row.person) << row.id;
        EXPECT_EQ(text("town"), row.town) << row.id;
        EXPECT_EQ(text("town.coast"), row.townCoast) << row.id;
        EXPECT_EQ(text("region"), row.region) << row.id;
        EXPECT_EQ(text("site"), row.site) << row.id;
        std::size_t townVariants = 0;
        for (const auto& [kind, list] : pack.patterns) {
            // With a start position of 0, rfind can match only at the beginning, which makes it a
            // prefix test. "town.coast" counts as a variant, while plain "town" does not, since
            // the dot is part of the prefix.
            if (kind.rfind("town.", 0) == 0) ++townVariants;
            EXPECT_NE(kind.rfind("region.", 0), 0u) << row.id;
            EXPECT_NE(kind.rfind("site.", 0), 0u) << row.id;
        }
        // The coast is the one terrain for which these packs may vary their town patterns. Any
        // other "town." kind would raise the count above the expected 0 or 1.
        EXPECT_EQ(townVariants, text("town.coast").empty() ? 0u : 1u) << row.id;
        for (const std::string& kind : shopKinds) {
            // Only the weapon shops of scifi have a fourth pattern. The id is wrapped in a string
            // because comparing two character pointers would compare addresses.
            const std::size_t expected = std::string(row.id) == "scifi" && kind == "weapons" ? 4 : 3;
            EXPECT_EQ(pack.patterns.at(kind).size(), expected) << row.id << " " << kind;
        }
        // The 4 stands for person, town, region and site. With nine shop kinds that makes 14 kinds
        // for scifi, which has a coast variant, and 13 for modern, which has none. A kind not
        // covered by the checks above breaks the sum.
        EXPECT_EQ(pack.patterns.size(), 4 + townVariants + shopKinds.size()) << row.id;
    }
    EXPECT_EQ(joined(kestrune::namePackFor("pirate").tokens.at("saint")),
              "Saint Ana,Saint Brendan,Saint Elmo,Saint Lucia,Saint Ives");
    EXPECT_EQ(joined(kestrune::namePackFor("scifi").patterns.at("weapons")),
              "{family} Arms,The Armory,{tpre} Munitions,The {tadj} Rail");
}

// Every word may end up in a name, so none may be refused, and every token
// of a pattern must have its list.
TEST(NamePacks, EveryWordPassesTheBlockedTestAndEveryTokenHasItsList) {
    // Tokens accepted in a pattern without looking for a list in the pack's tokens. "adj" is among
    // them, but its list is demanded by an assertion of its own below.
    const std::set<std::string> special = {"given", "family", "site", "town", "num", "letter", "adj"};
    for (const NamePack& pack : kestrune::namePacks()) {
        const auto check = [&](const std::string& word) {
            // The blocked test lets an empty word through, so emptiness is checked separately.
            // Braces are refused because they mark tokens in patterns.
            EXPECT_FALSE(kestrune::blockedName(word)) << pack.id << ": " << word;
            EXPECT_FALSE(word.empty()) << pack.id;
            EXPECT_EQ(word.find_first_of("{}"), std::string::npos) << pack.id << ": " << word;
        };
        for (const auto& c : pack.cultures) {
            for (const auto* list : {&c.given, &c.family, &c.prefixes, &c.middles, &c.suffixes}) {
                for (const auto& word : *list) check(word);
            }
        }
        for (const auto& [token, words] : pack.tokens) {
            for (const auto& word : words) {
                check(word);
                // A title may carry a pronoun after a colon, as in "Granny:she". In other token
                // lists a colon would have no such meaning, so it must not occur.
                if (token != "title") {
                    EXPECT_EQ(word.find(':'), std::string::npos) << pack.id << ": " << word;
                }
            }
        }
        for (const auto& [kind, nouns] : pack.siteKinds) {
            for (const auto& noun : nouns) check(noun);
        }
        for (const auto& [terrain, words] : pack.terrainAdjectives) {
            for (const auto& word : words) check(word);
        }
        ASSERT_TRUE(pack.tokens.contains("adj")) << pack.id;
        ASSERT_TRUE(pack.patterns.contains("person")) << pack.id;
        ASSERT_TRUE(pack.patterns.contains("town")) << pack.id;
        for (const auto& [kind, patterns] : pack.patterns) {
            for (const std::string& pattern : patterns) {
                // Tests the pattern before it is filled, which covers its fixed words, such as the
                // "Port" of "Port {tpre}", that no word list contains.
                EXPECT_FALSE(kestrune::blockedName(pattern)) << pack.id << ": " << pattern;
                // Steps from one opening brace to the next. In "{tpre}{tsuf}" the first is at 0
                // and closes at 5, so the token is the 4 letters from position 1; the search then
                // resumes at 1 and finds the brace at 6.
                for (std::size_t open = pattern.find('{'); open != std::string::npos;
                     open = pattern.find('{', open + 1)) {
                    const std::size_t close = pattern.find('}', open);
                    // Without a closing brace the length computed next would be meaningless, so
                    // the test stops here.
                    ASSERT_NE(close, std::string::npos) << pattern;
                    const std::string token = pattern.substr(open + 1, close - open - 1);
                    EXPECT_TRUE(special.contains(token) || pack.tokens.contains(token))
                        << pack.id << ": " << pattern;
                }
            }
        }
    }
}
