/*
 * Drives the state behind a portrait dialog without a window: id, seed, style, description, NPC
 * and the choices of the pickers. The choices collect in a spec whose unset fields mean "any";
 * look() fills those in from the seed and the style, and the sections, marks and preview are then
 * built from that look. Expected values mostly come from the same engine functions the state
 * should agree with, such as resolvePortrait and readDescription. Because results depend on the
 * seed and the style, a comparison must use the same pair on both sides.
 */
#include "kestrune_editor/doc/portrait_dialog_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kestrune_engine/gen/portrait/portrait_gen.hpp"
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"

using namespace kestrune;

namespace {

// Puts in a valid id when the start has none, so tests about other fields need not care about the
// id rule.
PortraitDialog dialogWith(PortraitAnswers start = {}, std::vector<PortraitNpc> npcs = {},
                          std::set<std::string, std::less<>> pictures = {}) {
    if (start.id.empty()) start.id = "portrait";
    return PortraitDialog{std::move(start), std::move(npcs), std::move(pictures)};
}

// The result points into the given sections, so the caller must keep that vector alive while using
// it. A null result means that the dialog does not show the picker at present.
const PortraitPicker* pickerOf(const std::vector<PortraitSection>& sections, std::string_view key) {
    for (const PortraitSection& section : sections) {
        for (const PortraitPicker& picker : section.pickers) {
            if (picker.key == key) return &picker;
        }
    }
    return nullptr;
}

// The value the picker shows, "any" for its "any" entry.
std::string shown(const PortraitDialogState& state, std::string_view key) {
    // Held in a local because the picker found below points into it.
    const auto sections = state.sections(state.look());
    const PortraitPicker* picker = pickerOf(sections, key);
    // Keeps a picker that is not shown apart from one that stands on "any", whose current is
    // unset.
    if (picker == nullptr) return "(hidden)";
    return picker->current ? picker->choices[*picker->current].value : "any";
}

// The "any" entry is not part of the choices, so it does not turn up here.
std::vector<std::string> values(const PortraitPicker& picker) {
    std::vector<std::string> out;
    for (const PortraitChoice& choice : picker.choices) out.push_back(choice.value);
    return out;
}

std::vector<std::string> settingValues(const PortraitDialogState& state) {
    const auto sections = state.sections(state.look());
    // Dereferences without a check, so it relies on the setting picker being shown.
    return values(*pickerOf(sections, "setting"));
}

} // namespace

TEST(PortraitDialogState, TheIdMustBeLowerCaseLettersDigitsAndUnderscore) {
    PortraitDialogState state(dialogWith({}, {}, {"castle"}));
    // Blanks alone count as empty once trimmed, and "é" fails because only the plain letters a to
    // z are allowed.
    for (const std::string bad : {"", "   ", "Hero", "old-king", "é"}) {
        SCOPED_TRACE(bad);
        state.setIdText(bad);
        EXPECT_EQ(state.idError(), "lower-case letters, digits and _ only");
        EXPECT_FALSE(state.canSave());
        // No note about replacing a picture appears while the id itself is wrong.
        EXPECT_EQ(state.idNote(), std::nullopt);
    }
    // Outer spaces and tabs are dropped before the check and in the answers.
    state.setIdText("  hero \t");
    EXPECT_EQ(state.idError(), std::nullopt);
    EXPECT_TRUE(state.canSave());
    EXPECT_EQ(state.answers().id, "hero");
    EXPECT_EQ(state.idNote(), std::nullopt);
    // A name already in use is a note, not an error: saving stays possible and would replace the
    // picture. The lookup uses the trimmed text.
    state.setIdText(" castle ");
    EXPECT_EQ(state.idNote(), "replaces pictures/castle.png");
    EXPECT_TRUE(state.canSave());
}

