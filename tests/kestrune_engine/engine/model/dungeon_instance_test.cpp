/*
 * Checks the state a dungeon keeps on top of its module definition: changed cells, drops, monsters
 * and cleared rooms. Apart from the table of cell types, the tests load the cellar module, hold it
 * in a local and build an instance from its definition. Lookups take level, x and y; x and y wrap
 * at the level size, the level does not. Writes wrap the same way, so a cell has one key however
 * it is addressed.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/model/dungeon_instance.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Two levels of 4 × 4: walls round a floor, a ladder down at (1, 1) on level
// 0 and a room at (2, 2) on level 1.
std::shared_ptr<const GameModule> cellar() {
    ModuleFiles files = townFiles();
    files["module.json"] =
        R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],"dungeons":["cellar"]})";
    std::string room = arenaRows();
    // The arena rows are spliced in as the value of "rows", so they must be a whole JSON array;
    // the tail then closes the room, the list of rooms and the dungeon. The den's x and y point at
    // the r in row 2, column 2 of level 1.
    files["dungeons/cellar.json"] = R"({"id":"cellar","name":"Cellar","size":4,"start":{"x":1,"y":2},
        "legend":{"#":"wall",".":"floor","d":"ladder_down","u":"ladder_up","r":"room"},
        "levels":[{"rows":["####","#d.#","#..#","####"]},{"rows":["####","#u.#","#.r#","####"]}],
        "rooms":[{"id":"den","level":1,"x":2,"y":2,"party":{"any":[{"x":5,"y":9}]},"legend":{".":"grass"},"rows":)" +
                                    room + "}]}";
    return loadModule(files);
}

} // namespace

TEST(DungeonInstance, CellsWrapAndLevelsOutOfRangeAreWall) {
    const auto module = cellar();
    DungeonInstance d(*module->dungeons().find("cellar"));
    EXPECT_EQ(d.cellAt(0, 1, 1), "ladder_down");
    EXPECT_EQ(d.cellAt(0, 5, -3), "ladder_down");  // wraps at size 4
    EXPECT_EQ(d.cellAt(-1, 1, 1), "wall");
    EXPECT_EQ(d.cellAt(2, 1, 1), "wall");
    // Writes to levels that do not exist must leave no entry, or the save piece would carry cells
    // that read as wall anyway.
    d.setCell(2, 1, 1, "floor");
    d.setCell(-1, 1, 1, "floor");
    EXPECT_TRUE(d.cells.empty());
    EXPECT_EQ(DungeonInstance::cellKey(0, 3, 5), "0,3,5");
}

// Keys read level, x, y, and only differences from the level grid are written. An empty drops map
// is left out, which is why a fresh instance gives "{}".
TEST(DungeonInstance, ChangedCellsAndDropsMakeTheSavePiece) {
    const auto module = cellar();
    DungeonInstance d(*module->dungeons().find("cellar"));
    EXPECT_EQ(d.toJson().dump(), "{}");
    d.setCell(0, 2, 1, "chest");
    d.setCell(1, 6, 1, "door");  // stored under the wrapped cell
    EXPECT_EQ(d.cellAt(1, 2, 1), "door");
    EXPECT_EQ(d.toJson().dump(), R"({"0,2,1":"chest","1,2,1":"door"})");
    d.setCell(0, 2, 1, "floor");  // the level's own type again
    d.drops.set("1,1,2", 30);
    EXPECT_EQ(d.toJson().dump(), R"({"1,2,1":"door","drops":{"1,1,2":30}})");
}

TEST(DungeonInstance, RoomsAndMonstersAreFoundOnWrappedCells) {
    const auto module = cellar();
    DungeonInstance d(*module->dungeons().find("cellar"));
    ASSERT_NE(d.roomAt(1, 6, -2), nullptr);
    EXPECT_EQ(d.roomAt(1, 2, 2)->id, "den");
    EXPECT_EQ(d.roomAt(0, 2, 2), nullptr);

    EXPECT_EQ(d.monsterAt(0, 1, 2), nullptr);
    EXPECT_TRUE(d.monsters.empty());  // looking does not make a list
    auto rat = std::make_shared<Monster>(*module->monsters().find("rat"), 1, 2);
    // monstersOn makes the level's list on first use and returns it by reference, so the push
    // reaches the instance. The rat at (1, 2) is then found at (5, 6), since 5 - 4 = 1 and 6 - 4 =
    // 2.
    d.monstersOn(0).push_back(rat);
    EXPECT_EQ(d.monsterAt(0, 5, 6), rat);
    EXPECT_EQ(d.monsterAt(1, 1, 2), nullptr);

    d.cleared.insert("den");
    d.resetTemporary();
    EXPECT_TRUE(d.monsters.empty());
    EXPECT_TRUE(d.cleared.empty());
}

// No column follows from another: a door is opaque yet does not block, an energy field blocks yet
// is not opaque, and a secret door does not block yet no monster may stand there.
TEST(DungeonInstance, CellTypeTests) {
    struct Row {
        std::string_view type;
        bool opaque;
        bool blocks;
        bool monsterCanStand;
        std::optional<std::string_view> texture;
    };
    const Row rows[] = {
        {"wall", true, true, false, std::nullopt},
        {"door", true, false, true, std::nullopt},
        {"secret_door", true, false, false, std::nullopt},
        {"floor", false, false, true, std::nullopt},
        {"room", false, false, false, std::nullopt},
        {"field_energy", false, true, false, "field_energy"},
        {"field_fire", false, false, false, "field_fire"},
        {"fountain_heal", false, false, true, "fountain"},
        {"ladder_both", false, false, true, "ladder_both"},
        {"chest", false, false, true, "chest"},
        {"trap_pit", false, false, true, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DungeonInstance::opaque(row.type), row.opaque) << row.type;
        EXPECT_EQ(DungeonInstance::blocks(row.type), row.blocks) << row.type;
        EXPECT_EQ(DungeonInstance::monsterCanStand(row.type), row.monsterCanStand) << row.type;
        EXPECT_EQ(DungeonInstance::objectTexture(row.type), row.texture) << row.type;
    }
}

TEST(DungeonState, LooksAtCellsAroundTheParty) {
    const auto module = cellar();
    DungeonInstance d(*module->dungeons().find("cellar"));
    // The state holds the address of d, so d must outlive it. From (1, 2) the offset (0, -1) lands
    // on (1, 1) and (-1, 0) on (0, 2).
    const DungeonState state{&d, 0, 1, 2, Direction::north};
    EXPECT_EQ(state.id(), "cellar");
    EXPECT_EQ(state.cell(), "floor");
    EXPECT_EQ(state.cell(0, -1), "ladder_down");
    EXPECT_EQ(state.cell(-1, 0), "wall");
}
