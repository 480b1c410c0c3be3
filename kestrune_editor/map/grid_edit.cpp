/*
 * Turns a stored tile grid into editable rows of characters, changes it, and works out the JSON
 * writes that store the result. GridEdit::fromJson builds legend and rows, the line, rectangle and
 * flood functions give cells in the form paint takes, and gridEdits compares the grid with the
 * stored object. Two rules hold this together: rows have one common length, since width() reads
 * just the first, and a legend character occurs once, since idOf stops at the first match. charFor
 * may prune entries no row uses, so the rows must hold their content before it is called.
 */
#include "kestrune_editor/map/grid_edit.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "kestrune_engine/data/grid_limits.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

namespace {

// A grid is refused before it is built when a side exceeds the limit: a
// broken "width" of a billion must not make the editor allocate without
// bound, and a grid cut to the limit would cut the author's rows when written
// back.
void checkGridSize(int64_t width, int64_t height) {
    if (const auto problem = gridSizeProblem(width, height)) throw std::runtime_error(*problem);
}

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether x lies in [start, start + size) without overflowing.
bool within(int64_t x, int64_t start, int64_t size) {
    if (size <= 0 || x < start) return false;
    // x is not below start here, so the unsigned difference is the true distance even where start
    // + size would pass the int64 range. Start 5 and size 3 take 7 (distance 2) and refuse 8
    // (distance 3).
    return static_cast<uint64_t>(x) - static_cast<uint64_t>(start) < static_cast<uint64_t>(size);
}

} // namespace

std::optional<int64_t> wholeNumberAt(const Json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return integralValue(*it);
}

const std::u16string& GridEdit::charPool() {
    static const std::u16string pool = [] {
        std::u16string out;
        for (char16_t c = 33; c <= 126; ++c) {
            if (c != u'"' && c != u'\\') out.push_back(c);
        }
        return out;
    }();
    return pool;
}

