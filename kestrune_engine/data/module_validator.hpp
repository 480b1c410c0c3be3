#pragma once

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/validation_report.hpp"

namespace kestrune {

// Cross-checks a loaded module: what is wrong between records rather than
// inside one JSON value. Made for one module and run once; it only appends
// to the report it shares with the loader.
class ModuleValidator {
public:
    ModuleValidator(const GameModule& module, ValidationReport& report) : module_(module), report_(report) {}

    // Runs every check in its fixed order.
    void run();

private:
    const GameModule& module_;
    ValidationReport& report_;
};

} // namespace kestrune
