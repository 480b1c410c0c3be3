#include "kestrune_editor/schema/wizards/creation_rules.hpp"

#include <algorithm>
#include <unordered_set>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/slug_id.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/utf.hpp"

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

const std::string* textAt(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// A map's size as the loader reads it: "width" and "height" when whole
// numbers, else what its rows measure (the first row's length in UTF-16
// code units, the number of rows). Maps written by hand often give only
// their rows, and every position on them would otherwise count as outside.
std::pair<int64_t, int64_t> mapSize(const Json& map) {
    int64_t width = 0;
    int64_t height = 0;
    const auto rows = map.find("rows");
    if (rows != map.end() && rows->is_array()) {
        height = static_cast<int64_t>(rows->size());
        if (!rows->empty() && rows->front().is_string()) {
            width = static_cast<int64_t>(utf16Length(rows->front().get_ref<const std::string&>()));
        }
    }
    return {wholeNumberAt(map, "width").value_or(width), wholeNumberAt(map, "height").value_or(height)};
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
        if (x && y) return {*x, *y < 2 ? *y + 2 : *y - 2};
    }
    return {wholeNumberAt(*map, "width").value_or(1) / 2, wholeNumberAt(*map, "height").value_or(1) / 2};
}

std::optional<std::string> posError(const WizardContext& context, const std::optional<std::string>& mapId,
                                    const Json& values) {
    if (!mapId || mapId->empty()) return std::nullopt;
    const Json* map = context.get(mapFile(*mapId));
    if (map == nullptr || !map->is_object()) return "No map \"" + *mapId + "\"";
    const auto [width, height] = mapSize(*map);
    const int64_t x = answerInt(values, "x", -1);
    const int64_t y = answerInt(values, "y", -1);
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return "Position (" + std::to_string(x) + "," + std::to_string(y) + ") is outside the map (" +
               std::to_string(width) + "x" + std::to_string(height) + ")";
    }
    return std::nullopt;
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
