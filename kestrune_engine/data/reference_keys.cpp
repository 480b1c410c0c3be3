#include "kestrune_engine/data/reference_keys.hpp"

#include <array>

namespace kestrune {

namespace {

using enum RecordKind;

constexpr std::array<ReferenceKey, 31> kReferenceKeys = {{
    // Actions: their verbs name what they give, take, set, fight or start.
    {"give", item},
    {"take", item},
    {"set", variable},
    {"add", variable},
    {"combat", monster},
    {"shop", shop},
    {"cutscene", cutscene},
    {"join", npc},
    {"leave", npc},
    {"remove_npc", npc},
    // People, objects, events, rooms, tiles and spells.
    {"item", item},
    {"items", item},
    {"monster", monster},
    {"encounters", monster},
    {"joinClass", classDef},
    {"class", classDef},
    {"arena", arena},
    {"tile", tile},
    {"opensTo", tile},
    {"terrains", tile},
    {"reagents", item},
    // A class's starting gear and what it may wield.
    {"startWeapon", item},
    {"startArmour", item},
    {"weapons", item, "classes.json"},
    {"armour", item, "classes.json"},
    {"stat", stat, "", "mp"},
    // The module: its intro and the classes a new party chooses from.
    {"intro", cutscene},
    {"classes", classDef, "module.json"},
    // A cut-scene's actors.
    {"npc", npc, "cutscenes.json"},
    // Places: exits, teleports, stages, starts and spell gates lead to a
    // map, an entrance to a map or a dungeon.
    {"map", map},
    {"target", map, "", "entrances"},
}};

constexpr std::array<ConditionArgument, 6> kConditionArguments = {{
    {"has_item", item},
    {"count_item", item},
    {"visited", map},
    {"in_party", npc},
    {"stat", stat},
    {"var", variable},
}};

} // namespace

std::span<const ReferenceKey> referenceKeys() { return kReferenceKeys; }

const ReferenceKey* referenceKey(std::string_view key) {
    for (const ReferenceKey& row : kReferenceKeys) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

std::span<const ConditionArgument> conditionArguments() { return kConditionArguments; }

bool holdsAt(const ReferenceKey& row, std::string_view file, std::string_view parent) {
    return (row.onlyIn.empty() || row.onlyIn == file) && (row.under.empty() || row.under == parent);
}

std::optional<RecordKind> keyedKindOf(std::string_view file, std::string_view key) {
    if (key == "stock" || key == "items") return item;
    if (key == "stats" && file != "rules.json") return stat;
    return std::nullopt;
}

std::optional<RecordKind> definitionKindOf(std::string_view file, std::string_view listKey) {
    struct Row {
        std::string_view file;
        std::string_view list;
        RecordKind kind;
    };
    static constexpr Row rows[] = {
        {"tiles.json", "tiles", tile},          {"items.json", "items", item},
        {"spells.json", "spells", spell},       {"monsters.json", "monsters", monster},
        {"classes.json", "classes", classDef},  {"arenas.json", "arenas", arena},
        {"variables.json", "variables", variable}, {"shops.json", "shops", shop},
        {"rules.json", "stats", stat},          {"cutscenes.json", "cutscenes", cutscene},
    };
    for (const Row& row : rows) {
        if (row.file == file && row.list == listKey) return row.kind;
    }
    if (file.starts_with("maps/") && listKey == "npcs") return npc;
    return std::nullopt;
}

} // namespace kestrune
