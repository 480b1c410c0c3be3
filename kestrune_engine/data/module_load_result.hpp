#pragma once

#include <optional>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/validation_report.hpp"

namespace kestrune {

// What a load hands back: the module, absent when module.json is missing or
// not valid JSON, and the report of the load.
struct ModuleLoadResult {
    std::optional<GameModule> module;
    ValidationReport report;
};

} // namespace kestrune
