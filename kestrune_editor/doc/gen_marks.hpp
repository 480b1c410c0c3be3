#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/gen/gen_record.hpp"

namespace kestrune {

class ModuleDocument;

// What generated one thing of the module: the run, and whether the thing
// has been changed since.
struct GenMark {
    // Points into the marks that gave it.
    const GenRun* run = nullptr;
    bool edited = false;

    // "Generate town, seed 4711, 2024-05-01, edited since": the tool's label,
    // the seed, the date when there is one, and whether it was edited.
    std::string summary() const;
};

// The generation marks of one revision of a document, read from its
// "generator.json". Answers are kept, so each question costs one lookup per
// set of marks; when the document's revision moves on, the owner builds a
// new set. The document must outlive the marks.
class GenMarks {
public:
    explicit GenMarks(const ModuleDocument& document);
    GenMarks(const GenMarks&) = delete;
    GenMarks& operator=(const GenMarks&) = delete;

    int64_t revision() const { return revision_; }
    const GenRecord& record() const { return record_; }

    // The mark of a whole file (a root path) or of one entity of a list (a
    // path of a list key and an index); none for any other path, or when no
    // run made the thing. An entity is found by its id, wherever it now is.
    std::optional<GenMark> at(const JsonPath& path);

    // The newest run whose main file is the path; null when there is none.
    const GenRun* runFor(const std::string& path) const;

    // No runs: nothing can be marked.
    bool isEmpty() const { return record_.runs.empty(); }

private:
    // A question: the file, and the list key and id of an entity (none for
    // the whole file).
    using Question = std::tuple<std::string, std::optional<std::string>, std::optional<std::string>>;

    const ModuleDocument* document_;
    int64_t revision_;
    GenRecord record_;
    std::map<Question, std::optional<GenMark>> cache_;
};

} // namespace kestrune
