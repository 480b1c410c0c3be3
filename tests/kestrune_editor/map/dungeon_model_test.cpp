/*
 * Checks the functions that read and edit a dungeon stored as a JSON value. A dungeon holds a
 * legend from characters to cell kinds, levels made of text rows, and a separate list of rooms
 * that point at cells by level, x and y. An edit returns a new dungeon, so the tests compare the
 * result with the input, often through changedKeys, to see that cells, legend and rooms still
 * agree. Cells are addressed as rows[y][x], counted from 0. The two fixture functions parse a
 * fresh value for each caller, so tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kestrune_editor/map/dungeon_model.hpp"

using namespace kestrune;

namespace {

// Both rooms stand on an "R" cell: room "a" at x 2, y 1 is the third character of "#.R#" on level
// 0, and room "b" at x 1, y 2 is the second character of "#R.#" on level 1. Tests rely on this
// match, so move a room and its cell together.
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
    // The legend is absent from the changes because "." already means floor, so no new character
    // was needed.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].first, "levels");
    EXPECT_EQ(changes[1].first, "rooms");
}

TEST(DeleteRoom, ARoomWhoseCellWasRepaintedOnlyLeavesTheList) {
    Json dungeon = dungeonWithRoom();
    // Room "a" keeps its list entry while its cell turns from "R" into a wall. Deleting it must
    // then leave the wall alone, because painting floor there would open a cell that was since
    // drawn as something else.
    dungeon["levels"][0]["rows"][1] = "#.##";
    const Json after = deleteRoom(dungeon, 0);
    EXPECT_EQ(after["levels"], dungeon["levels"]);
    EXPECT_EQ(after["rooms"].size(), 1u);
    EXPECT_EQ(after["rooms"][0]["id"], "b");
}

TEST(DeleteRoom, TakesAFreeCharacterForFloorWhenTheLegendLacksIt) {
    Json dungeon = dungeonWithRoom();
    // With "." now meaning water, no character stands for floor. The deletion adds "f", the first
    // letter of "floor", and uses it for the freed cell alone, so "#.R#" becomes "#.f#" and the
    // water beside it stays.
    dungeon["legend"] = Json::parse(R"({"#": "wall", ".": "water", "R": "room"})");
    const Json after = deleteRoom(dungeon, 0);
    EXPECT_EQ(after["legend"]["f"], "floor");
    EXPECT_EQ(after["levels"][0]["rows"][1], "#.f#");
}

TEST(DeleteRoom, RemovesTheRoomAtTheIndexWhenTwoShareACell) {
    Json dungeon = dungeonWithRoom();
    // The twin has the same level, x and y as room "a", so a lookup by cell could pick the wrong
    // one. The index decides which entry goes.
    dungeon["rooms"][1] = Json::parse(R"({"id": "twin", "level": 0, "x": 2, "y": 1})");
    const Json after = deleteRoom(dungeon, 1);
    ASSERT_EQ(after["rooms"].size(), 1u);
    EXPECT_EQ(after["rooms"][0]["id"], "a");
}

TEST(DeleteRoom, OutOfRangeOrNoRoomsGivesTheDungeonBack) {
    const Json dungeon = dungeonWithRoom();
    // The fixture has rooms 0 and 1, so 2 is the first index past the end. Bad indexes and a
    // "rooms" value that is no array return the input unchanged and do not throw.
    EXPECT_EQ(deleteRoom(dungeon, 2), dungeon);
    EXPECT_EQ(deleteRoom(dungeon, -1), dungeon);
    const Json bare = Json::parse(R"({"id": "x", "rooms": 3})");
    EXPECT_EQ(deleteRoom(bare, 0), bare);
    // A room without a usable cell is only taken out of the list.
    const Json loose = Json::parse(R"({"levels": [], "rooms": [{"id": "r", "level": "0"}]})");
    EXPECT_EQ(deleteRoom(loose, 0)["rooms"], Json::array());
}

// Three rules hold here: equal keys are left out, changed or new keys come in the order of the new
// object, and removed keys follow with a null value. So "two" is skipped, "three" comes first and
// "one" comes last as null.
TEST(ChangedKeys, NewOrChangedKeysInNewOrderThenRemovedOnes) {
    const auto changes =
        changedKeys(Json::parse(R"({"one": 1, "two": [1, 2]})"), Json::parse(R"({"two": [1, 2], "three": 3})"));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (std::pair<std::string, Json>("three", 3)));
    EXPECT_EQ(changes[1], (std::pair<std::string, Json>("one", Json())));
    // Key order inside a value and the difference between 1 and 1.0 do not count as a change.
    EXPECT_TRUE(changedKeys(Json::parse(R"({"a": {"x": 1, "y": 2}})"), Json::parse(R"({"a": {"y": 2, "x": 1.0}})"))
                    .empty());
}

} // namespace

namespace {

// Two 8 by 8 levels with a wall border and no rooms. The start lies in the last column, x 7, so
// that shrinking the dungeon has something to clamp.
Json crypt() {
    return Json::parse(R"({
        "id": "crypt", "size": 8, "legend": {"#": "wall", ".": "floor"},
        "levels": [{"rows": ["########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#",
                             "########"]},
                   {"rows": ["########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#",
                             "########"]}],
        "rooms": [], "start": {"x": 7, "y": 2}})");
}

TEST(DungeonReaders, SizeLevelsAndGrids) {
    EXPECT_EQ(dungeonSize(Json::parse(R"({"size": "8"})")), 8);
    EXPECT_EQ(dungeonSize(Json::object()), 8);
    EXPECT_EQ(dungeonSize(Json::parse(R"({"size": 12})")), 12);
    // A "levels" value that is not an array counts as no levels.
    EXPECT_EQ(levelCount(Json::parse(R"({"levels": 3})")), 0);
    // A level's own legend lies over the dungeon's; short rows fill with the
    // legend's first key.
    const Json d = Json::parse(R"({"size": 3, "legend": {"#": "wall", ".": "floor", "ab": "x", "r": 1},
        "levels": [{"legend": {".": "door"}, "rows": ["#.", 3]}]})");
    // The legend holds two entries that cannot be used, a key of two characters and a value that
    // is no string, and the second row is a number. The grid still comes out 3 by 3: "#." is
    // filled to "#.#", which makes x 2 a wall, and "." reads as the level's door instead of the
    // dungeon's floor.
    const GridEdit g = levelGrid(d, 0);
    EXPECT_EQ(g.width(), 3);
    EXPECT_EQ(g.height(), 3);
    EXPECT_EQ(g.idAt(1, 0), "door");
    EXPECT_EQ(g.idAt(2, 0), "wall");
    // Index 4 does not exist, yet the reader gives a grid filled from the legend's first key
    // instead of failing.
    EXPECT_EQ(levelGrid(d, 4).idAt(0, 0), "wall");
}

TEST(DungeonReaders, PartyStartsAndEntities) {
    const Json north = defaultPartyStarts("north");
    ASSERT_EQ(north.size(), 8u);
    // The order matters, since the index of a start is its place in the list. The first five
    // spread out from the middle column 5, alternating left and right along y 1, and the last
    // three stand one row further in.
    const std::vector<std::pair<int, int>> want = {{5, 1}, {4, 1}, {6, 1}, {3, 1}, {7, 1}, {4, 2}, {6, 2}, {5, 2}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(north[i]["x"], want[i].first);
        EXPECT_EQ(north[i]["y"], want[i].second);
    }
    // The east list is the north one turned by a quarter: north's first start (5, 1) becomes (9,
    // 5), and its last, (5, 2), becomes (8, 5).
    const Json east = defaultPartyStarts("east");
    EXPECT_EQ(east[0], Json::parse(R"({"x": 9, "y": 5})"));
    EXPECT_EQ(east[7], Json::parse(R"({"x": 8, "y": 5})"));
    EXPECT_EQ(defaultPartyStarts("any"), east);

    const Json room = Json::parse(R"({"monsters": [{"x": 1, "y": 1}, {"x": 1, "y": 1}],
        "events": [{"x": 0, "y": 0, "w": 2, "h": 2}],
        "party": {"north": ["junk", {"x": 1, "y": 1}], "east": [{"x": 1, "y": 1}]}})");
    // Of two monsters on one cell the later entry comes first, and events follow monsters. The 2
    // by 2 event at (0, 0) covers x and y 0 to 1, so (1, 1) is its last cell.
    const auto hits = roomEntitiesAt(room, {1, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], (std::pair<std::string, int64_t>("monsters", 1)));
    EXPECT_EQ(hits[2], (std::pair<std::string, int64_t>("events", 0)));
    EXPECT_EQ(partyStartAt(room, "north", {1, 1}), 1) << "the stored index, not the count of starts";
    EXPECT_EQ(partyStartAt(room, "west", {1, 1}), -1);
}

TEST(PaintLevel, RoomCellsMakeAndRemoveRooms) {
    const Json before = crypt();
    // Painting a room cell does two things that must stay in step: it writes the character into
    // the level and appends a room for that cell. The last two arguments are the kinds used for
    // the floor and wall of the new room's own 11 by 11 grid.
    const Json after = paintLevel(before, 0, {{2, 2}}, "room", "floor_stone", "wall");
    EXPECT_EQ(after["legend"]["R"], "room");
    EXPECT_EQ(after["levels"][0]["rows"][2], "#.R....#");
    ASSERT_EQ(after["rooms"].size(), 1u);
    const Json& room = after["rooms"][0];
    EXPECT_EQ(room["id"], "crypt_room_1");
    // The border is wall except for a gap in the middle of each side: column 5 in rows 0 and 10,
    // and both ends of row 5.
    EXPECT_EQ(room["rows"][0], "#####.#####");
    EXPECT_EQ(room["rows"][10], "#####.#####");
    EXPECT_EQ(room["rows"][5], "...........");
    EXPECT_EQ(room["rows"][1], "#.........#");
    EXPECT_EQ(room["legend"], Json::parse(R"({".": "floor_stone", "#": "wall"})"));
    EXPECT_EQ(room["party"]["north"], defaultPartyStarts("north"));
    // The key order is part of the result, so it is collected and compared as a list.
    std::vector<std::string> keys;
    for (const auto& [key, value] : room.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "level", "x", "y", "legend", "rows", "monsters", "party",
                                              "events"}));
    // A second room on the level gets the next number.
    const Json two = paintLevel(after, 0, {{3, 2}}, "room", "f", "w");
    EXPECT_EQ(two["rooms"][1]["id"], "crypt_room_2");

    // Painting over the room cell takes the room out of the list as well. The levels equal the
    // first dungeon's again because floor goes back to its existing ".".
    const Json floor = paintLevel(after, 0, {{2, 2}}, "floor", "", "");
    EXPECT_EQ(floor["rooms"], Json::array());
    EXPECT_EQ(floor["levels"], before["levels"]);
}

TEST(PaintLevel, UnchangedCellsGiveTheSameDungeonAndNewKindsTakeTheirCharacter) {
    const Json before = crypt();
    // Cell (0, 0) is a wall already and (9, 9) lies outside the 8 by 8 level, so nothing is left
    // to paint.
    const Json same = paintLevel(before, 0, {{0, 0}, {9, 9}}, "wall", "", "");
    EXPECT_EQ(same, before);
    EXPECT_TRUE(changedKeys(before, same).empty());
    EXPECT_EQ(paintLevel(before, 5, {{1, 1}}, "wall", "", ""), before) << "a level that is not there";

    const Json chest = paintLevel(before, 1, {{1, 1}}, "chest", "", "");
    EXPECT_EQ(chest["legend"]["$"], "chest");
    EXPECT_EQ(chest["levels"][1]["rows"][1], "#$.....#");
    const auto changes = changedKeys(before, chest);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].first, "legend");
    EXPECT_EQ(changes[1].first, "levels");

    // A chest takes "$" when it is free. Here an altar holds it, so the choice falls back to "c",
    // the first letter of the kind.
    Json taken = crypt();
    taken["legend"]["$"] = "altar";
    const Json other = paintLevel(taken, 0, {{1, 1}}, "chest", "", "");
    EXPECT_EQ(other["legend"]["c"], "chest");
}

// Every pool character gets a kind, though the rows use nothing but "#". The paint must still be
// refused: a dungeon's unused legend entries are not given up for a new kind, unlike in
// GridEdit::paint on a plain grid.
TEST(PaintLevel, AFullLegendRefusesANewKindAndKeepsEveryCharacter) {
    Json d = Json::parse(R"({"size": 2, "levels": [{"rows": ["##", "##"]}]})");
    Json legend = Json::object();
    legend["#"] = "wall";
    int n = 0;
    for (char16_t c : GridEdit::charPool()) {
        if (c != u'#') legend[std::string(1, static_cast<char>(c))] = "kind" + std::to_string(n++);
    }
    d["legend"] = legend;
    // EXPECT_THROW checks the type but gives no access to the exception, so the inner catch
    // compares the message and throws it on.
    EXPECT_THROW(
        {
            try {
                paintLevel(d, 0, {{0, 0}}, "chest", "", "");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "no free legend character left for \"chest\"");
                throw;
            }
        },
        std::runtime_error);
}

TEST(LevelWarnings, LaddersAndRoomCells) {
    // The down ladder at (1, 0) on level 0 has "#" at the same cell of level 1, which gives the
    // first warning; the "R" at (0, 1) has no room, which gives the second. The up ladder on the
    // top level gives none. Messages count levels from 1, while the argument counts from 0.
    Json d = Json::parse(R"({"size": 3, "legend": {"#": "wall", ".": "floor", "D": "ladder_down",
        "U": "ladder_up", "B": "ladder_both", "R": "room"},
        "levels": [{"rows": ["UD.", "R..", "..."]}, {"rows": [".#.", "...", "D.B"]}],
        "rooms": []})");
    const auto first = levelWarnings(d, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].first, (Cell{1, 0}));
    EXPECT_EQ(first[0].second, "ladder down lands in a wall on level 2");
    EXPECT_EQ(first[1].second, "room cell without a room");
    const auto last = levelWarnings(d, 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].first, (Cell{0, 2}));
    EXPECT_EQ(last[0].second, "ladder down on the last level");
    // A ladder both ways whose cell above is a wall: the later rule's message.
    d["levels"][0]["rows"][2] = "..#";
    const auto both = levelWarnings(d, 1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].second, "ladder up lands in a wall on level 1");
    // With a level below, ladder both gets the "lands in a wall" message.
    d["levels"][0]["rows"][0] = "UB.";
    d["levels"][1]["rows"][0] = "###";
    const auto upper = levelWarnings(d, 0);
    EXPECT_EQ(upper[0].second, "ladder down lands in a wall on level 2");
}

TEST(ResizeDungeon, DropsRoomsOutsideAndClampsTheArrival) {
    Json d = crypt();
    // Size 6 leaves cells 0 to 5, so "a" (x 6) and "b" (y 7) go, and "c" at (5, 5) just fits.
    // Entry "d" goes because its x is text. The entry that is no object and "e" with x -1 stay,
    // since a smaller size is not what puts them outside.
    d["rooms"] = Json::parse(R"([{"id": "a", "level": 0, "x": 6, "y": 1}, {"id": "b", "level": 0, "x": 2, "y": 7},
        {"id": "c", "level": 1, "x": 5, "y": 5}, "junk", {"id": "d", "x": "1", "y": 1}, {"id": "e", "x": -1, "y": 0}])");
    const Json small = resizeDungeon(d, 6);
    EXPECT_EQ(small["size"], 6);
    EXPECT_EQ(small["start"], Json::parse(R"({"x": 5, "y": 2})"));
    ASSERT_EQ(small["rooms"].size(), 3u);
    EXPECT_EQ(small["rooms"][0]["id"], "c");
    EXPECT_EQ(small["rooms"][1], "junk");
    EXPECT_EQ(small["rooms"][2]["id"], "e");
    EXPECT_EQ(small["levels"][0]["rows"].size(), 6u);
    EXPECT_EQ(small["levels"][0]["rows"][0], "######");
    EXPECT_EQ(roomIndexAfterResize(d, 6, 0), std::nullopt);
    // The index mapping has to follow the same filter as the resize: entries 2, 3 and 5 survive
    // and become 0, 1 and 2, so a selected room can be found again.
    EXPECT_EQ(roomIndexAfterResize(d, 6, 2), 0);
    EXPECT_EQ(roomIndexAfterResize(d, 6, 5), 2);

    // Growing does not bring back what was cut. Row 1 was shortened to "#....." and is now filled
    // with two walls, giving "#.....##" where it began as "#......#".
    const Json big = resizeDungeon(small, 8);
    EXPECT_EQ(big["levels"][1]["rows"][7], "########");
    EXPECT_EQ(big["levels"][1]["rows"][1], "#.....##");
}

TEST(ResizeDungeon, RoomsAndTheArrivalWrittenWithRealsAreReadAsTheGameReadsThem) {
    // The game puts a room at level 0.0, x 2.0 on level 0, cell 2; one at
    // x 2.5 on none.
    Json d = crypt();
    d["rooms"] = Json::parse(R"([{"id": "a", "level": 0.0, "x": 2.0, "y": 1.0}, {"id": "b", "level": 0, "x": 2.5, "y": 1},
        {"id": "c", "level": 1.0, "x": 1, "y": 1}])");
    d["start"] = Json::parse(R"({"x": 7.0, "y": 2.0})");
    EXPECT_EQ(roomIndexAt(d, 0, {2, 1}), 0);
    EXPECT_EQ(partyStartAt(Json::parse(R"({"party": {"any": [{"x": 1.0, "y": 4}]}})"), "any", {1, 4}), 0);

    // Kept by a smaller size that still holds it, as written; the arrival
    // moves onto the last cell where it no longer fits, and stays as
    // written where it does.
    const Json small = resizeDungeon(d, 6);
    ASSERT_EQ(small["rooms"].size(), 2u);
    // The text form is compared because it tells 2.0 from 2, which shows whether a number was kept
    // as written or replaced.
    EXPECT_EQ(compactText(small["rooms"][0]), R"({"id":"a","level":0.0,"x":2.0,"y":1.0})");
    EXPECT_EQ(compactText(small["start"]), R"({"x":5,"y":2.0})");
    EXPECT_EQ(roomIndexAfterResize(d, 6, 0), 0);

    // Removing level 0 takes its rooms away and lowers the others' level.
    const Json removed = removeLevel(d, 0);
    EXPECT_EQ(compactText(removed["rooms"]), R"([{"id":"c","level":0,"x":1,"y":1}])");
}

TEST(LevelCommands, AddRemoveAndSwap) {
    // Level 1 gets both a room and a legend of its own, so the copy below has to handle each: the
    // door from the own legend survives, while the room cell becomes floor, because a copied room
    // cell would have no room behind it.
    Json d = paintLevel(crypt(), 1, {{3, 3}}, "room", "f", "w");
    d["levels"][1]["legend"] = Json::parse(R"({"x": "door"})");
    d["levels"][1]["rows"][1] = "#x.....#";

    const Json copy = addLevel(d, 1);
    ASSERT_EQ(levelCount(copy), 3);
    EXPECT_EQ(copy["rooms"], d["rooms"]) << "a copy claims no rooms";
    const GridEdit source = levelGrid(d, 1);
    const GridEdit copied = levelGrid(copy, 2);
    EXPECT_EQ(copied.idAt(1, 1), "door");
    EXPECT_EQ(copied.idAt(3, 3), "floor");
    EXPECT_EQ(source.idAt(3, 3), "room");

    // Without a level to copy, the new one is a wall border around floor, and the missing legend
    // is created with it.
    const Json empty = addLevel(Json::parse(R"({"size": 3})"), std::nullopt);
    EXPECT_EQ(empty["levels"], Json::parse(R"([{"rows": ["###", "#.#", "###"]}])"));
    EXPECT_EQ(empty["legend"], Json::parse(R"({"#": "wall", ".": "floor"})"));

    // The fixture's two levels and two added ones make four, with rooms on the first three.
    // Removing level 0 drops "a" and moves "b" and "c" down by one, so they stay on the levels
    // they were on.
    Json three = addLevel(addLevel(crypt(), std::nullopt), std::nullopt);
    three["rooms"] = Json::parse(R"([{"id": "a", "level": 0}, {"id": "b", "level": 1}, {"id": "c", "level": 2}])");
    const Json removed = removeLevel(three, 0);
    EXPECT_EQ(removed["rooms"], Json::parse(R"([{"id": "b", "level": 0}, {"id": "c", "level": 1}])"));
    // The last remaining level is not removed.
    EXPECT_EQ(removeLevel(Json::parse(R"({"levels": [{}]})"), 0), Json::parse(R"({"levels": [{}]})"));

    const Json swapped = swapLevels(three, 0, 1);
    // Rooms keep their place in the list and change their level number, which keeps them with the
    // rows that moved.
    EXPECT_EQ(swapped["rooms"][0]["level"], 1);
    EXPECT_EQ(swapped["rooms"][1]["level"], 0);
    EXPECT_EQ(swapLevels(three, 0, 0), three);
    EXPECT_EQ(swapLevels(three, 0, 7), three);
}

TEST(LevelCommands, ADungeonBeyondTheGridLimitIsRefused) {
    Json dungeon = Json::parse(R"({"size": 4096, "levels": []})");
    const Json added = addLevel(dungeon, std::nullopt);
    ASSERT_EQ(levelCount(added), 1);
    EXPECT_EQ(added["levels"][0]["rows"].size(), 4096u);

    // 100000 used to run for minutes and take gigabytes.
    for (const int64_t size : {int64_t{4097}, int64_t{100000}}) {
        dungeon["size"] = size;
        const std::string side = std::to_string(size);
        const std::string refused = "grid too large: " + side + " \u00d7 " + side + " (at most 4096 a side)";
        try {
            addLevel(dungeon, std::nullopt);
            ADD_FAILURE() << "no refusal for size " << size;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), refused);
        }
        // The refusals below need a stored level, since painting a missing one returns the dungeon
        // unchanged. Its single short row shows that the size, not the row, is what gets refused.
        // The list is emptied again so the next size starts alike.
        dungeon["levels"] = Json::parse(R"([{"rows": ["#"]}])");
        EXPECT_THROW(levelGrid(dungeon, 0), std::runtime_error);
        EXPECT_THROW(paintLevel(dungeon, 0, {{0, 0}}, "floor", "f", "w"), std::runtime_error);
        dungeon["levels"] = Json::array();
    }
}

} // namespace
