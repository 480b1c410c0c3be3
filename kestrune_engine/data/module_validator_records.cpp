#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

void ModuleValidator::module() {}
void ModuleValidator::rules() {}
void ModuleValidator::classes() {}
void ModuleValidator::tiles() {}
void ModuleValidator::items() {}
void ModuleValidator::spells() {}
void ModuleValidator::monsters() {}
void ModuleValidator::arenas() {}
void ModuleValidator::variables() {}
void ModuleValidator::shops() {}

} // namespace kestrune