TEST(PortraitDialogState, TheSeedTextCountsAsOneUnlessItIsANumberAndIsClamped) {
    PortraitDialogState state(dialogWith());
    // Valid seeds run from 1 to 999999. The 20-digit text does not fit into int64_t, so it is no
    // number and counts as 1, while 9223372036854775807 just fits and is clamped to 999999. Text
    // after the digits, as in "4x", spoils the number; outer blanks and a plus sign do not.
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"", 1},           {"0", 1},       {"-5", 1},          {"1234567", 999999}, {"12345678901234567890", 1},
        {"9223372036854775807", 999999}, {" 42 ", 42},     {"4x", 1},          {"999999", 999999},  {"+7", 7},
    };
    for (const auto& [text, seed] : cases) {
        SCOPED_TRACE(text);
        state.setSeedText(text);
        EXPECT_EQ(state.seedValue(), seed);
        EXPECT_EQ(state.answers().seed, seed);
    }
    // The source of random seeds is passed in, which makes the rolled value known.
    PortraitDialogState rolled(dialogWith(), [] { return int64_t{4711}; });
    rolled.rollSeed();
    EXPECT_EQ(rolled.seedText(), "4711");
}

TEST(PortraitDialogState, LabelsOfMembersAndRoles) {
    // Underscores and inner capitals both become spaces. The "_of_" form is also turned round and
    // loses its plural: hunter_of_monsters becomes "monster hunter".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hunter_of_monsters", "monster hunter"}, {"nightStreet", "night street"}, {"labCoat", "lab coat"},
        {"short", "short"}, {"old_soldier", "old soldier"}, {"glassCity", "glass city"},
    };
    for (const auto& [name, label] : cases) EXPECT_EQ(portraitLabel(name), label) << name;
}

TEST(PortraitDialogState, PickersOfferTheirChoicesInOrderAndNameWhatTheSeedChose) {
    PortraitDialogState state(dialogWith());
    // One look serves both the sections and the expected labels below, so the two sides describe
    // the same seed.
    const Look look = state.look();
    const auto sections = state.sections(look);
    std::vector<std::string> titles;
    for (const auto& section : sections) titles.push_back(section.title);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Who", "Hair and headwear", "Clothes and things held", "Marks", "Where"}));
    std::vector<std::string> keys;
    for (const auto& section : sections) {
        for (const auto& picker : section.pickers) keys.push_back(picker.key);
    }
    // The key "prop2" is absent because its picker waits for a first held thing.
    EXPECT_EQ(keys, (std::vector<std::string>{"sex", "age", "race", "role", "skin", "eyes", "expression", "hair",
                                              "hairColor", "beard", "hat", "hatColor", "outfit", "cloth", "trim",
                                              "prop1", "left", "accent", "setting"}));

    const PortraitPicker& sex = *pickerOf(sections, "sex");
    // While nothing is chosen, the label of "any" tells in brackets what the seed settled on.
    EXPECT_EQ(sex.anyLabel, look.fem ? "any (woman)" : "any (man)");
    EXPECT_EQ(values(sex), (std::vector<std::string>{"woman", "man"}));
    const PortraitPicker& hair = *pickerOf(sections, "hair");
    EXPECT_EQ(hair.choices.size(), 11u);
    EXPECT_EQ(hair.choices[3].value, "long");
    EXPECT_EQ(hair.anyLabel, "any (" + portraitLabel(nameOf(look.hair)) + ")");

    // Roles sorted by code units, labelled by portraitLabel.
    const PortraitPicker& role = *pickerOf(sections, "role");
    // Here "any" stands alone, without a name in brackets.
    EXPECT_EQ(role.anyLabel, "any");
    std::vector<std::string> sorted = values(role);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(values(role), sorted);
    EXPECT_EQ(role.choices.size(), portraitRoleNames().size());
    for (const auto& choice : role.choices) EXPECT_EQ(choice.label, portraitLabel(choice.value));

    // Colours: every name of the table, with its swatch; "any" names the
    // look's colour.
    const PortraitPicker& skin = *pickerOf(sections, "skin");
    ASSERT_EQ(skin.choices.size(), skinColours().size());
    EXPECT_EQ(skin.choices[0].swatch, skinColours()[0].rgb);
    std::string skinName;
    // The look holds the colour value and not its name, so the name has to be searched for in the
    // table.
    for (const auto& colour : skinColours()) {
        if (colour.rgb == look.skin) skinName = std::string(colour.name);
    }
    EXPECT_EQ(skin.anyLabel, "any (" + skinName + ")");
    EXPECT_EQ(pickerOf(sections, "accent")->anyLabel, "any");

    // Choices arrive as text and are stored typed: "woman" sets fem to true and "true" sets left.
    // An unknown name such as "no such hat" leaves its field unset.
    state.choose("skin", std::string(skinColours()[2].name));
    state.choose("sex", std::string("woman"));
    state.choose("beard", std::string("none"));
    state.choose("left", std::string("true"));
    state.choose("hat", std::string("no such hat"));
    EXPECT_EQ(state.spec().skin, std::string(skinColours()[2].name));
    EXPECT_EQ(state.spec().fem, true);
    EXPECT_EQ(state.spec().beard, Beard::none);
    EXPECT_EQ(state.spec().left, true);
    EXPECT_EQ(state.spec().hat, std::nullopt);
    // "none" is a real choice of no beard, while clearing the choice below hands the beard back to
    // the seed.
    EXPECT_EQ(shown(state, "beard"), "none");
    state.choose("beard", std::nullopt);
    EXPECT_EQ(state.spec().beard, std::nullopt);
    EXPECT_EQ(shown(state, "beard"), "any");
}

