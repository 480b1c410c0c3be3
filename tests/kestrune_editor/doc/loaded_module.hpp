#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"

namespace kestrune::testing {

// A module loaded by the engine's loader from a table of JSON files, for
// tests that need a GameModule. Content problems do not matter here.
inline std::shared_ptr<const GameModule> loadModule(const std::vector<std::pair<std::string, Json>>& files) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [path, value] : files) texts.emplace_back(path, canonicalText(value));
    const MemoryModuleSource source = MemoryModuleSource::text(std::move(texts));
    auto result = std::make_shared<ModuleLoadResult>(
        ModuleLoader([&source](std::string_view path) { return source.readText(path); }).load());
    if (!result->module) throw std::runtime_error("the module did not load");
    return std::shared_ptr<const GameModule>(result, &*result->module);
}

} // namespace kestrune::testing
