#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace kestrune::testing {

// A temporary module folder built from a table of files, for tests that need
// the disk. It sits in a scratch folder of its own, beside which `outside`
// names a place that no module write may reach.
class ModuleFolder {
public:
    ModuleFolder(std::initializer_list<std::pair<std::string, std::string>> files = {}) {
        std::filesystem::create_directories(root());
        std::filesystem::create_directories(outside());
        for (const auto& [path, bytes] : files) write(path, bytes);
    }

    std::filesystem::path root() const { return scratch_.path() / "module"; }
    std::filesystem::path outside() const { return scratch_.path() / "outside"; }
    std::string str() const { return root().generic_string(); }
    std::filesystem::path at(const std::string& path) const { return root() / path; }

    void write(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories(at(path).parent_path());
        std::ofstream out(at(path), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string read(const std::string& path) const {
        std::ifstream in(at(path), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    bool has(const std::string& path) const {
        return std::filesystem::exists(std::filesystem::symlink_status(at(path)));
    }

    // Every entry below a folder, hidden ones included, as sorted "/" paths.
    static std::vector<std::string> entries(const std::filesystem::path& folder) {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            all.push_back(entry.path().lexically_relative(folder).generic_string());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    TempFolder scratch_;
};

} // namespace kestrune::testing
