#include <gtest/gtest.h>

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
    EXPECT_EQ(BuiltinFonts::byId("Classic"), nullptr);
    EXPECT_EQ(BuiltinFonts::byId(""), nullptr);
}
