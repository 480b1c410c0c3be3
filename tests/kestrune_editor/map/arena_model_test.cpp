/*
 * Checks the rules for an arena, the small board of 11 by 11 cells on which a fight starts. The
 * functions read the start cells of party and monsters from the arena's JSON, skip entries that
 * make no valid cell, and report problems as lines of text. Whether a tile can be walked on is
 * decided by a function passed in, so the tests choose the blocked tiles without loading a tile
 * list. Further tests cover the default starts and the search for places that use an arena.
 */
#include "kestrune_editor/map/arena_model.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

Json J(const char* text) { return Json::parse(text); }

bool everyTile(const std::optional<std::string>&) { return true; }

// The name is captured by value because the returned function outlives the argument. A cell
// without a tile id counts as walkable here.
TileWalkable refusing(const std::string& blocked) {
    return [blocked](const std::optional<std::string>& id) { return !id || *id != blocked; };
}

TEST(ArenaModel, ChecksOfAnArenaWithoutStarts) {
    // Monsters without starts are only given a note with the cell used instead, while the party is
    // measured against the size passed in, here 8.
    EXPECT_EQ(arenaWarnings(J("{}"), 8, everyTile),
              (std::vector<std::string>{"needs 8 party starts (has 0)", "no monster starts: foes start at (5, 1)"}));
    // More starts than the party size say nothing about the count.
    EXPECT_EQ(arenaWarnings(J(R"({"party": [{"x": 1, "y": 1}, {"x": 2, "y": 1}], "monsters": [{"x": 1, "y": 1}]})"), 1,
                            everyTile),
              std::vector<std::string>{});
}

TEST(ArenaModel, ChecksRepeatsOutsideAndBlockedStartsOnce) {
    const Json arena = J(R"({"party": [{"x": 4, "y": 9}, {"x": 4, "y": 9}, {"x": 11, "y": 3}],
                             "monsters": [{"x": 2, "y": 2}]})");
    // Cells run from 0 to 10, so x = 11 is just outside. The messages count starts from 1, and the
    // second (4, 9) is the one reported, not the first.
    EXPECT_EQ(arenaWarnings(arena, 3, everyTile),
              (std::vector<std::string>{"party start 2 (4, 9) repeats an earlier start",
                                        "party start 3 (11, 3) is outside the arena"}));

    // A wall at (5, 9): the party start there is reported, a repeat of it
    // only as a repeat, and a monster start on it not at all.
    Json walled = J(R"({"legend": {".": "grass", "#": "wall"}, "party": [{"x": 5, "y": 9}, {"x": 5, "y": 9}],
                        "monsters": [{"x": 5, "y": 9}, {"x": -1, "y": 0}]})");
    Json rows = Json::array();
    // Puts one wall into an otherwise open board, at column 5 of row 9, since the first index is
    // the column within a row's string.
    for (int y = 0; y < 11; ++y) rows.push_back(y == 9 ? std::string(".....#.....") : std::string(11, '.'));
    walled["rows"] = rows;
    EXPECT_EQ(arenaWarnings(walled, 2, refusing("wall")),
              (std::vector<std::string>{"party start 1 (5, 9) is on wall, which is not walkable",
                                        "party start 2 (5, 9) repeats an earlier start",
                                        "monster start 2 (-1, 0) is outside the arena"}));
    // Every blocked start is flagged, repeats included.
    EXPECT_EQ(blockedPartyStarts(walled, refusing("wall")), (std::set<int64_t>{0, 1}));
    // A cell the legend lacks is "?".
    EXPECT_EQ(arenaWarnings(J(R"({"party": [{"x": 0, "y": 0}], "monsters": [{"x": 0, "y": 0}]})"), 1,
                            [](const std::optional<std::string>&) { return false; }),
              std::vector<std::string>{"party start 1 (0, 0) is on ?, which is not walkable"});
}

