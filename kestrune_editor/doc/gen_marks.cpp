/*
 * Answers which generator run made a file or a list entity, and whether it was changed since. The
 * constructor reads the run record and notes the document's revision; at then turns a path into a
 * question of file, list key and id, and looks it up in the cache before searching the record. The
 * marks handed out point into that record.
 */
#include "kestrune_editor/doc/gen_marks.hpp"

#include <utility>
#include <variant>

#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

std::string GenMark::summary() const {
    if (run == nullptr) return {};
    std::string text = toolLabel(run->tool);
    text.append(", seed ").append(std::to_string(run->seed));
    if (!run->date.empty()) text.append(", ").append(run->date);
    if (edited) text.append(", edited since");
    return text;
}

GenMarks::GenMarks(const ModuleDocument& document)
    : document_(&document),
      revision_(document.revision()),
      record_(GenRecord::fromJsonOrEmpty(document.file("generator.json") ? *document.file("generator.json")
                                                                          : Json())) {}

// For a path such as units[3], the element at index 3 is read from the document and its "id"
// becomes part of the question, so the index itself is not stored. A root path skips this and asks
// with neither list key nor id.
std::optional<GenMark> GenMarks::at(const JsonPath& path) {
    Question question{path.file(), std::nullopt, std::nullopt};
    if (!path.isRoot()) {
        const auto& keys = path.keys();
        if (keys.size() != 2 || !std::holds_alternative<std::string>(keys[0]) ||
            !std::holds_alternative<int64_t>(keys[1])) {
            return std::nullopt;
        }
        const std::string& listKey = std::get<std::string>(keys[0]);
        const int64_t index = std::get<int64_t>(keys[1]);
        const Json* file = document_->file(path.file());
        if (file == nullptr || !file->is_object()) return std::nullopt;
        const auto list = file->find(listKey);
        if (list == file->end() || !list->is_array()) return std::nullopt;
        if (index < 0 || static_cast<std::size_t>(index) >= list->size()) return std::nullopt;
        const Json& element = (*list)[static_cast<std::size_t>(index)];
        if (!element.is_object()) return std::nullopt;
        const auto id = element.find("id");
        if (id == element.end() || !id->is_string()) return std::nullopt;
        std::get<1>(question) = listKey;
        std::get<2>(question) = id->get<std::string>();
    }

    // A stored answer may itself be none, so things without a run are not searched for again
    // either.
    if (const auto cached = cache_.find(question); cached != cache_.end()) return cached->second;

    std::optional<GenMark> mark;
    if (const auto match = record_.find(std::get<0>(question), std::get<1>(question), std::get<2>(question))) {
        const ModuleDocument* document = document_;
        const FileLookup files = [document](const std::string& file) -> const Json* {
            const Json* value = document->file(file);
            // A file whose value is null is reported as absent.
            return value != nullptr && !value->is_null() ? value : nullptr;
        };
        mark = GenMark{match->run, GenRecord::edited(*match->item, files)};
    }
    cache_.emplace(std::move(question), mark);
    return mark;
}

const GenRun* GenMarks::runFor(const std::string& path) const { return record_.runFor(path); }

} // namespace kestrune
