#include "kestrune_editor/schema/wizards/creation_rules.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/slug_id.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/map_size.hpp"
#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/data/variable_def.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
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

// The cell itself when the party could walk onto it, else the nearest cell
// it could (the grid's distance, the first in reading order on a tie); the
// cell itself again when there is none, or the map's cells cannot be read.
// A tile is judged by the module's definition, else the built-in one. A
// person placed in a wall could never be reached.
Position walkableNear(const WizardContext& context, const Json& map, Position cell) {
    std::optional<TileGrid> grid;
    try {
        grid = decodeGrid(map);
    } catch (const GenError&) {
        return cell;
    }
    const TileKit tiles(moduleTiles(context), {});
    std::unordered_map<std::string, bool> judged;
    const auto walkable = [&](const std::string& tile) {
        const auto known = judged.find(tile);
        return known != judged.end() ? known->second : judged.emplace(tile, tiles.walkable(tile)).first->second;
    };
    if (walkable(grid->at(cell.x, cell.y))) return cell;
    std::optional<Position> nearest;
    int64_t best = 0;
    for (int64_t y = 0; y < grid->height(); ++y) {
        for (int64_t x = 0; x < grid->width(); ++x) {
            const int64_t distance = grid->dist(cell, {x, y});
            if ((nearest && distance >= best) || !walkable(grid->at(x, y))) continue;
            nearest = Position{x, y};
            best = distance;
        }
    }
    return nearest.value_or(cell);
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
    const auto start = map->find("start");
    if (start != map->end()) {
        const auto x = wholeNumberAt(*start, "x");
        const auto y = wholeNumberAt(*start, "y");
        // Two rows away, so that the new thing does not stand where the
        // party arrives.
        if (x && y) return walkableNear(context, *map, {*x, *y < 2 ? *y + 2 : *y - 2});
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
