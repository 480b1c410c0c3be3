#include "kestrune_editor/doc/gen_marks.hpp"

#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

std::string GenMark::summary() const { return {}; }

GenMarks::GenMarks(const ModuleDocument& document) : document_(&document), revision_(document.revision()) {}

std::optional<GenMark> GenMarks::at(const JsonPath&) { return std::nullopt; }

const GenRun* GenMarks::runFor(const std::string& path) const { return record_.runFor(path); }

} // namespace kestrune
