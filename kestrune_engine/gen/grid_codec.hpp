#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/map_size.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

namespace kestrune {

// A grid in the form maps store their tiles: a legend of one character per
// tile id, and one string per row with one character per cell.
struct EncodedGrid {
    Json legend = Json::object();
    std::vector<std::string> rows;
};

// Encodes a grid, keeping the characters that `keep` (character -> tile id,
// usually the map's present legend) gives; every other tile takes, in order
// of first use, its sign letter, its preferred character or the first free
// character of the pool. Kept characters whose tile no longer occurs stay
// reserved but are left out of the legend. Keys of `keep` that are not one
// character are passed over. Throws GenStateError "more than 93 different
// tiles on one map" when the characters run out, and GenTypeError for a
// `keep` that is neither an object nor null.
//
// `original`, the map object the grid was decoded from, protects what the
// author wrote there: a cell still holding the empty id gets back the row
// character that had no legend entry, no tile takes such a character, and a
// row that was shorter than the width stays short while nothing was drawn
// beyond its end.
EncodedGrid encodeGrid(const TileGrid& grid, const Json& keep = Json::object(), const Json* original = nullptr);

// Writes the grid back into the map it was decoded from: "legend" and
// "rows", encoded against the map's own legend and rows.
void writeGrid(Json& map, const TileGrid& grid);

// The tiles a map object's rows hold, as far as they reach into the map's
// size (`mapSizeOf`): at most as many rows as the height, each at most as
// long as the width. A cell no row reaches is not among them, so a map
// that declares a large size but holds a few short rows costs what its
// rows hold. A character without a legend entry holds the empty id.
// Throws GenTypeError for a present legend that is not an object or rows
// that are not a list.
class MapRows {
public:
    explicit MapRows(const Json& map);

    const MapSize& size() const { return size_; }
    bool wraps() const { return wrap_; }

    std::size_t count() const { return rows_.size(); }
    std::size_t length(std::size_t y) const { return rows_[y].size(); }
    // The tile id of cell x of row y, both within the rows.
    const std::string& tile(std::size_t x, std::size_t y) const;

private:
    MapSize size_;
    bool wrap_ = false;
    std::vector<std::u16string> rows_;
    std::unordered_map<char16_t, std::string> tileOf_;
};

// Reads a map object's "legend", "rows" and "wrap" into a grid of the map's
// size (`mapSizeOf`); cells without a row character or legend entry get the
// empty id. Throws GenTypeError for a present legend that is not an object
// or rows that are not a list.
TileGrid decodeGrid(const Json& map);

} // namespace kestrune
