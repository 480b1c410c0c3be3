/*
 * Checks, on exact bytes and code units, the lenient UTF-8 reader, the UTF-16 conversions and the
 * case mapping.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"

TEST(DecodeUtf8Lenient, ReplacesMalformedBytesAndDropsOneByteOrderMark) {
    EXPECT_EQ(kestrune::decodeUtf8Lenient("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(kestrune::decodeUtf8Lenient("\xEF\xBB\xBF\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
    EXPECT_EQ(kestrune::decodeUtf8Lenient("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(kestrune::decodeUtf8Lenient("\xC3"), "\xEF\xBF\xBD");
    // These bytes would encode the surrogate U+D800, which UTF-8 forbids, so each of the three is
    // replaced on its own.
    EXPECT_EQ(kestrune::decodeUtf8Lenient("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(kestrune::decodeUtf8Lenient("é→🎲\xEF\xBF\xBD"), "é→🎲\xEF\xBF\xBD");
}

TEST(Utf16, CountsAndConvertsCodeUnits) {
    EXPECT_EQ(kestrune::utf16Length("a🎲é"), 4u);
    EXPECT_EQ(kestrune::toUtf16("a🎲"), (std::u16string{u'a', 0xD83C, 0xDFB2}));
    EXPECT_EQ(kestrune::fromUtf16(kestrune::toUtf16("x→🎲")), "x→🎲");
    EXPECT_EQ(kestrune::fromUtf16(std::u16string{0xD800, u'a'}), "\xEF\xBF\xBD" "a");
    // U+FF5E sorts after U+1F3B2 in UTF-8 byte order, before it in UTF-16.
    EXPECT_TRUE(kestrune::utf16Less("🎲", "～"));
    // The die starts with the unit 0xD83C, which is below 0xFF5E.
    EXPECT_FALSE(kestrune::utf16Less("～", "🎲"));
}

TEST(CaseMapping, CoversAsciiAndLatin1Only) {
    // ÿ and ß have no capital within Latin-1, and ÷ is no letter, so they stay.
    EXPECT_EQ(kestrune::toUpperCase("abc éÿß÷ ω"), "ABC Éÿß÷ ω");
    EXPECT_EQ(kestrune::toLowerCase("ÀÖØÞ × Ω Z"), "àöøþ × Ω z");
}
