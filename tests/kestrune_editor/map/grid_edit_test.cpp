/*
 * Checks the editable character grid and the helpers around it: reading it from JSON, painting,
 * line, rectangle and flood shapes, resizing, and finding what stands on a cell. A grid is read
 * with GridEdit::fromJson, changed in memory, and then compared with the stored JSON by gridEdits,
 * which yields the paths and values to write back. Legend characters are chosen while painting, so
 * several tests follow which character a new id receives. The position tests also run the engine's
 * own loader, so that editor and game agree on which numbers name a cell.
 */
#include "kestrune_editor/map/grid_edit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/validation_report.hpp"

namespace kestrune {
namespace {

Json J(const char* text) { return Json::parse(text); }

// Keeps order and duplicates as given. The vectors are compared element by element, so the order
// in which a shape lists its cells is part of what is tested.
std::vector<Cell> cells(std::initializer_list<std::pair<int64_t, int64_t>> list) {
    std::vector<Cell> out;
    for (const auto& [x, y] : list) out.push_back({x, y});
    return out;
}

TEST(GridEdit, ReadsOnlyWellFormedLegendAndRows) {
    // The number 7 is dropped and does not become an empty row, so the height is 2. The longest
    // row sets the width, and "#." is filled with "#", the first legend character. A "." without a
    // legend entry stays in the row but has no id.
    const GridEdit grid = GridEdit::fromJson(J(R"({"legend": {"#": "wall", "ab": "x", "g": 5}, "rows": ["#.", 7, "###"]})"));
    EXPECT_EQ(grid.legendJson(), J(R"({"#": "wall"})"));
    EXPECT_EQ(grid.rowsJson(), J(R"(["#.#", "###"])"));
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_EQ(grid.idAt(1, 0), std::nullopt);  // "." is not in the legend
    EXPECT_EQ(grid.idAt(2, 0), std::optional<std::string>("wall"));

    // Without a legend the filler is ".", both for the short row and for the missing second one.
    const GridEdit empty = GridEdit::fromJson(J(R"({"rows": ["ab"]})"), 3, 2);
    EXPECT_EQ(empty.rowsJson(), J(R"(["ab.", "..."])"));
    EXPECT_EQ(empty.idAt(2, 1), std::nullopt);

    // A negative size counts as 0.
    const GridEdit negative = GridEdit::fromJson(J(R"({"rows": ["ab"]})"), 2, -5);
    EXPECT_EQ(negative.height(), 0);
}

TEST(GridEdit, ASideBeyondTheLimitIsRefusedBeforeAnythingIsBuilt) {
    const std::string refused = "grid too large: 4097 \u00d7 1 (at most 4096 a side)";
    // Returns an empty text when nothing is thrown, so a missing refusal shows up as a failed
    // comparison.
    const auto message = [](const auto& build) -> std::string {
        try {
            build();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    };
    const Json wide = Json{{"rows", Json::array({std::string(4097, '.')})}};
    EXPECT_EQ(message([&] { GridEdit::fromJson(wide); }), refused) << "the longest row gives the width";
    EXPECT_EQ(message([&] { GridEdit::fromJson(J("{}"), 4097, 1); }), refused);
    // 2 to the power of 40 has 32 zero low bits, so cutting it to 32 bits would turn it into an
    // acceptable 0. The width of 0 also shows that each side is checked by itself, as a product of
    // the sides would be 0.
    EXPECT_EQ(message([&] { GridEdit::fromJson(J("{}"), 0, int64_t{1} << 40); }),
              "grid too large: 0 \u00d7 1099511627776 (at most 4096 a side)");
    EXPECT_EQ(message([&] { GridEdit::fromJson(J("{}"), int64_t{1} << 40, -5); }),
              "grid too large: 1099511627776 \u00d7 0 (at most 4096 a side)");

    // 4096 itself is still allowed, for reading and for resizing alike.
    const GridEdit widest = GridEdit::fromJson(J("{}"), 4096, 1);
    EXPECT_EQ(widest.width(), 4096);
    EXPECT_EQ(GridEdit::fromJson(J("{}"), 1, 4096).height(), 4096);
    EXPECT_EQ(message([&] { widest.resized(4097, 1, "grass"); }), refused);
    EXPECT_EQ(widest.resized(1, 4096, "grass").height(), 4096);
}

TEST(GridEdit, PaintingPicksLegendCharactersInOrder) {
    GridEdit grid = GridEdit::fromJson(J(R"({"legend": {".": "floor", "g": "gravel"}, "rows": ["...", "..."]})"));
    // The count is of cells that changed: the repeated cell counts once and (9, 9) is outside. As
    // "g" belongs to gravel, grass takes the capital "G".
    EXPECT_EQ(grid.paint(cells({{0, 0}, {0, 0}, {9, 9}}), "grass"), 1);
    EXPECT_EQ(grid.rowsJson()[0], "G..");
    EXPECT_EQ(grid.paint(cells({{0, 0}}), "grass"), 0);
    // The underscore is passed over for the "4" that follows it. An id of "~~~" has no letter or
    // digit to offer and ends up with "!".
    EXPECT_EQ(grid.paint(cells({{1, 0}}), "_42"), 1);
    EXPECT_EQ(grid.paint(cells({{2, 0}}), "~~~"), 1);
    EXPECT_EQ(grid.legendJson(), J(R"({".": "floor", "g": "gravel", "G": "grass", "4": "_42", "!": "~~~"})"));

    // Unused entries stay until a new id finds no candidate at all.
    GridEdit full = GridEdit::fromJson(J(R"({"legend": {}, "rows": []})"));
    // Gives each pool character its own id and uses it once in the row, so no entry is free to be
    // replaced.
    std::u16string row;
    for (char16_t c : GridEdit::charPool()) {
        std::string id = "t";
        id += std::to_string(c);
        full.legend.emplace_back(c, id);
        row.push_back(c);
    }
    full.rows = {row};
    EXPECT_EQ(GridEdit::charPool().size(), 92u);
    try {
        full.paint(cells({{0, 0}}), "new_tile");
        FAIL() << "painted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no free legend character left for \"new_tile\"");
    }
    // The refusal comes before any cell is written, even though painting this cell would itself
    // have freed a character.
    EXPECT_EQ(full.rows[0], row);
    // Overwriting cell 5 leaves its character without a use. The new id can then replace that
    // entry, which is why the legend stays at 92.
    full.rows[0][5] = full.rows[0][0];  // one character now unused
    EXPECT_EQ(full.paint(cells({{1, 0}}), "new_tile"), 1);
    EXPECT_EQ(full.legend.size(), 92u);
}

TEST(GridEdit, LinesRectanglesAndFlood) {
    // The middle cell lies exactly between two rows, and the direction decides the rounding: (1,
    // 1) going out, (1, 0) coming back. A line starts at its first argument, whereas a rectangle
    // runs row by row from the top left whichever corners are given.
    EXPECT_EQ(lineCells({0, 0}, {2, 1}), cells({{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(lineCells({2, 1}, {0, 0}), cells({{2, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(lineCells({3, 3}, {3, 3}), cells({{3, 3}}));
    EXPECT_EQ(rectCells({2, 1}, {0, 0}), cells({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(rectCells({0, 0}, {2, 2}, false).size(), 8u);
    // With false only the outline is returned. A 2 by 4 rectangle has no inside, so its 8 cells
    // are all outline and none is listed twice.
    EXPECT_EQ(rectCells({0, 0}, {1, 3}, false).size(), 8u);

    // "a" and "b" both mean grass, yet fill separately; diagonals never join.
    const GridEdit grid =
        GridEdit::fromJson(J(R"({"legend": {"a": "grass", "b": "grass", "#": "wall"}, "rows": ["aab", "#a#", "a#a"]})"));
    // The fill compares characters, not ids, so it stops at "b" in (2, 0). The "a" at (0, 2)
    // touches (1, 1) by a corner and is left out.
    EXPECT_EQ(grid.floodRegion(0, 0), cells({{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(grid.floodRegion(0, 2), cells({{0, 2}}));
    EXPECT_TRUE(grid.floodRegion(5, 5).empty());
}

TEST(GridEdit, EditsOfAPaintedGrid) {
    const Json stored = J(R"({"legend": {".": "grass", "#": "wall"}, "rows": ["...", "...", "..."]})");
    GridEdit known = GridEdit::fromJson(stored);
    known.paint(cells({{1, 1}}), "wall");
    // Each edit is a path and a new value; text keys step into objects and integers into arrays.
    // Wall is already in the legend, so one row is enough. The water stroke below needs four
    // edits: the whole legend first, then its three rows.
    const auto rowOnly = gridEdits(stored, known);
    ASSERT_EQ(rowOnly.size(), 1u);
    EXPECT_EQ(rowOnly[0].first, (std::vector<JsonKey>{std::string("rows"), int64_t{1}}));
    EXPECT_EQ(rowOnly[0].second, ".#.");

    GridEdit fresh = GridEdit::fromJson(stored);
    fresh.paint(lineCells({0, 0}, {0, 2}), "water");
    const auto stroke = gridEdits(stored, fresh);
    ASSERT_EQ(stroke.size(), 4u);
    EXPECT_EQ(stroke[0].first, (std::vector<JsonKey>{std::string("legend")}));
    EXPECT_EQ(stroke[0].second, J(R"({".": "grass", "#": "wall", "w": "water"})"));
    EXPECT_EQ(stroke[3].first, (std::vector<JsonKey>{std::string("rows"), int64_t{2}}));

    const Json ragged = J(R"({"legend": {".": "grass"}, "rows": ["...", "..", "..."]})");
    GridEdit fixed = GridEdit::fromJson(ragged);
    fixed.paint(cells({{0, 0}}), "grass");  // nothing changes
    EXPECT_EQ(gridEdits(ragged, fixed).size(), 1u);  // still the ragged rows are rewritten whole
    EXPECT_EQ(gridEdits(ragged, fixed)[0].second, J(R"(["...", "...", "..."])"));
}

TEST(GridEdit, EntitiesAtACell) {
    const Json map = J(R"({
        "npcs": [{"id": "a", "x": 2, "y": 2}, {"id": "b", "x": 2, "y": 2}, {"id": "c", "x": "2", "y": 2}],
        "objects": [{"x": 2, "y": 2}],
        "events": [{"x": 0, "y": 0, "w": 3, "h": 3}, {"x": 1, "y": 1, "w": 0}]
    })");
    // Later entries of a list come first, and the lists follow in the order npcs, objects, events.
    // The npc whose x is text is no hit. The 3 by 3 event covers 0 to 2, so (3, 3) finds nothing.
    const auto hits = entitiesAt(map, 2, 2);
    const std::vector<std::pair<std::string, int64_t>> expected = {{"npcs", 1}, {"npcs", 0}, {"objects", 0}, {"events", 0}};
    EXPECT_EQ(hits, expected);
    EXPECT_TRUE(entitiesAt(map, 3, 3).empty());
    EXPECT_EQ(entitiesAt(map, 2, 2, {"events"}).size(), 1u);
}

TEST(GridEdit, PositionsAreReadAsTheLoaderReadsThem) {
    // What the loader reads as a position's integer (3.0 is 3) is a cell on
    // every grid page; what it refuses with "expected an integer" is none.
    const std::pair<const char*, std::optional<int64_t>> numbers[] = {
        {"3", 3},
        {"3.0", 3},
        {"-2.0", -2},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"2.5", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"9.3e18", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& [text, whole] : numbers) {
        const Json object{{"x", J(text)}, {"y", 0}};
        EXPECT_EQ(wholeNumberAt(object, "x"), whole) << text;
        ValidationReport report;
        const int64_t loaded = readPosition(JsonNode(&object, "m.json", "", &report)).x;
        // The y of 0 is valid, so the search for the message about x alone tells whether the
        // loader accepted the number.
        const bool refused = std::find(report.errors.begin(), report.errors.end(), "m.json: x: expected an integer") !=
                             report.errors.end();
        EXPECT_EQ(refused, !whole) << text;
        if (whole) {
            EXPECT_EQ(loaded, *whole) << text;
        }
    }

    // A person and an area written with reals stand where the game puts
    // them, and move with the content as whole numbers; what is no cell
    // stays as it was written.
    const Json map = J(R"({"width": 6, "height": 1, "legend": {".": "grass"}, "rows": ["......"],
        "npcs": [{"id": "whole", "x": 3.0, "y": 0.0}, {"id": "half", "x": 2.5, "y": 0}, {"id": "far", "x": 1e300, "y": 0}],
        "events": [{"x": 4, "y": 0, "w": 2.0, "h": 1.0}]})");
    using Hits = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(entitiesAt(map, 3, 0), (Hits{{"npcs", 0}}));
    EXPECT_EQ(entitiesAt(map, 2, 0), Hits{});
    // The event starts at x 4 with a width of 2.0 and so covers 4 and 5.
    EXPECT_EQ(entitiesAt(map, 5, 0), (Hits{{"events", 0}}));
    // The shift of 1 turns 3.0 into 4, while 2.5 and 1e300 name no cell and are not shifted. The
    // event's width and height are no positions and keep their reals.
    const Json moved = resizeMap(map, 7, 1, 1, 0, "grass");
    EXPECT_EQ(compactText(moved.at("npcs")),
              R"([{"id":"whole","x":4,"y":0},{"id":"half","x":2.5,"y":0},{"id":"far","x":1e+300,"y":0}])");
    EXPECT_EQ(compactText(moved.at("events")), R"([{"x":5,"y":0,"w":2.0,"h":1.0}])");
}

TEST(GridEdit, ResizingMovesContentAndEntities) {
    const GridEdit grid = GridEdit::fromJson(J(R"({"legend": {".": "grass", "#": "wall", "~": "water"}, "rows": ["#.", ".."]})"));
    // The last two arguments move the old content, here by one cell right and down, and sand fills
    // the rest. Water is on no cell, so its entry is dropped.
    const GridEdit bigger = grid.resized(3, 3, "sand", 1, 1);
    EXPECT_EQ(bigger.rowsJson(), J(R"(["sss", "s#.", "s.."])"));
    EXPECT_EQ(bigger.legendJson(), J(R"({".": "grass", "#": "wall", "s": "sand"})"));
    // A shift of -1 pushes the wall out on the left. No cell needs filling, so sand gets no entry
    // either.
    const GridEdit cut = grid.resized(1, 1, "sand", -1, 0);
    EXPECT_EQ(cut.rowsJson(), J(R"(["."])"));
    EXPECT_EQ(cut.legendJson(), J(R"({".": "grass"})"));

    const Json map = J(R"({"id": "m", "width": 2, "height": 2, "legend": {".": "grass"}, "rows": ["..", ".."],
        "start": {"x": 1, "y": 1}, "npcs": [{"id": "n", "x": 1, "y": 0}, {"id": "far"}]})");
    // A shift of -2 takes x from 1 to -1. Entities and the start are kept outside the grid here,
    // neither removed nor clamped, and an entry without a position is left as it is.
    const Json resized = resizeMap(map, 4, 2, -2, 0, "grass");
    EXPECT_EQ(resized.at("width"), 4);
    EXPECT_EQ(resized.at("npcs")[0].at("x"), -1);
    EXPECT_EQ(resized.at("npcs")[1], J(R"({"id": "far"})"));
    EXPECT_EQ(resized.at("start"), J(R"({"x": -1, "y": 1})"));
    // Missing size keys are added behind the existing ones, and no legend, start or entity list is
    // made up.
    const Json bare = resizeMap(J(R"({"id": "m", "rows": ["."]})"), 2, 1, 0, 0, "grass");
    std::vector<std::string> keys;
    for (const auto& [k, v] : bare.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "rows", "width", "height"}));
}

// A tool enum local to this test, which works because strokeShapeOf accepts any enum with these
// enumerator names. Tools that draw no stroke, such as select and fill, give nullopt.
enum class ToyTool { select, pencil, line, rect, box, fill };

TEST(GridEdit, StrokeShapesOfToolsAndClampedCells) {
    EXPECT_EQ(strokeShapeOf(ToyTool::pencil), StrokeShape::freehand);
    EXPECT_EQ(strokeShapeOf(ToyTool::line), StrokeShape::line);
    EXPECT_EQ(strokeShapeOf(ToyTool::rect), StrokeShape::rect);
    EXPECT_EQ(strokeShapeOf(ToyTool::box), StrokeShape::box);
    EXPECT_EQ(strokeShapeOf(ToyTool::select), std::nullopt);
    EXPECT_EQ(strokeShapeOf(ToyTool::fill), std::nullopt);

    // Each axis is limited by itself to 0 up to size minus 1, so in a 5 by 3 grid (-3, 4) lands on
    // (0, 2).
    EXPECT_EQ(clampToGrid({-3, 4}, 5, 3), (Cell{0, 2}));
    EXPECT_EQ(clampToGrid({7, -1}, 5, 3), (Cell{4, 0}));
    EXPECT_EQ(clampToGrid({2, 1}, 5, 3), (Cell{2, 1}));
}

} // namespace
} // namespace kestrune
