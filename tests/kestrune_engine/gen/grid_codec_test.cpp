/*
 * Checks the two directions of the map text format: encodeGrid turns a grid of tile ids into rows
 * of characters with a legend, and decodeGrid reads such a map back. The encoding tests fix which
 * character a tile gets: one kept from a given legend comes first, then the tile's preferred
 * character or capital, then a shared pool. The decoding tests fix what gaps, odd sizes and wrong
 * types become. The last test joins both, passing the map's own legend back in so that unchanged
 * cells keep their characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/default_tiles.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"

using kestrune::EncodedGrid;
using kestrune::Json;
using kestrune::TileGrid;
using Rows = std::vector<std::string>;

namespace {

// A grid of the given tile ids, one per cell, row by row.
TileGrid gridOf(const std::vector<std::vector<std::string>>& rows) {
    // The width comes from the first row, so there must be at least one row and none may be longer
    // than the first. Cells a shorter row leaves out keep the empty id.
    TileGrid grid(static_cast<int64_t>(rows.front().size()), static_cast<int64_t>(rows.size()), "");
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            grid.set(static_cast<int64_t>(x), static_cast<int64_t>(y), rows[y][x]);
        }
    }
    return grid;
}

// Distinct tile ids without preferred characters or sign letters.
std::vector<std::string> plainTiles(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        std::string id = "t";
        id += std::to_string(i);
        ids.push_back(id);
    }
    return ids;
}

} // namespace

TEST(EncodeGrid, AssignsPreferredCharactersInOrderOfFirstUse) {
    // Cells are read row by row, so water is met first and leads the legend. The swapped grid
    // below gives the same characters in the other order.
    const EncodedGrid out = encodeGrid(gridOf({{"water", "grass"}, {"grass", "grass"}}));
    EXPECT_EQ(kestrune::compactText(out.legend), R"({"w":"water",".":"grass"})");
    EXPECT_EQ(out.rows, (Rows{"w.", ".."}));
    const EncodedGrid both = encodeGrid(gridOf({{"grass", "water"}}));
    EXPECT_EQ(kestrune::compactText(both.legend), R"({".":"grass","w":"water"})");
}

TEST(EncodeGrid, KeepsTheCharactersItIsTold) {
    const TileGrid grid = gridOf({{"grass", "water", "field_fire", ""}});
    const EncodedGrid out = encodeGrid(grid, Json::parse(R"({"g":"grass","q":"rocks","G":"grass","ab":"water"})"));
    // grass keeps g (never "."), rocks keeps q reserved though absent, so
    // field_fire takes the first free pool character; a second character
    // for grass and a key of two characters reserve nothing.
    EXPECT_EQ(kestrune::compactText(out.legend), R"({"g":"grass","w":"water","!":"field_fire","\"":""})");
    // The empty id is encoded like a tile and takes the next pool character, a double quote.
    EXPECT_EQ(out.rows, (Rows{"gw!\""}));
}

TEST(EncodeGrid, SignTilesTakeTheirCapitalUnlessItIsKeptForAnother) {
    const TileGrid grid = gridOf({{"altar", "letter_a", "letter_b"}});
    const EncodedGrid out = encodeGrid(grid, Json::parse(R"({"A":"altar"})"));
    EXPECT_EQ(out.rows, (Rows{"A!B"}));
    EXPECT_EQ(kestrune::compactText(out.legend), R"({"A":"altar","!":"letter_a","B":"letter_b"})");
}

TEST(EncodeGrid, AllowsNinetyThreeTilesAndRefusesMore) {
    // 67 plain tiles use up the pool and the 26 letter tiles take the capitals, which makes 93.
    std::vector<std::string> ids = plainTiles(67);
    for (char c = 'a'; c <= 'z'; ++c) ids.push_back(std::string("letter_") + c);
    const EncodedGrid out = encodeGrid(gridOf({ids}));
    EXPECT_EQ(out.legend.size(), 93u);
    EXPECT_EQ(out.rows.front().substr(0, 3), "!\"&");
    EXPECT_EQ(out.rows.front().substr(67), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    try {
        // One plain tile more than the pool holds is refused although the capitals are unused:
        // they are not lent to other tiles.
        encodeGrid(gridOf({plainTiles(68)}));
        FAIL() << "no error";
    } catch (const kestrune::GenStateError& e) {
        EXPECT_STREQ(e.what(), "more than 93 different tiles on one map");
    }
    EXPECT_THROW(encodeGrid(gridOf({{"grass"}}), Json::array()), kestrune::GenTypeError);
}

TEST(DecodeGrid, ReadsLegendAndRowsWithTheirGaps) {
    const TileGrid grid = kestrune::decodeGrid(Json::parse(R"({"legend":{".":"grass","~":"water"},"rows":["~.","?"]})"));
    EXPECT_EQ(grid.width(), 2);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_FALSE(grid.wraps());
    // The unknown "?" and the cell missing after it both become the empty id.
    EXPECT_EQ(grid.cells(), (std::vector<std::string>{"water", "grass", "", ""}));

    // The é counts as one character although it takes two bytes in UTF-8. Width 2 cuts the row
    // after the first ".", height 3 adds an empty row, and the number 5 in the legend becomes the
    // text "5".
    const TileGrid sized = kestrune::decodeGrid(
        Json::parse(R"({"legend":{".":"grass","é":5},"rows":["é..."],"width":2,"height":3,"wrap":true})"));
    EXPECT_EQ(sized.width(), 2);
    EXPECT_EQ(sized.height(), 3);
    EXPECT_TRUE(sized.wraps());
    EXPECT_EQ(sized.cells(), (std::vector<std::string>{"5", "grass", "", "", "", ""}));

    // Only a real boolean turns wrapping on; the text "true" does not.
    EXPECT_FALSE(kestrune::decodeGrid(Json::parse(R"({"rows":["."],"wrap":"true"})")).wraps());
    EXPECT_EQ(kestrune::decodeGrid(Json::object()).cells().size(), 0u);
}

TEST(DecodeGrid, TakesTheMapsSizeAsTheLoaderReadsIt) {
    // A whole number written as 2.0 is accepted. A missing size, the text "4" and the fraction 2.5
    // all fall back to what the rows measure.
    const struct {
        const char* map;
        int64_t width;
        int64_t height;
    } cases[] = {
        {R"({"width":2.0,"height":3.0,"legend":{".":"grass"},"rows":["..",".."]})", 2, 3},
        {R"({"height":3,"legend":{".":"grass"},"rows":["...",".."]})", 3, 3},
        {R"({"legend":{".":"grass"},"rows":["...","..."]})", 3, 2},
        {R"({"width":"4","height":2.5,"rows":["...","..."]})", 3, 2},
    };
    for (const auto& c : cases) {
        const TileGrid grid = kestrune::decodeGrid(Json::parse(c.map));
        EXPECT_EQ(grid.width(), c.width) << c.map;
        EXPECT_EQ(grid.height(), c.height) << c.map;
    }
    EXPECT_EQ(kestrune::decodeGrid(Json::parse(cases[0].map)).at(1, 1), "grass");
}

TEST(DecodeGrid, RefusesValuesOfTheWrongKind) {
    for (const char* text : {R"({"legend":[]})", R"({"rows":"..."})"}) {
        EXPECT_THROW(kestrune::decodeGrid(Json::parse(text)), kestrune::GenTypeError) << text;
    }
    // The last case has an area of 0, so a limit on the area alone would let its huge height
    // through. A width of 4097 is one past the limit, and 4096 is still allowed below.
    for (const char* text : {R"({"width":100000,"height":100000})", R"({"width":4097,"height":1})",
                             R"({"width":0,"height":1000000000000})"}) {
        EXPECT_THROW(kestrune::decodeGrid(Json::parse(text)), kestrune::GenArgumentError) << text;
    }
    EXPECT_EQ(kestrune::decodeGrid(Json::parse(R"({"width":4096,"height":1})")).width(), 4096);
}

TEST(GridCodec, DecodingAndEncodingWithTheMapsLegendGivesTheMapBack) {
    const Json map = Json::parse(R"({"legend":{"#":"wall","_":"floor_stone","D":"door"},
                                     "rows":["#####","#_D_#","#####"]})");
    TileGrid grid = kestrune::decodeGrid(map);
    grid.set(1, 1, "locked_door");
    const EncodedGrid out = encodeGrid(grid, map["legend"]);
    EXPECT_EQ(out.rows, (Rows{"#####", "#lD_#", "#####"}));
    // Kept entries come first, in the order of the given legend, and the new tile is added last,
    // although its "l" stands before the "D" in the row.
    EXPECT_EQ(kestrune::compactText(out.legend), R"({"#":"wall","_":"floor_stone","D":"door","l":"locked_door"})");
}
