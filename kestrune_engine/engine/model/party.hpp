#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/model/ordered_map.hpp"

namespace kestrune {

class GameModule;

// How the party travels, in this order.
enum class Transport { foot, horse, ship, balloon };

// The lower-case member name ("foot", "horse", "ship", "balloon").
std::string_view transportName(Transport transport);

// One character of the party.
struct PartyMember {
    std::string name;
    std::string classId;
    // "male", "female" or "other".
    std::string sex = "male";
    // The person who joined as this member; none for the members the game
    // began with.
    std::optional<std::string> npc;
    int64_t hp = 0;
    int64_t maxHp = 0;
    int64_t level = 1;
    // One entry for each stat of the rules, in their order.
    OrderedMap<std::string, int64_t> stats;
    int64_t mp = 0;
    int64_t xp = 0;
    // Readied weapon and worn armour item ids.
    std::optional<std::string> weapon;
    std::optional<std::string> armour;
    // "G" good, "P" poisoned, "S" asleep, "D" dead.
    std::string status = "G";

    // A new member of the class at its starting level, with its starting
    // stats (each brought into 1..cap), weapon and armour, full hit and magic
    // points. The class may be missing from the module. Draws nothing.
    static PartyMember create(const GameModule& module, std::string_view classId, std::string name, std::string sex,
                              std::optional<std::string> npcId = std::nullopt);

    bool alive() const { return status != "D"; }
    // Out of line: GCC 12 warns falsely (-Wrestrict) where an assignment of
    // a literal to the status is inlined after a comparison of it.
    void setStatus(std::string_view letter);
    // The stat's value; 0 when the member has no such stat.
    int64_t stat(std::string_view id) const;
    // The class's magic stat times its multiplier, rounded down; 0 when the
    // class is not in the module.
    int64_t maxMp(const GameModule& module) const;

    Json toJson() const;
};

// The party: its members in marching order (the first leads) and what it
// carries.
struct Party {
    std::vector<PartyMember> members;
    int64_t gold = 0;
    int64_t food = 0;
    // Item id to count, in the order the items were first gained.
    OrderedMap<std::string, int64_t> items;
    // Spell id to mixed doses.
    OrderedMap<std::string, int64_t> mixtures;
    // Turns of light left.
    int64_t light = 0;
    Transport transport = Transport::foot;
    // The way a ship or horse faces.
    Direction facing = Direction::west;
    // A balloon in the air.
    bool aloft = false;

    // The party a game starts with: the module's gold, food, items and
    // members; without members one "Wanderer".
    static Party start(const GameModule& module);

    int64_t aliveCount() const;
    // The count held of an item; 0 when none.
    int64_t count(std::string_view itemId) const;

    Json toJson() const;
};

} // namespace kestrune
