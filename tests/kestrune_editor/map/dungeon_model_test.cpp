#include <gtest/gtest.h>

#include "kestrune_editor/map/dungeon_model.hpp"

using namespace kestrune;

namespace {

Json dungeonWithRoom() {
    return Json::parse(R"({
        "id": "crypt", "name": "Crypt", "size": 4,
        "legend": {"#": "wall", ".": "floor", "R": "room"},
        "levels": [{"rows": ["####", "#.R#", "#..#", "####"]}, {"rows": ["####", "#..#", "#R.#", "####"]}],
        "rooms": [{"id": "a", "level": 0, "x": 2, "y": 1}, {"id": "b", "level": 1, "x": 1, "y": 2}],
        "start": {"x": 1, "y": 1}})");
}

TEST(DeleteRoom, RepaintsTheRoomCellAsFloorAndDropsTheRoom) {
    const Json before = dungeonWithRoom();
    const Json after = deleteRoom(before, 1);
    EXPECT_EQ(after["levels"][1]["rows"], Json::parse(R"(["####", "#..#", "#..#", "####"])"));
    EXPECT_EQ(after["rooms"].size(), 1u);
    EXPECT_EQ(after["rooms"][0]["id"], "a");
    EXPECT_EQ(before, dungeonWithRoom()) << "the argument is not changed";
    // Only the keys that differ are written back.
    const auto changes = changedKeys(before, after);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].first, "levels");
    EXPECT_EQ(changes[1].first, "rooms");
}

TEST(DeleteRoom, ARoomWhoseCellWasRepaintedOnlyLeavesTheList) {
    Json dungeon = dungeonWithRoom();
    dungeon["levels"][0]["rows"][1] = "#.##";
    const Json after = deleteRoom(dungeon, 0);
    EXPECT_EQ(after["levels"], dungeon["levels"]);
    EXPECT_EQ(after["rooms"].size(), 1u);
    EXPECT_EQ(after["rooms"][0]["id"], "b");
}

TEST(DeleteRoom, TakesAFreeCharacterForFloorWhenTheLegendLacksIt) {
    Json dungeon = dungeonWithRoom();
    dungeon["legend"] = Json::parse(R"({"#": "wall", ".": "water", "R": "room"})");
    const Json after = deleteRoom(dungeon, 0);
    EXPECT_EQ(after["legend"]["f"], "floor");
    EXPECT_EQ(after["levels"][0]["rows"][1], "#.f#");
}

TEST(DeleteRoom, RemovesTheRoomAtTheIndexWhenTwoShareACell) {
    Json dungeon = dungeonWithRoom();
    dungeon["rooms"][1] = Json::parse(R"({"id": "twin", "level": 0, "x": 2, "y": 1})");
    const Json after = deleteRoom(dungeon, 1);
    ASSERT_EQ(after["rooms"].size(), 1u);
    EXPECT_EQ(after["rooms"][0]["id"], "a");
}

TEST(DeleteRoom, OutOfRangeOrNoRoomsGivesTheDungeonBack) {
    const Json dungeon = dungeonWithRoom();
    EXPECT_EQ(deleteRoom(dungeon, 2), dungeon);
    EXPECT_EQ(deleteRoom(dungeon, -1), dungeon);
    const Json bare = Json::parse(R"({"id": "x", "rooms": 3})");
    EXPECT_EQ(deleteRoom(bare, 0), bare);
    // A room without a usable cell is only taken out of the list.
    const Json loose = Json::parse(R"({"levels": [], "rooms": [{"id": "r", "level": "0"}]})");
    EXPECT_EQ(deleteRoom(loose, 0)["rooms"], Json::array());
}

TEST(ChangedKeys, NewOrChangedKeysInNewOrderThenRemovedOnes) {
    const auto changes =
        changedKeys(Json::parse(R"({"one": 1, "two": [1, 2]})"), Json::parse(R"({"two": [1, 2], "three": 3})"));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (std::pair<std::string, Json>("three", 3)));
    EXPECT_EQ(changes[1], (std::pair<std::string, Json>("one", Json())));
    EXPECT_TRUE(changedKeys(Json::parse(R"({"a": {"x": 1, "y": 2}})"), Json::parse(R"({"a": {"y": 2, "x": 1.0}})"))
                    .empty());
}

} // namespace
