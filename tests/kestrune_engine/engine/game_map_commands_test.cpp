/*
 * Plays the map commands for getting, opening, jimmying, looking, searching and using in a 5 × 5
 * town, and checks the log, the party, the map state and the turn counter. mapFiles writes the
 * module's JSON, loadModule turns it into a module, and a test then feeds keys and directions to a
 * Game built with seed 1. Steps within a test build on each other: gold, keys, doors and turns
 * left by one command are what the next one meets. Expected turn counts therefore add up over a
 * test and show which commands cost a turn and which are refused for free.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The party alone at (2, 2) of a town with a door east, a locked door
// north and a well west; chests, a look event and a use event.
ModuleFiles mapFiles(const std::string& rules = R"({"stats":[{"id":"str","name":"STR"}]})") {
    // Starts from townFiles and replaces single files, so classes, monsters and arenas stay as the
    // fixture has them. The rules are a parameter because some tests need constants that take
    // chance out of the result.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":0,"members":[{"name":"Kira","class":"fighter"}]}})";
    files["rules.json"] = rules;
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"open_door","flags":["walk"]},
        {"id":"door","special":"door","opensTo":"open_door"},{"id":"locked","special":"locked_door","opensTo":"open_door"},
        {"id":"well","name":"stone well"}])";
    files["items.json"] = R"([{"id":"sword","name":"Sword","kind":"weapon"},
        {"id":"healing_potion","name":"Healing Potion","kind":"consumable","use":[{"message":"Gulp."}]},
        {"id":"heal","name":"Balm","kind":"special"},
        {"id":"key_a","name":"Iron Key","kind":"special","effect":"unlock"},
        {"id":"key_b","name":"Gold Key","kind":"special","effect":"unlock"}])";
    // Cells count from 0, column first: the locked door is at (2, 1), the well at (1, 2) and the
    // door at (3, 2). The party starts on the first chest, and the chest at (0, 3) has a condition
    // that is never true. Moving a cell here breaks the coordinates and the row * 5 + column keys
    // used in the tests.
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass","D":"door","L":"locked","W":"well"},
        "rows":[".....","..L..",".W.D.",".....","....."],
        "npcs":[{"id":"ann","name":"Ann","look":"a tall woman","x":0,"y":0}],
        "objects":[{"type":"chest","x":2,"y":2,"gold":5},{"type":"chest","x":4,"y":4,"gold":20},
                   {"type":"chest","x":0,"y":4},{"type":"chest","x":1,"y":4,"items":{"sword":1,"key_a":3}},
                   {"type":"chest","x":3,"y":4,"trap":"poison","gold":1},{"type":"chest","x":0,"y":3,"if":"false"}],
        "events":[{"trigger":"look","x":1,"y":1,"actions":[{"message":"A crow caws."}]},
                  {"trigger":"use_item","item":"heal","x":4,"y":0,"actions":[{"message":"The balm glows."}]}]})";
    return files;
}

// Takes the last n lines, or the whole log when it is shorter; the min keeps the iterator from
// running before the beginning.
Lines tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    return Lines(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
}

// Puts the party on a cell directly, without a move command, so no turn passes and the turn counts
// in the tests stay exact.
void at(Game& game, int64_t column, int64_t row) {
    game.x = column;
    game.y = row;
}

} // namespace

TEST(GameMapCommands, AChestShowsAndGivesItsGoldOnce) {
    Game game(loadModule(mapFiles()), 1);
    type(game, "g");
    // The command's name is written behind the "¢" of the prompt line, and an empty line and a new
    // prompt end it. That is why the expected lists close with "" and "¢".
    EXPECT_EQ(game.log.lines(), (Lines{"¢Get chest", "The chest holds:", "5 gold", "", "¢"}));
    EXPECT_EQ(game.party.gold, 5);
    EXPECT_EQ(game.turn, 1);
    EXPECT_EQ(game.events.size(), 1u);
    type(game, "g");
    EXPECT_EQ(tail(game, 3), (Lines{"Not here!", "", "¢"}));

    // Gold stops at 9999: 9990 + 20 would be 10010, so 9 pieces are added and the rest is reported
    // as too much to carry. The chest line still names the full 20.
    game.party.gold = 9990;
    at(game, 4, 4);
    type(game, "g");
    EXPECT_EQ(tail(game, 5), (Lines{"The chest holds:", "20 gold", "You cannot carry it all!", "", "¢"}));
    EXPECT_EQ(game.party.gold, 9999);

    at(game, 0, 4);
    type(game, "g");
    EXPECT_EQ(tail(game, 3), (Lines{"It is empty.", "", "¢"}));
    at(game, 1, 4);
    type(game, "g");
    // A single item is listed by name alone, while a larger count goes in front of the name, which
    // stays in the singular.
    EXPECT_EQ(tail(game, 5), (Lines{"The chest holds:", "Sword", "3 Iron Key", "", "¢"}));
    EXPECT_EQ(game.party.count("key_a"), 3);
}

TEST(GameMapCommands, ATrapGoesOffBeforeTheContentsUnlessEvaded) {
    // With 0 and 100 percent the outcome does not hang on the seed. The trap is announced in both
    // cases and the chest gives its gold in both; only the status differs, "P" when the trap
    // strikes and "G" when it is evaded.
    for (const int avoid : {0, 100}) {
        Game game(loadModule(mapFiles(R"({"stats":[{"id":"str","name":"STR"}],"constants":{"chestTrapAvoidPct":)" +
                                      std::to_string(avoid) + "}}")),
                  1);
        at(game, 3, 4);
        type(game, "g");
        if (avoid == 0) {
            EXPECT_EQ(tail(game, 5), (Lines{"Poison trap!", "The chest holds:", "1 gold", "", "¢"}));
            EXPECT_EQ(game.party.members[0].status, "P");
        } else {
            EXPECT_EQ(tail(game, 6), (Lines{"Poison trap!", "Evaded!", "The chest holds:", "1 gold", "", "¢"}));
            EXPECT_EQ(game.party.members[0].status, "G");
        }
        EXPECT_EQ(game.party.gold, 1);
    }
}

TEST(GameMapCommands, AChestThatIsNotThereLeavesTheOneLeftByAFight) {
    // The constant at 0 keeps a trap line out of the expected log when the dropped chest is
    // opened.
    Game game(loadModule(mapFiles(R"({"stats":[{"id":"str","name":"STR"}],"constants":{"dropChestTrapPct":0}})")), 1);
    at(game, 0, 3);
    type(game, "g");
    EXPECT_EQ(tail(game, 3), (Lines{"Not here!", "", "¢"}));
    // Dropped chests are keyed by row * width + column, so (0, 3) on a map 5 wide is 15, and the
    // value is the gold. The map's own chest on this cell is absent by its condition, yet it must
    // not hide the dropped one.
    game.current->droppedChests.set(3 * 5 + 0, 12);
    type(game, "g");
    EXPECT_EQ(tail(game, 4), (Lines{"The chest holds:", "12 gold", "", "¢"}));
    EXPECT_TRUE(game.current->droppedChests.empty());
}

TEST(GameMapCommands, AnOpenDoorStaysOpenWhileSomeoneStandsInIt) {
    Game game(loadModule(mapFiles()), 1);
    // Ann standing in the doorway keeps it shut.
    game.npcs[0]->x = 3;
    game.npcs[0]->y = 2;
    type(game, "o");
    press(game, Direction::east);
    EXPECT_EQ(tail(game, 4), (Lines{"¢Open-East", "Nothing to open!", "", "¢"}));
    EXPECT_EQ(game.turn, 0);
    game.npcs[0]->x = 0;
    game.npcs[0]->y = 0;

    type(game, "o");
    press(game, Direction::east);
    EXPECT_EQ(game.current->tileAt(3, 2), "open_door");
    // Doors use the same cell key as dropped chests: (3, 2) is 2 * 5 + 3 = 13.
    ASSERT_NE(game.current->doors.find(2 * 5 + 3), nullptr);
    EXPECT_EQ(game.current->doors.find(2 * 5 + 3)->turns, 4);
    press(game, Direction::east);
    // The step into the doorway and six searches make seven turns, more than the four the door has
    // left. With the party in it the count stops at 1 instead of running out, so the door shuts in
    // the very turn the party steps off.
    for (int i = 0; i < 6; ++i) type(game, "s");
    EXPECT_EQ(game.current->tileAt(3, 2), "open_door");
    EXPECT_EQ(game.current->doors.find(2 * 5 + 3)->turns, 1);
    press(game, Direction::east);
    EXPECT_EQ(game.current->tileAt(3, 2), "door");
    EXPECT_TRUE(game.current->doors.empty());

    // Untouched, it closes at the end of the fourth turn after opening.
    at(game, 2, 2);
    type(game, "o");
    press(game, Direction::east);
    for (int i = 0; i < 3; ++i) type(game, "s");
    EXPECT_EQ(game.current->tileAt(3, 2), "open_door");
    type(game, "s");
    EXPECT_EQ(game.current->tileAt(3, 2), "door");
}

TEST(GameMapCommands, JimmyingUsesTheFirstKeyOwned) {
    Game game(loadModule(mapFiles()), 1);
    type(game, "o");
    press(game, Direction::north);
    EXPECT_EQ(tail(game, 3), (Lines{"Locked!", "", "¢"}));
    type(game, "j");
    press(game, Direction::north);
    EXPECT_EQ(tail(game, 3), (Lines{"No keys!", "", "¢"}));
    // The party has no key here either, yet the answer is about the door: the kind of target is
    // checked before the keys. None of these refusals costs a turn.
    type(game, "j");
    press(game, Direction::east);
    EXPECT_EQ(tail(game, 3), (Lines{"Not locked!", "", "¢"}));
    type(game, "j");
    press(game, Direction::south);
    EXPECT_EQ(tail(game, 3), (Lines{"Nothing to jimmy!", "", "¢"}));
    EXPECT_EQ(game.turn, 0);

    // key_b is given first and is the one spent, although items.json lists key_a first. Only one
    // key goes for the door, so both copies of key_a remain.
    game.giveItem("key_b", 1);
    game.giveItem("key_a", 2);
    type(game, "j");
    press(game, Direction::north);
    EXPECT_EQ(tail(game, 4), (Lines{"¢Jimmy-North", "Unlocked!", "", "¢"}));
    EXPECT_EQ(game.party.count("key_b"), 0);
    EXPECT_EQ(game.party.count("key_a"), 2);
    EXPECT_EQ(game.current->tileAt(2, 1), "open_door");
    EXPECT_EQ(game.turn, 1);
}

TEST(GameMapCommands, LookingDescribesPeopleTilesAndEvents) {
    Game game(loadModule(mapFiles()), 1);
    type(game, "l");
    press(game, Direction::west);
    EXPECT_EQ(tail(game, 4), (Lines{"¢Look-West", "You see a stone well.", "", "¢"}));
    // From (1, 0) Ann is to the west, the look event to the south, and north lies off the map.
    at(game, 1, 0);
    type(game, "l");
    press(game, Direction::west);
    EXPECT_EQ(tail(game, 3), (Lines{"You see a tall woman.", "", "¢"}));
    // A look event speaks for itself.
    type(game, "l");
    press(game, Direction::south);
    EXPECT_EQ(tail(game, 3), (Lines{"A crow caws.", "", "¢"}));
    type(game, "l");
    press(game, Direction::north);
    EXPECT_EQ(tail(game, 3), (Lines{"Nothing to see!", "", "¢"}));
    // Four looks come to three turns, which fits the look over the map's edge being free. The
    // search below also finds nothing but does take a turn.
    EXPECT_EQ(game.turn, 3);
    type(game, "s");
    EXPECT_EQ(tail(game, 4), (Lines{"¢Search", "Nothing here!", "", "¢"}));
    EXPECT_EQ(game.turn, 4);
}

TEST(GameMapCommands, UsingAnItemRunsItsEventOrItsOwnActions) {
    Game game(loadModule(mapFiles()), 1);
    type(game, "u");
    EXPECT_EQ(game.log.lines(), (Lines{"¢Use", "Which item:", "?"}));
    // The text must match from the start of a name or id, so a word from the middle of "Healing
    // Potion" finds nothing. A full name the party lacks is recognised and gets "None owned!"
    // instead, and an empty entry just ends the command.
    type(game, "potion");
    enter(game);
    EXPECT_EQ(tail(game, 3), (Lines{"Not a usable item!", "", "¢"}));
    type(game, "uhealing potion");
    enter(game);
    EXPECT_EQ(tail(game, 4), (Lines{"?healing potion", "None owned!", "", "¢"}));
    type(game, "u");
    enter(game);
    EXPECT_EQ(tail(game, 3), (Lines{"?", "", "¢"}));
    EXPECT_EQ(game.turn, 0);

    game.giveItem("healing_potion", 1);
    // Case and underscores make no difference to the match. The potion's own actions run, and the
    // count stays at 1 because using an item does not by itself take it away.
    type(game, "uHealing_Potion");
    enter(game);
    EXPECT_EQ(tail(game, 3), (Lines{"Gulp.", "", "¢"}));
    EXPECT_EQ(game.party.count("healing_potion"), 1);
    game.giveItem("heal", 1);
    type(game, "uBalm");
    enter(game);
    EXPECT_EQ(tail(game, 3), (Lines{"No effect!", "", "¢"}));
    // The balm has no actions of its own, so it works only on the cell of its use_item event.
    // Trying it elsewhere gives "No effect!" but still counts among the three turns below.
    at(game, 4, 0);
    type(game, "uBalm");
    enter(game);
    EXPECT_EQ(tail(game, 3), (Lines{"The balm glows.", "", "¢"}));
    EXPECT_EQ(game.turn, 3);
}

TEST(GameMapCommands, ItemsAreMatchedByNameOrIdAndOwnedOnesWin) {
    Game game(loadModule(mapFiles()), 1);
    EXPECT_EQ(game.matchItem("heal"), "heal");
    // Outer and doubled spaces are dropped and an underscore counts as a space, which lets
    // "iron_key" match the name "Iron Key" of key_a.
    EXPECT_EQ(game.matchItem(" HEALING  potion "), "healing_potion");
    EXPECT_EQ(game.matchItem("iron_key"), "key_a");
    // A mere prefix counts only for an item the party owns, and it owns nothing yet.
    EXPECT_EQ(game.matchItem("hea"), std::nullopt);
    // Nothing is left of this text once spaces and underscores are stripped, and an empty text
    // matches no item.
    EXPECT_EQ(game.matchItem("  _ "), std::nullopt);
    game.giveItem("healing_potion", 1);
    // An owned prefix (3) beats an exact match the party lacks (2)...
    EXPECT_EQ(game.matchItem("heal"), "healing_potion");
    // ...and an owned exact match (4) beats it.
    game.giveItem("heal", 1);
    EXPECT_EQ(game.matchItem("heal"), "heal");
}