TEST(PortraitDialogState, HeldThingsKeepAtMostTwo) {
    PortraitDialogState state(dialogWith());
    {
        const Look look = state.look();
        const auto sections = state.sections(look);
        const PortraitPicker& holding = *pickerOf(sections, "prop1");
        EXPECT_EQ(holding.current, std::nullopt);
        // The count includes "nothing", which stands first.
        EXPECT_EQ(holding.choices.size(), 83u);
        EXPECT_EQ(holding.choices[0].value, "nothing");
        // The label names only the first thing of the look, even if the seed gave two.
        const std::string seen = look.props.empty() ? "nothing" : portraitLabel(nameOf(look.props.front()));
        EXPECT_EQ(holding.anyLabel, "any (" + seen + ")");
        EXPECT_EQ(pickerOf(sections, "prop2"), nullptr);
    }
    // "nothing" stores an empty list, which differs from an unset one: the seed may then add no
    // props, so the look has none either.
    state.choose("prop1", std::string("nothing"));
    EXPECT_EQ(state.spec().props, std::vector<Prop>());
    EXPECT_EQ(shown(state, "prop1"), "nothing");
    EXPECT_EQ(shown(state, "prop2"), "(hidden)");
    EXPECT_TRUE(state.look().props.empty());

    state.choose("prop1", std::string("sword"));
    EXPECT_EQ(state.spec().props, std::vector<Prop>{Prop::sword});
    // A first thing brings up the second picker, which starts on "any".
    EXPECT_EQ(shown(state, "prop2"), "any");
    state.choose("prop2", std::string("shield"));
    EXPECT_EQ(state.spec().props, (std::vector<Prop>{Prop::sword, Prop::shield}));
    // Changing the first thing keeps the second: sword and shield become axe and shield.
    state.choose("prop1", std::string("axe"));
    EXPECT_EQ(state.spec().props, (std::vector<Prop>{Prop::axe, Prop::shield}));
    EXPECT_EQ(shown(state, "prop2"), "shield");
    // Clearing the second picker shortens the list to one thing. Clearing the first afterwards
    // unsets the whole list, so the seed chooses again.
    state.choose("prop2", std::nullopt);
    EXPECT_EQ(state.spec().props, std::vector<Prop>{Prop::axe});
    state.choose("prop1", std::nullopt);
    EXPECT_EQ(state.spec().props, std::nullopt);
}

