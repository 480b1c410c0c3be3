#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The parsed files a rename reads, by module path in the document's order.
// The values are the document's own, read and never changed.
using RenameFiles = std::vector<std::pair<std::string, const Json*>>;

RenameFiles renameFilesOf(const ModuleDocument& document);
RenameFiles renameFilesOf(const ModuleDocument::FileTable& files);

// What renaming one id changes in the module.
struct RenameResult {
    // The new whole content of every file that changed, in the order of the
    // input; a renamed map or dungeon file is listed under its new path at
    // the place of its old one.
    std::vector<std::pair<std::string, Json>> files;
    // Files to remove: the old path of a renamed map or dungeon file.
    std::set<std::string> removed;
    // Places changed, the definition included.
    int64_t count = 0;
};

// Renames an id of a kind everywhere the module refers to it: definitions,
// reference keys and values, object keys that are ids, quoted ids and bare
// variable names in conditions, and {var:id} placeholders in texts. Never
// touches names or free texts. A pure function of its input; it does not
// check the new id.
RenameResult renameId(const RenameFiles& files, RefKind kind, const std::string& oldId, const std::string& newId);

// The number of places that name the id, its definition included: the count
// of a rename to an id that no module text equals.
int64_t countReferences(const RenameFiles& files, RefKind kind, const std::string& id);

// The rename dialog's check of its field: the trimmed text must be a valid
// id; the old id itself, or an id not in `taken`, is the answer.
struct RenameCheck {
    std::optional<std::string> answer;
    // The refusal shown under the field when there is no answer.
    std::string error;
};
RenameCheck checkRenameId(std::string_view text, const std::string& oldId, const std::set<std::string>& taken);

// The dialog's line under its field: the references beside the definition.
std::string referenceCountLine(int64_t count);

} // namespace kestrune
