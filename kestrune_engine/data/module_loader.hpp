#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/module_load_result.hpp"

namespace kestrune {

// Reads a module from a function that gives a module file's text by path
// (none when there is no such file) into a GameModule and its report.
// Content problems never stop a load; a failure of the reading function
// itself is passed on to the caller.
class ModuleLoader {
public:
    using ReadText = std::function<std::optional<std::string>(std::string_view path)>;

    // A module file already parsed: its value, or, when its text was not
    // JSON, the problem ("invalid JSON: ...") and no value. No value and no
    // problem: the file is there but could not be read, and the caller
    // reports that itself; the load goes on as without the file and records
    // nothing for it (it is not missing, so no "file not found" either).
    // Either way a listed map or dungeon of such a file is still a place of
    // the module: what leads into it or names it is no unknown reference.
    struct ParsedFile {
        std::shared_ptr<const Json> value;
        std::string problem;
    };
    using ReadParsed = std::function<std::optional<ParsedFile>(std::string_view path)>;

    explicit ModuleLoader(ReadText readText) : readText_(std::move(readText)) {}

    // A loader over files that the caller has parsed (and may keep between
    // loads); the report is the same as from their texts.
    static ModuleLoader overParsedFiles(ReadParsed readParsed);

    const ReadText& readText() const { return readText_; }

    // Reads every file once, in a fixed order, so the report never depends
    // on how the files are stored; then runs the validator over the module.
    ModuleLoadResult load() const;

private:
    ModuleLoader() = default;

    ReadText readText_;
    ReadParsed readParsed_;
};

} // namespace kestrune