GridEdit GridEdit::fromJson(const Json& grid, std::optional<int64_t> width, std::optional<int64_t> height) {
    GridEdit out;
    if (grid.is_object()) {
        auto legend = grid.find("legend");
        if (legend != grid.end() && legend->is_object()) {
            for (const auto& [key, value] : legend->items()) {
                const std::u16string k = toUtf16(key);
                // A character that takes two UTF-16 units cannot be a cell and is dropped, as is a
                // second entry for a character already read.
                if (k.size() == 1 && value.is_string() && !out.hasKey(k[0])) {
                    out.legend.emplace_back(k[0], value.get<std::string>());
                }
            }
        }
    }
    std::vector<std::u16string> source;
    const Json* rows = nullptr;
    if (grid.is_object()) {
        auto found = grid.find("rows");
        if (found != grid.end() && found->is_array()) rows = &*found;
    }
    int64_t h = height.value_or(0);
    int64_t w = width.value_or(0);
    if (rows != nullptr && (!width || !height)) {
        int64_t count = 0;
        for (const Json& row : *rows) {
            if (!row.is_string()) continue;
            ++count;
            if (!width) w = std::max<int64_t>(w, static_cast<int64_t>(utf16Length(row.get_ref<const std::string&>())));
        }
        if (!height) h = count;
    }
    w = std::max<int64_t>(w, 0);
    h = std::max<int64_t>(h, 0);
    checkGridSize(w, h);
    if (rows != nullptr) {
        for (const Json& row : *rows) {
            if (!row.is_string()) continue;
            if (static_cast<int64_t>(source.size()) >= h) break;
            source.push_back(toUtf16(row.get_ref<const std::string&>()));
        }
    }
    const char16_t fill = out.legend.empty() ? u'.' : out.legend.front().first;
    out.rows.reserve(static_cast<std::size_t>(h));
    for (int64_t y = 0; y < h; ++y) {
        // Each row starts full of the fill character and takes over as much text as fits: at width
        // 4 with fill ".", "ab" becomes "ab.." and "abcdef" becomes "abcd". This gives the rows
        // the common length that contains relies on.
        std::u16string row(static_cast<std::size_t>(w), fill);
        if (y < static_cast<int64_t>(source.size())) {
            const std::u16string& from = source[static_cast<std::size_t>(y)];
            const std::size_t n = std::min(from.size(), row.size());
            std::copy_n(from.begin(), n, row.begin());
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

const std::string* GridEdit::idOf(char16_t c) const {
    for (const auto& [key, id] : legend) {
        if (key == c) return &id;
    }
    return nullptr;
}

bool GridEdit::hasKey(char16_t c) const { return idOf(c) != nullptr; }

std::optional<std::string> GridEdit::idAt(int64_t x, int64_t y) const {
    if (!contains(x, y)) return std::nullopt;
    const std::string* id = idOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    if (!id) return std::nullopt;
    return *id;
}

int64_t GridEdit::paint(const std::vector<Cell>& cells, const std::string& id) {
    int64_t changed = 0;
    std::optional<char16_t> c;
    for (const Cell& cell : cells) {
        if (!contains(cell.x, cell.y)) continue;
        char16_t& slot = rows[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
        const std::string* current = idOf(slot);
        // Ids are compared, not characters, so a cell drawn with another character of the same id
        // stays as it is. A cell whose character has no legend entry is painted.
        if (current && *current == id) continue;
        // Asked for at the first cell that really changes, so a stroke without effect adds no
        // legend entry, and a failure comes before any cell is written. charFor may change the
        // legend, so `current` must not be read after this call.
        if (!c) c = charFor(id);
        slot = *c;
        ++changed;
    }
    return changed;
}

bool GridEdit::pruneUnused() {
    std::vector<bool> used(65536, false);
    for (const auto& row : rows) {
        for (char16_t c : row) used[c] = true;
    }
    const std::size_t before = legend.size();
    std::erase_if(legend, [&used](const auto& entry) { return !used[entry.first]; });
    return legend.size() != before;
}

char16_t GridEdit::charFor(const std::string& id) {
    for (const auto& [key, value] : legend) {
        if (value == id) return key;
    }
    auto freeChar = [this, &id]() -> std::optional<char16_t> {
        std::string stripped;
        for (char c : id) {
            if (isAsciiAlnum(c)) stripped.push_back(c);
        }
        if (!stripped.empty()) {
            // For "grass" the tries are g, G and g again, then the pool from "!" on; for "_wall-2"
            // the first is w. An id without an ASCII letter or digit goes straight to the pool.
            for (char candidate : {stripped[0], upper(stripped[0]), lower(stripped[0])}) {
                if (!hasKey(static_cast<char16_t>(candidate))) return static_cast<char16_t>(candidate);
            }
        }
        for (char16_t candidate : charPool()) {
            if (!hasKey(candidate)) return candidate;
        }
        return std::nullopt;
    };
    std::optional<char16_t> c = freeChar();
    // Entries without a cell are given up only when no candidate is free, and a second search
    // makes sense only if some went. It can still fail: a pruned character outside the candidates,
    // such as "é", frees nothing.
    if (!c && pruneUnused()) c = freeChar();
    if (!c) throw std::runtime_error("no free legend character left for \"" + id + "\"");
    legend.emplace_back(*c, id);
    return *c;
}

std::vector<Cell> GridEdit::floodRegion(int64_t x, int64_t y) const {
    std::vector<Cell> out;
    if (!contains(x, y)) return out;
    const int64_t w = width();
    const int64_t h = height();
    const char16_t target = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    std::vector<bool> visited(static_cast<std::size_t>(w * h), false);
    std::vector<Cell> stack{{x, y}};
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        // Neighbours are pushed unchecked, so this test must come before the index: in a grid 10
        // wide, (-1, 3) would otherwise give 29, the last cell of the row above.
        if (!contains(cell.x, cell.y)) continue;
        const std::size_t index = static_cast<std::size_t>(cell.y * w + cell.x);
        // Several neighbours may push the same cell; the flag, set when a cell is accepted, lets
        // it into the result once and ends the search.
        if (visited[index] || rows[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)] != target) {
            continue;
        }
        visited[index] = true;
        out.push_back(cell);
        stack.push_back({cell.x + 1, cell.y});
        stack.push_back({cell.x - 1, cell.y});
        stack.push_back({cell.x, cell.y + 1});
        stack.push_back({cell.x, cell.y - 1});
    }
    return out;
}

GridEdit GridEdit::resized(int64_t width, int64_t height, const std::string& fill, int64_t dx, int64_t dy) const {
    GridEdit out;
    out.legend = legend;
    width = std::max<int64_t>(width, 0);
    height = std::max<int64_t>(height, 0);
    checkGridSize(width, height);
    // The old content is copied first and the fill character asked for
    // afterwards, so a pruning that the request may cause sees every copied
    // cell and never drops a character the new grid holds.
    std::vector<Cell> fillCells;
    out.rows.assign(static_cast<std::size_t>(height), std::u16string(static_cast<std::size_t>(width), u'\0'));
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            // The source of a new cell lies (dx, dy) back: with dx 2, new column 0 looks at column
            // -2 and is filled, while new column 2 takes column 0. Saturating keeps the difference
            // for a huge offset from overflowing.
            const int64_t sx = saturatingDifference(x, dx);
            const int64_t sy = saturatingDifference(y, dy);
            if (contains(sx, sy)) {
                out.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    rows[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)];
            } else {
                fillCells.push_back({x, y});
            }
        }
    }
    if (!fillCells.empty()) {
        const char16_t c = out.charFor(fill);
        for (const Cell& cell : fillCells) {
            out.rows[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)] = c;
        }
    }
    out.pruneUnused();
    return out;
}

