/*
 * Runs Grid::parse on small JSON documents and compares both the grid and the exact list of
 * reported problems. ReadFixture holds the document and collects the errors, so parse can report
 * several of them and still return a grid to query. legend() and idAt() then show which characters
 * got a tile id and what a cell resolves to.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/tile_grid.hpp"
#include "tests/kestrune_engine/data/read_fixture.hpp"

using namespace kestrune;
using kestrune::testing::Lines;
using kestrune::testing::ReadFixture;

TEST(Grid, SizeChecksReportRowsAsRead) {
    struct Case {
        const char* rows;
        std::optional<int64_t> width;
        std::optional<int64_t> height;
        Lines errors;
    };
    // Rows are measured against the first row, and that width against the declared one: two rows
    // of 12 with 11 expected give one width error and no row errors. The die in the last case
    // takes two UTF-16 code units, so it fits a width of 2, but each half is looked up alone and
    // printed as U+FFFD.
    const std::vector<Case> cases = {
        {R"(["...........","...........",".........."])", 11, std::nullopt,
         {"f.json: rows[2]: row length 10, expected 11"}},
        {R"(["............","............"])", 11, std::nullopt, {"f.json: rows: width is 12, expected 11"}},
        {R"(["..","..."])", 2, 3, {"f.json: rows: height is 2, expected 3", "f.json: rows[1]: row length 3, expected 2"}},
        {R"([])", 11, 11, {"f.json: rows: width is 0, expected 11", "f.json: rows: height is 0, expected 11"}},
        {R"(["..","é."])", 2, 2, {}},  // one code unit per accented letter
        {R"(["..","🎲"])", 2, 2, {"f.json: rows: characters not in legend: \"\xEF\xBF\xBD\" \"\xEF\xBF\xBD\""}},
    };
    for (const auto& c : cases) {
        ReadFixture f(std::string(R"({"legend":{".":"grass","é":"sand"},"rows":)") + c.rows + "}");
        const Grid grid = Grid::parse(f.root(), c.width, c.height);
        EXPECT_EQ(f.errors(), c.errors) << c.rows;
    }
}

TEST(Grid, LegendProblemsAndUnknownCharactersInOrder) {
    ReadFixture f(R"({"legend":{".":"grass","ab":"wall","#":5},"rows":[".b.","a.b","##."]})");
    const Grid grid = Grid::parse(f.root());
    // Unknown characters are listed once each, in the order the rows first show them. "#" is among
    // them because its entry, with 5 for an id, was dropped.
    EXPECT_EQ(f.errors(), (Lines{"f.json: legend: key \"ab\" must be a single character",
                                 "f.json: legend.#: expected a tile id",
                                 "f.json: rows: characters not in legend: \"b\" \"a\" \"#\""}));
    EXPECT_EQ(grid.legend(), (Grid::Legend{{".", "grass"}, {"ab", "wall"}}));
    EXPECT_EQ(grid.idAt(1, 1), std::optional<std::string_view>("grass"));
    EXPECT_EQ(grid.idAt(0, 1), std::nullopt);  // "ab" matches no cell
}

TEST(Grid, IdAtNeverLeavesTheRow) {
    ReadFixture f(R"({"legend":{".":"grass","~":"water","ø":"ice"},"rows":["..~","ø"]})");
    const Grid grid = Grid::parse(f.root());
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_EQ(grid.idAt(2, 0), std::optional<std::string_view>("water"));
    EXPECT_EQ(grid.idAt(0, 1), std::optional<std::string_view>("ice"));
    // (1,1) lies inside the width of 3 but past the end of the row "ø", which has one cell.
    for (const auto& [x, y] : std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {3, 0}, {-1, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(grid.idAt(x, y), std::nullopt) << x << "," << y;
    }
    ReadFixture empty(R"({"rows":[]})");
    EXPECT_EQ(Grid::parse(empty.root()).idAt(0, 0), std::nullopt);
    EXPECT_EQ(Grid().idAt(0, 0), std::nullopt);
}

TEST(Grid, BaseLegendIsExtendedAndOverridden) {
    const Grid::Legend base = {{"#", "wall"}, {".", "floor"}, {"c", "chest"}};
    ReadFixture f(R"({"legend":{".":"room","t":"trap_pit"},"rows":["#.ct"]})");
    const Grid grid = Grid::parse(f.root(), std::nullopt, std::nullopt, &base);
    EXPECT_TRUE(f.errors().empty());
    // "." takes the file's own id, "#" and "c" come from the base, and "t" is added.
    EXPECT_EQ(grid.legend(), (Grid::Legend{{"#", "wall"}, {".", "room"}, {"c", "chest"}, {"t", "trap_pit"}}));
    EXPECT_EQ(grid.idAt(1, 0), std::optional<std::string_view>("room"));
    EXPECT_EQ(grid.idAt(2, 0), std::optional<std::string_view>("chest"));
}

TEST(Grid, MissingRowsAreReported) {
    ReadFixture f(R"({"legend":{}})");
    const Grid grid = Grid::parse(f.root(), 11, 11);
    // Missing rows count as an empty list, so the size checks still run.
    EXPECT_EQ(f.errors(), (Lines{"f.json: rows: missing list of strings", "f.json: rows: width is 0, expected 11",
                                 "f.json: rows: height is 0, expected 11"}));
}
