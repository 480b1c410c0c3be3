#include "kestrune_engine/data/module_validator.hpp"

namespace kestrune {

void ModuleValidator::run() {
    // The checks of module.json, rules, records, maps, dungeons, shops and
    // cut-scenes are added here, in that order.
    (void)module_;
    (void)report_;
}

} // namespace kestrune
