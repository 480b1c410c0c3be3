/*
 * Builds the starting party and its members from a module's definitions and writes both as JSON.
 * Party::start copies gold, food and items, then makes each member through PartyMember::create,
 * which fills the stats before it derives mp from them. Looking up a stat or an item that is not
 * stored gives 0 rather than an error.
 */
#include "kestrune_engine/engine/model/party.hpp"

#include <algorithm>
#include <cmath>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

namespace {

// A missing value is written as null, so the key still appears in the object.
Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json countsJson(const OrderedMap<std::string, int64_t>& counts) {
    Json out = Json::object();
    for (const auto& [id, count] : counts) out[id] = count;
    return out;
}

} // namespace

std::string_view transportName(Transport transport) {
    switch (transport) {
    case Transport::foot: return "foot";
    case Transport::horse: return "horse";
    case Transport::ship: return "ship";
    case Transport::balloon: return "balloon";
    }
    // Reached only by a value outside the enumerators.
    return "foot";
}

// An unknown class is accepted: the member gets level 1, every stat at 1, and no mp.
PartyMember PartyMember::create(const GameModule& module, std::string_view classId, std::string name, std::string sex,
                                std::optional<std::string> npcId) {
    const ClassDef* cls = module.classes().find(classId);
    const Rules& rules = module.rules();
    PartyMember m;
    m.name = std::move(name);
    m.classId = std::string(classId);
    m.sex = std::move(sex);
    for (const StatDef& stat : rules.stats) {
        int64_t value = 0;
        if (cls) {
            for (const auto& [id, start] : cls->stats) {
                if (id == stat.id) {
                    value = start;
                    break;
                }
            }
        }
        // The upper bound is raised to at least 1 because std::clamp needs its bounds in order.
        // With a cap of 25, a start of 30 becomes 25; a stat the class does not list goes from 0
        // to 1.
        m.stats.set(stat.id, std::clamp<int64_t>(value, 1, std::max<int64_t>(stat.cap, 1)));
    }
    m.level = cls ? cls->startLevel : 1;
    // Level 3 with 30 per level gives 90, and a huge product saturates instead of overflowing.
    m.hp = m.maxHp = saturatingProduct(m.level, rules.hpPerLevel);
    if (!rules.xp.empty()) {
        const int64_t last = static_cast<int64_t>(rules.xp.size()) - 1;
        // Level 1 reads entry 0, and a level past the table takes the last entry. An empty table
        // is skipped, as it has no last entry to clamp to.
        m.xp = rules.xp[static_cast<std::size_t>(std::clamp<int64_t>(m.level - 1, 0, last))];
    }
    if (cls) {
        m.weapon = cls->startWeapon;
        m.armour = cls->startArmour;
    }
    m.npc = std::move(npcId);
    // Must follow the class id and the stats, since maxMp reads both.
    m.mp = m.maxMp(module);
    return m;
}

void PartyMember::setStatus(std::string_view letter) {
    status.assign(letter);
}

int64_t PartyMember::stat(std::string_view id) const {
    const int64_t* value = stats.find(id);
    return value ? *value : 0;
}

// Worked out from the present stats on each call, so it follows a later stat change; the stored mp
// is not adjusted here.
int64_t PartyMember::maxMp(const GameModule& module) const {
    const ClassDef* cls = module.classes().find(classId);
    if (!cls) return 0;
    // Rounds down: a stat of 15 with a multiplier of 0.5 gives 7.
    return wholePart(std::floor(static_cast<double>(stat(cls->mpStat)) * cls->mpMult));
}

Json PartyMember::toJson() const {
    Json out = Json::object();
    out["name"] = name;
    out["class"] = classId;
    out["sex"] = sex;
    out["hp"] = hp;
    out["maxHp"] = maxHp;
    out["level"] = level;
    out["status"] = status;
    out["stats"] = countsJson(stats);
    out["mp"] = mp;
    out["xp"] = xp;
    out["weapon"] = optionalText(weapon);
    out["armour"] = optionalText(armour);
    out["npc"] = optionalText(npc);
    return out;
}

Party Party::start(const GameModule& module) {
    const ModuleInfo& info = module.info();
    Party party;
    party.gold = info.gold;
    party.food = info.food;
    for (const auto& [id, count] : info.items) party.items.set(id, count);
    for (const StartMember& member : info.members) {
        party.members.push_back(PartyMember::create(module, member.classId, member.name, member.sex));
    }
    // Ensures that a party has at least one member even when the module names none.
    if (party.members.empty()) {
        std::string classId = "fighter";
        // The first class offered at creation wins, then the module's first class. With neither,
        // "fighter" stays, which create accepts even when the module does not define it.
        if (!info.creation.classes.empty()) {
            classId = info.creation.classes.front();
        } else if (!module.classes().empty()) {
            classId = module.classes()[0].first;
        }
        party.members.push_back(PartyMember::create(module, classId, "Wanderer", "male"));
    }
    return party;
}

int64_t Party::aliveCount() const {
    return std::count_if(members.begin(), members.end(), [](const PartyMember& m) { return m.alive(); });
}

int64_t Party::count(std::string_view itemId) const {
    const int64_t* n = items.find(itemId);
    return n ? *n : 0;
}

Json Party::toJson() const {
    Json out = Json::object();
    out["gold"] = gold;
    out["food"] = food;
    out["items"] = countsJson(items);
    out["transport"] = std::string(transportName(transport));
    out["facing"] = std::string(directionName(facing));
    out["aloft"] = aloft;
    out["mixtures"] = countsJson(mixtures);
    out["light"] = light;
    Json list = Json::array();
    // Members are written in party order, which the array keeps.
    for (const PartyMember& m : members) list.push_back(m.toJson());
    out["members"] = std::move(list);
    return out;
}

} // namespace kestrune
