#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"

namespace kestrune::testing {

// The parsed JSON files of a new-module template under tests/fixtures, by
// module path: a module as a user starts it, before anything is generated.
inline GenFiles templateFiles(const std::string& style) {
    const std::filesystem::path root = std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "templates" / style;
    GenFiles files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[std::filesystem::relative(entry.path(), root).generic_string()] = parseJson(text.str());
    }
    return files;
}

} // namespace kestrune::testing
