#include "kestrune_editor/map/dungeon_model.hpp"

#include <cctype>
#include <optional>
#include <stdexcept>

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

constexpr const char* kRoom = "room";
constexpr const char* kFloor = "floor";

std::optional<int64_t> wholeNumber(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return found->get<int64_t>();
}

int64_t dungeonSize(const Json& dungeon) { return wholeNumber(dungeon, "size").value_or(8); }

// The entries of a value whose key and value are both texts; empty for a
// value that is not an object.
Json legendOf(const Json* value) {
    Json legend = Json::object();
    if (value == nullptr || !value->is_object()) return legend;
    for (const auto& [key, entry] : value->items()) {
        if (entry.is_string()) legend[key] = entry;
    }
    return legend;
}

// One level of a dungeon as an editable grid: one-character legend entries
// in order, and `size` rows of `size` cells (UTF-16 code units).
struct LevelGrid {
    std::vector<std::pair<char16_t, std::string>> legend;
    std::vector<std::u16string> rows;

    const std::string* kindOf(char16_t c) const {
        for (const auto& [key, kind] : legend) {
            if (key == c) return &kind;
        }
        return nullptr;
    }
    bool hasKey(char16_t c) const { return kindOf(c) != nullptr; }

    // The character for a kind, entering a free one when the legend has
    // none: the kind's first letter or digit as it is, upper and lower case,
    // then the printable ASCII pool; once, entries no cell uses are dropped
    // to make room.
    char16_t charFor(const std::string& kind) {
        for (const auto& [key, value] : legend) {
            if (value == kind) return key;
        }
        std::optional<char16_t> free = freeChar(kind);
        if (!free && pruneUnused()) free = freeChar(kind);
        if (!free) throw std::runtime_error("no free legend character left for \"" + kind + "\"");
        legend.emplace_back(*free, kind);
        return *free;
    }

private:
    std::optional<char16_t> freeChar(const std::string& kind) const {
        std::vector<char16_t> candidates;
        for (const char c : kind) {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                candidates.push_back(static_cast<char16_t>(c));
                candidates.push_back(static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c))));
                candidates.push_back(static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c))));
                break;
            }
        }
        for (char16_t c = 33; c <= 126; ++c) {
            if (c != u'"' && c != u'\\') candidates.push_back(c);
        }
        for (const char16_t c : candidates) {
            if (!hasKey(c)) return c;
        }
        return std::nullopt;
    }

    bool pruneUnused() {
        const auto before = legend.size();
        std::erase_if(legend, [this](const auto& entry) {
            for (const auto& row : rows) {
                if (row.find(entry.first) != std::u16string::npos) return false;
            }
            return true;
        });
        return legend.size() != before;
    }
};