TEST(PortraitDialogState, MarksChipsChooseAnyNoneOrSomeMarks) {
    PortraitDialogState state(dialogWith());
    // The marks have three states in the spec: unset for "any", an empty list for none, and a list
    // of chosen marks.
    PortraitMarks marks = state.marks(state.look());
    EXPECT_TRUE(marks.anySelected);
    EXPECT_TRUE(marks.chosen.empty());
    EXPECT_EQ(marks.addable.size(), 34u);

    state.addMark(Mk::scar);
    state.addMark(Mk::freckles);
    marks = state.marks(state.look());
    EXPECT_FALSE(marks.anySelected);
    EXPECT_EQ(marks.anyText, "any");
    ASSERT_EQ(marks.chosen.size(), 2u);
    EXPECT_EQ(marks.chosen[0].mark, Mk::scar);
    EXPECT_EQ(marks.chosen[1].label, "freckles");
    // Chosen marks leave the list of those still to add: 34 less 2 gives 32.
    EXPECT_EQ(marks.addable.size(), 32u);
    EXPECT_EQ(marks.addable[0].mark, Mk::soot);

    // Taking away the last mark leaves an empty list, which means no marks. It does not fall back
    // to "any", so the look has none either.
    state.removeMark(Mk::scar);
    state.removeMark(Mk::freckles);
    ASSERT_TRUE(state.spec().marks);
    EXPECT_TRUE(state.spec().marks->empty());
    EXPECT_FALSE(state.marks(state.look()).anySelected);
    EXPECT_TRUE(state.look().marks.empty());

    // Switching "any" on unsets the list, and switching it off gives the empty list, not the marks
    // chosen earlier.
    state.setMarksAny(true);
    EXPECT_EQ(state.spec().marks, std::nullopt);
    state.setMarksAny(false);
    EXPECT_TRUE(state.spec().marks && state.spec().marks->empty());

    // "any" names the marks the seed chose.
    PortraitSpec withMarks;
    withMarks.role = "pirate";
    // Searches seeds 1 to 199 for a look with marks instead of fixing one seed, so a change in the
    // generator does not break the test as long as some seed still gives marks.
    for (int64_t seed = 1; seed < 200; ++seed) {
        const Look look = resolvePortrait(withMarks, "pirate", seed);
        if (look.marks.empty()) continue;
        PortraitAnswers start;
        start.spec = withMarks;
        start.seed = seed;
        // Role, seed and style must equal those given to resolvePortrait above, or the dialog
        // would arrive at another look.
        start.theme = "pirate";
        PortraitDialogState seeded(dialogWith(start));
        std::string labels;
        for (Mk mark : look.marks) labels += (labels.empty() ? "" : ", ") + portraitLabel(nameOf(mark));
        EXPECT_EQ(seeded.marks(seeded.look()).anyText, "any (" + labels + ")");
        return;
    }
    ADD_FAILURE() << "no seed gave marks";
}

TEST(PortraitDialogState, ReadingReplacesTheSpecAndAllToAnyClearsIt) {
    PortraitDialogState state(dialogWith());
    // A choice made by hand, there to show below that reading replaces the whole spec and does not
    // merge into it.
    state.choose("hair", std::string("bald"));
    state.setDescription("old dwarf smith with a red braided beard, holding a hammer, zorblax");
    // Setting the description reads nothing by itself; the reading exists only after readIt().
    EXPECT_EQ(state.reading(), std::nullopt);
    EXPECT_EQ(state.understoodLine(), std::nullopt);
    state.readIt();
    const DescriptionRead expected = readDescription(state.description(), "fantasy");
    EXPECT_EQ(state.spec(), expected.spec);
    EXPECT_EQ(state.spec().hair, std::nullopt);  // the hand choice is gone
    EXPECT_EQ(state.spec().race, Race::dwarf);
    ASSERT_TRUE(state.understoodLine());
    EXPECT_TRUE(state.understoodLine()->starts_with("Understood: "));
    // The made-up word is the one left over, and it is reported instead of being dropped silently.
    EXPECT_EQ(state.notUnderstoodLine(), "Not understood: zorblax (use the pickers)");

    state.setIdText("smith");
    state.setSeedText("77");
    // Clears the choices and the reading, but leaves the id, the seed and the description text as
    // typed.
    state.clearAll();
    EXPECT_EQ(state.spec(), PortraitSpec());
    EXPECT_EQ(state.reading(), std::nullopt);
    EXPECT_EQ(state.notUnderstoodLine(), std::nullopt);
    EXPECT_EQ(state.idText(), "smith");
    EXPECT_EQ(state.seedValue(), 77);
    EXPECT_FALSE(state.description().empty());
}