Json GridEdit::rowsJson() const {
    Json out = Json::array();
    for (const auto& row : rows) out.push_back(fromUtf16(row));
    return out;
}

Json GridEdit::legendJson() const {
    Json out = Json::object();
    for (const auto& [key, id] : legend) out[fromUtf16(std::u16string(1, key))] = id;
    return out;
}

std::vector<Cell> lineCells(Cell a, Cell b) {
    std::vector<Cell> out;
    // Bresenham's line: dx is kept positive or 0 and dy negative or 0, so that the single error e
    // serves both axes.
    const int64_t dx = std::llabs(b.x - a.x);
    const int64_t dy = -std::llabs(b.y - a.y);
    const int64_t sx = a.x < b.x ? 1 : -1;
    const int64_t sy = a.y < b.y ? 1 : -1;
    int64_t e = dx + dy;
    int64_t x = a.x;
    int64_t y = a.y;
    while (true) {
        out.push_back({x, y});
        if (x == b.x && y == b.y) break;
        // Both tests use the error from before the step, so one round can move along both axes.
        // From (0, 0) to (2, 1), dx is 2, dy -1 and e 1: e2 is 2, both tests pass, and (1, 1)
        // follows, then (2, 1). Drawn backwards, the middle cell is (1, 0).
        const int64_t e2 = 2 * e;
        if (e2 >= dy) {
            e += dy;
            x += sx;
        }
        if (e2 <= dx) {
            e += dx;
            y += sy;
        }
    }
    return out;
}

std::vector<Cell> rectCells(Cell a, Cell b, bool filled) {
    std::vector<Cell> out;
    const int64_t x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const int64_t y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    for (int64_t y = y0; y <= y1; ++y) {
        for (int64_t x = x0; x <= x1; ++x) {
            if (filled || y == y0 || y == y1 || x == x0 || x == x1) out.push_back({x, y});
        }
    }
    return out;
}

void extendStroke(std::vector<Cell>& stroke, StrokeShape shape, Cell anchor, Cell last, Cell to) {
    switch (shape) {
    case StrokeShape::freehand: {
        // The line holds at least its start, so skipping the first cell is valid, and a pointer
        // that stayed in its cell adds nothing. A stroke crossing itself lists cells twice; paint
        // counts them once, as the second visit finds the id in place.
        const auto cells = lineCells(last, to);
        stroke.insert(stroke.end(), cells.begin() + 1, cells.end());
        break;
    }
    case StrokeShape::line:
        stroke = lineCells(anchor, to);
        break;
    case StrokeShape::rect:
        stroke = rectCells(anchor, to);
        break;
    case StrokeShape::box:
        stroke = rectCells(anchor, to, false);
        break;
    }
}

Cell clampToGrid(Cell cell, int64_t width, int64_t height) {
    // Both sides must be at least 1: a side of 0 puts the upper bound at -1, below the lower one,
    // which std::clamp does not allow. At width 5, column 9 becomes 4 and -2 becomes 0.
    return Cell{std::clamp<int64_t>(cell.x, 0, width - 1), std::clamp<int64_t>(cell.y, 0, height - 1)};
}

