/*
 * List reads shared by the record readers: name sets checked against known words, and action lists
 * that point into the parsed JSON. A bad element is reported and reading goes on, so the caller
 * still gets a list.
 */
#include "kestrune_engine/data/record_reads.hpp"

#include <algorithm>

namespace kestrune {

bool isOneOf(std::string_view value, std::span<const std::string_view> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

std::string joinNames(std::span<const std::string_view> set, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (i > 0) joined.append(separator);
        joined.append(set[i]);
    }
    return joined;
}

std::vector<std::string> readNameSet(const JsonNode& node, std::string_view key,
                                     std::span<const std::string_view> known, std::string_view word) {
    std::vector<std::string> set;
    for (auto& name : node.strList(key)) {
        // Duplicates are dropped before the known check, so a wrong name listed twice is reported
        // once: "sea", "sea" gives one error and a set of one.
        if (std::find(set.begin(), set.end(), name) != set.end()) continue;
        if (!isOneOf(name, known)) {
            std::string message = "unknown ";
            message.append(word).append(" \"").append(name).append("\"");
            node.report().error(node.file(), node.childPath(key), message);
        }
        set.push_back(std::move(name));
    }
    return set;
}

ActionList readActions(const JsonNode& node, std::string_view key) {
    ActionList actions;
    const JsonNode list = node[key];
    if (!list.present()) return actions;
    for (const JsonNode& item : list.items()) {
        if (item.present() && item.value()->is_object()) {
            // Only the address is stored; the parsed JSON must outlive the list.
            actions.push_back(item.value());
        } else {
            item.error("action must be an object");
        }
    }
    return actions;
}

} // namespace kestrune
