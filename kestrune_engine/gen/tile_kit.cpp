/*
 * Answers which tiles a run can paint with from three sources, searched in turn: the module's own
 * tiles, the copies made during the run, and the built-in table. The constructor fills the first
 * once; use() copies a built-in definition into the second, settling its arena through arenaFor()
 * on the way, and letters() goes through use() as well. Both stores pair a list in insertion order
 * with a hash index into it, so entries are only appended or overwritten in place.
 */
#include "kestrune_engine/gen/tile_kit.hpp"

#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/default_tiles.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

// The pointer leads into entries, so a put() of a new id may reallocate the list and leave it
// dangling; do not hold one across use().
const Json* TileKit::ById::find(const std::string& id) const {
    const auto it = index.find(id);
    return it == index.end() ? nullptr : &entries[it->second].second;
}

void TileKit::ById::put(const std::string& id, Json value) {
    const auto it = index.find(id);
    if (it != index.end()) {
        entries[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so the index is filled first.
    index.emplace(id, entries.size());
    entries.emplace_back(id, std::move(value));
}

TileKit::TileKit(const std::vector<const Json*>& tiles, std::vector<std::string> arenaIds)
    : arenaIds_(std::move(arenaIds)) {
    for (const Json* tile : tiles) {
        if (!tile || !tile->is_object()) continue;
        const auto id = tile->find("id");
        if (id == tile->end() || !id->is_string()) continue;
        moduleTiles_.put(id->get<std::string>(), *tile);
    }
}

// False for a built-in tile that has not been used yet, although definitionFor() finds it; use()
// needs that difference to decide whether to copy.
bool TileKit::has(const std::string& id) const {
    return moduleTiles_.find(id) || added_.find(id);
}

const Json* TileKit::definitionFor(const std::string& id) const {
    if (const Json* tile = moduleTiles_.find(id)) return tile;
    if (const Json* tile = added_.find(id)) return tile;
    return defaultTileDef(id);
}

std::vector<std::string> TileKit::flags(const std::string& id) const {
    std::vector<std::string> out;
    const Json* def = definitionFor(id);
    if (!def || !def->is_object()) return out;
    const auto list = def->find("flags");
    if (list == def->end() || !list->is_array()) return out;
    for (const auto& flag : *list) out.push_back(textOf(flag));
    return out;
}

bool TileKit::walkable(const std::string& id) const {
    const Json* def = definitionFor(id);
    if (!def || !def->is_object()) return false;
    const auto list = def->find("flags");
    if (list == def->end() || !list->is_array()) return false;
    return std::any_of(list->begin(), list->end(), [](const Json& flag) { return textOf(flag) == "walk"; });
}

std::string TileKit::use(const std::string& id) {
    if (has(id)) return id;
    const Json* def = defaultTileDef(id);
    if (!def) throw GenArgumentError("no default tile \"" + id + "\"");
    Json copy = Json::object();
    copy["id"] = id;
    for (auto it = def->begin(); it != def->end(); ++it) {
        if (it.key() == "arena") {
            // The table names a kind of arena; the module's own arena for it
            // goes into the copy, or nothing when the module has none.
            if (const auto arena = arenaFor(it->get<std::string>())) copy["arena"] = *arena;
        } else {
            copy[it.key()] = *it;
        }
    }
    // Stored before the companions are visited, so a companion that leads back to this id stops at
    // has() instead of recursing without end.
    added_.put(id, std::move(copy));
    for (const auto& companion : tileCompanions(id)) use(companion);
    return id;
}

std::optional<std::string> TileKit::arenaFor(std::string_view kind) const {
    std::vector<std::string> candidates;
    if (kind == "@town") {
        candidates = {"floor_stone", "floor_wood", "floor_brick"};
    } else if (kind == "@sea") {
        candidates = {"water", "deep_water", "shallow_water"};
    } else {
        candidates = {"grass", "road", "scrub", "forest", "hills"};
    }
    // With arenas cave and field, and a grass tile naming field, "@sea" in a module without water
    // tiles gives field. When no candidate names a listed arena, the result is cave, the first.
    candidates.emplace_back("grass");
    candidates.emplace_back("floor_stone");
    for (const auto& candidate : candidates) {
        const Json* tile = moduleTiles_.find(candidate);
        if (!tile) continue;
        const auto arena = tile->find("arena");
        if (arena == tile->end() || !arena->is_string()) continue;
        const auto& arenaId = arena->get_ref<const std::string&>();
        if (std::find(arenaIds_.begin(), arenaIds_.end(), arenaId) != arenaIds_.end()) return arenaId;
    }
    if (arenaIds_.empty()) return std::nullopt;
    return arenaIds_.front();
}

// The result has one entry per UTF-16 unit, so an entry's position is also its column on a sign:
// "Inn 2" gives letter_i, letter_n, letter_n and two empty entries.
std::vector<std::optional<std::string>> TileKit::letters(std::string_view text) {
    std::vector<std::optional<std::string>> out;
    for (const char16_t c : toUtf16(toLowerCase(text))) {
        if (c >= u'a' && c <= u'z') {
            out.emplace_back(use(std::string("letter_") + static_cast<char>(c)));
        } else {
            out.emplace_back(std::nullopt);
        }
    }
    return out;
}

} // namespace kestrune