LevelGrid levelGrid(const Json& dungeon, const Json* level, int64_t size) {
    Json merged = legendOf(dungeon.contains("legend") ? &dungeon["legend"] : nullptr);
    if (level != nullptr && level->is_object() && level->contains("legend")) {
        const Json own = legendOf(&(*level)["legend"]);
        for (const auto& [key, kind] : own.items()) merged[key] = kind;
    }
    LevelGrid grid;
    for (const auto& [key, kind] : merged.items()) {
        const std::u16string unit = toUtf16(key);
        if (unit.size() == 1) grid.legend.emplace_back(unit.front(), kind.get<std::string>());
    }
    const char16_t fill = grid.legend.empty() ? u'.' : grid.legend.front().first;
    std::vector<std::u16string> source;
    if (level != nullptr && level->is_object()) {
        const auto rows = level->find("rows");
        if (rows != level->end() && rows->is_array()) {
            for (const auto& row : *rows) {
                if (row.is_string()) source.push_back(toUtf16(row.get<std::string>()));
            }
        }
    }
    const auto side = static_cast<std::size_t>(std::max<int64_t>(size, 0));
    for (std::size_t y = 0; y < side; ++y) {
        std::u16string row(side, fill);
        if (y < source.size()) {
            for (std::size_t x = 0; x < side && x < source[y].size(); ++x) row[x] = source[y][x];
        }
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

// Repaints one room cell of a level as floor, in the result: the level gets
// all its rows at full width, and a legend character the paint had to take
// joins the dungeon legend.
void paintFloor(Json& result, const Json& dungeon, int64_t levelIndex, int64_t x, int64_t y) {
    const int64_t size = dungeonSize(dungeon);
    const Json& level = dungeon["levels"][static_cast<std::size_t>(levelIndex)];
    LevelGrid grid = levelGrid(dungeon, &level, size);
    const auto before = grid.legend;
    bool hasFloor = false;
    for (const auto& [key, kind] : grid.legend) hasFloor = hasFloor || kind == kFloor;
    if (!hasFloor && !grid.hasKey(u'.')) grid.legend.emplace_back(u'.', kFloor);
    grid.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = grid.charFor(kFloor);

    Json legend = legendOf(dungeon.contains("legend") ? &dungeon["legend"] : nullptr);
    for (const auto& [key, kind] : grid.legend) {
        bool known = false;
        for (const auto& entry : before) known = known || entry.first == key;
        if (!known) legend[fromUtf16(std::u16string(1, key))] = kind;
    }
    result["legend"] = std::move(legend);
    Json& target = result["levels"][static_cast<std::size_t>(levelIndex)];
    if (!target.is_object()) target = Json::object();
    Json rows = Json::array();
    for (const auto& row : grid.rows) rows.push_back(fromUtf16(row));
    target["rows"] = std::move(rows);
}

} // namespace

Json deleteRoom(const Json& dungeon, int64_t index) {
    if (!dungeon.is_object()) return dungeon;
    const auto rooms = dungeon.find("rooms");
    if (rooms == dungeon.end() || !rooms->is_array() || index < 0 ||
        static_cast<uint64_t>(index) >= rooms->size()) {
        return dungeon;
    }
    Json result = dungeon;
    const Json& room = (*rooms)[static_cast<std::size_t>(index)];
    if (room.is_object()) {
        const auto level = wholeNumber(room, "level");
        const auto x = wholeNumber(room, "x");
        const auto y = wholeNumber(room, "y");
        const auto levels = dungeon.find("levels");
        const int64_t levelCount = levels != dungeon.end() && levels->is_array()
                                       ? static_cast<int64_t>(levels->size())
                                       : 0;
        const int64_t size = dungeonSize(dungeon);
        if (level && x && y && *level >= 0 && *level < levelCount && *x >= 0 && *y >= 0 && *x < size &&
            *y < size) {
            const LevelGrid grid = levelGrid(dungeon, &(*levels)[static_cast<std::size_t>(*level)], size);
            const std::string* kind =
                grid.kindOf(grid.rows[static_cast<std::size_t>(*y)][static_cast<std::size_t>(*x)]);
            if (kind != nullptr && *kind == kRoom) paintFloor(result, dungeon, *level, *x, *y);
        }
    }
    // The room at the given index goes, also when another room stands on
    // the same cell before it in the list (painting alone would take the
    // first of them).
    result["rooms"].erase(static_cast<std::size_t>(index));
    return result;
}

std::vector<std::pair<std::string, Json>> changedKeys(const Json& before, const Json& after) {
    std::vector<std::pair<std::string, Json>> changes;
    const Json empty = Json::object();
    const Json& old = before.is_object() ? before : empty;
    const Json& now = after.is_object() ? after : empty;
    for (const auto& [key, value] : now.items()) {
        const auto found = old.find(key);
        const bool same = found != old.end() ? jsonEquals(*found, value) : value.is_null();
        if (!same) changes.emplace_back(key, value);
    }
    for (const auto& [key, value] : old.items()) {
        if (!now.contains(key)) changes.emplace_back(key, Json());
    }
    return changes;
}

} // namespace kestrune
