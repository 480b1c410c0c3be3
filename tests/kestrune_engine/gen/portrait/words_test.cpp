/*
 * Tests how a free description in English becomes a portrait spec, plus two word lists telling the
 * user what was understood and what wasn't. Most tests are tables of cases run through one helper,
 * which compares the spec and both lists exactly. The expected lists show the order of work:
 * colour readings come first, and the phrases found in the text follow. The theme matters for
 * setting words, which can mean a different scene in each style. The final tests check the word
 * tables themselves and that repeated readings agree.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"
#include "kestrune_engine/gen/portrait/words.hpp"
#include "kestrune_engine/gen/portrait/words_phrases.hpp"
#include "kestrune_engine/gen/portrait/words_vocab.hpp"

using namespace kestrune;

namespace {

using Words = std::vector<std::string>;

struct Case {
    const char* description;
    const char* theme;
    const char* spec;  // JSON form of the expected choices
    Words understood;
    Words notUnderstood;
};

void expectReads(const Case& c) {
    const DescriptionRead read = readDescription(c.description, c.theme);
    const PortraitSpec expected = PortraitSpec::fromJson(Json::parse(c.spec));
    // The spec reader drops unknown names without a word, so a typing error in a case would
    // quietly weaken what it expects. Writing the spec back and comparing it with the text catches
    // that. A failure here leaves only this helper, and the calling loop goes on with the next
    // case.
    ASSERT_EQ(expected.toJson(), Json::parse(c.spec)) << "the expected spec is malformed: " << c.spec;
    EXPECT_EQ(read.spec, expected) << c.description << " (" << c.theme << ") gave "
                                   << read.spec.toJson().dump();
    // Both lists are compared in order and with repeats, so a change in the order of the reading
    // steps shows up here even when the spec stays the same.
    EXPECT_EQ(read.understood, c.understood) << c.description;
    EXPECT_EQ(read.notUnderstood, c.notUnderstood) << c.description;
}

// Accepts one to four words of a-z and 0-9 with single spaces between them, such as "lady of the
// house". The reader breaks text into words of this form, so a key with a capital, a hyphen or an
// apostrophe could never match.
bool isKey(const std::string& key) {
    int words = 1;
    if (key.empty() || key.front() == ' ' || key.back() == ' ') return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == ' ') {
            // A leading space was refused above, so i is at least 1 here.
            if (key[i - 1] == ' ') return false;
            ++words;
        } else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return words <= 4;
}

} // namespace

TEST(Words, TheElfWomanSentence) {
    // The three colours are paired with their nouns first, which is why they lead the list. With
    // "silver" used up, "long" and "hair" become neighbours and are read as "long hair". The cloak
    // then appears a second time, because its colour and its outfit are separate readings. Filler
    // such as "a", "tall" and "holding" shows up in neither list.
    expectReads(
        {"A tall elf woman with long silver hair, green eyes and a blue cloak, holding a staff, in a "
         "forest at night.",
         "fantasy",
         R"({"setting": "forest", "night": true, "race": "elf", "sex": "woman", "hair": "long",
                     "hairColor": "silver", "outfit": "coat", "cloth": "blue", "eyes": "green",
                     "props": ["staff"]})",
         {"silver hair", "green eyes", "blue cloak", "elf", "woman", "long hair", "cloak", "staff", "forest",
          "at night"},
         {}});
}

TEST(Words, ColourReadings) {
    // A colour looks up to three words ahead for its noun: in "blue with a cloak" the cloak is the
    // third word and gets paired, while in "blue with a long cloak" it is the fourth, so blue
    // falls back to plain cloth. A second colour on the same garment becomes the trim. A later
    // loose colour doesn't replace a cloth already set, though it counts as understood. Phrases
    // come after colours, so "redhead" wins over "blond hair".
    const std::vector<Case> cases = {
        {"", "fantasy", "{}", {}, {}},
        {"-- !! ... ?", "fantasy", "{}", {}, {}},
        {"red and gold cloak",
         "fantasy",
         R"({"outfit": "coat", "cloth": "red", "trim": "gold"})",
         {"red cloak", "gold cloak", "cloak"},
         {}},
        {"blue coat with gold trim",
         "fantasy",
         R"({"outfit": "coat", "cloth": "blue", "trim": "gold"})",
         {"blue coat", "gold trim", "coat"},
         {"trim"}},
        {"red stripes", "fantasy", R"({"outfit": "sailor", "cloth": "red"})", {"red stripes", "stripes"}, {}},
        {"ginger", "fantasy", R"({"hairColor": "copper"})", {"ginger hair"}, {}},
        {"fair", "fantasy", R"({"hairColor": "flaxen"})", {"fair hair"}, {}},
        {"dark", "fantasy", "{}", {}, {}},
        {"amber", "fantasy", "{}", {}, {"amber"}},
        {"crimson", "fantasy", R"({"cloth": "crimson"})", {"crimson"}, {}},
        {"blue coat, crimson",
         "fantasy",
         R"({"outfit": "coat", "cloth": "blue"})",
         {"blue coat", "crimson", "coat"},
         {}},
        {"pale blue eyes", "fantasy", R"({"skin": "pale", "eyes": "blue"})", {"blue eyes", "pale"}, {}},
        {"pink eyes", "fantasy", "{}", {}, {"pink"}},
        {"midnight eyes", "fantasy", R"({"night": true})", {"midnight"}, {}},
        {"at midnight", "fantasy", R"({"cloth": "midnight"})", {"midnight"}, {}},
        {"emerald", "fantasy", R"({"cloth": "green"})", {"emerald"}, {}},
        {"snowy", "fantasy", R"({"cloth": "white"})", {"snowy"}, {}},
        {"glass of wine", "fantasy", R"({"cloth": "wine"})", {"wine"}, {"glass"}},
        {"wine skin", "fantasy", R"({"props": ["bottle"]})", {"wine"}, {}},
        {"redhead with blond hair", "fantasy", R"({"hairColor": "red"})", {"blond hair", "redhead"}, {}},
        {"green skinned", "fantasy", R"({"skin": "green"})", {"green skinned"}, {}},
        {"raven haired", "fantasy", R"({"hairColor": "black"})", {"raven haired"}, {}},
        {"black hat", "fantasy", R"({"wantsHat": true, "hatColor": "black"})", {"black hat", "hat"}, {}},
        {"golden glow", "fantasy", R"({"accent": "gold"})", {"golden glow"}, {"glow"}},
        {"a purple mail shirt",
         "fantasy",
         R"({"outfit": "tunic", "cloth": "purple"})",
         {"purple mail", "mail", "shirt"},
         {}},
        {"grey beard", "fantasy", R"({"hairColor": "grey", "beard": "full"})", {"grey beard", "beard"}, {}},
        // The look-ahead spans three tokens of the whole list, used colour words included.
        {"blue with a cloak",
         "fantasy",
         R"({"outfit": "coat", "cloth": "blue"})",
         {"blue cloak", "cloak"},
         {}},
        {"blue with a long cloak",
         "fantasy",
         R"({"outfit": "coat", "cloth": "blue"})",
         {"blue", "cloak"},
         {}},
    };
    // Nouns used by a colour stay available to the phrase step. That is why "trim" and "glow" can
    // be part of an understood pair and still be reported as not understood by themselves.
    for (const Case& c : cases) expectReads(c);
}

TEST(Words, PhrasesBeginningWithAColourWordAreReadAsPhrases) {
    // These phrases have to be matched whole before their first word is taken as a colour.
    // Otherwise "white coat" would be an ordinary coat in white instead of a lab coat, and "gold
    // coins" would lose its purse. Word order counts as well: "wine glass" is a cup, while "glass
    // of wine" in the test above only gives a cloth colour.
    const std::vector<Case> cases = {
        {"dark glasses", "fantasy", R"({"marks": ["sunglasses"]})", {"dark glasses"}, {}},
        {"black axe", "fantasy", R"({"props": ["blackAxe"]})", {"black axe"}, {}},
        {"gold coins", "fantasy", R"({"props": ["purse"]})", {"gold coins"}, {}},
        {"white coat", "fantasy", R"({"outfit": "labCoat"})", {"white coat"}, {}},
        {"grey haired", "fantasy", R"({"hairColor": "grey"})", {"grey haired"}, {}},
        {"fair skin", "fantasy", R"({"skin": "fair"})", {"fair skin"}, {}},
        {"wine glass", "fantasy", R"({"props": ["cup"]})", {"wine glass"}, {}},
    };
    for (const Case& c : cases) expectReads(c);
}

TEST(Words, PeopleAndLooks) {
    // Specific words beat general ones, whatever their order. "Bearded" only fills an empty beard,
    // so it doesn't undo "clean shaven", and a mustache replaces that "none" but not a full beard.
    // "Hat" merely asks for some hat, and does nothing once a crown or a bare head is chosen.
    // Between equals the later one wins: "kind and worn" gives tired, and long hair replaces bald.
    // Plurals aren't reduced, so "hats" stays unknown.
    const std::vector<Case> cases = {
        {"old dwarf smith with a red beard",
         "fantasy",
         R"({"race": "dwarf", "age": "old", "hairColor": "red", "beard": "full", "role": "smith"})",
         {"red beard", "old", "dwarf", "smith", "beard"},
         {}},
        {"old woman", "fantasy", R"({"age": "old", "sex": "woman"})", {"old woman"}, {}},
        {"old man", "fantasy", R"({"age": "old", "sex": "man"})", {"old man"}, {}},
        {"girl", "fantasy", R"({"age": "child", "sex": "woman"})", {"girl"}, {}},
        {"lad", "fantasy", R"({"age": "young", "sex": "man"})", {"lad"}, {}},
        {"crone", "fantasy", R"({"age": "old", "sex": "woman", "role": "witch"})", {"crone"}, {}},
        {"sage", "fantasy", R"({"expression": "wise", "role": "scholar"})", {"sage"}, {}},
        {"monk", "fantasy", R"({"sex": "man", "role": "priest"})", {"monk"}, {}},
        {"barmaid", "fantasy", R"({"sex": "woman", "role": "bartender"})", {"barmaid"}, {}},
        {"clean shaven, later bearded",
         "fantasy",
         R"({"beard": "none"})",
         {"clean shaven", "bearded"},
         {"later"}},
        {"bearded", "fantasy", R"({"beard": "full"})", {"bearded"}, {}},
        {"full beard and mustache", "fantasy", R"({"beard": "full"})", {"full beard", "mustache"}, {}},
        {"mustache", "fantasy", R"({"beard": "mustache"})", {"mustache"}, {}},
        {"clean shaven with a mustache",
         "fantasy",
         R"({"beard": "mustache"})",
         {"clean shaven", "mustache"},
         {}},
        {"hat", "fantasy", R"({"wantsHat": true})", {"hat"}, {}},
        {"crown and hat", "fantasy", R"({"hat": "crown"})", {"crown", "hat"}, {}},
        {"bareheaded hat", "fantasy", R"({"hat": "none"})", {"bareheaded", "hat"}, {}},
        {"her", "fantasy", R"({"sex": "woman"})", {"her"}, {}},
        {"his", "fantasy", R"({"sex": "man"})", {"his"}, {}},
        {"kind and worn", "fantasy", R"({"expression": "tired"})", {"kind", "worn"}, {}},
        {"a bald man with long hair",
         "fantasy",
         R"({"sex": "man", "hair": "long"})",
         {"bald", "man", "long hair"},
         {}},
        {"Miner\u2019s helmet", "fantasy", R"({"hat": "minerHelm"})", {"miners helmet"}, {}},
        {"Miner's helmet", "fantasy", R"({"hat": "minerHelm"})", {"miners helmet"}, {}},
        {"a middle-aged gnome",
         "fantasy",
         R"({"race": "gnome", "age": "adult"})",
         {"middle aged", "gnome"},
         {}},
        {"hats", "fantasy", "{}", {}, {"hats"}},
    };
    for (const Case& c : cases) expectReads(c);
}

TEST(Words, PhrasesOfSeveralGroupsApplyEveryChange) {
    // Each phrase here sets two or three fields at once. Reading only the first would, for
    // example, make a crone old but neither a woman nor a witch.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"girl", R"({"age": "child", "sex": "woman"})"},
        {"boy", R"({"age": "child", "sex": "man"})"},
        {"lass", R"({"age": "young", "sex": "woman"})"},
        {"lad", R"({"age": "young", "sex": "man"})"},
        {"grandmother", R"({"age": "old", "sex": "woman"})"},
        {"granny", R"({"age": "old", "sex": "woman"})"},
        {"hag", R"({"age": "old", "sex": "woman"})"},
        {"old woman", R"({"age": "old", "sex": "woman"})"},
        {"grandfather", R"({"age": "old", "sex": "man"})"},
        {"old man", R"({"age": "old", "sex": "man"})"},
        {"crone", R"({"age": "old", "sex": "woman", "role": "witch"})"},
        {"nun", R"({"sex": "woman", "role": "priest"})"},
        {"monk", R"({"sex": "man", "role": "priest"})"},
        {"duchess", R"({"sex": "woman", "role": "noble"})"},
        {"duke", R"({"sex": "man", "role": "noble"})"},
        {"barmaid", R"({"sex": "woman", "role": "bartender"})"},
        {"waitress", R"({"sex": "woman", "role": "bartender"})"},
        {"barman", R"({"sex": "man", "role": "bartender"})"},
        {"sage", R"({"expression": "wise", "role": "scholar"})"},
    };
    // The phrase itself must be listed once, however many fields it changed.
    for (const auto& [phrase, spec] : cases) expectReads({phrase, "fantasy", spec, {phrase}, {}});
}

TEST(Words, MarksHeldThingsSettingsAndRoles) {
    // At most two things are held, so in "sword, staff and axe" the axe is understood but left
    // out, and a second sword isn't added. "No marks" acts at its place in the text: freckles
    // after it are kept, while freckles before it are wiped, leaving an empty list instead of an
    // unset one. "Club" names a place and "cudgel" the weapon. Numbers, including 0x1f, are passed
    // over without being reported.
    const std::vector<Case> cases = {
        {"sword, staff and axe",
         "fantasy",
         R"({"props": ["sword", "staff"]})",
         {"sword", "staff", "axe"},
         {}},
        {"sword and another sword", "fantasy", R"({"props": ["sword"]})", {"sword", "sword"}, {"another"}},
        {"no marks, freckles", "fantasy", R"({"marks": ["freckles"]})", {"no marks", "freckles"}, {}},
        {"freckles, no marks", "fantasy", R"({"marks": []})", {"freckles", "no marks"}, {}},
        {"scarred and freckled and scarred",
         "fantasy",
         R"({"marks": ["scar", "freckles"]})",
         {"scarred", "freckled", "scarred"},
         {}},
        {"nothing in hand, holding a lantern",
         "fantasy",
         R"({"props": ["lantern"]})",
         {"nothing in hand", "lantern"},
         {}},
        {"a club and a cudgel",
         "fantasy",
         R"({"setting": "inn", "props": ["club"]})",
         {"club", "cudgel"},
         {}},
        {"tavern keeper", "fantasy", R"({"role": "innkeeper"})", {"tavern keeper"}, {}},
        {"police station", "modern", R"({"setting": "office"})", {"police station"}, {}},
        {"moonlit glade", "fantasy", R"({"setting": "moonwell"})", {"moonlit glade"}, {}},
        {"lady of the house", "fantasy", R"({"role": "queen"})", {"lady of the house"}, {}},
        {"the ship's deck", "steampunk", R"({"setting": "airship"})", {"ships deck"}, {}},
        {"a priestess", "fantasy", R"({"role": "priest"})", {"priestess"}, {}},
        {"a sheriff with a tin star",
         "western",
         R"({"marks": ["badge"], "role": "sheriff"})",
         {"sheriff", "tin star"},
         {}},
        {"12 rats 0x1f", "fantasy", "{}", {}, {"rats"}},
        {"in the forest, then a city street",
         "cyberpunk",
         R"({"setting": "neonStreet"})",
         {"forest", "city", "street"},
         {"then"}},
    };
    for (const Case& c : cases) expectReads(c);
}

TEST(Words, SettingWordsPreferTheScenesOfTheStyle) {
    // One word can stand for several scenes, and the theme picks among them: a tavern is a saloon
    // in a western and a lounge in modern style. An unknown theme such as "nowhere" still gets a
    // scene, here the same inn as in fantasy.
    const std::vector<std::tuple<const char*, const char*, Bg>> cases = {
        {"tavern", "fantasy", Bg::inn},        {"tavern", "western", Bg::saloon},
        {"tavern", "modern", Bg::lounge},      {"tavern", "nowhere", Bg::inn},
        {"street", "horror", Bg::foggyStreet}, {"street", "cyberpunk", Bg::neonStreet},
        {"street", "fantasy", Bg::street},     {"ship", "pirate", Bg::shipDeck},
        {"ship", "scifi", Bg::bridge},         {"ship", "steampunk", Bg::airship},
        {"ship", "fantasy", Bg::shipDeck},     {"club", "fantasy", Bg::inn},
    };
    for (const auto& [word, theme, scene] : cases) {
        const DescriptionRead read = readDescription(word, theme);
        EXPECT_EQ(read.spec.setting, scene) << word << " " << theme;
        // The list has to repeat the user's own word and not the name of the chosen scene.
        EXPECT_EQ(read.understood, Words{word});
    }
}

TEST(Words, TokensAndNumbers) {
    // Numbers are skipped by value and not by length: 25 digits that are mostly zeros pass, while
    // 9223372036854775808, one more than a signed 64-bit integer holds, is reported. Hexadecimal
    // passes up to sixteen f digits, and "0x" without digits or with a wrong one is reported.
    // Unknown words are listed once, at their first place, unlike understood ones, which repeat.
    // The accented letter in the first case isn't a-z, so it splits the word into "cr" and "me".
    const std::vector<Case> cases = {
        // Letters outside a-z split words; apostrophes join them.
        {"crème", "fantasy", "{}", {}, {"cr", "me"}},
        {"DON'T Panic", "fantasy", "{}", {}, {"dont", "panic"}},
        {"9223372036854775807 9223372036854775808", "fantasy", "{}", {}, {"9223372036854775808"}},
        {"12345678901234567890", "fantasy", "{}", {}, {"12345678901234567890"}},
        {"0000000000000000000000001", "fantasy", "{}", {}, {}},
        {"0xffffffffffffffff 0x1ffffffffffffffff 0x 0xfg",
         "fantasy",
         "{}",
         {},
         {"0x1ffffffffffffffff", "0x", "0xfg"}},
        {"rats and rats and more rats", "fantasy", "{}", {}, {"rats", "more"}},
    };
    for (const Case& c : cases) expectReads(c);
}

TEST(Words, TablesAreWellFormed) {
    const auto stops = readerStopWords();
    EXPECT_EQ(stops.size(), 140u);
    // A set drops duplicates, so an equal count proves that each stop word appears once.
    EXPECT_EQ(std::set<std::string_view>(stops.begin(), stops.end()).size(), 140u);

    std::set<std::string_view> colourWords;
    std::size_t wordCount = 0;
    for (const ColourWord& colour : readerColours()) {
        // Words of all colours go into one set, and comparing its size with the running count
        // below shows that no word belongs to two colours.
        for (auto word : colour.words) colourWords.insert(word);
        wordCount += colour.words.size();
        // Hair, eyes and skin are optional, as not every colour suits them. A name that is given
        // must be in the matching table, or the spec reader would drop it when the spec is loaded
        // again.
        if (colour.hair) {
            EXPECT_TRUE(colourIn(hairColours(), *colour.hair)) << colour.name;
        }
        if (colour.eyes) {
            EXPECT_TRUE(colourIn(eyeColours(), *colour.eyes)) << colour.name;
        }
        if (colour.skin) {
            EXPECT_TRUE(colourIn(skinColours(), *colour.skin)) << colour.name;
        }
        // Cloth is the one required entry. The check must stop the test, because the next line
        // reads the value.
        ASSERT_TRUE(colour.cloth) << colour.name;
        EXPECT_TRUE(colourIn(clothColours(), *colour.cloth)) << colour.name;
    }
    EXPECT_EQ(readerColours().size(), 38u);
    EXPECT_EQ(wordCount, 59u);
    EXPECT_EQ(colourWords.size(), 59u);

    const PhraseTables& tables = phraseTables();
    EXPECT_GT(tables.phrases.size(), 1000u);
    // Some changes depend on what is already chosen, such as adding a second prop or leaving a
    // beard alone. Running each change on this filled spec as well as on an empty one covers both
    // paths.
    PortraitSpec busy;
    busy.setting = Bg::cave;
    busy.beard = Beard::short_;
    busy.props = std::vector<Prop>{Prop::book};
    busy.marks = InsertionSet<Mk>{Mk::scar};
    const PortraitSpec busyBefore = busy;
    for (const auto& [phrase, change] : tables.phrases) {
        EXPECT_TRUE(isKey(phrase)) << '"' << phrase << '"';
        // Every change writes only valid names, so its JSON reads back the same.
        const PortraitSpec changed = change(PortraitSpec());
        // A change that leaves an empty spec as it was would count its phrase as understood and do
        // nothing.
        EXPECT_NE(changed, PortraitSpec()) << phrase;
        EXPECT_EQ(PortraitSpec::fromJson(changed.toJson()), changed) << phrase;
        const PortraitSpec again = change(busy);
        EXPECT_EQ(PortraitSpec::fromJson(again.toJson()), again) << phrase;
        // A change must return a new spec and leave its argument alone; otherwise the effects
        // would pile up from one phrase to the next.
        EXPECT_EQ(busy, busyBefore) << phrase;
    }
    for (const auto& [phrase, scenes] : tables.settingWords) {
        EXPECT_TRUE(isKey(phrase)) << '"' << phrase << '"';
        // The reader has to pick one scene for a matched word, so an empty list would leave it
        // nothing to choose.
        EXPECT_FALSE(scenes.empty()) << phrase;
    }
    // These are outfit nouns that a colour can be paired with, as in "red stripes". "White coat"
    // is excluded because it is a phrase with its own colour word, and "hat" because its colour
    // goes to hatColor instead of cloth.
    EXPECT_TRUE(tables.outfitWords.contains("stripes"));
    EXPECT_TRUE(tables.outfitWords.contains("greatcoat"));
    EXPECT_FALSE(tables.outfitWords.contains("white coat"));
    EXPECT_FALSE(tables.outfitWords.contains("hat"));
}

TEST(Words, ReadingsRepeatExactly) {
    // The phrase tables are shared between calls, so a reading that altered them or kept something
    // from the last call would show up as a difference. The short text exercises the setting
    // words, the long one colours, phrases and a hyphen.
    for (const char* text :
         {"tavern", "a grizzled red-bearded dwarf miner with a pick, in a mine at night"}) {
        const DescriptionRead first = readDescription(text, "fantasy");
        const DescriptionRead second = readDescription(text, "fantasy");
        EXPECT_EQ(first.spec, second.spec);
        EXPECT_EQ(first.understood, second.understood);
        EXPECT_EQ(first.notUnderstood, second.notUnderstood);
    }
}
