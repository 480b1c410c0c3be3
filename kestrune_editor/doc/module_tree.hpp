#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/entity_spec.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class ModuleDocument;

// One row of the module tree: what the window shows when it is selected.
// A node with `addTo` is a group (its children, and where Add puts a new
// entry); a node with `page` opens that page; every other node edits the
// JSON value at `path` with the form of `fields`. Immutable once built.
//
// Field lists, hidden-key sets and entity specs are constants of the schema
// that live as long as the program; a node only points at them.
struct TreeNode {
    inline static const std::set<std::string> noHiddenKeys{};

    std::string label;
    std::optional<JsonPath> path;
    // The fields of the node's form, in order; empty when not given.
    std::span<const FieldSpec> fields;
    // Keys the form leaves out of its raw JSON section; never null.
    const std::set<std::string>* hiddenKeys = &noHiddenKeys;
    // Entity groups only: the kind of entity Add creates.
    const EntitySpec* spec = nullptr;
    // Groups only: the list new entries go to, or the pseudo path "maps/",
    // "dungeons/" or "other/" (no keys) of a file group.
    std::optional<JsonPath> addTo;
    std::vector<TreeNode> children;
    // Heading of the node's form; none means `label`.
    std::optional<std::string> title;
    // "terms" or "art".
    std::optional<std::string> page;

    // The node's identity across rebuilds: "page:" and the page, else the
    // text of the path, else "group:" and the text of `addTo` (or the label).
    std::string key() const;

    // Every node below this one, depth first: each child, then its
    // descendants, then the next child. Pointers into this node.
    std::vector<const TreeNode*> descendants() const;
};

// The tree of an open module, top-level nodes in display order: Module
// settings, Terms, Art & sound, Rules, the nine list-file groups, Maps,
// Dungeons and, when there are any, Other files. Never fails on content.
std::vector<TreeNode> buildModuleTree(const ModuleDocument& document);

// The deepest node among the nodes and their descendants whose path holds
// the given path (same file, and its keys a prefix of the path's keys); the
// first met wins among equals. Null when no node's path holds it.
const TreeNode* nodeForPath(const std::vector<TreeNode>& nodes, const JsonPath& path);

// The row label of one entry of an entity list: its id, else a label made
// of the kind's telling member and its position ("chest (4,7)"), else "#"
// and the index.
std::string entityLabel(const EntitySpec& spec, const Json& value, int64_t index);

// The base name of a ".json" file path: the text after the last "/" without
// its last five code units ("maps/town.json" gives "town").
std::string fileId(std::string_view path);

} // namespace kestrune