TEST(PortraitDialogState, ChoosingAnNpcSetsTheIdAndReadsTheirDescription) {
    // Two NPCs share the id "tom" and differ only in the key before it, so picking must go by the
    // key. Only the first has a description, and "Ann" has a capital that the id rule refuses.
    const std::vector<PortraitNpc> npcs = {
        {"town/tom", "tom", "Tom", "old man with a grey beard baker"},
        {"farm/tom", "tom", "Tom", ""},
        {"town/Ann", "Ann", "Ann", ""},
    };
    PortraitDialogState state(dialogWith({}, npcs));
    EXPECT_EQ(state.npcEntries(),
              (std::vector<std::string>{"Tom (town/tom)", "Tom (farm/tom)", "Ann (town/Ann)"}));
    EXPECT_EQ(state.npcIndex(), std::nullopt);

    state.pickNpc("town/tom");
    EXPECT_EQ(state.npcIndex(), 0u);
    // The picture id is made from the NPC's id, not the key: "town/tom" gives tom_portrait.
    EXPECT_EQ(state.idText(), "tom_portrait");
    EXPECT_EQ(state.description(), "old man with a grey beard baker");
    EXPECT_EQ(state.spec(), readDescription("old man with a grey beard baker", "fantasy").spec);
    EXPECT_TRUE(state.reading());
    // The answers carry the full key, which tells the two Toms apart.
    EXPECT_EQ(state.answers().npc, "town/tom");

    // Without look and job only the id and the NPC change.
    const PortraitSpec before = state.spec();
    // The new NPC has an empty description, so the text and the spec of the one picked before must
    // stay.
    state.pickNpc("farm/tom");
    EXPECT_EQ(state.idText(), "tom_portrait");
    EXPECT_EQ(state.npcIndex(), 1u);
    EXPECT_EQ(state.description(), "old man with a grey beard baker");
    EXPECT_EQ(state.spec(), before);

    state.pickNpc("town/Ann");
    EXPECT_EQ(state.idText(), "Ann_portrait");
    // The id is taken over without changing its case, so "Ann_portrait" breaks the rule and the
    // user has to edit it before saving.
    EXPECT_FALSE(state.canSave());

    // A start NPC that is gone is selected nowhere but still returned.
    PortraitAnswers start;
    start.id = "x";
    start.npc = "cave/gone";
    PortraitDialogState gone(dialogWith(start, npcs));
    EXPECT_EQ(gone.npcIndex(), std::nullopt);
    EXPECT_EQ(gone.answers().npc, "cave/gone");
}

