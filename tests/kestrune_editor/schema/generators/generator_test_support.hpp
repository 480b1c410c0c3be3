#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_template.hpp"
#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/module_loader.hpp"

namespace kestrune::testing {

using Files = std::vector<std::pair<std::string, Json>>;

// A new module of the template, as the new-module dialog makes it.
inline Files templateModule(ModuleTemplate t) {
    Files files;
    for (auto& [path, value] : newModuleFiles("quest", t, "The Quest")) files.emplace_back(path, std::move(value));
    return files;
}

// The files with the result's whole-file edits applied, as the editor does.
inline Files applied(Files files, const WizardResult& result) {
    for (const WizardEdit& edit : result.edits) {
        EXPECT_TRUE(edit.path.isRoot()) << edit.path.toString();
        std::erase_if(files, [&edit](const auto& entry) { return entry.first == edit.path.file(); });
        if (!edit.remove && !edit.value.is_null()) files.emplace_back(edit.path.file(), edit.value);
    }
    return files;
}

// The errors of the project's loader and validator over the files.
inline std::vector<std::string> loadErrors(const Files& files) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [path, value] : files) texts[path] = canonicalText(value);
    const ModuleLoader loader([&texts](std::string_view path) -> std::optional<std::string> {
        const auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    return loader.load().report.errors;
}

// The value of one file, or null.
inline Json fileOf(const Files& files, const std::string& path) {
    for (const auto& [file, value] : files) {
        if (file == path) return value;
    }
    return nullptr;
}

} // namespace kestrune::testing