TEST(ArenaModel, StartsAreReadLenientlyAndPositionsStayStored) {
    // A start at 4.0 stands on cell 4, as the game reads it; one at 2.5 or
    // 1e300 stands on none.
    const Json arena = J(R"({"party": ["junk", {"x": 2, "y": 3}, {"x": "3", "y": 4}, {"x": 4.0, "y": 3},
        {"x": 2.5, "y": 3}, {"x": 1e300, "y": 3}, {"x": 7, "y": 1}]})");
    // Of seven entries three remain: those at positions 1, 3 and 6. A start's number counts only
    // the valid ones, while its position is its index in the stored array, which an edit of the
    // JSON needs.
    const std::vector<Cell> starts = arenaStarts(arena, "party");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], (Cell{2, 3}));
    EXPECT_EQ(starts[1], (Cell{4, 3}));
    EXPECT_EQ(starts[2], (Cell{7, 1}));
    EXPECT_EQ(arenaStartPositions(arena, "party"), (std::vector<int64_t>{1, 3, 6}));
    EXPECT_EQ(arenaStartAt(arena, "party", 2, 3), 1);
    EXPECT_EQ(arenaStartAt(arena, "party", 4, 3), 3);
    EXPECT_EQ(arenaStartAt(arena, "party", 7, 1), 6);
    // The entry with x "3" and y 4 looks like this cell, but a number written as a string isn't
    // read, so no start stands here.
    EXPECT_EQ(arenaStartAt(arena, "party", 3, 4), -1);
    EXPECT_EQ(arenaStartAt(J(R"({"party": {"x": 1}})"), "party", 1, 1), -1);
    // Position 6 is the third valid start and so has number 2, counted from 0. Skipped entries
    // have no number at all.
    EXPECT_EQ(arenaStartNumber(arena, "party", 6), 2);
    EXPECT_EQ(arenaStartNumber(arena, "party", 0), std::nullopt);
    EXPECT_EQ(arenaStartNumber(arena, "party", 4), std::nullopt);
    // The blocked set counts start numbers, not stored positions.
    EXPECT_EQ(blockedPartyStarts(arena, [](const std::optional<std::string>&) { return false; }),
              (std::set<int64_t>{0, 1, 2}));
}

TEST(ArenaModel, DefaultStarts) {
    // The party fills row 9 from the middle column outwards, 5, 4, 6, 3, 7, and goes on in row 10.
    // The monsters mirror this at the top with rows 1 and 0. The order matters because it is also
    // the order of the start numbers.
    EXPECT_EQ(defaultArenaStarts("party"), J(R"([{"x":5,"y":9},{"x":4,"y":9},{"x":6,"y":9},{"x":3,"y":9},{"x":7,"y":9},
                                                {"x":5,"y":10},{"x":4,"y":10},{"x":6,"y":10}])"));
    EXPECT_EQ(defaultArenaStarts("monsters"), J(R"([{"x":5,"y":1},{"x":4,"y":1},{"x":6,"y":1},{"x":3,"y":1},{"x":7,"y":1},
                                                   {"x":5,"y":0},{"x":4,"y":0},{"x":6,"y":0}])"));
    EXPECT_EQ(arenaStartLimit("party"), 8);
    EXPECT_EQ(arenaStartLimit("monsters"), 16);
}

TEST(ArenaModel, UsesListTilesFirstThenDungeons) {
    const Json deep = J(R"({"arena": "pit"})");
    const Json other = J(R"({"arena": "ring"})");
    const Json tiles = J(R"({"tiles": [{"id": "sand", "arena": "pit"}, {"id": "grass"}, "junk"]})");
    const Json map = J(R"({"arena": "pit"})");
    // The table holds pointers to the Json values above, which therefore have to outlive it. The
    // tile list stands last on purpose, to show that the result is not simply in the order of the
    // files.
    const ParsedFiles files = {{"dungeons/deep/mines.json", &deep},
                               {"dungeons/cave.json", &other},
                               {"maps/town.json", &map},
                               {"tiles.json", &tiles}};
    // The map names the same arena but is not listed, since only tiles and dungeons count as uses.
    // A dungeon is named by its path without the leading folder and the extension, so nested
    // folders stay visible.
    EXPECT_EQ(arenaUses(files, "pit"), (std::vector<std::string>{"tile sand", "dungeon deep/mines"}));
    EXPECT_TRUE(arenaUses(files, "none").empty());
}

} // namespace
} // namespace kestrune
