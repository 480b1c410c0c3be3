/*
 * Checks how ModuleInfo::fromJson turns the root of a module.json into typed fields, and which
 * errors and warnings it leaves in the ValidationReport. Cases go through readModule, which parses
 * a text and returns the info together with its report. Reading goes on after a problem: the bad
 * field falls back to a default or keeps what was read, and a line with its path is added. The
 * tests therefore compare whole lists of lines, order included, and then look at what the fields
 * hold. The last test covers the id patterns used for themes and pictures.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kestrune_engine/data/module_info.hpp"

using kestrune::Json;
using kestrune::JsonNode;
using kestrune::ModuleInfo;
using kestrune::Position;
using kestrune::ValidationReport;

namespace {

using Strings = std::vector<std::string>;

// Keeps the info beside the report of the same reading, since a field's value is often only
// meaningful with the lines recorded about it.
struct Read {
    ModuleInfo info;
    ValidationReport report;
};

// The parsed value is local and gone after the return, so the info has to own everything the tests
// look at later. The node holds pointers to the value and to r.report, and it is a temporary that
// ends before r is handed back.
Read readModule(const std::string& text) {
    Read r;
    const Json value = kestrune::parseJson(text);
    // The file name given here heads the report lines, as in "module.json: start.x: missing
    // integer".
    r.info = ModuleInfo::fromJson(JsonNode(&value, "module.json", "", &r.report));
    return r;
}

// The keys every case needs, so that each case shows only its own problem.
std::string withBase(const std::string& members) {
    // The comma is added only with members to follow: a trailing comma before the closing brace is
    // not JSON, and parseJson would throw before any field was read.
    return R"({"id":"m","title":"T","start":{"map":"w","x":0,"y":0},"maps":["w"])" +
           (members.empty() ? "" : "," + members) + "}";
}

// The end of the warning for an unknown key at the top level, word for word. Warnings are compared
// as whole lines, so the order of the names counts as much as the names.
const char* const kAllowed =
    "unknown key (allowed: id, title, version, author, description, start, maps, dungeons, party, creation, "
    "text, idlePassSeconds, music, files, titleScreen, endings, theme, font, terms, minEngineVersion, intro)";

} // namespace

TEST(ModuleInfo, ReadsEveryField) {
    // Two spots use a plain string where a list is also possible, "dungeons" and the text of
    // "defeat"; each reads as a list of one. The extra key "note" inside "start" draws no warning,
    // and neither does "files".
    const Read r = readModule(R"({
        "id": "quest", "title": "The Quest", "version": "2.1", "minEngineVersion": "0.8",
        "author": "Me", "description": "D", "files": ["x"],
        "start": {"map": "world", "x": 3, "y": 4, "note": 1},
        "maps": ["world", "town"], "dungeons": "deep",
        "party": {"gold": 50, "food": 20, "items": {"torch": 2, "key": 1},
                  "members": [{"name": "Ann", "class": "ranger", "sex": "female"}, {"name": "Bob", "class": "mage"}]},
        "creation": {"mode": "questionnaire", "intro": ["Hi"], "askSex": false, "nameLength": 5, "classes": ["mage"],
                     "questions": [{"text": "Q?", "options": [{"text": "A", "class": "mage", "stats": {"int": 2}},
                                                               {"text": "B"}]}]},
        "text": {"npcUppercase": true}, "idlePassSeconds": 0,
        "music": {"title": "theme", "world": "overworld"},
        "titleScreen": {"map": "town", "x": 1, "y": 2, "byline": "by me"},
        "endings": {"victory": {"title": "Won", "text": ["One", "Two"], "music": "fanfare", "cutscene": "outro"},
                    "defeat": {"text": "Lost"}},
        "theme": "scifi", "font": "serif", "terms": {"cmd.A": "Hit-", "my.word": ""}, "intro": "opening"
    })");
    EXPECT_TRUE(r.report.errors.empty()) << r.report.toString();
    EXPECT_TRUE(r.report.warnings.empty()) << r.report.toString();
    const ModuleInfo& m = r.info;
    EXPECT_EQ(m.id, "quest");
    EXPECT_EQ(m.title, "The Quest");
    EXPECT_EQ(m.version, "2.1");
    EXPECT_EQ(m.minEngineVersion, "0.8");
    EXPECT_EQ(m.startMap, "world");
    EXPECT_EQ(m.start, (Position{3, 4}));
    EXPECT_EQ(m.maps, (Strings{"world", "town"}));
    EXPECT_EQ(m.dungeons, (Strings{"deep"}));
    EXPECT_EQ(m.gold, 50);
    EXPECT_EQ(m.food, 20);
    // Items are a list of pairs in the order of the file: torch stays before key, where a sorted
    // map would turn them round.
    EXPECT_EQ(m.items, (std::vector<std::pair<std::string, int64_t>>{{"torch", 2}, {"key", 1}}));
    // The size is asserted, not just expected, because the lines below index into the list and a
    // short one would be read past its end.
    ASSERT_EQ(m.members.size(), 2u);
    EXPECT_EQ(m.members[0].name, "Ann");
    EXPECT_EQ(m.members[0].classId, "ranger");
    EXPECT_EQ(m.members[0].sex, "female");
    // Bob gives no sex, and the field is then filled with "male".
    EXPECT_EQ(m.members[1].sex, "male");
    EXPECT_EQ(m.creation.mode, "questionnaire");
    EXPECT_EQ(m.creation.classes, (Strings{"mage"}));
    ASSERT_EQ(m.creation.questions.size(), 1u);
    ASSERT_EQ(m.creation.questions[0].options.size(), 2u);
    EXPECT_EQ(m.creation.questions[0].options[0].classId, "mage");
    EXPECT_EQ(m.creation.questions[0].options[0].stats, (std::vector<std::pair<std::string, int64_t>>{{"int", 2}}));
    // An option that names no class holds nullopt, which keeps "not given" apart from an empty
    // name.
    EXPECT_EQ(m.creation.questions[0].options[1].classId, std::nullopt);
    EXPECT_TRUE(m.npcUppercase);
    EXPECT_EQ(m.music, (std::vector<std::pair<std::string, std::string>>{{"title", "theme"}, {"world", "overworld"}}));
    // Stops the test here if the screen is absent, since the next lines dereference the optional.
    ASSERT_TRUE(m.titleScreen);
    EXPECT_EQ(m.titleScreen->map, "town");
    EXPECT_EQ(m.titleScreen->at, (Position{1, 2}));
    // File order again: victory comes first although defeat sorts before it.
    ASSERT_EQ(m.endings.size(), 2u);
    EXPECT_EQ(m.endings[0].first, "victory");
    EXPECT_EQ(m.endings[0].second.text, (Strings{"One", "Two"}));
    EXPECT_EQ(m.endings[0].second.music, "fanfare");
    EXPECT_EQ(m.endings[0].second.cutscene, "outro");
    EXPECT_EQ(m.endings[1].first, "defeat");
    EXPECT_EQ(m.endings[1].second.text, (Strings{"Lost"}));
    EXPECT_EQ(m.endings[1].second.music, std::nullopt);
    EXPECT_EQ(m.theme, "scifi");
    EXPECT_EQ(m.font, "serif");
    EXPECT_EQ(m.intro, "opening");
    EXPECT_EQ(m.terms.call("cmd.A"), "Hit-");
    // An override with an empty text is still an override, so call returns it as it stands and
    // does not go back to the built-in word.
    EXPECT_EQ(m.terms.call("my.word"), "");
    // The module says nothing about cmd.B, so the built-in word comes through.
    EXPECT_EQ(m.terms.call("cmd.B"), "Board");
}

TEST(ModuleInfo, DefaultsWhenOptionalKeysAreMissing) {
    const Read r = readModule(withBase(""));
    EXPECT_TRUE(r.report.errors.empty()) << r.report.toString();
    const ModuleInfo& m = r.info;
    // The version is text even as a default, not the number 1.
    EXPECT_EQ(m.version, "1");
    EXPECT_EQ(m.minEngineVersion, std::nullopt);
    EXPECT_TRUE(m.dungeons.empty());
    EXPECT_EQ(m.gold, 0);
    EXPECT_TRUE(m.members.empty());
    EXPECT_EQ(m.creation.mode, "pick");
    EXPECT_TRUE(m.creation.questions.empty());
    EXPECT_TRUE(m.creation.classes.empty());
    EXPECT_FALSE(m.npcUppercase);
    EXPECT_FALSE(m.titleScreen);
    EXPECT_TRUE(m.endings.empty());
    EXPECT_EQ(m.theme, std::nullopt);
    // overrides lists only the words the module itself brings; the built-in ones are found through
    // call.
    EXPECT_TRUE(m.terms.overrides().empty());
    EXPECT_EQ(m.intro, std::nullopt);
}

TEST(ModuleInfo, RootThatIsNoObjectReportsEachRequiredKey) {
    // A root of another kind is treated like an object without keys. There is no line about the
    // wrong type of the root; each required key is reported as missing, and the two parts of the
    // start position get a line each.
    for (const char* text : {"[]", "3", "null"}) {
        const Read r = readModule(text);
        EXPECT_EQ(r.report.errors, (Strings{"module.json: id: missing string", "module.json: title: missing string",
                                           "module.json: start.map: missing string",
                                           "module.json: start.x: missing integer",
                                           "module.json: start.y: missing integer",
                                           "module.json: maps: missing list of strings"}))
            << text;
        EXPECT_TRUE(r.report.warnings.empty()) << text;
    }
}

TEST(ModuleInfo, ProblemsComeInReadingOrder) {
    // The keys stand mostly back to front, also inside "party", so the order of the errors below
    // can only come from the order in which the reader asks for them.
    const Read r = readModule(R"({"intro": 4, "theme": 3, "terms": 2, "endings": 1, "music": [], "titleScreen": 5,
        "idlePassSeconds": -1, "text": {"npcUppercase": "yes"}, "party": {"members": 1, "items": 2, "food": -2,
        "gold": -1}, "dungeons": 7, "maps": [1], "start": {"x": -1, "y": 1.5}, "description": 1, "author": 1,
        "minEngineVersion": 8, "version": 5, "title": "T", "id": 1})");
    // The wording tells two situations apart: a required key that is absent is "missing", as
    // start.map here, while one holding another type is "expected", as id. The titleScreen of 5
    // gets no line at all.
    EXPECT_EQ(r.report.errors, (Strings{
                                   "module.json: id: expected a string",
                                   "module.json: version: expected a string",
                                   "module.json: minEngineVersion: expected a string",
                                   "module.json: author: expected a string",
                                   "module.json: description: expected a string",
                                   "module.json: start.map: missing string",
                                   "module.json: start.x: must be >= 0 (got -1)",
                                   "module.json: start.y: expected an integer",
                                   "module.json: maps: expected a list of strings",
                                   "module.json: dungeons: expected a list of strings",
                                   "module.json: party.gold: must be >= 0 (got -1)",
                                   "module.json: party.food: must be >= 0 (got -2)",
                                   "module.json: party.items: expected an object",
                                   "module.json: party.members: expected a list",
                                   "module.json: text.npcUppercase: expected true/false",
                                   "module.json: idlePassSeconds: must be >= 0 (got -1)",
                                   "module.json: music: expected an object",
                                   "module.json: endings: expected an object",
                                   "module.json: theme: expected a string",
                                   "module.json: terms: expected an object",
                                   "module.json: intro: expected a string",
                               }));
    // The two faults leave different values behind. For x the integer -1 is out of range but is
    // kept after the error; for y the 1.5 is no integer, and the field falls back to 0.
    EXPECT_EQ(r.info.start, (Position{-1, 0}));
    // A title screen that is not an object reads as an empty one.
    ASSERT_TRUE(r.info.titleScreen);
    EXPECT_FALSE(r.info.titleScreen->at);
}

TEST(ModuleInfo, NestedRecordsReportAtTheirPaths) {
    // One set of extra members with the exact lines it should give. An empty list is a claim too:
    // nothing of that kind may be reported.
    struct Case {
        std::string members;
        Strings errors;
        Strings warnings;
        // Looks at what was read in spite of the problems. An ASSERT inside it leaves only this
        // function, so the loop still goes on to the next case.
        std::function<void(const ModuleInfo&)> check;
    };
    // Unknown keys give warnings at the top level, in creation, titleScreen and an ending, but not
    // in a party member ("age"). Keys with a leading underscore, such as "_bar", pass without one.
    // A list of strings with one wrong entry is dropped whole: classes ["a", 1] comes out empty.
    // The name length may run from 1 to 9, so 0 and 10 are both refused.
    const std::vector<Case> cases = {
        {R"("party": {"members": [{"name": "Ann"}]})",
         {"module.json: party.members[0].class: missing string"},
         {},
         [](const ModuleInfo& m) {
             // A member without its class is kept, with an empty classId, and is not dropped from
             // the party.
             ASSERT_EQ(m.members.size(), 1u);
             EXPECT_EQ(m.members[0].classId, "");
             EXPECT_EQ(m.members[0].sex, "male");
         }},
        {R"("party": {"members": [{"name": "Ann", "class": "c", "sex": "Male", "age": 3}, 5]})",
         {"module.json: party.members[0].sex: must be one of male/female/other",
          "module.json: party.members[1].name: missing string", "module.json: party.members[1].class: missing string"},
         {},
         [](const ModuleInfo& m) {
             // The 5 in the list still yields a member, with a "missing" line for each of its
             // required keys, so positions in the list match the indices in the paths.
             ASSERT_EQ(m.members.size(), 2u);
             // The comparison minds case, so "Male" is refused, yet the field keeps the refused
             // text.
             EXPECT_EQ(m.members[0].sex, "Male");
         }},
        {R"("party": {"items": {"torch": 2, "gem": 2.0}})",
         {"module.json: party.items.gem: expected an integer"},
         {},
         [](const ModuleInfo& m) {
             // In this place 2.0 does not pass as an integer. The entry stays in its position with
             // the count 0.
             EXPECT_EQ(m.items, (std::vector<std::pair<std::string, int64_t>>{{"torch", 2}, {"gem", 0}}));
         }},
        {R"("creation": {"mode": "quiz", "nameLength": 10, "askSex": 1, "foo": 1, "_bar": 2})",
         {"module.json: creation.mode: must be one of questionnaire/pick",
          "module.json: creation.askSex: expected true/false",
          "module.json: creation.nameLength: must be <= 9 (got 10)"},
         {"module.json: creation.foo: unknown key (allowed: mode, intro, questions, classes, askSex, nameLength)"},
         [](const ModuleInfo& m) { EXPECT_EQ(m.creation.mode, "quiz"); }},
        {R"("creation": {"questions": [{"text": "Q"},
                                       {"options": [7, {"text": "A", "class": 2, "stats": {"s": 1.5}}]}]})",
         {"module.json: creation.questions[0].options: missing list",
          "module.json: creation.questions[1].text: missing string",
          "module.json: creation.questions[1].options[0].text: missing string",
          "module.json: creation.questions[1].options[1].class: expected a string",
          "module.json: creation.questions[1].options[1].stats.s: expected an integer"},
         {},
         [](const ModuleInfo& m) {
             // The question without options is reported and stays, with an empty list.
             ASSERT_EQ(m.creation.questions.size(), 2u);
             EXPECT_TRUE(m.creation.questions[0].options.empty());
             // The 7 counts as an option too, which is why the faulty class and stat of the other
             // one are reported under options[1].
             EXPECT_EQ(m.creation.questions[1].options.size(), 2u);
         }},
        {R"("creation": {"nameLength": 0, "classes": ["a", 1]})",
         {"module.json: creation.classes: expected a list of strings",
          "module.json: creation.nameLength: must be >= 1 (got 0)"},
         {},
         [](const ModuleInfo& m) { EXPECT_TRUE(m.creation.classes.empty()); }},
        {R"("titleScreen": {"y": 3})",
         {"module.json: titleScreen.x: missing integer"},
         {},
         [](const ModuleInfo& m) {
             ASSERT_TRUE(m.titleScreen);
             // One coordinate is enough to make a position: y is read as 3, and the missing x is
             // reported and becomes 0.
             EXPECT_EQ(m.titleScreen->at, (Position{0, 3}));
         }},
        {R"("titleScreen": {"map": "t", "byline": 1, "size": 2})",
         {"module.json: titleScreen.byline: expected a string"},
         {"module.json: titleScreen.size: unknown key (allowed: map, x, y, byline)"},
         [](const ModuleInfo& m) {
             ASSERT_TRUE(m.titleScreen);
             EXPECT_EQ(m.titleScreen->map, "t");
             // With neither x nor y there is no position, and no error either; only half a pair is
             // reported.
             EXPECT_FALSE(m.titleScreen->at);
         }},
        {R"("titleScreen": null)", {}, {}, [](const ModuleInfo& m) { EXPECT_FALSE(m.titleScreen); }},
        {R"("music": {"title": 5, "world": "w", "town": null})",
         {},
         {},
         [](const ModuleInfo& m) {
             // Values that are not strings, null included, turn into empty texts here without any
             // line, and their keys stay in place.
             EXPECT_EQ(m.music,
                       (std::vector<std::pair<std::string, std::string>>{{"title", ""}, {"world", "w"}, {"town", ""}}));
         }},
        {R"("endings": {"victory": {"text": "Won", "title": 3, "colour": 1}, "defeat": 4})",
         {"module.json: endings.victory.title: expected a string"},
         {"module.json: endings.victory.colour: unknown key (allowed: title, text, music, cutscene)"},
         [](const ModuleInfo& m) {
             ASSERT_EQ(m.endings.size(), 2u);
             EXPECT_EQ(m.endings[0].second.text, (Strings{"Won"}));
             // The 4 given for defeat makes an ending with no text and no error, unlike the wrong
             // title inside victory.
             EXPECT_TRUE(m.endings[1].second.text.empty());
         }},
        {R"("terms": {"cmd.A": "Hit-", "cmd.B": 1, "cmd.C": null, "new.word": "New"})",
         {"module.json: terms.cmd.B: term must be a string", "module.json: terms.cmd.C: term must be a string"},
         {},
         [](const ModuleInfo& m) {
             // Terms differ from music: an entry that is not a string is reported and left out. A
             // key without a built-in word, such as new.word, is accepted.
             EXPECT_EQ(m.terms.overrides(),
                       (std::vector<std::pair<std::string, std::string>>{{"cmd.A", "Hit-"}, {"new.word", "New"}}));
             // As the faulty entry was left out, the built-in word still answers for cmd.B.
             EXPECT_EQ(m.terms.call("cmd.B"), "Board");
         }},
        {R"("_note": "free", "colour": 1, "start2": 2, "files": 3)",
         {},
         {std::string("module.json: colour: ") + kAllowed, std::string("module.json: start2: ") + kAllowed},
         [](const ModuleInfo&) {}},
    };
    for (const Case& c : cases) {
        const Read r = readModule(withBase(c.members));
        // The members text is printed on failure, because it is the only thing that tells one case
        // from another.
        EXPECT_EQ(r.report.errors, c.errors) << c.members;
        EXPECT_EQ(r.report.warnings, c.warnings) << c.members;
        c.check(r.info);
    }
}

TEST(ModuleInfo, IdPatternsTakeLowerCaseLettersDigitsAndUnderscore) {
    // The pattern needs at least one character and takes ASCII only, so the two bytes of é are
    // refused. "a\n" is there because an end anchor in some regex dialects also matches before a
    // final newline.
    const std::pair<const char*, bool> cases[] = {
        {"scifi", true}, {"a_1", true},     {"_", true},           {"", false},
        {"Sci", false},  {"sci-fi", false}, {"sci fi", false},     {"\xC3\xA9", false},
        {"a\n", false},  {"9", true},
    };
    for (const auto& [id, ok] : cases) {
        EXPECT_EQ(std::regex_match(id, ModuleInfo::themePattern()), ok) << id;
        EXPECT_EQ(std::regex_match(id, kestrune::pictureIdPattern()), ok) << id;
        // The plain functions have to give the same answer as the patterns for each sample; a
        // change to one side needs the same change on the other.
        EXPECT_EQ(ModuleInfo::isThemeId(id), ok) << id;
        EXPECT_EQ(kestrune::isPictureId(id), ok) << id;
    }
}
