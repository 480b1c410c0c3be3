/*
 * Keeps a list of recent paths as a JSON array of strings, newest first. Adding and removing both
 * load the stored list again, change it, write it back whole and return the result, so the caller
 * gets what was just saved.
 */
#include "kestrune_editor/doc/recent_store.hpp"

#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

std::optional<std::string> RecentStore::defaultFile() {
    const auto folder = userConfigFolder();
    if (!folder) return std::nullopt;
    return *folder + "/recent.json";
}

RecentStore::RecentStore() : RecentStore(defaultFile()) {}

RecentStore::RecentStore(std::optional<std::string> file, std::size_t max) : file_(std::move(file)), max_(max) {}

std::vector<std::string> RecentStore::load() const {
    std::vector<std::string> list;
    const Json value = file_.read();
    // Anything but an array reads as an empty list, and entries that are not strings are skipped;
    // the next save then drops them for good.
    if (!value.is_array()) return list;
    for (const auto& item : value) {
        if (item.is_string()) list.push_back(item.get<std::string>());
    }
    return list;
}

std::vector<std::string> RecentStore::add(const std::string& path) {
    auto list = load();
    const std::string lower = toLowerCase(path);
    // With "/Games/Foo" stored, adding "/games/foo" leaves one entry, spelled the new way.
    std::erase_if(list, [&](const std::string& entry) { return toLowerCase(entry) == lower; });
    list.insert(list.begin(), path);
    if (list.size() > max_) list.resize(max_);
    save(list);
    return list;
}

std::vector<std::string> RecentStore::remove(const std::string& path) {
    auto list = load();
    const auto it = std::find(list.begin(), list.end(), path);
    if (it != list.end()) list.erase(it);
    save(list);
    return list;
}

void RecentStore::save(const std::vector<std::string>& list) {
    file_.write(Json(list));
}

} // namespace kestrune
