#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

void ModuleValidator::condition(std::string_view, std::string_view, const std::optional<std::string>&) {}

} // namespace kestrune
