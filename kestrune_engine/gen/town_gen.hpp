#pragma once

#include <string>
#include <vector>

#include "kestrune_engine/gen/townsfolk.hpp"

namespace kestrune {

class GenWork;

// Lays out one town map (ground and border, streets, shop buildings with
// their keepers, houses, a square feature, townsfolk and gate guards),
// writes its shops into shops.json and the map into maps/<id>.json, lists
// it in module.json and returns its id. The town's draws come from the
// run's stream `stream` + ":" + id; it places no entrance outside.
std::string generateTown(GenWork& work, const TownParams& params, const std::string& stream = "town");

// The wanted service kinds the module can stock, in the given order:
// "weapons", "armour", "reagents" and "guild" need priced items of their
// kind that such a shop can offer.
std::vector<std::string> availableServices(const GenWork& work, const std::vector<std::string>& kinds);

} // namespace kestrune
