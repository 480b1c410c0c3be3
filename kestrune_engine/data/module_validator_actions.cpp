#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

void ModuleValidator::actions(std::string_view, std::string_view, const ActionList&) {}

} // namespace kestrune
