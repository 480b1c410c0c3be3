/*
 * Works out a map's size straight from its JSON, without building a grid, by measuring the rows
 * first and letting declared numbers override them.
 */
#include "kestrune_engine/data/map_size.hpp"

#include <optional>
#include <string_view>

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

std::optional<int64_t> declared(const Json& map, std::string_view key) {
    const auto it = map.find(key);
    return it != map.end() ? integralValue(*it) : std::nullopt;
}

} // namespace

MapSize mapSizeOf(const Json& map) {
    if (!map.is_object()) return {};
    MapSize measured;
    if (const auto rows = map.find("rows"); rows != map.end() && rows->is_array()) {
        measured.height = static_cast<int64_t>(rows->size());
        if (!rows->empty() && rows->front().is_string()) {
            measured.width = static_cast<int64_t>(utf16Length(rows->front().get_ref<const std::string&>()));
        }
    }
    // Each side falls back on its own: a height of 20 with no width, over rows starting with
    // "abc", gives 3 by 20.
    return {declared(map, "width").value_or(measured.width), declared(map, "height").value_or(measured.height)};
}

} // namespace kestrune
