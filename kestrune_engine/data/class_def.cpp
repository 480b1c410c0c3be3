#include "kestrune_engine/data/class_def.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// The sprite's default takes the id as it stands in the file, so that a
// class whose id is a number still gets a sprite of its own ("class_7");
// only a missing id leaves "class_".
std::string idAsWritten(const JsonNode& node) {
    const Json* id = node["id"].value();
    if (id == nullptr) return "";
    return id->is_string() ? id->get<std::string>() : compactText(*id);
}

} // namespace

ClassDef ClassDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "sprite", "stats", "mp", "weapons", "armour", "startWeapon", "startArmour",
                    "startLevel"});
    ClassDef c;
    c.id = node.str("id");
    c.name = node.str("name");
    c.sprite = node.str("sprite", "class_" + idAsWritten(node));
    c.stats = node["stats"].intMap();
    const JsonNode mp = node["mp"];
    c.mpStat = mp.str("stat", "int");
    c.mpMult = mp.number("mult");
    c.weapons = node.strList("weapons");
    c.armour = node.strList("armour");
    c.startWeapon = node.optStr("startWeapon");
    c.startArmour = node.optStr("startArmour");
    c.startLevel = node.integer("startLevel", 1, 1);
    return c;
}

bool ClassDef::canUse(std::string_view itemId, bool weapon) const {
    const auto& list = weapon ? weapons : armour;
    return std::any_of(list.begin(), list.end(), [&](const std::string& id) { return id == "*" || id == itemId; });
}

} // namespace kestrune
