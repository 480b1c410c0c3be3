/*
 * Checks the path of a text from JSON to the screen: paragraphsOf splits it, lines() wraps the
 * paragraphs into cached lines, and the paging calls move top within those lines. Code that
 * replaces the paragraphs after lines() has run must reset the cache itself.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/model/reader.hpp"

using kestrune::Json;
using kestrune::Reader;

namespace {

using Lines = std::vector<std::string>;

Reader of(Lines paragraphs, std::optional<std::string> image = std::nullopt) {
    Reader r;
    r.paragraphs = std::move(paragraphs);
    r.image = std::move(image);
    return r;
}

} // namespace

// List entries are kept one to one, even empty ones, and other values appear as their JSON text. A
// single string is split where a line holds nothing but white space, while a lone line break stays
// inside its paragraph.
TEST(Reader, ParagraphsComeFromListsAndFromBlankLines) {
    EXPECT_EQ(Reader::paragraphsOf(Json::parse(R"(["One", "", 3, {"a":1}])")), (Lines{"One", "", "3", R"({"a":1})"}));
    EXPECT_EQ(Reader::paragraphsOf(Json()), Lines{});
    EXPECT_EQ(Reader::paragraphsOf(Json(5)), Lines{});
    EXPECT_EQ(Reader::paragraphsOf(Json("  first\r\n  \t \r\nsecond\nstill second  \n\n\n\n  ")),
              (Lines{"first", "second\nstill second"}));
    EXPECT_EQ(Reader::paragraphsOf(Json("")), Lines{});
}

TEST(Reader, LinesWrapAt36WithAGapBetweenParagraphs) {
    Reader r = of({"One two", std::string(40, 'a') + " b", "x  \nlast"});
    EXPECT_EQ(r.lines(), (Lines{"One two", "", std::string(36, 'a'), "aaaa b", "", "x", "last"}));
    // A picture above text leaves the first line empty; an empty paragraph
    // shows as one empty line between the blank separators.
    EXPECT_EQ(of({"A", "", "B"}, "map").lines(), (Lines{"", "A", "", "", "", "B"}));
    EXPECT_EQ(of({}, "map").lines(), Lines{});
}

TEST(Reader, PagesKeepTheLastLineOfThePreviousPage) {
    Lines thirty;
    for (int i = 0; i < 30; ++i) thirty.push_back("line " + std::to_string(i));
    Reader r = of({});
    std::string text;
    for (const auto& line : thirty) text += line + "\n";
    r.paragraphs = {text};
    ASSERT_EQ(r.lines().size(), 31u);  // the final line break leaves an empty line
    r.paragraphs = {text.substr(0, text.size() - 1)};
    // Without this, lines() would still return the 31 lines of the earlier text.
    r.lineCache.reset();
    ASSERT_EQ(r.lines().size(), 30u);
    // A page shows 14 lines and moves by 13. The second step would reach 26 but stops at 30 - 14 =
    // 16; going back gives 16 - 13 = 3.
    EXPECT_TRUE(r.nextPage());
    EXPECT_EQ(r.top, 13);
    EXPECT_TRUE(r.nextPage());
    EXPECT_EQ(r.top, 16);
    EXPECT_FALSE(r.hasMore());
    EXPECT_FALSE(r.nextPage());
    EXPECT_EQ(r.top, 16);
    r.previousPage();
    EXPECT_EQ(r.top, 3);
    r.scroll(-10);
    EXPECT_EQ(r.top, 0);
}
