#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"

namespace kestrune::testing {

// Module files by path; a test changes single files of a base module.
using ModuleFiles = std::map<std::string, std::string>;

// Eleven rows of eleven cells of the key.
inline std::string arenaRows(char key = '.') {
    std::string rows = "[";
    for (int i = 0; i < 11; ++i) rows += std::string(i > 0 ? "," : "") + "\"" + std::string(11, key) + "\"";
    return rows + "]";
}

// A small module that loads and validates without a problem: one class,
// the walkable grass and the wall, a weapon, an armour and a reagent, a
// rat, an arena for a party of one and a 3x2 town with a wall at (2,0).
inline ModuleFiles cleanModule() {
    return {
        {"module.json", R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town"]})"},
        {"rules.json", R"({"stats":[{"id":"str","name":"STR"},{"id":"int","name":"INT"}],"partyMax":1})"},
        {"classes.json", R"([{"id":"fighter","name":"Fighter"}])"},
        {"tiles.json", R"([{"id":"grass","flags":["walk"]},{"id":"wall"}])"},
        {"items.json", R"([{"id":"sword","name":"Sword","kind":"weapon"},{"id":"mail","name":"Mail","kind":"armour"},
                           {"id":"ash","name":"Ash","kind":"reagent"}])"},
        {"monsters.json", R"([{"id":"rat","name":"Rat"}])"},
        {"arenas.json", R"([{"id":"field","legend":{".":"grass"},"rows":)" + arenaRows() +
                            R"(,"party":[{"x":1,"y":1}],"monsters":[{"x":9,"y":9}]}])"},
        {"maps/town.json", R"({"id":"town","name":"Town","legend":{".":"grass","#":"wall"},"rows":["..#","..."]})"},
    };
}

// The files with some of them replaced or added.
inline ModuleFiles withFiles(ModuleFiles files, const ModuleFiles& changes) {
    for (const auto& [path, text] : changes) files[path] = text;
    return files;
}

// The report of loading the files, validation included.
inline ValidationReport reportOf(const ModuleFiles& files) {
    const MemoryModuleSource source =
        MemoryModuleSource::text(std::vector<std::pair<std::string, std::string>>(files.begin(), files.end()));
    return source.loader().load().report;
}

using Lines = std::vector<std::string>;

// A module made by changing files of the clean module, and every line its
// load reports.
struct ValidatorCase {
    const char* name;
    ModuleFiles changes;
    Lines errors;
    Lines warnings = {};
};

inline void expectCases(const std::vector<ValidatorCase>& cases) {
    for (const ValidatorCase& c : cases) {
        const ValidationReport report = reportOf(withFiles(cleanModule(), c.changes));
        EXPECT_EQ(report.errors, c.errors) << c.name;
        EXPECT_EQ(report.warnings, c.warnings) << c.name;
    }
}

} // namespace kestrune::testing