std::vector<std::pair<std::string, int64_t>> entitiesAt(const Json& map, int64_t x, int64_t y,
                                                        const std::vector<std::string>& keys) {
    std::vector<std::pair<std::string, int64_t>> out;
    if (!map.is_object()) return out;
    for (const std::string& key : keys) {
        auto list = map.find(key);
        if (list == map.end() || !list->is_array()) continue;
        // The index is signed because the loop ends at -1; an empty list starts there and gives
        // nothing.
        for (int64_t i = static_cast<int64_t>(list->size()) - 1; i >= 0; --i) {
            const Json& e = (*list)[static_cast<std::size_t>(i)];
            const auto ex = wholeNumberAt(e, "x");
            const auto ey = wholeNumberAt(e, "y");
            if (!ex || !ey) continue;
            const int64_t w = wholeNumberAt(e, "w").value_or(1);
            const int64_t h = wholeNumberAt(e, "h").value_or(1);
            if (within(x, *ex, w) && within(y, *ey, h)) out.emplace_back(key, i);
        }
    }
    return out;
}

std::vector<GridWrite> gridEdits(const Json& stored, const GridEdit& grid) {
    std::vector<GridWrite> out;
    const Json* storedLegend = nullptr;
    const Json* storedRows = nullptr;
    if (stored.is_object()) {
        if (auto it = stored.find("legend"); it != stored.end()) storedLegend = &*it;
        if (auto it = stored.find("rows"); it != stored.end()) storedRows = &*it;
    }
    // Equal counts and a match for each grid entry make the legends equal, as the grid's
    // characters are distinct; order is not compared. A stored entry that fromJson dropped, such
    // as a two-letter key, makes the counts differ, so the legend is written without it.
    bool legendSame = storedLegend && storedLegend->is_object() && storedLegend->size() == grid.legend.size();
    if (legendSame) {
        for (const auto& [key, id] : grid.legend) {
            auto it = storedLegend->find(fromUtf16(std::u16string(1, key)));
            if (it == storedLegend->end() || !it->is_string() || it->get<std::string>() != id) {
                legendSame = false;
                break;
            }
        }
    }
    if (!legendSame) out.push_back({{std::string("legend")}, grid.legendJson()});

    const Json rows = grid.rowsJson();
    bool sameShape = storedRows && storedRows->is_array() && storedRows->size() == grid.rows.size();
    if (sameShape) {
        for (const Json& row : *storedRows) {
            // One stored row of another type or length leads to a write of all rows: fromJson
            // skips rows that are not text, after which grid and stored row numbers no longer
            // agree.
            if (!row.is_string() || static_cast<int64_t>(utf16Length(row.get<std::string>())) != grid.width()) {
                sameShape = false;
                break;
            }
        }
    }
    if (!sameShape) {
        out.push_back({{std::string("rows")}, rows});
        return out;
    }
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if ((*storedRows)[y] != rows[y]) out.push_back({{std::string("rows"), static_cast<int64_t>(y)}, rows[y]});
    }
    return out;
}

Json resizeMap(const Json& map, int64_t width, int64_t height, int64_t dx, int64_t dy, const std::string& fill) {
    const GridEdit grid = GridEdit::fromJson(map, wholeNumberAt(map, "width"), wholeNumberAt(map, "height"));
    const GridEdit next = grid.resized(width, height, fill, dx, dy);
    // Keys are set in the order they are met, so a replaced value is written at its old key's turn
    // and other keys go over unchanged. Width and height come last if the map had none.
    Json out = Json::object();
    bool hasWidth = false;
    bool hasHeight = false;
    if (map.is_object()) {
        for (const auto& [key, value] : map.items()) {
            if (key == "width") {
                out[key] = width;
                hasWidth = true;
            } else if (key == "height") {
                out[key] = height;
                hasHeight = true;
            } else if (key == "legend") {
                out[key] = next.legendJson();
            } else if (key == "rows") {
                out[key] = next.rowsJson();
            } else {
                out[key] = value;
            }
        }
    }
    if (!hasWidth) out["width"] = width;
    if (!hasHeight) out["height"] = height;
    if (dx == 0 && dy == 0) return out;

    // An entry without both coordinates stays untouched. The result is not held to the new size:
    // with dx -3, an entity at column 1 goes to -2.
    auto moved = [dx, dy](Json& e) {
        const auto ex = wholeNumberAt(e, "x");
        const auto ey = wholeNumberAt(e, "y");
        if (!ex || !ey) return;
        e["x"] = saturatingSum(*ex, dx);
        e["y"] = saturatingSum(*ey, dy);
    };
    if (auto it = out.find("start"); it != out.end()) moved(*it);
    for (const char* key : {"npcs", "objects", "entrances", "events"}) {
        auto it = out.find(key);
        if (it == out.end() || !it->is_array()) continue;
        for (Json& e : *it) moved(e);
    }
    return out;
}

} // namespace kestrune
