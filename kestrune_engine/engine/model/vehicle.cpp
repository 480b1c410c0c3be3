/*
 * Turns vehicle names into transports, and transports with their facing into term keys and sprite
 * names.
 */
#include "kestrune_engine/engine/model/vehicle.hpp"

namespace kestrune {

std::optional<Transport> Vehicle::kindFromName(std::string_view name) {
    if (name == "ship") return Transport::ship;
    if (name == "horse") return Transport::horse;
    if (name == "balloon") return Transport::balloon;
    // "foot" also ends here, so a name can never make a parked vehicle on foot.
    return std::nullopt;
}

std::string Vehicle::termKey() const {
    return "vehicle." + std::string(transportName(transport));
}

std::string Vehicle::spriteFor(Transport transport, Direction facing) {
    switch (transport) {
    case Transport::foot: return "party";
    // Every direction but west shares the east picture.
    case Transport::horse: return facing == Direction::west ? "horse_west" : "horse_east";
    case Transport::ship: return "ship_" + std::string(directionName(facing));
    case Transport::balloon: return "balloon";
    }
    return "party";
}

} // namespace kestrune
