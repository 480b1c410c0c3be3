#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

void ModuleValidator::cutscenes() {}

} // namespace kestrune
