/*
 * Pins down the built-in font table: its ids and their order, the description of the default,
 * lookup by id and the sheet path of an entry. ids(), all() and byId() are checked against each
 * other, so adding or reordering a font means updating the lists here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/builtin_fonts.hpp"

using kestrune::BuiltinFonts;

TEST(BuiltinFonts, SevenFontsInTableOrder) {
    EXPECT_EQ(BuiltinFonts::ids(),
              (std::vector<std::string>{"classic", "fantasy", "scifi", "wasteland", "spy", "frontier", "cyber"}));
    EXPECT_EQ(BuiltinFonts::all().front().description, "square, bold 8-bit computer lettering (the default)");
}

TEST(BuiltinFonts, LookupByExactId) {
    const auto* spy = BuiltinFonts::byId("spy");
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(spy->name, "Typewriter");
    EXPECT_EQ(spy->description, "thin slab-serif typewriter of a case file: spy, thriller, mystery");
    EXPECT_EQ(BuiltinFonts::byId("scifi")->name, "Sci-fi");
    // Ids match case-sensitively, and an unknown or empty id gives null rather than the default
    // font.
    EXPECT_EQ(BuiltinFonts::byId("Classic"), nullptr);
    EXPECT_EQ(BuiltinFonts::byId(""), nullptr);
}

TEST(BuiltinFonts, SheetAssetOfEachFont) {
    // Only classic departs from the pattern font_ plus id, so its path cannot be derived from the
    // id.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"classic", "assets/fonts/font_8x8.png"},         {"fantasy", "assets/fonts/font_fantasy.png"},
        {"scifi", "assets/fonts/font_scifi.png"},         {"wasteland", "assets/fonts/font_wasteland.png"},
        {"spy", "assets/fonts/font_spy.png"},             {"frontier", "assets/fonts/font_frontier.png"},
        {"cyber", "assets/fonts/font_cyber.png"},
    };
    // Makes a font without a row here fail; the loop alone would not notice it.
    ASSERT_EQ(cases.size(), BuiltinFonts::all().size());
    for (const auto& [id, asset] : cases) {
        SCOPED_TRACE(id);
        const auto* font = BuiltinFonts::byId(id);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->asset(), asset);
    }
}
