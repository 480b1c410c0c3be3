/*
 * Feeds wizards JSON files from memory in place of a module on disk. A test fills the context
 * through the constructor, put and the public members, and the code under test reads it back
 * through the WizardContext overrides. Files, picker ids and broken paths are kept apart, so a
 * test that adds a map must also enter its id in kinds for ids to return it.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune::testing {

// A wizard's view of a module held in memory: files by path, in the order
// they were added, and the ids a picker offers per kind.
class FileContext final : public WizardContext {
public:
    FileContext() = default;
    explicit FileContext(std::vector<std::pair<std::string, Json>> files) : files_(std::move(files)) {}

    // Replacing content keeps the file's place in the order; only a new path goes to the end.
    void put(const std::string& path, Json value) {
        for (auto& [file, content] : files_) {
            if (file == path) {
                content = std::move(value);
                return;
            }
        }
        files_.emplace_back(path, std::move(value));
    }
    void erase(const std::string& path) {
        std::erase_if(files_, [&path](const auto& entry) { return entry.first == path; });
    }
    std::map<RefKind, std::vector<std::string>> kinds;
    // Files of the module that did not parse: never among `files`.
    std::vector<std::string> broken;

    // Walks from the file's root down the path's keys; a path without keys yields the whole file.
    // The pointer refers into files_, so putting a new path or erasing one can leave it dangling.
    const Json* get(const JsonPath& path) const override {
        for (const auto& [file, content] : files_) {
            if (file != path.file()) continue;
            const Json* value = &content;
            for (const JsonKey& key : path.keys()) {
                if (const auto* name = std::get_if<std::string>(&key)) {
                    if (!value->is_object() || !value->contains(*name)) return nullptr;
                    value = &(*value)[*name];
                } else {
                    const int64_t index = std::get<int64_t>(key);
                    // A negative index is refused before the cast, which would turn -1 into a huge
                    // number.
                    if (!value->is_array() || index < 0 || index >= static_cast<int64_t>(value->size())) return nullptr;
                    value = &(*value)[static_cast<std::size_t>(index)];
                }
            }
            return value;
        }
        return nullptr;
    }
    std::vector<std::string> files() const override {
        std::vector<std::string> paths;
        for (const auto& entry : files_) paths.push_back(entry.first);
        return paths;
    }
    std::vector<std::string> unreadable() const override {
        std::vector<std::string> paths = broken;
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::vector<std::string> ids(RefKind kind) const override {
        const auto it = kinds.find(kind);
        return it == kinds.end() ? std::vector<std::string>{} : it->second;
    }

private:
    std::vector<std::pair<std::string, Json>> files_;
};

} // namespace kestrune::testing
