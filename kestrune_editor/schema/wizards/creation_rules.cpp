#include "kestrune_editor/schema/wizards/creation_rules.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/slug_id.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/map_size.hpp"
#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/data/variable_def.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"
#include "kestrune_engine/gen/tile_kit.hpp"

namespace kestrune {

namespace {

bool isMapFile(const std::string& path) { return path.starts_with("maps/"); }

JsonPath mapFile(const std::string& mapId) { return JsonPath("maps/" + mapId + ".json"); }

bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The list under "npcs" of a map file; null when there is none.
const Json* peopleOf(const WizardContext& context, const std::string& file) {
    const Json* people = context.get(JsonPath(file, {std::string("npcs")}));
    return people != nullptr && people->is_array() ? people : nullptr;
}

std::string sizeText(const MapSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

const std::string* textAt(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The module's tile definitions, as a tile kit reads them.
std::vector<const Json*> moduleTiles(const WizardContext& context) {
    std::vector<const Json*> tiles;
    const Json* list = context.get(JsonPath("tiles.json", {std::string("tiles")}));
    if (list != nullptr && list->is_array()) {
        for (const Json& tile : *list) tiles.push_back(&tile);
    }
    return tiles;
}

// An area's width or height, read and held as its cell is; 1 when it has
// none.
int64_t sideOf(const Json& thing, std::string_view key) {
    const Json* value = memberOf(thing, key);
    return (value != nullptr ? coordinateOf(*value) : std::nullopt).value_or(1);
}

// The cells of a map's rows (`MapRows`): what the party could stand on, and
// how many things of the map stand on each cell.
class RowCells {
public:
    RowCells(const WizardContext& context, const Json& map, const MapRows& rows) {
        // A tile is judged by the module's definition, else the built-in
        // one; each tile once.
        const TileKit tiles(moduleTiles(context), {});
        std::unordered_map<std::string, bool> judged;
        const auto walkable = [&](const std::string& tile) {
            const auto known = judged.find(tile);
            return known != judged.end() ? known->second : judged.emplace(tile, tiles.walkable(tile)).first->second;
        };
        for (std::size_t y = 0; y < rows.count(); ++y) {
            std::vector<bool>& open = walkable_.emplace_back(rows.length(y));
            for (std::size_t x = 0; x < rows.length(y); ++x) open[x] = walkable(rows.tile(x, y));
        }
        cover_.resize(walkable_.size());
        for (std::size_t y = 0; y < walkable_.size(); ++y) cover_[y].assign(walkable_[y].size() + 1, 0);
        markStanding(map);
    }

    // Walks the cells row by row, telling of each whether the party could
    // walk onto it and whether anything stands on it.
    template <typename Visit> void each(Visit visit) const {
        for (std::size_t y = 0; y < walkable_.size(); ++y) {
            int64_t standing = 0;
            for (std::size_t x = 0; x < walkable_[y].size(); ++x) {
                standing += cover_[y][x];
                visit(Position{static_cast<int64_t>(x), static_cast<int64_t>(y)}, walkable_[y][x], standing > 0);
            }
        }
    }

private:
    // The people and objects of the map on their cells, its events over
    // their areas. An event without a cell happens anywhere and stands
    // nowhere. Marked as where each row's count goes up and down again, so
    // an area costs one mark a row, however wide it is.
    void markStanding(const Json& map) {
        for (const char* key : {"npcs", "objects", "events"}) {
            const auto list = map.find(key);
            if (list == map.end() || !list->is_array()) continue;
            for (const Json& thing : *list) {
                const std::optional<Position> cell = cellAt(thing);
                if (!cell) continue;
                mark(cell->x, cell->y, sideOf(thing, "w"), sideOf(thing, "h"));
            }
        }
    }

    void mark(int64_t x, int64_t y, int64_t w, int64_t h) {
        const auto [top, bottom] = clipSpan(y, h, static_cast<int64_t>(cover_.size()));
        for (int64_t row = top; row < bottom; ++row) {
            std::vector<int32_t>& counts = cover_[static_cast<std::size_t>(row)];
            const auto [left, right] = clipSpan(x, w, static_cast<int64_t>(counts.size()) - 1);
            if (left == right) continue;
            ++counts[static_cast<std::size_t>(left)];
            --counts[static_cast<std::size_t>(right)];
        }
    }

    std::vector<std::vector<bool>> walkable_;
    std::vector<std::vector<int32_t>> cover_;
};

// The cell itself when the party could walk onto it and nothing of the map
// stands there yet, else the nearest such cell (the grid's distance, the
// first in reading order on a tie); when every walkable cell is taken, the
// nearest walkable one; the cell itself again when there is none, or the
// map's cells cannot be read. A person placed in a wall could never be
// reached, and three things made one after the other should not share a
// cell.
Position walkableNear(const WizardContext& context, const Json& map, Position cell) {
    if (memberOf(map, "rows") == nullptr) return cell;
    std::optional<MapRows> rows;
    try {
        rows.emplace(map);
    } catch (const GenError&) {
        return cell;
    }
    const MapSize size = rows->size();
    const bool wrap = rows->wraps();
    const RowCells cells(context, map, *rows);
    rows.reset();  // the cells hold what the search needs

    // The cell as the grid reads it: on a wrapping map, where it wraps to.
    const auto onGrid = [&](int64_t v, int64_t period) {
        if (!wrap || size.width <= 0 || size.height <= 0) return v;
        const int64_t r = v % period;
        return r < 0 ? r + period : r;
    };
    const Position own{onGrid(cell.x, size.width), onGrid(cell.y, size.height)};
    bool ownFree = false;
    std::optional<Position> nearestFree;
    std::optional<Position> nearest;
    int64_t freeDistance = 0;
    int64_t distance = 0;
    cells.each([&](Position at, bool walkable, bool taken) {
        if (!walkable) return;
        if (at == own && !taken) ownFree = true;
        const int64_t away = gridDistance(cell, at, size.width, size.height, wrap);
        if (!nearest || away < distance) {
            nearest = at;
            distance = away;
        }
        if (!taken && (!nearestFree || away < freeDistance)) {
            nearestFree = at;
            freeDistance = away;
        }
    });
    if (ownFree) return cell;
    return nearestFree ? *nearestFree : nearest.value_or(cell);
}

} // namespace

std::optional<std::string> idError(const std::string& id, const std::vector<std::string>& taken,
                                   const std::string& what) {
    if (id.empty()) return std::nullopt;
    if (!isValidId(id)) return "Id: lowercase letters, digits and _ (starting with a letter)";
    if (holds(taken, id)) return "There already is a " + what + " \"" + id + "\"";
    return std::nullopt;
}

std::string idOf(const Json& values, const std::string& name, const std::vector<std::string>& taken) {
    std::string typed = answerText(values, "id");
    if (!typed.empty()) return typed;
    return uniqueId(slugId(name), taken);
}

int64_t listLength(const WizardContext& context, const JsonPath& path) {
    const Json* list = context.get(path);
    return list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
}

std::vector<std::string> npcIds(const WizardContext& context) {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (const std::string& file : context.files()) {
        if (!isMapFile(file)) continue;
        const Json* people = peopleOf(context, file);
        if (people == nullptr) continue;
        for (const Json& person : *people) {
            const std::string* id = textAt(person, "id");
            if (id != nullptr && seen.insert(*id).second) ids.push_back(*id);
        }
    }
    return ids;
}

std::unordered_set<std::string> shopKeepers(const WizardContext& context) {
    std::unordered_set<std::string> keepers;
    std::unordered_set<std::string> seen;
    for (const std::string& file : context.files()) {
        if (!isMapFile(file)) continue;
        const Json* people = peopleOf(context, file);
        if (people == nullptr) continue;
        for (const Json& person : *people) {
            const std::string* id = textAt(person, "id");
            // The first of the people with one id is the one the id names.
            if (id != nullptr && seen.insert(*id).second && textAt(person, "shop") != nullptr) keepers.insert(*id);
        }
    }
    return keepers;
}

std::optional<JsonPath> npcPath(const WizardContext& context, const std::string& id) {
    for (const std::string& file : context.files()) {
        if (!isMapFile(file)) continue;
        const Json* people = peopleOf(context, file);
        if (people == nullptr) continue;
        for (std::size_t i = 0; i < people->size(); ++i) {
            const std::string* found = textAt((*people)[i], "id");
            if (found != nullptr && *found == id) return JsonPath(file, {std::string("npcs"), static_cast<int64_t>(i)});
        }
    }
    return std::nullopt;
}

Json mapDefaults(const WizardContext& context, const Json& preset) {
    const std::vector<std::string> ids = context.ids(RefKind::map);
    std::string map;
    const std::string* wanted = textAt(preset, "map");
    if (wanted != nullptr && holds(ids, *wanted)) {
        map = *wanted;
    } else {
        for (const std::string& id : ids) {
            const Json* file = context.get(mapFile(id));
            const std::string* kind = file != nullptr ? textAt(*file, "kind") : nullptr;
            if (kind != nullptr && *kind == "town") {
                map = id;
                break;
            }
        }
        if (map.empty() && !ids.empty()) map = ids.front();
    }
    const Position cell = mapCenter(context, map);
    return Json{{"map", map}, {"x", cell.x}, {"y", cell.y}};
}

Position mapCenter(const WizardContext& context, const std::string& mapId) {
    const Json* map = context.get(mapFile(mapId));
    if (map == nullptr || !map->is_object()) return {};
    // The start's cell as the game reads it (3.0 is 3), held as every cell
    // the wizards read is.
    const Json* start = memberOf(*map, "start");
    if (const std::optional<Position> cell = start != nullptr ? cellAt(*start) : std::nullopt) {
        // Two rows away, so that the new thing does not stand where the
        // party arrives.
        return walkableNear(context, *map, {cell->x, cell->y < 2 ? cell->y + 2 : cell->y - 2});
    }
    const MapSize size = mapSizeOf(*map);
    return walkableNear(context, *map, {size.width / 2, size.height / 2});
}

std::optional<std::string> posError(const WizardContext& context, const std::optional<std::string>& mapId,
                                    const Json& values) {
    if (!mapId || mapId->empty()) return std::nullopt;
    const Json* map = context.get(mapFile(*mapId));
    if (map == nullptr || !map->is_object()) return "No map \"" + *mapId + "\"";
    const MapSize size = mapSizeOf(*map);
    const int64_t x = answerInt(values, "x", -1);
    const int64_t y = answerInt(values, "y", -1);
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) {
        return "Position (" + std::to_string(x) + "," + std::to_string(y) + ") is outside the map (" + sizeText(size) +
               ")";
    }
    return std::nullopt;
}

std::optional<std::string> areaError(const WizardContext& context, const std::string& mapId, const Json& values) {
    if (auto problem = posError(context, mapId, values)) return problem;
    if (mapId.empty()) return std::nullopt;
    const MapSize size = mapSizeOf(*context.get(mapFile(mapId)));
    const int64_t x = answerInt(values, "x", -1);
    const int64_t y = answerInt(values, "y", -1);
    const int64_t w = answerInt(values, "w", 1);
    const int64_t h = answerInt(values, "h", 1);
    // The corner lies on the map, so the room left from it is at least 1 and
    // the comparison cannot overflow, whatever the width and height.
    if (w > size.width - x || h > size.height - y) {
        return "An area of " + std::to_string(w) + "x" + std::to_string(h) + " at (" + std::to_string(x) + "," +
               std::to_string(y) + ") runs past the edge of the map (" + sizeText(size) + ")";
    }
    return std::nullopt;
}

std::optional<std::string> variableIdError(const std::string& id, const std::vector<std::string>& taken) {
    if (auto problem = idError(id, taken, "variable")) return problem;
    if (!VariableDef::isBuiltinName(id)) return std::nullopt;
    return "Id: \"" + id + "\" is a built-in name (" + joinNames(VariableDef::builtinNames, ", ") + ")";
}

bool hasArea(const Json& values) {
    const std::string* trigger = textAt(values, "trigger");
    return trigger == nullptr || (*trigger != "enter" && *trigger != "turn");
}

FieldSpec refField(std::string key, std::optional<std::string> label, RefKind kind, bool required, std::string help,
                   VisibleIf visibleIf) {
    return FieldSpec{.key = std::move(key),
                     .kind = FieldKind::ref,
                     .label = std::move(label),
                     .help = std::move(help),
                     .ref = kind,
                     .required = required,
                     .visibleIf = std::move(visibleIf)};
}

FieldSpec longTextField(std::string key, std::optional<std::string> label, std::optional<std::string> fallback,
                        bool required, std::string help) {
    FieldSpec field{.key = std::move(key),
                    .kind = FieldKind::longText,
                    .label = std::move(label),
                    .help = std::move(help),
                    .required = required};
    if (fallback) field.defaultValue = Json(std::move(*fallback));
    return field;
}

FieldSpec cellField(std::string key, bool required, VisibleIf visibleIf) {
    return FieldSpec{.key = std::move(key),
                     .kind = FieldKind::integer,
                     .required = required,
                     .min = 0,
                     .visibleIf = std::move(visibleIf)};
}

VisibleIf whenAnswer(std::string key, std::vector<std::string> texts) {
    return [key = std::move(key), texts = std::move(texts)](const Json& values) {
        const std::string* answer = textAt(values, key.c_str());
        return answer != nullptr && holds(texts, *answer);
    };
}

std::vector<std::string> sortedTexts(std::initializer_list<std::string> texts) {
    std::vector<std::string> list(texts);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace kestrune
