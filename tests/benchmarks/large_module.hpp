/*
 * Builds a complete game module in memory as pairs of file path and Json, ready to be handed to a
 * document or a loader. One function fills the list from top to bottom: the id lists and shared
 * rules first, then the world map, the towns and the dungeons. The files refer to each other by id
 * strings and map coordinates, so an id or formula that appears in two places has to change in
 * both. With the default arguments the result holds 69 files.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune::testing {

// A module of the size the adventure generator makes: a 256 × 256 world
// map, `towns` towns of 48 × 48 with people, chests and events, and
// `dungeons` dungeons of four 24 × 24 levels with rooms. Deterministic.
inline std::vector<std::pair<std::string, Json>> largeModule(int towns = 36, int dungeons = 24) {
    std::vector<std::pair<std::string, Json>> files;
    // Started as explicit arrays because a default Json is null: with dungeons = 0 the module must
    // still list [] and not null.
    Json mapIds = Json::array();
    Json dungeonIds = Json::array();
    mapIds.push_back("world");
    // The same "town_" and "dungeon_" names come back as entrance targets, file names and the ids
    // inside the files. Both lists must be full before module.json is built, since it takes copies
    // of them.
    for (int t = 0; t < towns; ++t) mapIds.push_back("town_" + std::to_string(t));
    for (int d = 0; d < dungeons; ++d) dungeonIds.push_back("dungeon_" + std::to_string(d));

    // Brace depth decides the Json type: a list made up of pairs that begin with a string becomes
    // an object, and one more pair of braces makes it an array. So "members" is an array holding
    // one object.
    files.emplace_back("module.json",
                       Json{{"id", "large"},
                            {"title", "Large"},
                            {"start", {{"map", "world"}, {"x", 2}, {"y", 2}}},
                            {"maps", mapIds},
                            {"dungeons", dungeonIds},
                            {"party", {{"gold", 50}, {"members", {{{"name", "Ann"}, {"class", "fighter"}}}}}}});
    files.emplace_back("rules.json", Json::parse(R"({"stats": [{"id": "str", "name": "STR"}, {"id": "int", "name": "INT"}], "partyMax": 4})"));
    files.emplace_back("classes.json", Json::parse(R"({"classes": [{"id": "fighter", "name": "Fighter", "weapons": ["*"]}]})"));
    // Each tile id that a legend further down names has to be declared here.
    files.emplace_back("tiles.json", Json::parse(R"({"tiles": [
        {"id": "grass", "flags": ["walk"]}, {"id": "forest", "flags": ["walk"]},
        {"id": "water"}, {"id": "mountain"}, {"id": "town", "flags": ["walk"]},
        {"id": "cave", "flags": ["walk"]}, {"id": "floor", "flags": ["walk"]}, {"id": "wall"},
        {"id": "ladder_up", "flags": ["walk"]}, {"id": "ladder_down", "flags": ["walk"]},
        {"id": "room", "flags": ["walk"]}]})"));
    Json items = Json::array();
    Json monsters = Json::array();
    // The count must cover the fixed references below, which reach item_15 in the town events and
    // monster_5 in the dungeon rooms. Damage cycles through 1 to 7 while the price keeps rising:
    // item_39 has damage 5 and price 390.
    for (int i = 0; i < 40; ++i) {
        items.push_back({{"id", "item_" + std::to_string(i)}, {"name", "Item " + std::to_string(i)},
                         {"kind", "weapon"}, {"damage", 1 + i % 7}, {"price", 10 * i}});
        monsters.push_back({{"id", "monster_" + std::to_string(i)}, {"name", "Monster " + std::to_string(i)}});
    }
    files.emplace_back("items.json", Json{{"items", items}});
    files.emplace_back("monsters.json", Json{{"monsters", monsters}});
    Json arenaRows = Json::array();
    for (int y = 0; y < 11; ++y) arenaRows.push_back(std::string(11, '.'));
    // Four party places to match partyMax in rules.json, in the corner opposite the monster's
    // place on the 11 x 11 field.
    files.emplace_back("arenas.json", Json{{"arenas", {{{"id", "field"},
                                                       {"legend", {{".", "grass"}}},
                                                       {"rows", arenaRows},
                                                       {"party", {{{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 1}}, {{"x", 1}, {"y", 2}}, {{"x", 2}, {"y", 2}}}},
                                                       {"monsters", {{{"x", 9}, {"y", 9}}}}}}}});
    Json variables = Json::array();
    // The topics set flag_0 to flag_15, so 30 variables cover them.
    for (int v = 0; v < 30; ++v) variables.push_back({{"id", "flag_" + std::to_string(v)}, {"type", "bool"}});
    files.emplace_back("variables.json", Json{{"variables", variables}});

    // The world: bands of grass, forest, water and mountains, with a town or
    // a cave entrance every few cells along the diagonal.
    Json worldRows = Json::array();
    Json worldEntrances = Json::array();
    for (int y = 0; y < 256; ++y) {
        std::string row(256, '.');
        for (int x = 0; x < 256; ++x) {
            // Stepping one cell right adds 7 and one cell down adds 13, which makes the bands
            // slant. The party's start at (2, 2) gives 14 + 26 = 40, below 50, and so lies on
            // grass.
            const int band = (x * 7 + y * 13) % 97;
            row[x] = band < 50 ? '.' : band < 75 ? 'f' : band < 90 ? '~' : '^';
        }
        worldRows.push_back(row);
    }
    for (int t = 0; t < towns; ++t) {
        // The last default town, t = 35, lands on (214, 179). The column grows by 6 per town, so t
        // = 41 at x = 250 is the last that fits a row of 256.
        const int x = 4 + 6 * t, y = 4 + 5 * t;
        // A Json string can't be edited by character through the array, so the row is copied out,
        // changed and stored back. Replacing one character by one keeps the row 256 wide.
        worldRows[y] = worldRows[y].get<std::string>().replace(x, 1, "T");
        worldEntrances.push_back({{"x", x}, {"y", y}, {"target", "town_" + std::to_string(t)}});
    }
    for (int d = 0; d < dungeons; ++d) {
        // Caves run up the other diagonal, from (10, 200) to (217, 39) for d = 23, and never share
        // a cell with a town. The last that fits is d = 27 at (253, 11).
        const int x = 10 + 9 * d, y = 200 - 7 * d;
        worldRows[y] = worldRows[y].get<std::string>().replace(x, 1, "C");
        worldEntrances.push_back({{"x", x}, {"y", y}, {"target", "dungeon_" + std::to_string(d)}});
    }
    files.emplace_back("maps/world.json",
                       Json{{"id", "world"}, {"name", "World"}, {"kind", "world"}, {"wrap", true},
                            {"legend", {{".", "grass"}, {"f", "forest"}, {"~", "water"}, {"^", "mountain"},
                                        {"T", "town"}, {"C", "cave"}}},
                            {"rows", worldRows}, {"start", {{"x", 2}, {"y", 2}}},
                            {"entrances", worldEntrances}, {"encounterPct", 5},
                            {"encounters", {"monster_1", "monster_2"}}});

    for (int t = 0; t < towns; ++t) {
        const std::string id = "town_" + std::to_string(t);
        Json rows = Json::array();
        for (int y = 0; y < 48; ++y) {
            std::string row(48, '.');
            // Solid top and bottom rows plus the two end cells of each row close the town in with
            // a wall.
            if (y == 0 || y == 47) row.assign(48, '#');
            row[0] = row[47] = '#';
            rows.push_back(row);
        }
        Json npcs = Json::array();
        for (int n = 0; n < 14; ++n) {
            Json topics = Json::array();
            const char* words[3][2] = {{"work", "town"}, {"news", "king"}, {"gold", "road"}};
            for (int k = 0; k < 3; ++k) {
                topics.push_back({{"words", {words[k][0], words[k][1]}},
                                  {"text", "I am person " + std::to_string(n) + " of " + id + "."},
                                  {"actions", {{{"set", "flag_" + std::to_string((n + k) % 30)}, {"value", true}}}}});
            }
            // Columns 3 apart, from 2 to 41, keep people off each other's cells and leave the cell
            // to the west free, where the replay benchmark puts the party. That benchmark also
            // relies on there being 14 people.
            npcs.push_back({{"id", id + "_person_" + std::to_string(n)}, {"name", "Person " + std::to_string(n)},
                            {"x", 2 + n * 3}, {"y", 5 + n % 7}, {"greeting", "Hello."}, {"job", "I work."},
                            {"topics", topics}});
        }
        Json objects = Json::array();
        Json events = Json::array();
        for (int o = 0; o < 6; ++o) {
            // The double braces make "items" an object from item id to amount, here 1, and not an
            // array of pairs.
            objects.push_back({{"type", "chest"}, {"x", 3 + o * 5}, {"y", 30},
                               {"gold", 5 + o}, {"items", {{"item_" + std::to_string(o), 1}}}});
            events.push_back({{"trigger", "step"}, {"x", 4 + o * 5}, {"y", 40}, {"once", true},
                              {"actions", {{{"message", "A sign reads: welcome to " + id + "."}},
                                           {{"give", "item_" + std::to_string(o + 10)}}}}});
        }
        // The exit repeats the formula of the world entrance, so leaving a town leads back to its
        // own T cell. The start at (24, 46) is just inside the bottom wall.
        files.emplace_back("maps/" + id + ".json",
                           Json{{"id", id}, {"name", "Town " + std::to_string(t)}, {"kind", "town"},
                                {"legend", {{".", "grass"}, {"#", "wall"}}}, {"rows", rows},
                                {"start", {{"x", 24}, {"y", 46}}},
                                {"exit", {{"map", "world"}, {"x", 4 + 6 * t}, {"y", 4 + 5 * t}}},
                                {"npcs", npcs}, {"objects", objects}, {"events", events}});
    }

    for (int d = 0; d < dungeons; ++d) {
        const std::string id = "dungeon_" + std::to_string(d);
        Json levels = Json::array();
        Json rooms = Json::array();
        for (int l = 0; l < 4; ++l) {
            Json rows = Json::array();
            for (int y = 0; y < 24; ++y) {
                std::string row(24, '.');
                if (y == 0 || y == 23) row.assign(24, '#');
                row[0] = row[23] = '#';
                // Puts one wall cell in the middle of rows 2, 6, 10, 14, 18 and 22. These are even
                // rows, so they never meet the rooms, which lie on odd ones.
                if (y % 4 == 2) row[12] = '#';
                rows.push_back(row);
            }
            std::string first = rows[1].get<std::string>();
            first[1] = l == 0 ? 'U' : 'U';
            // The deepest level, l = 3, gets no way down.
            if (l < 3) first[22] = 'D';
            rows[1] = first;
            for (int r = 0; r < 6; ++r) {
                std::string row = rows[5 + r * 2].get<std::string>();
                // Rooms step diagonally from (3, 5) to (18, 15). The "x" and "y" of the room
                // entries below use the same formulas and must stay equal to these, or the R cells
                // and the rooms part company.
                row[3 + r * 3] = 'R';
                rows[5 + r * 2] = row;
            }
            levels.push_back({{"rows", rows}});
            for (int r = 0; r < 6; ++r) {
                Json roomRows = Json::array();
                for (int y = 0; y < 11; ++y) roomRows.push_back(y == 0 || y == 10 ? std::string(11, '#') : "#.........#");
                // Room ids are unique within one dungeon only; each dungeon has its own room_0_0.
                // The party places lie just inside the middle of each wall, keyed by side.
                rooms.push_back({{"id", "room_" + std::to_string(l) + "_" + std::to_string(r)},
                                 {"level", l}, {"x", 3 + r * 3}, {"y", 5 + r * 2},
                                 {"legend", {{"#", "wall"}, {".", "floor"}}}, {"rows", roomRows},
                                 {"party", {{"north", {{{"x", 5}, {"y", 1}}}}, {"south", {{{"x", 5}, {"y", 9}}}},
                                            {"east", {{{"x", 9}, {"y", 5}}}}, {"west", {{{"x", 1}, {"y", 5}}}}}},
                                 {"monsters", {{{"monster", "monster_" + std::to_string(r)}, {"x", 2}, {"y", 2}}}},
                                 {"events", {{{"trigger", "enter"}, {"actions", {{{"message", "It is cold."}}}}}}}});
            }
        }
        // "size" must equal the 24 rows and columns built above, and the start (1, 1) is the U
        // cell of a level.
        files.emplace_back("dungeons/" + id + ".json",
                           Json{{"id", id}, {"name", "Dungeon " + std::to_string(d)}, {"size", 24},
                                {"legend", {{"#", "wall"}, {".", "floor"}, {"U", "ladder_up"}, {"D", "ladder_down"}, {"R", "room"}}},
                                {"levels", levels}, {"start", {{"x", 1}, {"y", 1}}}, {"rooms", rooms},
                                {"encounters", {"monster_3"}}, {"arena", "field"}});
    }
    return files;
}

} // namespace kestrune::testing
