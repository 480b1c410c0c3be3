#include "kestrune_editor/doc/module_tree.hpp"

#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

std::string TreeNode::key() const {
    if (page) return std::string("page:").append(*page);
    if (path) return path->toString();
    std::string key = "group:";
    key.append(addTo ? addTo->toString() : label);
    return key;
}

std::vector<const TreeNode*> TreeNode::descendants() const {
    std::vector<const TreeNode*> all;
    for (const auto& child : children) {
        all.push_back(&child);
        const auto below = child.descendants();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

std::vector<TreeNode> buildModuleTree(const ModuleDocument&) { return {}; }

const TreeNode* nodeForPath(const std::vector<TreeNode>&, const JsonPath&) { return nullptr; }

std::string entityLabel(const EntitySpec&, const Json&, int64_t index) { return std::to_string(index); }

std::string fileId(std::string_view path) { return std::string(path); }

} // namespace kestrune
