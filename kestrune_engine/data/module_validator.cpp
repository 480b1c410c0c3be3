#include "kestrune_engine/data/module_validator.hpp"

#if __has_include("kestrune_engine/data/game_module.hpp")
#include "kestrune_engine/data/game_module.hpp"
#define KESTRUNE_HAS_GAME_MODULE 1
#endif

namespace kestrune {

ModuleValidator::ModuleValidator(const GameModule& module, ValidationReport& report)
    : module_(module), report_(report) {}

void ModuleValidator::run() {
    // The passes run in this order so that the report reads file by file,
    // the module's settings first and the cut-scenes last.
    module();
    rules();
    classes();
    tiles();
    items();
    spells();
    monsters();
    arenas();
    variables();
#ifdef KESTRUNE_HAS_GAME_MODULE
    for (const auto& [id, def] : module_.maps) map(def);
    for (const auto& [id, def] : module_.dungeons) dungeon(def);
#endif
    shops();
    cutscenes();
}

} // namespace kestrune
