#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"

namespace kestrune::testing {

using ModuleFiles = std::map<std::string, std::string>;

inline std::string arenaRows() {
    std::string rows;
    for (int i = 0; i < 11; ++i) rows += std::string(i > 0 ? "," : "") + "\"...........\"";
    return "[" + rows + "]";
}

// Eight start cells along a row of the arena, one per possible member.
inline std::string arenaStarts(int row) {
    std::string cells;
    for (int x = 1; x <= 8; ++x) {
        cells += std::string(x > 1 ? "," : "") + R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(row) + "}";
    }
    return "[" + cells + "]";
}

// The smallest module a game plays: one 5×5 town of grass, start (2, 2), one
// fighter class and no party members. Tests replace single files.
inline ModuleFiles townFiles() {
    return {
        {"module.json", R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"]})"},
        {"rules.json", R"({"stats":[{"id":"str","name":"STR"},{"id":"int","name":"INT"}]})"},
        {"classes.json", R"([{"id":"fighter","name":"Fighter"}])"},
        {"tiles.json", R"([{"id":"grass","flags":["walk"]},{"id":"water","flags":["sail"]}])"},
        {"items.json", R"([{"id":"sword","name":"Sword","kind":"weapon"}])"},
        {"monsters.json", R"([{"id":"rat","name":"Rat"}])"},
        {"arenas.json", R"([{"id":"field","legend":{".":"grass"},"rows":)" + arenaRows() +
                            R"(,"party":)" + arenaStarts(9) + R"(,"monsters":)" + arenaStarts(1) + "}]"},
        {"maps/town.json", R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."]})"},
    };
}

// The module of the files; fails the calling test's setup when it does not
// load without errors, unless errors are allowed.
inline std::shared_ptr<const GameModule> loadModule(const ModuleFiles& files, bool allowErrors = false) {
    std::vector<std::pair<std::string, std::string>> table(files.begin(), files.end());
    const MemoryModuleSource source = MemoryModuleSource::text(std::move(table));
    ModuleLoadResult result = source.loader().load();
    if (!result.module) throw std::runtime_error("module did not load");
    if (!allowErrors && !result.report.errors.empty()) {
        throw std::runtime_error("module has errors:\n" + result.report.toString());
    }
    return std::make_shared<const GameModule>(std::move(*result.module));
}

inline ModuleFiles with(ModuleFiles files, const std::string& path, std::string text) {
    files[path] = std::move(text);
    return files;
}

} // namespace kestrune::testing
