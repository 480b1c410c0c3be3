/*
 * Tests the portrait's choices as data, from the named values through the spec to the answers that
 * a run stores. Enum members and colours are looked up by exact name, and the spec reader builds
 * on this by dropping any value it can't place without reporting it. The spec keeps unset, false
 * and empty apart, and both its JSON form and copyWith must preserve that difference. The answers
 * wrap a spec with id, theme and npc, while the seed travels on the run itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/portrait/portrait_answers.hpp"
#include "kestrune_engine/gen/portrait/portrait_spec.hpp"
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"

using namespace kestrune;

namespace {

PortraitSpec read(const char* text) { return PortraitSpec::fromJson(Json::parse(text)); }

// Absent marks and an empty set both come out as an empty list here, so a test that cares about
// the difference has to check the optional itself.
std::vector<Mk> marksOf(const PortraitSpec& spec) { return spec.marks ? spec.marks->values() : std::vector<Mk>{}; }

// A PortraitSpec with every field set, in field order, so that the key order of the
// JSON form can be told apart from the field order.
PortraitSpec fullSpec() {
    PortraitSpec spec;
    spec.setting = Bg::seaTemple;
    spec.night = true;
    spec.race = Race::dwarf;
    spec.age = Age::old;
    // False is a choice of its own, written as "man"; only an unset value leaves the key out. The
    // same holds for left below.
    spec.fem = false;
    spec.skin = "ruddy";
    spec.hairColor = "silver";
    spec.hatColor = "steel";
    spec.cloth = "moss";
    spec.trim = "gold";
    spec.eyes = "amber";
    spec.accent = "violet";
    spec.hair = Hair::short_;
    spec.beard = Beard::long_;
    spec.hat = Hat::greatHelm;
    spec.wantsHat = true;
    spec.outfit = Out::frockCoat;
    spec.expression = Ex::sing;
    // The repeated watch must survive the trip through JSON, since props are a plain list while
    // marks are a set that keeps insertion order.
    spec.props = std::vector<Prop>{Prop::pocketWatch, Prop::pocketWatch, Prop::book};
    spec.marks = InsertionSet<Mk>{Mk::chainSpecs, Mk::soot};
    spec.left = false;
    spec.role = "hunter_of_monsters";
    return spec;
}

} // namespace

TEST(PortraitVocab, NamesRoundTripAndKeywordMembersUseTheirJsonNames) {
    // The trailing underscore only avoids the C++ keywords short and long, so it must not show up
    // in the JSON name.
    EXPECT_EQ(nameOf(Hair::short_), "short");
    EXPECT_EQ(nameOf(Beard::long_), "long");
    EXPECT_EQ(memberNamed<Hair>("long"), Hair::long_);
    EXPECT_EQ(memberNamed<Bg>("factory"), Bg::factory);
    EXPECT_EQ(memberNamed<Bg>("Factory"), std::nullopt);
    EXPECT_EQ(memberNamed<Prop>(""), std::nullopt);
    // The casts need the members to run without gaps from 0 to the count less one. A member
    // without a name, or with one that another member shares, fails the round trip.
    for (int i = 0; i < kBgCount; ++i) EXPECT_EQ(memberNamed<Bg>(nameOf(static_cast<Bg>(i))), static_cast<Bg>(i));
    for (int i = 0; i < kPropCount; ++i) {
        EXPECT_EQ(memberNamed<Prop>(nameOf(static_cast<Prop>(i))), static_cast<Prop>(i));
    }
    for (int i = 0; i < kMkCount; ++i) EXPECT_EQ(memberNamed<Mk>(nameOf(static_cast<Mk>(i))), static_cast<Mk>(i));
    for (int i = 0; i < kHatCount; ++i) {
        EXPECT_EQ(memberNamed<Hat>(nameOf(static_cast<Hat>(i))), static_cast<Hat>(i));
    }
    for (int i = 0; i < kOutCount; ++i) {
        EXPECT_EQ(memberNamed<Out>(nameOf(static_cast<Out>(i))), static_cast<Out>(i));
    }
}

TEST(PortraitVocab, ColourTablesKeepTheirOrderAndValues) {
    EXPECT_EQ(skinColours().size(), 13u);
    EXPECT_EQ(hairColours().size(), 17u);
    EXPECT_EQ(clothColours().size(), 34u);
    EXPECT_EQ(eyeColours().size(), 8u);
    EXPECT_EQ(skinColours().front().name, "pale");
    EXPECT_EQ(skinColours().back().name, "blue");
    EXPECT_EQ(clothColours().back().name, "magenta");
    EXPECT_EQ(colourIn(clothColours(), "white"), 0xE8E4DCu);
    // Each table has its own names: lilac is found among the skin colours, while crimson, which
    // works as a cloth colour, isn't a skin colour.
    EXPECT_EQ(colourIn(skinColours(), "lilac"), 0xD8C4D8u);
    EXPECT_EQ(colourIn(hairColours(), "cyan"), 0x40C8E0u);
    EXPECT_EQ(colourIn(eyeColours(), "dark"), 0x1E140Eu);
    EXPECT_EQ(colourIn(skinColours(), "crimson"), std::nullopt);
    EXPECT_EQ(portraitRoleNames().size(), 50u);
    EXPECT_TRUE(isPortraitRole("maid"));
    EXPECT_FALSE(isPortraitRole("Maid"));
}

TEST(PortraitSpec, EmptySpecIsTheEmptyObjectBothWays) {
    EXPECT_EQ(PortraitSpec().toJson(), Json::object());
    EXPECT_EQ(PortraitSpec::fromJson(Json::object()), PortraitSpec());
    // A value that isn't an object reads as an empty spec instead of throwing, even when it is a
    // text that equals one of the keys.
    EXPECT_EQ(PortraitSpec::fromJson(Json::parse("[1, 2]")), PortraitSpec());
    EXPECT_EQ(PortraitSpec::fromJson(Json("setting")), PortraitSpec());
}

TEST(PortraitSpec, WritesItsKeysInFileOrderAndReadsThemBack) {
    const PortraitSpec spec = fullSpec();
    const Json json = spec.toJson();
    std::vector<std::string> keys;
    // The order is part of the file format, so Json has to keep keys in the order they were added;
    // sorted keys would put "accent" first.
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    const std::vector<std::string> expected = {"setting", "night", "race", "age", "sex", "skin", "hair",
                                               "hairColor", "beard", "hat", "wantsHat", "hatColor", "outfit",
                                               "cloth", "trim", "expression", "eyes", "props", "marks",
                                               "accent", "left", "role"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["sex"], "man");
    EXPECT_EQ(json["hair"], "short");
    EXPECT_EQ(json["props"], Json::parse(R"(["pocketWatch", "pocketWatch", "book"])"));
    EXPECT_EQ(json["marks"], Json::parse(R"(["chainSpecs", "soot"])"));
    EXPECT_EQ(json["left"], false);
    EXPECT_EQ(PortraitSpec::fromJson(json), spec);

    // The flags are written only when true; empty lists are still written.
    PortraitSpec lists;
    // Three states are told apart here: an unset list is left out, an empty one is written as [],
    // and a flag that is false is left out like an unset value.
    lists.props = std::vector<Prop>{};
    lists.marks = InsertionSet<Mk>{};
    lists.fem = true;
    EXPECT_EQ(lists.toJson().dump(), R"({"sex":"woman","props":[],"marks":[]})");
    EXPECT_EQ(PortraitSpec::fromJson(lists.toJson()), lists);
}

TEST(PortraitSpec, ReadingIsStrictAndSilent) {
    struct Case {
        const char* json;
        PortraitSpec expected;
    };
    PortraitSpec woman;
    woman.fem = true;
    PortraitSpec lilac;
    lilac.skin = "lilac";
    PortraitSpec amber;
    amber.eyes = "amber";
    PortraitSpec wizard;
    wizard.role = "wizard";
    PortraitSpec crimsonCloth;
    crimsonCloth.cloth = "crimson";
    PortraitSpec forest;
    forest.setting = Bg::forest;
    PortraitSpec leftOnly;
    leftOnly.left = false;
    // Every bad value is dropped on its own, without spoiling its neighbours. In the crimson case
    // the cloth is kept, although the trim and hat colour are unknown names and the accent is a
    // number. Names are case-sensitive, a flag must be a real boolean and not "true" or 1, and
    // amber is accepted for eyes but not for hair.
    const std::vector<Case> cases = {
        {R"({"sex": "female"})", {}},
        {R"({"sex": "woman"})", woman},
        {R"({"sex": "Woman", "night": "true", "wantsHat": 1})", {}},
        {R"({"skin": "lilac"})", lilac},
        {R"({"skin": "crimson"})", {}},
        {R"({"cloth": "crimson", "trim": "lilac", "hatColor": "elfin", "accent": 3})", crimsonCloth},
        {R"({"eyes": "amber", "hairColor": "amber"})", amber},
        {R"({"role": "wizard"})", wizard},
        {R"({"role": "Wizard"})", {}},
        {R"({"role": 3})", {}},
        {R"({"setting": "forest", "race": "Elf", "age": null, "hair": 2, "beard": "nothing"})", forest},
        {R"({"props": "sword", "marks": {"scar": true}, "left": "yes"})", {}},
        {R"({"left": false})", leftOnly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.json), c.expected) << c.json;
    }
    EXPECT_TRUE(read(R"({"night": true, "wantsHat": true})").night);
    EXPECT_TRUE(read(R"({"night": true, "wantsHat": true})").wantsHat);
}

TEST(PortraitSpec, PropsKeepRepeatsAndMarksDropThem) {
    // The unknown name and the number fall out while the rest keep their order, so five entries
    // become sword, sword, book.
    const PortraitSpec props = read(R"({"props": ["sword", "nothing", "sword", 7, "book"]})");
    ASSERT_TRUE(props.props);
    EXPECT_EQ(*props.props, (std::vector<Prop>{Prop::sword, Prop::sword, Prop::book}));
    EXPECT_EQ(*read(R"({"props": []})").props, std::vector<Prop>{});
    EXPECT_EQ(read(R"({"props": []})").toJson().dump(), R"({"props":[]})");

    // Repeated marks collapse onto their first position, and "Scar" is dropped for its capital
    // letter.
    const PortraitSpec marks = read(R"({"marks": ["scar", "scar", "specs", "Scar", "scar"]})");
    ASSERT_TRUE(marks.marks);
    EXPECT_EQ(marksOf(marks), (std::vector<Mk>{Mk::scar, Mk::specs}));
    EXPECT_TRUE(read(R"({"marks": []})").marks.has_value());
}

TEST(PortraitSpec, CopyWithKeepsClearsOrSets) {
    const PortraitSpec spec = fullSpec();
    EXPECT_EQ(spec.copyWith({}), spec);

    // For an optional field, leaving it out keeps the value and nullopt clears it. The flags have
    // no unset state, so nullopt for night means keep, and it stays true.
    const PortraitSpec cleared = spec.copyWith({.night = std::nullopt, .hat = std::nullopt});
    EXPECT_EQ(cleared.hat, std::nullopt);
    EXPECT_TRUE(cleared.night);
    // Putting the hat back gives the full spec again, which shows that clearing it touched nothing
    // else.
    EXPECT_EQ(cleared.copyWith({.hat = Hat::greatHelm}), spec);

    // An empty list sets props to empty, which is different from clearing them. Designated
    // initializers have to follow the order in which the fields are declared.
    const PortraitSpec changed = spec.copyWith(
        {.night = false, .skin = "pale", .wantsHat = false, .props = std::vector<Prop>{}, .role = std::nullopt});
    EXPECT_FALSE(changed.night);
    EXPECT_FALSE(changed.wantsHat);
    EXPECT_EQ(changed.skin, "pale");
    EXPECT_EQ(changed.props, std::vector<Prop>{});
    EXPECT_EQ(changed.role, std::nullopt);
    EXPECT_EQ(changed.race, spec.race);
    EXPECT_EQ(changed.marks->values(), spec.marks->values());
    EXPECT_EQ(spec, fullSpec());  // the original stays as it was
}

TEST(PortraitAnswers, ParamsKeepTheirOrderAndReadBack) {
    PortraitAnswers answers;
    answers.id = "old_smith";
    answers.seed = 4711;
    answers.description = "an old smith";
    answers.theme = "western";
    answers.spec.role = "smith";
    answers.npc = "town/smith";
    EXPECT_EQ(answers.path(), "pictures/old_smith.png");
    const Json params = answers.toParams();
    EXPECT_EQ(params.dump(),
              R"({"id":"old_smith","description":"an old smith","theme":"western","spec":{"role":"smith"},)"
              R"("npc":"town/smith"})");

    // The run is built by hand to show that the seed comes from the run: the params dumped above
    // don't contain it.
    GenRun run;
    run.tool = "portrait";
    run.seed = 4711;
    run.params = params;
    const PortraitAnswers back = PortraitAnswers::fromRun(run);
    EXPECT_EQ(back.id, answers.id);
    EXPECT_EQ(back.seed, 4711);
    EXPECT_EQ(back.description, answers.description);
    EXPECT_EQ(back.theme, "western");
    EXPECT_EQ(back.spec, answers.spec);
    EXPECT_EQ(back.npc, "town/smith");

    // An empty description and a missing npc are left out, but theme and spec are written even at
    // their defaults.
    PortraitAnswers bare;
    bare.id = "x";
    EXPECT_EQ(bare.toParams().dump(), R"({"id":"x","theme":"fantasy","spec":{}})");
}

TEST(PortraitAnswers, FromRunFillsDefaultsAndRefusesANonTextNpc) {
    GenRun run;
    run.seed = 99;
    const PortraitAnswers empty = PortraitAnswers::fromRun(run);
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.description, "");
    EXPECT_EQ(empty.theme, "fantasy");
    EXPECT_EQ(empty.spec, PortraitSpec());
    EXPECT_EQ(empty.npc, std::nullopt);
    EXPECT_EQ(empty.seed, 99);

    // Numbers and booleans in text fields are turned into text, so 7 becomes "7", and a spec that
    // isn't an object becomes an empty one.
    run.params = Json::parse(R"({"id": 7, "description": true, "theme": 3, "spec": "hat"})");
    const PortraitAnswers texts = PortraitAnswers::fromRun(run);
    EXPECT_EQ(texts.id, "7");
    EXPECT_EQ(texts.description, "true");
    EXPECT_EQ(texts.theme, "3");
    EXPECT_EQ(texts.spec, PortraitSpec());

    // The npc is the strict field: converting 5 or a list to text would make up a reference, so it
    // throws instead.
    run.params = Json::parse(R"({"id": "a", "npc": 5})");
    EXPECT_THROW(PortraitAnswers::fromRun(run), GenTypeError);
    run.params = Json::parse(R"({"id": "a", "npc": ["m", "n"]})");
    EXPECT_THROW(PortraitAnswers::fromRun(run), GenTypeError);
}
