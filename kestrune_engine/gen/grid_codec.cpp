/*
 * Turns a map's legend and text rows into a grid of tile ids, and back. Reading goes through
 * MapRows, which cuts the rows to the map's size and looks up each UTF-16 code unit in the legend;
 * decodeGrid copies what it finds into a TileGrid. Writing goes through encodeGrid, which gives
 * each tile a character, starting from a legend to keep, before writeGrid stores the result in the
 * map. A character without a legend entry reads as the empty id, so the encoder also looks at the
 * original rows.
 */
#include "kestrune_engine/gen/grid_codec.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_engine/data/map_size.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/default_tiles.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

namespace {

// MapRows::tile returns a reference, so a miss needs a string that outlives the call.
const std::string kNoTile;

// The entries of a legend object that a row's cells can name, in the
// legend's order: keys of one UTF-16 code unit, like the cells of a row,
// each with its tile id as text. Other keys are passed over.
std::vector<std::pair<char16_t, std::string>> legendEntries(const Json& legend) {
    std::vector<std::pair<char16_t, std::string>> entries;
    for (auto it = legend.begin(); it != legend.end(); ++it) {
        const std::u16string key = toUtf16(it.key());
        if (key.size() == 1) entries.emplace_back(key.front(), textOf(*it));
    }
    return entries;
}

std::string characterText(char16_t c) { return fromUtf16(std::u16string_view(&c, 1)); }

// The capital for a sign tile: "letter_c" gives "C", while "letter_C" and "letter_ab" give none.
std::optional<std::string> signLetter(const std::string& id) {
    if (id.size() == 8 && id.compare(0, 7, "letter_") == 0 && id[7] >= 'a' && id[7] <= 'z') {
        return std::string(1, static_cast<char>(id[7] - 'a' + 'A'));
    }
    return std::nullopt;
}

} // namespace

// Entries of `keep` hold their characters even if no cell uses them, but only used ones reach the
// new legend. Without `original`, empty cells get a legend character like any other tile.
EncodedGrid encodeGrid(const TileGrid& grid, const Json& keep, const Json* original) {
    if (!keep.is_null() && !keep.is_object()) throw GenTypeError("the legend to keep is not an object");
    struct Entry {
        std::string tile;
        std::u16string character;
        bool used = false;
    };
    std::vector<Entry> entries;
    // Tile id to its index in `entries`; an index stays good when the vector grows, a pointer
    // would not.
    std::unordered_map<std::string, std::size_t> charOf;
    std::unordered_set<std::string> taken;

    if (keep.is_object()) {
        for (auto& [character, tile] : legendEntries(keep)) {
            // With "#" and then "x" both naming one tile, its cells are all written "#", and "x"
            // may go to a new tile.
            if (charOf.contains(tile)) continue;  // a second character for a tile is not reserved
            charOf.emplace(tile, entries.size());
            taken.insert(characterText(character));
            entries.push_back(Entry{std::move(tile), std::u16string(1, character)});
        }
    }

    // The author's rows: a character that has no legend entry decoded to the
    // empty id. Such cells get their own character back, and no tile may
    // take it, so that writing the map back does not rewrite them.
    std::vector<std::u16string> originalRows;
    std::unordered_set<char16_t> strays;
    if (original != nullptr && original->is_object()) {
        std::unordered_set<char16_t> known;
        if (const Json* legend = objectMember(*original, "legend")) {
            for (const auto& entry : legendEntries(*legend)) known.insert(entry.first);
        }
        if (const Json* rows = listMember(*original, "rows")) {
            for (const auto& row : *rows) originalRows.push_back(toUtf16(textOf(row)));
        }
        for (const auto& row : originalRows) {
            for (const char16_t c : row) {
                if (known.contains(c) || !strays.insert(c).second) continue;
                // A character outside the basic plane fills two cells, one surrogate half each.
                // The halves count as strays, but neither is text by itself, so there is nothing
                // to reserve.
                if (c < 0xD800 || c > 0xDFFF) taken.insert(characterText(c));
            }
        }
    }

    // The index of the tile's entry, made on first use. A new tile tries its sign letter, then its
    // preferred character, then the first free one of the pool.
    const auto characterFor = [&](const std::string& tile) -> std::size_t {
        if (const auto it = charOf.find(tile); it != charOf.end()) return it->second;
        std::optional<std::string> found;
        if (auto letter = signLetter(tile); letter && !taken.contains(*letter)) {
            found = std::move(letter);
        } else if (const auto preferred = preferredChar(tile);
                   preferred && !taken.contains(std::string(1, *preferred))) {
            found = std::string(1, *preferred);
        } else {
            for (const char c : kLegendPool) {
                if (!taken.contains(std::string(1, c))) {
                    found = std::string(1, c);
                    break;
                }
            }
        }
        // Characters reserved for kept entries and strays are gone from the pool too, used or not.
        if (!found) throw GenStateError("more than 93 different tiles on one map");
        taken.insert(*found);
        charOf.emplace(tile, entries.size());
        entries.push_back(Entry{tile, toUtf16(*found)});
        return entries.size() - 1;
    };

    EncodedGrid out;
    const auto& cells = grid.cells();
    const int64_t width = grid.width();
    for (int64_t y = 0; y < grid.height(); ++y) {
        const std::u16string* before =
            y < static_cast<int64_t>(originalRows.size()) ? &originalRows[static_cast<std::size_t>(y)] : nullptr;
        std::u16string row;
        row.reserve(static_cast<std::size_t>(width));
        const std::string* lastTile = nullptr;
        std::size_t lastEntry = 0;
        for (int64_t x = 0; x < width; ++x) {
            const std::string& tile = cells[static_cast<std::size_t>(x + width * y)];
            if (before && tile.empty() && !charOf.contains(tile)) {
                const auto at = static_cast<std::size_t>(x);
                if (at < before->size() && strays.contains((*before)[at])) {
                    row.push_back((*before)[at]);
                    continue;
                }
                // A row the author left short stays short while nothing was
                // drawn beyond its end.
                if (at >= before->size()) {
                    // With width 10 and an original row of 6 characters, the row ends at 6 if
                    // cells 6 to 9 are empty. If cell 8 was drawn, cells 6 and 7 need a character
                    // too, so that 8 keeps its column.
                    bool rest = true;
                    for (int64_t k = x; k < width && rest; ++k) {
                        rest = cells[static_cast<std::size_t>(k + width * y)].empty();
                    }
                    if (rest) break;
                }
            }
            // Neighbouring cells mostly share a tile: skip the lookup for runs.
            if (!lastTile || *lastTile != tile) {
                lastEntry = characterFor(tile);
                lastTile = &tile;
            }
            entries[lastEntry].used = true;
            // An entry's character is one code unit, so a cell's offset in the row is its x.
            row += entries[lastEntry].character;
        }
        out.rows.push_back(fromUtf16(row));
    }
    for (const auto& entry : entries) {
        // Strays get no entry here, so they read as the empty id again next time.
        if (entry.used) out.legend[fromUtf16(entry.character)] = entry.tile;
    }
    return out;
}

