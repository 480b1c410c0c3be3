/*
 * Checks how a map answers for a cell from three layers: temporary tiles first, then permanent
 * changes, then the grid of the module. Coordinates pass through the same rule for reads and
 * writes: they wrap on a wrapping map and count as no cell on any other. Only the permanent
 * changes reach the JSON; temporary tiles, open doors, chests and monsters are dropped by a reset.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/model/map_instance.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// A 10×8 map whose top-left cell is water and whose bottom-right cell is sand.
std::shared_ptr<const GameModule> tenByEight(bool wrap) {
    // Each row carries its own JSON quotes, and the later ones a leading comma, so the string fits
    // between the brackets below. One top row, six middle rows and one bottom row give the height
    // of 8.
    std::string rows = "\"~.........\"";
    for (int i = 1; i < 7; ++i) rows += ",\"..........\"";
    rows += ",\".........s\"";
    ModuleFiles files = townFiles();
    // No grid cell uses lava or door_open; they are there for the tests to place through the
    // setters.
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"water","flags":["sail"]},{"id":"sand"},)"
                          R"({"id":"lava"},{"id":"door_open","flags":["walk"]}])";
    files["maps/town.json"] = std::string(R"({"id":"town","wrap":)") + (wrap ? "true" : "false") +
                              R"(,"legend":{".":"grass","~":"water","s":"sand"},"rows":[)" + rows + "]}";
    return loadModule(files);
}

// Gives a missing tile a text of its own, so that one string comparison covers both outcomes and a
// failure prints readably.
std::string text(std::optional<std::string_view> tile) {
    return tile ? std::string(*tile) : "(none)";
}

} // namespace

TEST(MapInstance, CellsOffAMapThatDoesNotWrapAreNone) {
    const auto module = tenByEight(false);
    const MapInstance map(*module->maps().find("town"));
    EXPECT_EQ(map.width(), 10);
    EXPECT_EQ(map.height(), 8);
    EXPECT_EQ(text(map.tileAt(0, 0)), "water");
    EXPECT_EQ(text(map.tileAt(9, 7)), "sand");
    EXPECT_EQ(text(map.tileAt(10, 0)), "(none)");
    EXPECT_EQ(text(map.tileAt(-1, 3)), "(none)");
    EXPECT_FALSE(map.normalize(0, 8));
}

TEST(MapInstance, CellsWrapOnAWrappingMap) {
    const auto module = tenByEight(true);
    MapInstance map(*module->maps().find("town"));
    EXPECT_EQ(text(map.tileAt(10, 0)), "water");
    EXPECT_EQ(text(map.tileAt(-1, -1)), "sand");
    // -21 + 30 = 9 across a width of 10, and 17 - 16 = 1 down a height of 8. A plain % would leave
    // -1 for x.
    EXPECT_EQ(map.normalize(-21, 17), (Position{9, 1}));
    // Setters wrap the same way.
    map.setTile(-10, 8, "lava");
    EXPECT_EQ(text(map.tileAt(0, 0)), "lava");
    EXPECT_EQ(map.toJson().dump(), R"({"0,0":"lava"})");
}

TEST(MapInstance, TemporaryTilesCoverPermanentChanges) {
    const auto module = tenByEight(false);
    MapInstance map(*module->maps().find("town"));
    map.setTile(3, 2, "lava");
    map.setTemp(3, 2, "door_open");
    EXPECT_EQ(text(map.tileAt(3, 2)), "door_open");
    // baseTileAt skips the temporary layer, so the lava under the open door can still be read and
    // shows again once the door is cleared.
    EXPECT_EQ(text(map.baseTileAt(3, 2)), "lava");
    map.clearTemp(3, 2);
    EXPECT_EQ(text(map.tileAt(3, 2)), "lava");
    // Off the map the setters do nothing.
    map.setTemp(30, 2, "lava");
    map.setTile(-1, 0, "lava");
    EXPECT_TRUE(map.temp.empty());
    EXPECT_EQ(map.changes.size(), 1u);
}

TEST(MapInstance, SettingTheGridsOwnTileRemovesTheChangeAndAnOpenDoor) {
    const auto module = tenByEight(false);
    MapInstance map(*module->maps().find("town"));
    map.setTile(4, 1, "sand");
    map.setTile(2, 5, "lava");
    map.setTile(4, 1, "lava");  // replaced in place: stays first
    EXPECT_EQ(map.toJson().dump(), R"({"4,1":"lava","2,5":"lava"})");

    map.setTemp(4, 1, "door_open");
    map.doors.set(map.cellKey({4, 1}), OpenDoor{"lava", 3});
    // Grass is what the grid has here, so the change is erased rather than stored as grass. The
    // temporary tile and the door entry must go too: a door_open left behind would still cover the
    // cell.
    map.setTile(4, 1, "grass");
    EXPECT_EQ(map.toJson().dump(), R"({"2,5":"lava"})");
    EXPECT_TRUE(map.doors.empty());
    EXPECT_EQ(text(map.tileAt(4, 1)), "grass");
}

// Each temporary container gets an entry first, so that finding it empty afterwards proves the
// reset cleared it.
TEST(MapInstance, ResetForgetsTemporaryStateButKeepsChanges) {
    const auto module = tenByEight(false);
    MapInstance map(*module->maps().find("town"));
    map.setTile(1, 1, "lava");
    map.setTemp(2, 2, "door_open");
    map.doors.set(map.cellKey({2, 2}), OpenDoor{"grass", 4});
    map.openedChests.insert(0);
    map.droppedChests.set(map.cellKey({5, 5}), 12);
    map.monsters.push_back(std::make_shared<Monster>(*module->monsters().find("rat"), 3, 3));
    map.resetTemporary();
    EXPECT_TRUE(map.temp.empty() && map.doors.empty() && map.openedChests.empty() && map.droppedChests.empty() &&
                map.monsters.empty());
    EXPECT_EQ(text(map.tileAt(1, 1)), "lava");
}
