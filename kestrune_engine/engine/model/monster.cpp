/*
 * Decides from a monster's flags which tiles it may stand on, and writes its id and cell as JSON.
 */
#include "kestrune_engine/engine/model/monster.hpp"

#include <algorithm>

namespace kestrune {

bool Monster::canStand(const MonsterDef& monster, const TileDef* tile) {
    if (!tile) return false;
    // Checked in this order, whatever the order of the monster's flags.
    const auto has = [&](std::string_view flag) {
        return std::find(monster.flags.begin(), monster.flags.end(), flag) != monster.flags.end();
    };
    // The first matching flag settles the result: a monster with both "swims" and "flies" gets
    // only the swim test.
    if (has("swims")) return tile->hasFlag("swim");
    if (has("sails")) return tile->sail();
    if (has("flies")) return tile->walk() || tile->fly();
    return tile->walk();
}

Json Monster::toJson() const {
    Json out = Json::object();
    out["id"] = def.id;
    out["x"] = x;
    out["y"] = y;
    return out;
}

} // namespace kestrune