// Replaces only the legend and the rows. Both are assigned after encoding, which still reads the
// old ones out of the same map.
void writeGrid(Json& map, const TileGrid& grid) {
    const Json* legend = objectMember(map, "legend");
    EncodedGrid encoded = encodeGrid(grid, legend ? *legend : Json::object(), &map);
    Json rows = Json::array();
    for (auto& row : encoded.rows) rows.push_back(std::move(row));
    map["legend"] = std::move(encoded.legend);
    map["rows"] = std::move(rows);
}

// Without a legend every cell reads as the empty id; without rows there are no cells to read.
MapRows::MapRows(const Json& map) {
    const Json* legend = objectMember(map, "legend");
    const Json* rows = listMember(map, "rows");
    size_ = mapSizeOf(map);
    const Json* wrap = memberOf(map, "wrap");
    wrap_ = wrap && wrap->is_boolean() && wrap->get<bool>();
    if (legend) {
        for (auto& [character, tile] : legendEntries(*legend)) tileOf_.emplace(character, std::move(tile));
    }
    if (!rows) return;
    // A negative size becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const auto width = static_cast<std::size_t>(std::max<int64_t>(size_.width, 0));
    const auto height = std::min(static_cast<std::size_t>(std::max<int64_t>(size_.height, 0)), rows->size());
    rows_.reserve(height);
    for (std::size_t y = 0; y < height; ++y) {
        std::u16string row = toUtf16(textOf((*rows)[y]));
        // Long rows are cut, but short ones are not padded, so row lengths can differ.
        if (row.size() > width) row.resize(width);
        rows_.push_back(std::move(row));
    }
}

// Does no bounds check: y must be below count() and x below length(y). The reference may point
// into this object and must not outlive it.
const std::string& MapRows::tile(std::size_t x, std::size_t y) const {
    const auto found = tileOf_.find(rows_[y][x]);
    return found != tileOf_.end() ? found->second : kNoTile;
}

TileGrid decodeGrid(const Json& map) {
    const MapRows rows(map);
    TileGrid grid(rows.size().width, rows.size().height, "", rows.wraps());
    for (std::size_t y = 0; y < rows.count(); ++y) {
        for (std::size_t x = 0; x < rows.length(y); ++x) {
            const std::string& tile = rows.tile(x, y);
            // Strays and cells past a short row's end are left at the empty id the grid was
            // created with.
            if (!tile.empty()) grid.set(static_cast<int64_t>(x), static_cast<int64_t>(y), tile);
        }
    }
    return grid;
}

} // namespace kestrune
