/*
 * Tests the replacement of placeholders in braces with party names, a class, pronouns and
 * looked-up variables. One helper builds the values, and each text is filled for a female, a
 * neutral and a male party. Separate tests cover the listing of placeholders in a text and the
 * tables of known names. Filling leaves unknown placeholders as they stand, whereas the listing
 * reports them too.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/core/text_fill.hpp"

using kestrune::Json;
using namespace kestrune::text_fill;

namespace {

FillValues party(bool female, bool neutral) {
    FillValues v;
    v.names = {"Ann", "Bob"};
    v.className = "Ranger";
    v.female = female;
    v.neutral = neutral;
    v.variable = [](const std::string& name) -> std::optional<Json> {
        if (name == "gold") return Json(120);
        if (name == "open") return Json(true);
        if (name == "motto") return Json("Onward");
        // A variable that the lookup does not know is filled with an empty text.
        return std::nullopt;
    };
    return v;
}

} // namespace

TEST(TextFill, FillsNamesClassPronounsAndVariables) {
    struct Case {
        const char* text;
        const char* female;
        const char* neutral;
        const char* male;
    };
    // Pronouns follow the case of their placeholder: {He}, {HIM} and {his} give She, HER and her,
    // while the mixed {sIR} gives lowercase madam. Names and the class ignore that case and are
    // inserted unchanged. A known slot without a member, such as {name3}, becomes empty, but
    // {name1} and {name9} are no known tokens and stay. In "{{name}}" the inner pair is filled and
    // the outer braces remain.
    const Case cases[] = {
        {"{He} hands {his} map to {name2}.", "She hands her map to Bob.", "They hands their map to Bob.",
         "He hands his map to Bob."},
        {"{HIM}", "HER", "THEM", "HIM"},
        {"{HIS} {Himself} {man} {sIR} {Lad}", "HER Herself woman madam Lass",
         "THEIR Themself person friend Youngster", "HIS Himself man sir Lad"},
        {"{name}/{NAME}/{Name2}/{name3}/{name8}", "Ann/Ann/Bob//", "Ann/Ann/Bob//", "Ann/Ann/Bob//"},
        {"{Class} {CLASS}", "Ranger Ranger", "Ranger Ranger", "Ranger Ranger"},
        {"{var:gold} {VAR:open} {Var:motto} [{var:nosuch}]", "120 true Onward []", "120 true Onward []",
         "120 true Onward []"},
        {"{name9} {name1} {foo} {name:x} { name } {var} {he:x} {var:} {9} {na-me}",
         "{name9} {name1} {foo} {name:x} { name } {var} {he:x} {var:} {9} {na-me}",
         "{name9} {name1} {foo} {name:x} { name } {var} {he:x} {var:} {9} {na-me}",
         "{name9} {name1} {foo} {name:x} { name } {var} {he:x} {var:} {9} {na-me}"},
        {"{{name}} {name", "{Ann} {name", "{Ann} {name", "{Ann} {name"},
        {"no braces", "no braces", "no braces", "no braces"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillText(c.text, party(true, false)), c.female) << c.text;
        // Both flags are set here, and neutral takes precedence over female.
        EXPECT_EQ(fillText(c.text, party(true, true)), c.neutral) << c.text;
        EXPECT_EQ(fillText(c.text, party(false, false)), c.male) << c.text;
    }
}

TEST(TextFill, EmptyPartyAndMissingLookupGiveEmptyTexts) {
    // No names, class or lookup are set; with both flags off, the pronoun takes its male form.
    const FillValues nobody;
    EXPECT_EQ(fillText("[{name}][{name2}][{class}][{var:gold}] {he}", nobody), "[][][][] he");
}

TEST(TextFill, TokensInListsEveryPlaceholderInOrder) {
    EXPECT_EQ(tokensIn("Hi {name}, {var:count} and {x:y}!"),
              (std::vector<TextToken>{{"name", std::nullopt}, {"var", "count"}, {"x", "y"}}));
    // Inner spaces or an empty part after the colon keep a placeholder out of the list, and the
    // case of the name is preserved.
    EXPECT_EQ(tokensIn("{{He}} { x } {a:} {b_2:c_3}{Z}"),
              (std::vector<TextToken>{{"He", std::nullopt}, {"b_2", "c_3"}, {"Z", std::nullopt}}));
    EXPECT_TRUE(tokensIn("plain").empty());
}

TEST(TextFill, KnownTokenNames) {
    ASSERT_EQ(textTokens().size(), 16u);
    EXPECT_EQ(textTokens()[7], "name8");
    EXPECT_EQ(textTokens()[15], "lad");
    EXPECT_TRUE(isTextToken("himself"));
    EXPECT_FALSE(isTextToken("name9"));
    // "var" is not a token by itself, since it needs a variable name after the colon.
    EXPECT_FALSE(isTextToken("var"));
    EXPECT_EQ(pronounForms().size(), 7u);
    EXPECT_EQ(neutralForms()[3].second, "themself");
}
