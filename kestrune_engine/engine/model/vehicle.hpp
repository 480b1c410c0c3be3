#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/model/party.hpp"

namespace kestrune {

// A parked vehicle on any map.
struct Vehicle {
    // Never foot.
    Transport transport = Transport::ship;
    std::string map;
    int64_t x = 0;
    int64_t y = 0;
    Direction facing = Direction::west;

    // "ship", "horse" and "balloon" name their transport; anything else none.
    static std::optional<Transport> kindFromName(std::string_view name);

    // "vehicle." and the transport's name.
    std::string termKey() const;

    // The sprite the party is drawn with: "party" on foot, "horse_west" or
    // "horse_east", "ship_" and the direction's name, "balloon".
    static std::string spriteFor(Transport transport, Direction facing);
};

} // namespace kestrune
