/*
 * Checks how resolvePortrait turns a spec, a theme and a seed into a Look. Expected values come
 * from a second, independent copy of the random stream: RefStream produces the raw numbers,
 * refDraws replays them in the order the resolver is expected to use, and the tests map the
 * results through the theme's pack. Many tests loop over a range of seeds and compare a resolved
 * look with the draws of the same seed. The order and bounds of the draws are therefore part of
 * the contract: moving, adding or skipping one shifts the later values. Further tests cover the
 * style tables, role hints, dependencies between fields, the order in which rules win, and refused
 * colour names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"

using namespace kestrune;

namespace {

// The stream computed here from first principles, apart from the engine's
// generator, so that a fault in the shared stream cannot hide itself.
struct RefStream {
    // Not zero once construction ends: the constructor replaces a zero hash, and the steps in
    // next() never turn a non-zero state into zero.
    uint32_t state = 0;

    // Hashes the decimal seed followed by "/portrait" with 32-bit FNV-1a, so seed 1 hashes the
    // text "1/portrait", then throws away four values. The multiplication relies on unsigned
    // wraparound.
    explicit RefStream(int64_t seed) {
        uint32_t h = 0x811C9DC5u;
        for (unsigned char c : std::to_string(seed) + "/portrait") {
            // The xor must come before the multiplication; the other order is plain FNV-1 and
            // gives a different stream.
            h ^= c;
            h *= 16777619u;
        }
        // Zero is a fixed point of the shifts and xors in next(), so a zero hash would yield
        // nothing but zeros.
        state = h == 0 ? 1 : h;
        for (int i = 0; i < 4; ++i) next();
    }
    // A 32-bit xorshift step with shifts 13, 17 and 5. The value returned is also the new state,
    // which is why one state comparison is enough to compare two streams.
    uint32_t next() {
        uint32_t x = state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state = x;
        return x;
    }
    // A bound of 0 or 1 returns 0 without advancing the stream. A pack with a single race
    // therefore uses up no number for its race, and the draws after it sit one place earlier than
    // in a pack with several.
    std::size_t below(std::size_t n) { return n <= 1 ? 0 : next() % n; }
    // True for remainders 0 to pct - 1, so chance(25) accepts 0 to 24. Unlike below(), it takes a
    // number from the stream on each call.
    bool chance(int pct) { return next() % 100 < static_cast<uint32_t>(pct); }
};

// The 22 draws of a seed, by position in the sequence.
struct RefDraws {
    bool fem;
    // These are positions in a list, not values. Most index a list of the pack; age indexes
    // kAgePool, and hair, oldHair and beard run over fixed ranges.
    std::size_t age, race, skin, hair, hairColor, oldHair, beard, hat, wantedHat, outfit, cloth, trim;
    uint32_t hatIndex;
    std::size_t expression;
    bool hasProp;
    std::size_t prop;
    bool hasMark;
    std::size_t mark, setting;
    bool left;
    uint32_t roleIndex;
};

// Replays the draws for one seed. The pack must be the one the theme under test resolves to,
// because its list sizes are the bounds, and a different size changes both the index and, for
// sizes of 0 or 1, how many numbers are consumed.
RefDraws refDraws(const PortraitPack& pack, int64_t seed) {
    // Counts the entries that are real headwear. The wantedHat draw runs over this shorter list,
    // so its index does not fit pack.hats directly.
    std::size_t wanted = 0;
    for (Hat hat : pack.hats) wanted += hat != Hat::none ? 1 : 0;
    RefStream s(seed);
    RefDraws d{};
    // From here on the order of statements is the order of the stream. Each draw is made whether
    // or not a test reads it, since dropping one would shift those below it.
    d.fem = s.chance(50);
    // The bound 9 is the length of kAgePool and has to change with it.
    d.age = s.below(9);
    d.race = s.below(pack.races.size());
    d.skin = s.below(pack.skins.size());
    d.hair = s.below(11);
    d.hairColor = s.below(pack.hairColors.size());
    d.oldHair = s.below(3);
    d.beard = s.below(13);
    d.hat = s.below(pack.hats.size());
    d.wantedHat = s.below(wanted);
    d.outfit = s.below(pack.outfits.size());
    d.cloth = s.below(pack.cloths.size());
    d.trim = s.below(pack.trims.size());
    // Kept as a wide number because the palette it selects from depends on the headwear. A value
    // of 998 gives entry 2 both in a palette of four (998 % 4) and in one of three (998 % 3).
    d.hatIndex = s.next() % 1000;
    d.expression = s.below(13);
    d.hasProp = s.chance(65);
    // Drawn even when hasProp is false, so that the outcome of the chance does not move the later
    // draws. The mark below follows the same pattern.
    d.prop = s.below(pack.props.size());
    d.hasMark = s.chance(30);
    d.mark = s.below(pack.marks.size());
    d.setting = s.below(pack.settings.size());
    d.left = s.chance(25);
    // Reduced by the user of the value to the number of hints a role offers. As the last draw it
    // cannot disturb the others.
    d.roleIndex = s.next() % 1000;
    return d;
}

// Repeated entries act as weights: draws 0 to 3 give an adult, 4 and 5 young, 6 and 7 old, and 8 a
// child, so adults come up in four of nine cases.
const std::vector<Age> kAgePool = {Age::adult, Age::adult, Age::adult, Age::adult, Age::young,
                                   Age::young, Age::old,   Age::old,   Age::child};

// The lookup result is dereferenced unchecked, here and in skin(), so the name must be a key of
// the table. StyleTableHoldsNinePacksInOrder verifies that for the names in the packs.
uint32_t cloth(std::string_view name) { return *colourIn(clothColours(), name); }
uint32_t skin(std::string_view name) { return *colourIn(skinColours(), name); }

// The names of the fields in which two looks differ.
std::set<std::string> differences(const Look& a, const Look& b) {
    // A field of Look that is not noted below goes unseen by the dependency test, so a new field
    // needs its own line here.
    std::set<std::string> out;
    const auto note = [&out](bool same, const char* name) {
        if (!same) out.insert(name);
    };
    note(a.setting == b.setting, "setting");
    note(a.race == b.race, "race");
    note(a.age == b.age, "age");
    note(a.fem == b.fem, "fem");
    note(a.skin == b.skin, "skin");
    note(a.hairColor == b.hairColor, "hairColor");
    note(a.hatColor == b.hatColor, "hatColor");
    note(a.cloth == b.cloth, "cloth");
    note(a.trim == b.trim, "trim");
    note(a.accent == b.accent, "accent");
    note(a.eyes == b.eyes, "eyes");
    note(a.hair == b.hair, "hair");
    note(a.beard == b.beard, "beard");
    note(a.hat == b.hat, "hat");
    note(a.outfit == b.outfit, "outfit");
    note(a.props == b.props, "props");
    note(a.expression == b.expression, "expression");
    // Compared as lists, so the same marks in a different order count as a difference.
    note(a.marks.values() == b.marks.values(), "marks");
    note(a.left == b.left, "left");
    return out;
}

PortraitSpec roleSpec(const char* role) {
    PortraitSpec spec;
    spec.role = role;
    return spec;
}

} // namespace

TEST(PortraitGen, TheStreamIsTheHashOfSeedAndPortraitWithFourDiscards) {
    // FNV-1a of "1/portrait", worked out byte by byte.
    RefStream ref(1);
    Rng rng = genRng(1, "portrait");
    // Taken before anything is drawn, so this covers the hash, the zero rule and the four discards
    // in one comparison.
    EXPECT_EQ(rng.state(), ref.state);
    // The hash is 0x33446126; after the four discarded values the stream goes on so.
    EXPECT_EQ(RefStream(1).next(), 1807608986u);
    Rng first = genRng(1, "portrait");
    // With a bound of 2^32 the reduction leaves a 32-bit output unchanged, so the raw stream value
    // shows. The bound needs 64 bits, hence the int64_t.
    EXPECT_EQ(first.nextInt(int64_t{1} << 32), 1807608986);
    EXPECT_EQ(first.nextInt(int64_t{1} << 32), 334902829);
    EXPECT_EQ(first.nextInt(int64_t{1} << 32), 1934387764);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rng.nextInt(int64_t{1} << 32), ref.next());
}

// The list sizes are pinned because they are the bounds of the draws: one more entry in a list
// changes which item a given seed picks.
TEST(PortraitGen, StyleTableHoldsNinePacksInOrder) {
    const std::vector<std::string_view> themes(portraitThemes().begin(), portraitThemes().end());
    EXPECT_EQ(themes, (std::vector<std::string_view>{"fantasy", "scifi", "modern", "postapoc", "western",
                                                     "cyberpunk", "pirate", "horror", "steampunk"}));
    // settings, outfits, hats, props, marks, races, skins, hairColors, cloths, trims
    const std::vector<std::vector<std::size_t>> sizes = {
        {25, 13, 12, 18, 8, 8, 7, 8, 15, 6}, {3, 6, 8, 6, 5, 1, 9, 9, 10, 6}, {4, 8, 8, 8, 5, 1, 7, 8, 10, 6},
        {5, 7, 9, 8, 7, 1, 7, 8, 9, 6},      {8, 8, 8, 10, 5, 1, 7, 8, 10, 6}, {5, 7, 7, 6, 6, 1, 7, 11, 9, 6},
        {7, 8, 7, 9, 5, 1, 7, 9, 9, 5},      {8, 8, 8, 7, 5, 1, 7, 9, 9, 5},   {6, 8, 8, 7, 5, 1, 7, 8, 10, 5},
    };
    // Rows of sizes are matched to themes by position, so a new theme needs its row at the same
    // place in both lists.
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const PortraitPack& p = portraitPack(themes[i]);
        const std::vector<std::size_t> got = {p.settings.size(), p.outfits.size(),  p.hats.size(),
                                              p.props.size(),    p.marks.size(),    p.races.size(),
                                              p.skins.size(),    p.hairColors.size(), p.cloths.size(),
                                              p.trims.size()};
        EXPECT_EQ(got, sizes[i]) << themes[i];
        // Every colour name of a pack is a key of its table.
        for (auto name : p.skins) EXPECT_TRUE(colourIn(skinColours(), name)) << name;
        for (auto name : p.hairColors) EXPECT_TRUE(colourIn(hairColours(), name)) << name;
        for (auto name : p.cloths) EXPECT_TRUE(colourIn(clothColours(), name)) << name;
        for (auto name : p.trims) EXPECT_TRUE(colourIn(clothColours(), name)) << name;
    }
    // Compares addresses: an unknown theme yields the very same pack object as fantasy, not merely
    // an equal one.
    EXPECT_EQ(&portraitPack("nowhere"), &portraitPack("fantasy"));
    EXPECT_EQ(portraitPack("pirate").hats.front(), Hat::tricorn);
    for (std::string_view role : portraitRoleNames()) EXPECT_NE(portraitRole(role), nullptr) << role;
    // Role names are matched with case, so a capital letter is enough to miss.
    EXPECT_EQ(portraitRole("Smith"), nullptr);
    EXPECT_EQ(portraitRole("butler")->fem, false);
    EXPECT_EQ(portraitRole("queen")->fem, true);
    EXPECT_EQ(portraitRole("child")->age, Age::child);
}

// With nothing fixed, a field should equal the pack entry at its drawn index. Hair and beard are
// left to their own tests, since sex, age and race can override what was drawn.
TEST(PortraitGen, AnEmptySpecTakesEachFieldFromItsDrawInOrder) {
    for (const char* theme : {"fantasy", "scifi", "western"}) {
        const PortraitPack& pack = portraitPack(theme);
        for (int64_t seed = 1; seed <= 300; ++seed) {
            const RefDraws d = refDraws(pack, seed);
            const Look look = resolvePortrait({}, theme, seed);
            SCOPED_TRACE(std::string(theme) + " seed " + std::to_string(seed));
            EXPECT_EQ(look.fem, d.fem);
            EXPECT_EQ(look.age, kAgePool[d.age]);
            EXPECT_EQ(look.race, std::string_view(theme) == "fantasy" ? pack.races[d.race] : Race::human);
            EXPECT_EQ(look.outfit, pack.outfits[d.outfit]);
            EXPECT_EQ(look.setting, pack.settings[d.setting]);
            EXPECT_EQ(look.left, d.left);
            EXPECT_EQ(look.trim, cloth(pack.trims[d.trim]));
            // Eyes and accent have no draw. These are the values they keep when the spec does not
            // name them.
            EXPECT_EQ(look.eyes, 0x1E140Eu);
            EXPECT_EQ(look.accent, 0u);
            EXPECT_EQ(look.props, d.hasProp ? std::vector<Prop>{pack.props[d.prop]} : std::vector<Prop>{});
            EXPECT_EQ(look.marks.values(), d.hasMark ? std::vector<Mk>{pack.marks[d.mark]} : std::vector<Mk>{});
            // These two outfits carry their own colour, which replaces the drawn cloth.
            if (look.outfit != Out::labCoat && look.outfit != Out::plate) {
                EXPECT_EQ(look.cloth, cloth(pack.cloths[d.cloth]));
            }
            // Other races derive their skin from the drawn name instead of using it directly.
            if (look.race == Race::human) {
                EXPECT_EQ(look.skin, skin(pack.skins[d.skin]));
            }
            // A drawn scarf or veil may be replaced, depending on sex, so only the remaining
            // headwear must match the draw exactly.
            const Hat drawn = pack.hats[d.hat];
            if (drawn != Hat::scarf && drawn != Hat::veil) {
                EXPECT_EQ(look.hat, drawn);
            }
            if (look.hat == Hat::cowboy) {
                // Cowboy hats pick from four colours of their own. A hatIndex of 998 leaves 2 and
                // so gives 0x3A2A20.
                const uint32_t palette[] = {0x6A4A2A, 0x8A6A40, 0x3A2A20, 0xB89870};
                EXPECT_EQ(look.hatColor, palette[d.hatIndex % 4]);
            }
        }
    }
}

// The spec fixes nearly everything but left, which is drawn close to the end. If the resolver
// skipped the draw of a fixed field, left would be read from the wrong place and differ for some
// seeds.
TEST(PortraitGen, EveryDrawIsMadeEvenWhenTheSpecFixesItsField) {
    PortraitSpec all = PortraitSpec::fromJson(Json::parse(R"({
        "setting": "inn", "race": "elf", "age": "old", "sex": "woman", "skin": "tan", "hair": "bun",
        "hairColor": "red", "beard": "none", "hat": "hood", "hatColor": "red", "outfit": "robe",
        "cloth": "blue", "trim": "gold", "expression": "sad", "eyes": "green", "props": ["book"],
        "marks": ["scar"], "accent": "gold", "role": "hunter"})"));
    // Confirms that the role came through parsing, so that the role's path is exercised too.
    ASSERT_TRUE(all.role);
    for (int64_t seed = 1; seed <= 300; ++seed) {
        const RefDraws d = refDraws(portraitPack("scifi"), seed);
        EXPECT_EQ(resolvePortrait(all, "scifi", seed).left, d.left) << seed;
        // A role whose settings the pack lacks takes the hint chosen by the
        // last draw, the role index.
        const std::vector<Bg> hunterSettings = {Bg::forest, Bg::mesa, Bg::wasteland};
        // The index is reduced to the three hints: a roleIndex of 500 leaves 2 and gives the
        // wasteland.
        EXPECT_EQ(resolvePortrait(roleSpec("hunter"), "scifi", seed).setting, hunterSettings[d.roleIndex % 3])
            << seed;
    }
}

// Resolving depends on the spec, theme and seed alone, so a repeated call must give an equal look.
TEST(PortraitGen, EqualInputsGiveEqualLooksAndUnknownThemesReadAsFantasy) {
    const PortraitSpec smith = roleSpec("smith");
    for (int64_t seed = 1; seed <= 100; ++seed) {
        EXPECT_EQ(resolvePortrait(smith, "western", seed), resolvePortrait(smith, "western", seed));
        EXPECT_EQ(resolvePortrait({}, "atlantis", seed), resolvePortrait({}, "fantasy", seed)) << seed;
        EXPECT_EQ(resolvePortrait(smith, "", seed), resolvePortrait(smith, "fantasy", seed)) << seed;
    }
    // The style name counts exactly.
    int differing = 0;
    // "Scifi" with a capital is an unknown theme and so resolves as fantasy. Some seeds may agree
    // by chance, which is why only more than half of them must differ.
    for (int64_t seed = 1; seed <= 100; ++seed) {
        differing += resolvePortrait({}, "Scifi", seed) == resolvePortrait({}, "scifi", seed) ? 0 : 1;
    }
    EXPECT_GT(differing, 50);
}

// Resolves each seed twice, once with an empty spec and once with a single field fixed, and allows
// differences only in that field and those derived from it.
TEST(PortraitGen, FixingAFieldChangesOnlyItAndWhatDependsOnIt) {
    struct Case {
        const char* json;
        std::set<std::string> allowed;
    };
    // The longer sets follow chains of rules. Cloth reaches hatColor because headwear none takes
    // the clothing colour. Outfit reaches cloth because some outfits bring their own colour, and
    // from there hatColor. Sex can replace a scarf or veil, so it reaches hat and then hatColor.
    const std::vector<Case> cases = {
        {R"({"left": true})", {"left"}},
        {R"({"expression": "sad"})", {"expression"}},
        {R"({"setting": "castle"})", {"setting"}},
        {R"({"night": true})", {"setting"}},
        {R"({"props": ["book"]})", {"props"}},
        {R"({"marks": ["scar"]})", {"marks"}},
        {R"({"eyes": "green"})", {"eyes"}},
        {R"({"accent": "gold"})", {"accent"}},
        {R"({"trim": "gold"})", {"trim"}},
        {R"({"hairColor": "red"})", {"hairColor"}},
        {R"({"skin": "tan"})", {"skin"}},
        {R"({"hatColor": "gold"})", {"hatColor"}},
        {R"({"cloth": "navy"})", {"cloth", "hatColor"}},
        {R"({"outfit": "tunic"})", {"outfit", "cloth", "hatColor"}},
        {R"({"hat": "helm"})", {"hat", "hatColor"}},
        {R"({"wantsHat": true})", {"hat", "hatColor"}},
        {R"({"hair": "bun"})", {"hair"}},
        {R"({"beard": "full"})", {"beard"}},
        {R"({"age": "old"})", {"age", "hair", "hairColor", "beard"}},
        {R"({"sex": "woman"})", {"fem", "hair", "beard", "hat", "hatColor"}},
        {R"({"race": "human"})", {"race", "skin", "hair", "beard"}},
    };
    for (const Case& c : cases) {
        const PortraitSpec spec = PortraitSpec::fromJson(Json::parse(c.json));
        // A key that the parser ignored would leave the spec empty, and the comparisons below
        // would then pass without testing anything.
        ASSERT_NE(spec, PortraitSpec()) << c.json;
        int changed = 0;
        for (int64_t seed = 1; seed <= 1000; ++seed) {
            const std::set<std::string> diff = differences(resolvePortrait({}, "fantasy", seed),
                                                           resolvePortrait(spec, "fantasy", seed));
            for (const std::string& field : diff) {
                EXPECT_TRUE(c.allowed.contains(field)) << c.json << " changed " << field << " at seed " << seed;
            }
            // A seed whose draw already equals the fixed value shows no difference, so a change is
            // required over all seeds together and not for each one.
            changed += diff.empty() ? 0 : 1;
        }
        EXPECT_GT(changed, 0) << c.json;
    }
}

TEST(PortraitGen, OutsideFantasyEveryoneIsHuman) {
    for (const char* theme : {"scifi", "modern", "postapoc", "western", "cyberpunk", "pirate", "horror",
                              "steampunk"}) {
        for (int64_t seed = 1; seed <= 100; ++seed) EXPECT_EQ(resolvePortrait({}, theme, seed).race, Race::human);
    }
    std::set<Race> races;
    for (int64_t seed = 1; seed <= 300; ++seed) races.insert(resolvePortrait({}, "fantasy", seed).race);
    // The fantasy race list has eight entries but yields four distinct races, and 300 seeds are
    // enough to meet them all.
    EXPECT_EQ(races.size(), 4u);
}

// One role gives different looks in different packs: a guard wears a uniform and peaked cap in
// scifi, but a surcoat and helm in fantasy. The values hold for each seed, so here the role
// decides and not the draw.
TEST(PortraitGen, RolesPreferTheHintsThePackHolds) {
    for (int64_t seed = 1; seed <= 50; ++seed) {
        const Look scifi = resolvePortrait(roleSpec("guard"), "scifi", seed);
        EXPECT_EQ(scifi.outfit, Out::uniform);
        EXPECT_EQ(scifi.hat, Hat::peakedCap);
        EXPECT_EQ(scifi.setting, Bg::station);
        EXPECT_EQ(scifi.expression, Ex::stern);
        const Look fantasy = resolvePortrait(roleSpec("guard"), "fantasy", seed);
        EXPECT_EQ(fantasy.outfit, Out::surcoat);
        EXPECT_EQ(fantasy.hat, Hat::helm);
        EXPECT_EQ(fantasy.props, std::vector<Prop>{Prop::spear});
        // An empty list here means the role rules marks out, as the drawn chance of a mark would
        // otherwise show for some seeds.
        EXPECT_TRUE(fantasy.marks.empty());

        const Look smith = resolvePortrait(roleSpec("smith"), "fantasy", seed);
        EXPECT_EQ(smith.hat, Hat::none);
        EXPECT_EQ(smith.props, std::vector<Prop>{Prop::hammer});
        EXPECT_EQ(smith.marks.values(), std::vector<Mk>{Mk::soot});
        EXPECT_EQ(smith.hatColor, smith.cloth);  // headwear none takes the clothing colour

        const Look child = resolvePortrait(roleSpec("child"), "fantasy", seed);
        EXPECT_EQ(child.age, Age::child);
        EXPECT_EQ(child.hat, Hat::none);
        EXPECT_TRUE(child.marks.empty());
        EXPECT_EQ(child.beard, Beard::none);

        EXPECT_FALSE(resolvePortrait(roleSpec("king"), "fantasy", seed).fem);
        EXPECT_TRUE(resolvePortrait(roleSpec("queen"), "fantasy", seed).fem);
        // The chosen value wins over the role.
        PortraitSpec king = roleSpec("king");
        // Fields set in the spec rank above the role, which in turn ranks above the draw.
        king.fem = true;
        king.outfit = Out::rags;
        EXPECT_TRUE(resolvePortrait(king, "fantasy", seed).fem);
        EXPECT_EQ(resolvePortrait(king, "fantasy", seed).outfit, Out::rags);
    }
}

// A longer list is cut after its first two entries, in the order given. An empty list is a choice
// of its own and differs from an unset field, which would let the smith keep his hammer and soot.
TEST(PortraitGen, PropsTakeAtMostTwoAndAnEmptyListMeansNone) {
    PortraitSpec three;
    three.props = std::vector<Prop>{Prop::book, Prop::sword, Prop::axe};
    PortraitSpec none = roleSpec("smith");
    none.props = std::vector<Prop>{};
    PortraitSpec noMarks = roleSpec("smith");
    noMarks.marks = InsertionSet<Mk>{};
    for (int64_t seed = 1; seed <= 50; ++seed) {
        EXPECT_EQ(resolvePortrait(three, "fantasy", seed).props, (std::vector<Prop>{Prop::book, Prop::sword}));
        EXPECT_TRUE(resolvePortrait(none, "fantasy", seed).props.empty());
        EXPECT_TRUE(resolvePortrait(noMarks, "fantasy", seed).marks.empty());
    }
}

// The night flag is applied after the setting is chosen. A scene without a night variant, such as
// the castle, stays as it is, and one that is already nocturnal maps to itself.
TEST(PortraitGen, NightTurnsSomeScenesIntoTheirNightVariants) {
    const std::vector<std::pair<Bg, Bg>> cases = {
        {Bg::forest, Bg::nightwood}, {Bg::castle, Bg::castle},     {Bg::street, Bg::nightStreet},
        {Bg::office, Bg::cityNight}, {Bg::lounge, Bg::cityNight},  {Bg::harbor, Bg::dusk},
        {Bg::beach, Bg::dusk},       {Bg::nightwood, Bg::nightwood},
    };
    for (const auto& [day, night] : cases) {
        PortraitSpec spec;
        spec.setting = day;
        // The setting is fixed, so the seed has no influence. This first check shows that the
        // scene changes through the flag alone.
        EXPECT_EQ(resolvePortrait(spec, "fantasy", 3).setting, day);
        spec.night = true;
        EXPECT_EQ(resolvePortrait(spec, "fantasy", 3).setting, night) << nameOf(day);
    }
}

// The colour is settled in three steps: a cloth named in the spec wins, then the outfit's own
// colour, then the draw. The navy lab coat shows the first step beating the second.
TEST(PortraitGen, SomeOutfitsBringTheirOwnColour) {
    PortraitSpec lab;
    lab.outfit = Out::labCoat;
    PortraitSpec plate;
    plate.outfit = Out::plate;
    PortraitSpec navyLab = lab;
    navyLab.cloth = "navy";
    for (int64_t seed = 1; seed <= 30; ++seed) {
        EXPECT_EQ(resolvePortrait(lab, "scifi", seed).cloth, 0xE8E4DCu);
        EXPECT_EQ(resolvePortrait(plate, "fantasy", seed).cloth, 0xB8C0C8u);
        EXPECT_EQ(resolvePortrait(navyLab, "scifi", seed).cloth, 0x2A3458u);
    }
}

TEST(PortraitGen, ElvesAndDwarvesTakeTheirSkinFromTheSkinDraw) {
    // Sum of the UTF-16 code units, and 3: pale 418, fair 406, dark 414 give
    // 2; rosy 449 gives 1; tan 322, olive 532, grey 433 give 3; brown 541 and
    // blue 424 give 0.
    const std::vector<std::pair<std::string_view, int>> index = {
        {"pale", 2}, {"fair", 2}, {"dark", 2}, {"rosy", 1}, {"tan", 3},
        {"olive", 3}, {"grey", 3}, {"brown", 0}, {"blue", 0},
    };
    // The index picks from these lists. A drawn "pale" gives 2, so an elf becomes pale and a dwarf
    // ruddy; a drawn "tan" gives 3 and stays tan for both.
    const std::vector<std::string_view> elf = {"elfin", "elfin", "pale", "tan"};
    const std::vector<std::string_view> dwarf = {"ruddy", "rosy", "ruddy", "tan"};
    std::set<std::string_view> seen;
    // The fantasy pack has only seven skin entries and cannot cover the nine names above, so scifi
    // is resolved as well.
    for (const char* theme : {"fantasy", "scifi"}) {
        const PortraitPack& pack = portraitPack(theme);
        for (int64_t seed = 1; seed <= 200; ++seed) {
            const std::string_view drawn = pack.skins[refDraws(pack, seed).skin];
            // Stays at -1 for a skin name without a row, so the assertion stops the test before
            // the value is used as an index.
            int idx = -1;
            for (const auto& [name, i] : index) {
                if (name == drawn) idx = i;
            }
            ASSERT_GE(idx, 0) << drawn;
            seen.insert(drawn);
            PortraitSpec spec;
            spec.race = Race::elf;
            EXPECT_EQ(resolvePortrait(spec, theme, seed).skin, skin(elf[idx])) << drawn;
            spec.race = Race::dwarf;
            EXPECT_EQ(resolvePortrait(spec, theme, seed).skin, skin(dwarf[idx])) << drawn;
            spec.race = Race::gnome;
            EXPECT_EQ(resolvePortrait(spec, theme, seed).skin, skin("lilac"));
            // A skin named in the spec wins over the race; without it a gnome is lilac whatever
            // was drawn.
            spec.skin = "green";
            EXPECT_EQ(resolvePortrait(spec, theme, seed).skin, skin("green"));
        }
    }
    EXPECT_EQ(seen.size(), index.size());
}

TEST(PortraitGen, HairRulesFollowSexAgeAndRace) {
    // The rule for elves is one conjunctive case: an elf man who is not old
    // loses a receding line; other elves and other men keep the drawn hair.
    const PortraitPack& pack = portraitPack("fantasy");
    struct Case {
        Race race;
        Age age;
        bool fem;
        Hair drawn;
        Hair expected;
    };
    // Age is settled before race: a receding line on an elf boy becomes short, not long as on an
    // adult elf man. Women and girls get long hair in place of a receding line or baldness.
    const std::vector<Case> cases = {
        {Race::elf, Age::adult, false, Hair::receding, Hair::long_},
        {Race::elf, Age::young, false, Hair::receding, Hair::long_},
        {Race::elf, Age::old, false, Hair::receding, Hair::receding},
        {Race::elf, Age::adult, false, Hair::bald, Hair::bald},
        {Race::elf, Age::child, false, Hair::receding, Hair::short_},
        {Race::human, Age::adult, false, Hair::receding, Hair::receding},
        {Race::human, Age::child, false, Hair::receding, Hair::short_},
        {Race::human, Age::child, true, Hair::receding, Hair::long_},
        {Race::dwarf, Age::old, true, Hair::bald, Hair::long_},
        {Race::elf, Age::adult, true, Hair::receding, Hair::long_},
        {Race::human, Age::old, false, Hair::curly, Hair::curly},
    };
    for (const Case& c : cases) {
        PortraitSpec spec;
        spec.race = c.race;
        spec.age = c.age;
        spec.fem = c.fem;
        int found = 0;
        for (int64_t seed = 1; seed <= 2000 && found < 3; ++seed) {
            // Hair cannot be forced through the spec, as that would bypass the rules, so the loop
            // searches for seeds that draw the wanted style. The cast relies on the Hair
            // enumerators standing in the order of the draw.
            if (static_cast<Hair>(refDraws(pack, seed).hair) != c.drawn) continue;
            ++found;
            EXPECT_EQ(resolvePortrait(spec, "fantasy", seed).hair, c.expected)
                << nameOf(c.race) << " " << nameOf(c.age) << " " << c.fem << " " << nameOf(c.drawn);
        }
        // Fails if too few seeds drew the style, so a case cannot pass without having been
        // checked.
        EXPECT_EQ(found, 3);
    }
    PortraitSpec set;
    set.fem = true;
    // Hair named in the spec is exempt from the rules, even a style that a woman would not keep
    // from a draw.
    set.hair = Hair::receding;
    EXPECT_EQ(resolvePortrait(set, "fantasy", 5).hair, Hair::receding);
}

TEST(PortraitGen, BeardsFollowSexAgeAndRace) {
    const PortraitPack& pack = portraitPack("fantasy");
    int dwarvesWithoutDrawnBeard = 0;
    for (int64_t seed = 1; seed <= 300; ++seed) {
        PortraitSpec spec;
        spec.fem = true;
        EXPECT_EQ(resolvePortrait(spec, "fantasy", seed).beard, Beard::none);
        spec.beard = Beard::full;
        EXPECT_EQ(resolvePortrait(spec, "fantasy", seed).beard, Beard::full);  // the chosen beard stays
        PortraitSpec elf;
        elf.race = Race::elf;
        EXPECT_EQ(resolvePortrait(elf, "fantasy", seed).beard, Beard::none);
        // The age rule outranks the race rule: a dwarf child has no beard although an adult dwarf
        // man must have one.
        PortraitSpec child;
        child.age = Age::child;
        child.race = Race::dwarf;
        EXPECT_EQ(resolvePortrait(child, "fantasy", seed).beard, Beard::none);
        PortraitSpec dwarf;
        dwarf.race = Race::dwarf;
        dwarf.fem = false;
        dwarf.age = Age::adult;
        const Look look = resolvePortrait(dwarf, "fantasy", seed);
        EXPECT_NE(look.beard, Beard::none);
        // The beard draw runs from 0 to 12. For 0, 1 and 2 an adult dwarf man receives a full
        // beard as the substitute for having none.
        if (refDraws(pack, seed).beard < 3) {
            ++dwarvesWithoutDrawnBeard;
            EXPECT_EQ(look.beard, Beard::full);
        }
    }
    // Makes sure the substitute was really exercised by some seed.
    EXPECT_GT(dwarvesWithoutDrawnBeard, 0);
}

TEST(PortraitGen, WantedHeadwearIsNeverNone) {
    const PortraitPack& pack = portraitPack("fantasy");
    // Rebuilt in pack order without the none entries, to match the list that the wantedHat index
    // counts over.
    std::vector<Hat> wanted;
    for (Hat hat : pack.hats) {
        if (hat != Hat::none) wanted.push_back(hat);
    }
    int hoods = 0;
    for (int64_t seed = 1; seed <= 500; ++seed) {
        const RefDraws d = refDraws(pack, seed);
        PortraitSpec man;
        man.fem = false;
        man.wantsHat = true;
        const Hat drawn = wanted[d.wantedHat];
        // A man who draws a scarf gets a hood instead, while a woman with the same seed keeps the
        // scarf.
        const Hat expected = drawn == Hat::scarf ? Hat::hood : drawn;
        hoods += drawn == Hat::scarf ? 1 : 0;
        EXPECT_EQ(resolvePortrait(man, "fantasy", seed).hat, expected) << seed;
        PortraitSpec woman = man;
        woman.fem = true;
        EXPECT_EQ(resolvePortrait(woman, "fantasy", seed).hat, drawn) << seed;

        PortraitSpec smith = roleSpec("smith");
        // The smith's role asks for no headwear; wanting some overrides that. The guard's role
        // already names a helm, so there the wish changes nothing and the wantedHat draw is not
        // used.
        smith.wantsHat = true;
        EXPECT_NE(resolvePortrait(smith, "fantasy", seed).hat, Hat::none);
        PortraitSpec guard = roleSpec("guard");
        guard.wantsHat = true;
        EXPECT_EQ(resolvePortrait(guard, "fantasy", seed).hat, Hat::helm);
        PortraitSpec named = man;
        // Headwear named in the spec is final, so an explicit none beats the wish for some.
        named.hat = Hat::none;
        EXPECT_EQ(resolvePortrait(named, "fantasy", seed).hat, Hat::none);
        // Without wanting one a man never wears a scarf or a veil.
        PortraitSpec plain;
        plain.fem = false;
        const Hat worn = resolvePortrait(plain, "horror", seed).hat;
        EXPECT_TRUE(worn != Hat::scarf && worn != Hat::veil);
    }
    EXPECT_GT(hoods, 0);
}

// Each colour field is searched in its own table, and the lookup happens when the portrait is
// resolved, not when the spec is filled in.
TEST(PortraitGen, SpecColoursAreLookedUpAndUnknownNamesAreRefused) {
    PortraitSpec spec;
    spec.hatColor = "gold";
    spec.hat = Hat::helm;
    spec.accent = "cyan";
    spec.eyes = "violet";
    spec.trim = "sky";
    spec.hairColor = "pink";
    const Look look = resolvePortrait(spec, "fantasy", 8);
    EXPECT_EQ(look.hatColor, 0xC8A040u);
    EXPECT_EQ(look.accent, 0x30B0C8u);
    EXPECT_EQ(look.eyes, 0x6A3A9Au);
    EXPECT_EQ(look.trim, 0x6A9AD0u);
    EXPECT_EQ(look.hairColor, 0xE060B0u);

    PortraitSpec helm;
    helm.hat = Hat::helm;
    // A helm without a named colour picks from three metals by hatIndex: 998 leaves 2 and gives
    // 0xA88850.
    const uint32_t metal[] = {0x8A8A98, 0x6A6A70, 0xA88850};
    for (int64_t seed = 1; seed <= 50; ++seed) {
        EXPECT_EQ(resolvePortrait(helm, "fantasy", seed).hatColor,
                  metal[refDraws(portraitPack("fantasy"), seed).hatIndex % 3]);
    }

    // Several of these names are valid elsewhere: "ruddy", "elfin" and "lilac" are skin colours
    // and "pink" is a hair colour, yet they are refused in these fields. An accent that is set but
    // empty is also looked up and refused, unlike one left unset.
    const std::vector<PortraitSpec> bad = {
        PortraitSpec{.skin = "crimson"}, PortraitSpec{.hairColor = "ruddy"}, PortraitSpec{.hatColor = "elfin"},
        PortraitSpec{.cloth = "lilac"},  PortraitSpec{.trim = "amber"},      PortraitSpec{.eyes = "pink"},
        PortraitSpec{.accent = ""},
    };
    for (const PortraitSpec& s : bad) EXPECT_THROW(resolvePortrait(s, "fantasy", 1), GenArgumentError);
}
