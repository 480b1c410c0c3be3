#pragma once

#include <string>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/tile_grid.hpp"

namespace kestrune {

// A combat arena of arenas.json: an 11 by 11 tile grid with start cells.
struct ArenaDef {
    std::string id;
    Grid grid;
    // Start cells of the party members, in member order.
    std::vector<Position> party;
    // Start cells of the foes.
    std::vector<Position> monsters;

    static ArenaDef fromJson(const JsonNode& node);
};

} // namespace kestrune
