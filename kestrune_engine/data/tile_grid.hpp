#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A grid of cells, one UTF-16 code unit per cell, with a legend from a
// one-character key to a tile id (for a dungeon level, a cell type). Rows
// are kept as read: a short or long row is reported by `parse`, never
// padded or cut, and `idAt` answers none outside a row.
class Grid {
public:
    using Legend = std::vector<std::pair<std::string, std::string>>;

    Grid();

    // Reads "legend" and "rows" of the object. A given width or height is
    // checked against the rows; `baseLegend` is extended by the object's own
    // legend. Other keys of the object are not looked at.
    static Grid parse(const JsonNode& object, std::optional<int64_t> width = std::nullopt,
                      std::optional<int64_t> height = std::nullopt, const Legend* baseLegend = nullptr);

    // Legend entries in order; a key keeps the place of its first entry.
    const Legend& legend() const { return legend_; }
    const std::vector<std::u16string>& rows() const { return rows_; }

    // The length of the first row (0 without rows).
    int64_t width() const { return rows_.empty() ? 0 : static_cast<int64_t>(rows_.front().size()); }
    int64_t height() const { return static_cast<int64_t>(rows_.size()); }

    // The legend's id for the cell at column x of row y; none outside the
    // row (its own length, not `width`) or for a character with no entry.
    std::optional<std::string_view> idAt(int64_t x, int64_t y) const;

private:
    static constexpr int32_t kNone = -1;

    // Index into `legend_` of the entry for a cell character, or kNone.
    int32_t entryFor(char16_t cell) const;
    void setEntry(std::string key, std::string id);

    Legend legend_;
    std::vector<std::u16string> rows_;
    // Cell character to legend entry: a table for ASCII, a hash map for the
    // rest. Keys that are not a single code unit match no cell.
    std::array<int32_t, 128> ascii_;
    std::unordered_map<char16_t, int32_t> others_;
};

} // namespace kestrune
