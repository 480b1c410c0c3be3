#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/blocked_words.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/name_gen.hpp"

using kestrune::NameCulture;
using kestrune::NameGen;
using kestrune::NamePack;
using kestrune::Rng;

namespace {

// A pack of one culture whose lists the test fills in.
NamePack smallPack() {
    NamePack pack;
    pack.id = "small";
    pack.cultures = {NameCulture{{"Ivo"}, {"Crane"}, {}, {}, {}}};
    pack.tokens["adj"] = {"Grim"};
    pack.patterns["person"] = {"{given} {family}"};
    pack.patterns["town"] = {"Ashford"};
    pack.siteKinds = {{"cave", {"Caves"}}, {"tower", {"Tower"}}};
    return pack;
}

// The town name that a pack whose only town pattern is the given text
// makes: the text itself, or a numbered name when every attempt refused it.
std::string townFrom(const std::string& pattern, const std::vector<std::string>& taken = {}) {
    NamePack pack = smallPack();
    pack.patterns["town"] = {pattern};
    NameGen names(pack, Rng(7), taken);
    return names.town();
}

} // namespace

TEST(NameGen, SameSeedStreamNamesInUseAndCallsGiveTheSameNames) {
    const auto run = [](const std::string& style) {
        NameGen names = kestrune::nameGenFor(style, 42, "names", {"Brightwater"});
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            out.push_back(names.person());
            out.push_back(names.town("coast"));
            out.push_back(names.region("forest"));
            out.push_back(names.site(std::nullopt, "swamp"));
            out.push_back(names.shop("inn", "Marrowdale"));
        }
        return out;
    };
    for (const NamePack& pack : kestrune::namePacks()) {
        const auto first = run(pack.id);
        EXPECT_EQ(first, run(pack.id)) << pack.id;
        std::set<std::string> lower;
        for (const auto& name : first) lower.insert(kestrune::toLowerCase(name));
        EXPECT_EQ(lower.size(), first.size()) << pack.id;
        EXPECT_FALSE(lower.contains("brightwater"));
    }
    // Fixed across processes and builds: the draw order is part of the result.
    NameGen names = kestrune::nameGenFor("fantasy", 42, "names");
    EXPECT_EQ(names.person(), "Amael Ostrava");
    EXPECT_EQ(names.town(), "Redwick");
    EXPECT_EQ(names.site("crypt"), "Yarrow's Sepulchre");
    EXPECT_EQ(names.shop("tavern"), "The Leaky Lantern");
    EXPECT_EQ(names.region(), "The Shires of the Fallen");
}

TEST(NameGen, NamesInUseCountInAnyLetterCase) {
    NamePack pack = smallPack();
    pack.tokens["tpre"] = {"ash", "ASH", "Brook"};
    pack.patterns["town"] = {"{tpre}ford"};
    NameGen names(pack, Rng(3), {"Ashford"});
    EXPECT_TRUE(names.taken.contains("ashford"));
    EXPECT_EQ(names.town(), "Brookford");
    // Brookford is now in use too, so the next town is numbered, never a
    // second spelling of Ashford.
    const std::string next = names.town();
    EXPECT_NE(kestrune::toLowerCase(next), "ashford");
    EXPECT_TRUE(next == "Ashford 2" || next == "ASHford 2" || next == "Brookford 2") << next;
    EXPECT_TRUE(names.taken.contains(kestrune::toLowerCase(next)));
}

TEST(NameGen, RefusedCandidatesAreNumberedAndBlockedOnesBecomeNameless) {
    EXPECT_EQ(townFrom("Kestrune Keep"), "Nameless 2");
    EXPECT_EQ(townFrom("Kestrune Keep", {"NAMELESS 2", "nameless 3"}), "Nameless 4");
    EXPECT_EQ(townFrom("Ashford", {"ashford"}), "Ashford 2");
    EXPECT_EQ(townFrom("Ashford", {"ashford", "Ashford 2"}), "Ashford 3");
    // Tidying: white space runs, the ends and the first letter.
    EXPECT_EQ(townFrom("  the   ashen\tvale "), "The ashen vale");
}

TEST(NameGen, StutteringNamesAreRefused) {
    struct Row {
        const char* name;
        bool stutters;
    };
    const Row rows[] = {
        {"Bell and Bell", true},          // a word twice
        {"The Bell of the Bell", true},
        {"The Fox and the Hound and the Owl", false},  // "the" and "and" may repeat
        {"Barbar", true},                 // first three letters again at once
        {"Tintin Keep", true},
        {"Barbara", true},               // "bar" + "bar" + "a": k = 3 of 7 letters
        {"Barba", false},                // five letters never stutter
        {"Toto Tower", false},           // four letters never stutter
        {"Lo Lo", false},                // words under three letters are not compared
        {"Ash Ash", true},
        {"Fox's Den of Fox's", true},    // the apostrophe is part of the word
        {"Foxes Fox", false},
        {"Abcdabcd", true},              // k = 4 of 8
        {"Abcdeabcd", false},
    };
    for (const Row& row : rows) {
        const std::string expected = row.stutters ? std::string(row.name) + " 2" : std::string(row.name);
        EXPECT_EQ(townFrom(row.name), expected) << row.name;
    }
}

