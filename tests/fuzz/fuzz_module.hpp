/*
 * Builds a complete module in memory as a table from module path to JSON text, so a fuzz target
 * needs no files on disk. The module fuzzer overwrites entries of the table before loading it,
 * while the game fuzzer loads it unchanged, once per process, and aborts when no module comes out.
 * The texts refer to each other by id, so renaming an id in one file means following it through
 * the others.
 */
#pragma once

// The small module that the module and game fuzz targets start from: a town
// with people, a shop, a chest and events, a world map, a dungeon, a
// cut-scene, spells, variables and a party of two.

#include <map>
#include <string>

namespace kestrune::fuzz {

// Returned by value, so a caller can overwrite texts in its own copy. The map sorts by path, not
// by the order written here, and the module fuzzer picks a file by its first byte modulo the 14
// entries: byte 0 is arenas.json, byte 7 is module.json. Adding or renaming an entry therefore
// changes what existing fuzz inputs mean.
inline std::map<std::string, std::string> baseModule() {
    // The parts are wired to be reachable from the start at (2,2). Stepping on (3,3) raises count
    // from 0 to 1, which the event at (2,1) needs before it starts its orc combat, and the door at
    // (5,4) is the entrance to crypt. Coordinates count from 0 and must stay on the matching row
    // characters.
    return {
        {"module.json", R"({"id":"f","title":"Fuzz","start":{"map":"town","x":2,"y":2},"maps":["town","world"],
            "dungeons":["crypt"],"party":{"gold":100,"members":[{"name":"Ann","class":"fighter"},
            {"name":"Bo","class":"mage"}]},"intro":"opening"})"},
        {"rules.json", R"({"stats":[{"id":"str","name":"STR"},{"id":"int","name":"INT"}],"partyMax":4})"},
        {"classes.json", R"([{"id":"fighter","name":"Fighter","weapons":["*"]},
            {"id":"mage","name":"Mage","mp":{"stat":"int"}}])"},
        {"tiles.json", R"([{"id":"grass","flags":["walk"]},{"id":"wall"},{"id":"water","flags":["sail"]},
            {"id":"floor","flags":["walk"]},{"id":"door","flags":["walk"]}])"},
        {"items.json", R"([{"id":"sword","name":"Sword","kind":"weapon","damage":4,"price":20},
            {"id":"potion","name":"Potion","kind":"consumable","price":5},{"id":"key","name":"Key","kind":"special"},
            {"id":"ash","name":"Ash","kind":"reagent","price":1}])"},
        {"spells.json", R"([{"id":"heal","name":"Heal","letter":"h","mp":2,"effect":"heal","reagents":["ash"]}])"},
        {"monsters.json", R"([{"id":"rat","name":"Rat","hp":3},{"id":"orc","name":"Orc","hp":9}])"},
        {"arenas.json", R"([{"id":"field","legend":{".":"grass"},"rows":["...........","...........",
            "...........","...........","...........","...........","...........","...........",
            "...........","...........","..........."],"party":[{"x":1,"y":9},{"x":2,"y":9},{"x":3,"y":9},
            {"x":4,"y":9}],"monsters":[{"x":5,"y":1},{"x":6,"y":1}]}])"},
        {"variables.json", R"([{"id":"flag","type":"bool","initial":false},{"id":"count","type":"int","initial":0}])"},
        {"shops.json", R"([{"id":"smith","kind":"weapons","name":"Smith","stock":{"sword":3}}])"},
        {"cutscenes.json", R"([{"id":"opening","stage":{"map":"town","x":0,"y":0},"actors":[{"id":"hero","x":1,"y":1,
            "sprite":"hero"}],"steps":[{"say":"hero","text":"Hello {var:count}"},{"move":"hero","path":"EES"},
            {"wait":10}],"then":[{"set":"flag","value":true}]}])"},
        {"maps/town.json", R"({"id":"town","name":"Town","legend":{".":"grass","#":"wall","~":"water",">":"door"},
            "rows":["#######","#.....#","#..~..#","#.....#","#....>#","#######"],"start":{"x":2,"y":2},
            "entrances":[{"x":5,"y":4,"target":"crypt"}],
            "npcs":[{"id":"ann","name":"Ann","x":1,"y":1,"joinClass":"fighter","topics":[{"words":["job"],
              "text":"I fight.","actions":[{"give":"potion"}]}]},
              {"id":"bob","name":"Bob","x":4,"y":1,"shop":"smith","movement":"wander"},
              {"id":"rat","name":"Rat","x":4,"y":3,"monster":"rat"}],
            "objects":[{"type":"chest","x":1,"y":3,"gold":[1,9],"items":{"key":1},"trap":"poison"}],
            "events":[{"trigger":"step","x":3,"y":3,"actions":[{"message":"A stone."},
              {"set":"count","value":"count + 1"}]},{"trigger":"step","x":2,"y":1,"once":true,
              "if":"count > 0","actions":[{"combat":"orc"}]}]})"},
        {"maps/world.json", R"({"id":"world","name":"World","kind":"world","legend":{".":"grass","~":"water"},
            "rows":["....~","..~~.","....."],"encounterPct":20,"encounters":["rat"]})"},
        {"dungeons/crypt.json", R"({"id":"crypt","name":"Crypt","size":4,"legend":{".":"floor","#":"wall"},
            "levels":[{"rows":["....",".##.",".#..","...."]},{"rows":["....","....","....","...."]}],
            "start":{"x":0,"y":0}})"},
    };
}

} // namespace kestrune::fuzz
