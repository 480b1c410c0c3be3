#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

void ModuleValidator::map(const MapDef&) {}
void ModuleValidator::dungeon(const DungeonDef&) {}

} // namespace kestrune