TEST(NameGen, BlockedWordsMatchWholeWordsAndOffensiveStemsBeginWords) {
    struct Row {
        const char* name;
        bool blocked;
    };
    const Row rows[] = {
        {"Kestrune", true},
        {"The Kestrune's Rest", true},        // "'s" still ends the word
        {"Kestrune-Upon-Mere", true},         // so does a hyphen
        {"Kestrune2", true},                  // and a digit
        {"UNTITLED keep", true},              // any letter case
        {"Kestrunes", false},                 // inside a longer word it is not found
        {"Oldkestrune", false},
        {"Contestant Hall", false},           // "test" inside a word
        {"The Test", true},
        {"Loremvale Ipsumford", false},       // no whole word, but the phrase ...
        {"Xlorem ipsumx", true},              // ... is found anywhere
        {"To Be Named Later", true},
        {"Shitty Gulch", true},               // an offensive stem blocks every word it begins
        {"Pisshaven", true},
        {"Hashitt", false},                   // but not inside a word
        {"Assay Office", false},              // short words block only as whole words
        {"The Ass", true},
        {"Tits Bay", true},                   // one of them also as a plural
        {"Titan Reach", false},
        {"Cumulus", false},
        {"Cums", false},
        {"Ashford", false},
        {"", false},
    };
    for (const Row& row : rows) EXPECT_EQ(kestrune::blockedName(row.name), row.blocked) << row.name;

    std::size_t phrases = 0;
    for (std::string_view entry : kestrune::blockedWords()) {
        if (entry.find(' ') != std::string_view::npos) ++phrases;
        EXPECT_EQ(kestrune::toLowerCase(entry), entry);
        EXPECT_TRUE(kestrune::blockedName(entry)) << entry;
    }
    EXPECT_EQ(kestrune::blockedWords().size(), 73u);
    EXPECT_EQ(phrases, 3u);
    EXPECT_EQ(kestrune::offensiveStems().size(), 19u);
    EXPECT_EQ(kestrune::offensiveWords().size(), 4u);
    for (std::string_view stem : kestrune::offensiveStems()) {
        EXPECT_TRUE(kestrune::blockedName(std::string(stem) + "wood")) << stem;
    }
}

TEST(NameGen, AGivenNameOfAnEarlierPersonIsRefusedInTheFirstAttemptsOnly) {
    NamePack pack = smallPack();
    pack.cultures = {NameCulture{{"Mabel"}, {"Crane", "Pike", "Stoke"}, {}, {}, {}}};
    pack.patterns["person"] = {"{given} {family}"};
    NameGen names(pack, Rng(11));
    const std::string first = names.person();
    EXPECT_EQ(first.rfind("Mabel ", 0), 0u) << first;
    EXPECT_TRUE(names.usedGivens.contains("mabel"));

    // Title names are not touched by the rule; Mabel names are refused
    // while it holds, even when new, and come back once it ends with the
    // 26th attempt.
    NamePack titled = pack;
    titled.tokens["title"] = {"Old"};
    titled.patterns["person"] = {"{given} {family}", "{title} {family}"};
    NameGen later(titled, Rng(11), {first});
    later.usedGivens = names.usedGivens;
    std::vector<std::string> made;
    for (int i = 0; i < 4; ++i) made.push_back(later.person());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(made[i].rfind("Old ", 0), 0u) << made[i];
    EXPECT_EQ(made[3].rfind("Mabel ", 0), 0u) << made[3];
    EXPECT_NE(made[3], first);
    EXPECT_EQ(later.usedGivens.size(), 1u);
}

TEST(NameGen, TitlesCarryPronouns) {
    NamePack pack = smallPack();
    pack.tokens["title"] = {"Granny:she"};
    pack.patterns["person"] = {"{title} {family}"};
    NameGen names(pack, Rng(5));
    EXPECT_EQ(names.person(), "Granny Crane");
    EXPECT_EQ(names.pronoun, std::optional<std::string>("she"));
    NamePack plain = smallPack();
    NameGen other(plain, Rng(5));
    other.pronoun = "he";
    EXPECT_EQ(other.person(), "Ivo Crane");
    EXPECT_FALSE(other.pronoun.has_value());

    NameGen pirates = kestrune::nameGenFor("pirate", 9, "names");
    bool seen = false;
    for (int i = 0; i < 400 && !seen; ++i) {
        const std::string name = pirates.person();
        if (name.rfind("Mister ", 0) == 0) {
            seen = true;
            EXPECT_EQ(pirates.pronoun, std::optional<std::string>("he")) << name;
        } else if (name.rfind("Mother ", 0) == 0) {
            EXPECT_EQ(pirates.pronoun, std::optional<std::string>("she")) << name;
        } else if (name.rfind("Captain ", 0) == 0) {
            EXPECT_FALSE(pirates.pronoun.has_value()) << name;
        }
    }
    EXPECT_TRUE(seen);
}

