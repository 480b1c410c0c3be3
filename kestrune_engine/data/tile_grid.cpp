/*
 * Turns the "legend" and "rows" of a JSON object into a grid and looks up the tile id of a cell.
 * Parsing fills the legend first and then checks the rows against it, reporting problems without
 * stopping, so a grid comes back even from faulty input. A lookup goes from the cell's code unit
 * to an index and from there to the legend entry, so the indexes must keep matching the legend's
 * order.
 */
#include "kestrune_engine/data/tile_grid.hpp"

#include <unordered_set>

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

// Zero is a valid legend index, so the table has to start at kNone; zero-filled, each unmapped
// ASCII cell would answer with the first entry.
Grid::Grid() { ascii_.fill(kNone); }

int32_t Grid::entryFor(char16_t cell) const {
    if (cell < 128) return ascii_[cell];
    if (others_.empty()) return kNone;
    const auto it = others_.find(cell);
    return it != others_.end() ? it->second : kNone;
}

void Grid::setEntry(std::string key, std::string id) {
    // A later entry for a key replaces the id and keeps the first place.
    const std::u16string unit = toUtf16(key);
    int32_t existing = kNone;
    if (unit.size() == 1) {
        existing = entryFor(unit.front());
    } else {
        // Keys of another length are refused by the reader and rare: a scan
        // is enough for them.
        for (std::size_t i = 0; i < legend_.size(); ++i) {
            if (legend_[i].first == key) existing = static_cast<int32_t>(i);
        }
    }
    if (existing != kNone) {
        legend_[static_cast<std::size_t>(existing)].second = std::move(id);
        return;
    }
    // The index is taken before the append, so it is the place the new entry is about to get.
    const auto index = static_cast<int32_t>(legend_.size());
    legend_.emplace_back(std::move(key), std::move(id));
    // Such an entry stays visible in legend() but gets no index, so no cell can reach it.
    if (unit.size() != 1) return;
    const char16_t c = unit.front();
    if (c < 128) {
        ascii_[c] = index;
    } else {
        others_.emplace(c, index);
    }
}

Grid Grid::parse(const JsonNode& object, std::optional<int64_t> width, std::optional<int64_t> height,
                 const Legend* baseLegend) {
    Grid grid;
    if (baseLegend != nullptr) {
        grid.legend_.reserve(baseLegend->size());
        // The base goes in first so that the object's own legend can override it. With "#" as
        // "wall" in the base and "#" as "rock" in the object, the entry keeps its place and its id
        // becomes "rock".
        for (const auto& [key, id] : *baseLegend) grid.setEntry(key, id);
    }

    const JsonNode legend = object["legend"];
    for (const auto& [key, entry] : legend.entries()) {
        if (utf16Length(key) != 1) legend.error("key \"" + key + "\" must be a single character");
        const Json* value = entry.value();
        if (value != nullptr && value->is_string()) {
            grid.setEntry(key, value->get<std::string>());
        } else {
            entry.error("expected a tile id");
        }
    }

    const std::string rowsPath = object.childPath("rows");
    auto rows = object.strList("rows", true);
    grid.rows_.reserve(rows.size());
    for (const auto& row : rows) grid.rows_.push_back(toUtf16(row));
    rows.clear();

    ValidationReport& report = object.report();
    const int64_t actualWidth = grid.width();
    if (width && *width != actualWidth) {
        report.error(object.file(), rowsPath,
                     "width is " + std::to_string(actualWidth) + ", expected " + std::to_string(*width));
    }
    if (height && *height != grid.height()) {
        report.error(object.file(), rowsPath,
                     "height is " + std::to_string(grid.height()) + ", expected " + std::to_string(*height));
    }

    // Collects each unknown character once, in order of first appearance, so one message covers
    // the whole grid however often a character recurs.
    std::u16string missing;
    std::array<bool, 128> seenAscii{};
    std::unordered_set<char16_t> seenOthers;
    for (std::size_t y = 0; y < grid.rows_.size(); ++y) {
        const std::u16string& row = grid.rows_[y];
        // The first row sets the measure: with lengths 5, 5 and 4 only the third row is reported,
        // whatever width was expected.
        if (static_cast<int64_t>(row.size()) != actualWidth) {
            report.error(object.file(), rowsPath + "[" + std::to_string(y) + "]",
                         "row length " + std::to_string(row.size()) + ", expected " + std::to_string(actualWidth));
        }
        for (const char16_t c : row) {
            if (grid.entryFor(c) != kNone) continue;
            if (c < 128) {
                if (seenAscii[c]) continue;
                seenAscii[c] = true;
            } else if (!seenOthers.insert(c).second) {
                continue;
            }
            missing.push_back(c);
        }
    }
    if (!missing.empty()) {
        std::string message = "characters not in legend:";
        for (const char16_t c : missing) {
            message += " \"";
            message += fromUtf16(std::u16string_view(&c, 1));
            message += "\"";
        }
        report.error(object.file(), rowsPath, message);
    }
    return grid;
}

std::optional<std::string_view> Grid::idAt(int64_t x, int64_t y) const {
    if (y < 0 || y >= height() || x < 0) return std::nullopt;
    const std::u16string& row = rows_[static_cast<std::size_t>(y)];
    if (x >= static_cast<int64_t>(row.size())) return std::nullopt;
    const int32_t entry = entryFor(row[static_cast<std::size_t>(x)]);
    if (entry == kNone) return std::nullopt;
    // The view points into the legend's string, so it must not outlive the grid.
    return std::string_view(legend_[static_cast<std::size_t>(entry)].second);
}

} // namespace kestrune