TEST(PortraitDialogState, TheSettingPickerPutsTheStylesScenesFirst) {
    PortraitDialogState state(dialogWith());
    state.choose("hair", std::string("wild"));
    // Kept to show that changing the style leaves the hand choices alone.
    const PortraitSpec spec = state.spec();
    for (std::string_view theme : portraitThemes()) {
        SCOPED_TRACE(theme);
        state.chooseTheme(std::string(theme));
        const std::vector<std::string> settings = settingValues(state);
        // The full count together with the set of the same size shows that moving scenes to the
        // front neither loses nor repeats one.
        ASSERT_EQ(settings.size(), 74u);
        EXPECT_EQ(std::set<std::string>(settings.begin(), settings.end()).size(), 74u);
        std::vector<std::string> own;
        for (Bg setting : portraitPack(theme).settings) {
            const std::string name(nameOf(setting));
            // Keeps the first place of a scene if the style's list names it more than once, as the
            // picker shows each scene once.
            if (std::find(own.begin(), own.end(), name) == own.end()) own.push_back(name);
        }
        EXPECT_TRUE(std::equal(own.begin(), own.end(), settings.begin()));
        // The rest follow in declaration order.
        int last = -1;
        for (std::size_t i = own.size(); i < settings.size(); ++i) {
            const int at = static_cast<int>(*memberNamed<Bg>(settings[i]));
            // Turning the name back into its enum value gives the declaration position. It must
            // rise at each step, and the start at -1 lets position 0 pass.
            EXPECT_GT(at, last);
            last = at;
        }
        EXPECT_EQ(state.spec(), spec);
    }
    // Choosing no style selects the last one of the table.
    state.chooseTheme(std::nullopt);
    EXPECT_EQ(state.theme(), portraitThemes().back());

    // The preview follows the style.
    state.chooseTheme(std::string("fantasy"));
    // The spec and the seed are the same for both pictures, so only the style can make the bytes
    // differ.
    const auto fantasy = state.previewPng(state.look());
    state.chooseTheme(std::string("scifi"));
    EXPECT_NE(state.previewPng(state.look()), fantasy);
}

TEST(PortraitDialogState, AStartThemeTheTableLacksKeepsItAndOffersEverySetting) {
    PortraitAnswers start;
    start.id = "old";
    // A style name that is not in the table, as the unset index below shows.
    start.theme = "noir";
    start.seed = 5;
    PortraitDialogState state(dialogWith(start));
    EXPECT_EQ(state.themeIndex(), std::nullopt);
    const std::vector<std::string> settings = settingValues(state);
    ASSERT_EQ(settings.size(), 74u);
    // Without a known style no scene is moved to the front, so the picker follows the enum values
    // 0 to 73.
    for (int i = 0; i < 74; ++i) EXPECT_EQ(settings[i], nameOf(static_cast<Bg>(i)));
    // The look is made with the fantasy style, but the answers still return "noir" until the user
    // chooses another style, so opening and closing the dialog does not change the stored name.
    EXPECT_EQ(state.look(), resolvePortrait(PortraitSpec(), "fantasy", 5));
    EXPECT_EQ(state.answers().theme, "noir");
    state.chooseTheme(std::string("horror"));
    EXPECT_EQ(state.themeIndex(), 7u);
    EXPECT_EQ(state.answers().theme, "horror");
}

TEST(PortraitDialogState, ThePreviewIsTheLookDrawnAsAStoredPng) {
    PortraitAnswers start;
    start.seed = 99;
    start.description = "  a knight  ";
    PortraitDialogState state(dialogWith(start));
    const Look look = state.look();
    EXPECT_EQ(look, resolvePortrait(PortraitSpec(), "fantasy", 99));
    const std::vector<uint8_t> png = state.previewPng(look);
    // Stops the test before the slice of the first eight bytes could run past the end.
    ASSERT_GT(png.size(), 60u);
    EXPECT_EQ((std::vector<uint8_t>(png.begin(), png.begin() + 8)),
              (std::vector<uint8_t>{137, 80, 78, 71, 13, 10, 26, 10}));
    // The IDAT's zlib stream starts with the header of stored blocks.
    const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::begin("IDAT") + 4);
    // Must stop the test when the chunk is not found, because the lines below read through the
    // iterator.
    ASSERT_NE(idat, png.end());
    // The iterator stands on the four letters of the chunk type, so its data begins at offset 4.
    EXPECT_EQ(idat[4], 0x78);
    EXPECT_EQ(idat[5], 0x01);
    // The same answers draw the same picture.
    EXPECT_EQ(PortraitDialogState(dialogWith(start)).previewPng(look), png);
    // The description is trimmed in the answers, as the id is.
    EXPECT_EQ(state.answers().description, "a knight");
}