TEST(NameGen, AnInventedGivenNameDrawsMiddlePrefixAndSuffixInOrder) {
    NamePack pack = smallPack();
    pack.cultures = {NameCulture{{}, {}, {"Ka", "Se"}, {"ra", "li"}, {"n", "l"}}};
    pack.patterns["person"] = {"{given}", "{family}"};
    NameGen names(pack, Rng(1234));
    Rng mirror(1234);
    const std::vector<std::string> patterns = {"{given}", "{family}"};
    const auto expected = [&] {
        mirror.pick(patterns);  // the pattern; one culture takes no draw
        std::string middle;
        if (!mirror.chance(45)) middle = mirror.pick(pack.cultures[0].middles);
        std::string name = mirror.pick(pack.cultures[0].prefixes);
        name += middle;
        name += mirror.pick(pack.cultures[0].suffixes);
        return kestrune::toUpperCase(name.substr(0, 1)) + kestrune::toLowerCase(name.substr(1));
    };
    for (int i = 0; i < 3; ++i) {
        const std::string want = expected();
        EXPECT_EQ(names.person(), want);
        EXPECT_EQ(names.rng.state(), mirror.state());
    }
}

TEST(NameGen, SitesTokensAndNestedTowns) {
    NamePack pack = smallPack();
    pack.patterns["site"] = {"{site}"};
    NameGen names(pack, Rng(21));
    EXPECT_EQ(names.site("tower"), "Tower");
    const std::string drawn = names.site("volcano");
    EXPECT_TRUE(drawn == "Caves" || drawn == "Tower" || drawn == "Tower 2") << drawn;
    EXPECT_EQ(names.kinds(), (std::vector<std::string>{"cave", "tower"}));

    // A person "of {town}" takes a freshly filled town pattern that may be in use.
    NamePack folk = smallPack();
    folk.patterns["person"] = {"{given} of {town}"};
    NameGen people(folk, Rng(2), {"Ashford"});
    EXPECT_EQ(people.person(), "Ivo of Ashford");
    // A shop's town argument fills the token.
    folk.patterns["inn"] = {"The {town} Inn"};
    NameGen shops(folk, Rng(2));
    EXPECT_EQ(shops.shop("inn", "Marrowdale"), "The Marrowdale Inn");

    // num is 2 to 99 and letter A to Z, each from one raw draw.
    NamePack codes = smallPack();
    codes.patterns["town"] = {"Gate {num}{letter}"};
    NameGen gates(codes, Rng(77));
    Rng mirror(77);
    const int64_t num = mirror.nextInt(98) + 2;
    const char letter = static_cast<char>('A' + mirror.nextInt(26));
    EXPECT_EQ(gates.town(), "Gate " + std::to_string(num) + letter);
    for (int i = 0; i < 50; ++i) {
        const std::string got = gates.town();
        ASSERT_GE(got.size(), 7u);
        const int number = std::stoi(got.substr(5, got.size() - 6));
        EXPECT_GE(number, 2);
        EXPECT_LE(number, 99);
        EXPECT_GE(got.back(), 'A');
        EXPECT_LE(got.back(), 'Z');
    }

    NameGen scifi = kestrune::nameGenFor("scifi", 3, "names");
    bool relay = false;
    for (int i = 0; i < 300 && !relay; ++i) {
        const std::string name = scifi.site("tower");
        if (name.rfind("Relay ", 0) == 0 && name.find('-') != std::string::npos) {
            relay = true;
            const int number = std::stoi(name.substr(name.find('-') + 1));
            EXPECT_GE(number, 2);
            EXPECT_LE(number, 99);
        }
    }
    EXPECT_TRUE(relay);
}

TEST(NameGen, MissingPatternsAndTokensAreStateErrors) {
    NameGen names = kestrune::nameGenFor("fantasy", 1, "names");
    try {
        names.shop("dock");
        FAIL();
    } catch (const kestrune::GenStateError& error) {
        EXPECT_STREQ(error.what(), "name pack fantasy has no \"dock\" patterns");
    }
    NamePack pack = smallPack();
    pack.patterns["town"] = {"{tword}ham"};
    NameGen broken(pack, Rng(1));
    try {
        broken.town();
        FAIL();
    } catch (const kestrune::GenStateError& error) {
        EXPECT_STREQ(error.what(), "name pack small has no token \"tword\"");
    }
}
