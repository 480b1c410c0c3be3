/*
 * Builds the Rules record from the root of rules.json, reading field by field with a default for
 * most of them. Problems go to the report and reading carries on, so fromJson returns a record
 * even for a faulty file. Later, Rules::k looks up the tuning constants gathered here.
 */
#include "kestrune_engine/data/rules.hpp"

#include "kestrune_engine/data/choice_read.hpp"

namespace kestrune {

namespace {

constexpr std::string_view kAllowedKeys[] = {"stats",           "maxLevel", "xp",   "hpPerLevel", "partyMax",
                                             "foodMovesPerUnit", "moons",    "wind", "death",      "constants",
                                             "peerNeedsItem"};

StatDef readStat(const JsonNode& node) {
    StatDef stat;
    stat.id = node.str("id");
    stat.name = node.str("name");
    stat.cap = node.integer("cap", 50, 1);
    return stat;
}

MoonDef readMoon(const JsonNode& node) {
    MoonDef moon;
    // The result is dropped because MoonDef has no name field; the call only makes the read itself
    // happen.
    node.str("name");
    moon.phases = node.integer("phases", 8, 1, 8);
    moon.turnsPerPhase = node.integer("turnsPerPhase", 10, 1);
    return moon;
}

} // namespace

Rules Rules::fromJson(const JsonNode& root) {
    root.allowKeys(kAllowedKeys);
    Rules rules;
    const JsonNode death = root["death"];
    // The death mode is read first: the order of the report's lines is part of
    // the file format, which the editor's problem list shows as it stands.
    rules.death.mode = readChoice(death, "mode", "resurrect", {"resurrect", "game_over"});
    rules.xp = root.intList("xp", rules.xp);
    rules.maxLevel = root.integer("maxLevel", 8, 1);
    // Both values must be read by now. The default table has 8 entries, so a file that sets
    // maxLevel to 10 without giving "xp" gets this error, while more entries than levels are
    // accepted.
    if (static_cast<int64_t>(rules.xp.size()) < rules.maxLevel) {
        root.report().error(root.file(), root.childPath("xp"),
                            "needs at least maxLevel (" + std::to_string(rules.maxLevel) + ") entries");
    }
    for (const JsonNode& item : root["stats"].items(true)) rules.stats.push_back(readStat(item));
    rules.hpPerLevel = root.integer("hpPerLevel", 100, 1);
    rules.partyMax = root.integer("partyMax", 8, 1, 8);
    rules.foodMovesPerUnit = root.integer("foodMovesPerUnit", 10, 0);
    for (const JsonNode& item : root["moons"].items()) rules.moons.push_back(readMoon(item));
    rules.windChangePct = root["wind"].integer("changePct", 0, 0, 100);
    rules.death.map = death.optStr("map");
    // A position only when "x" is given, so that a lone "y" is not an error.
    if (death["x"].present()) rules.death.at = readPosition(death);
    rules.death.goldPenaltyPct = death.integer("goldPenaltyPct", 0, 0, 100);
    for (const auto& [name, value] : root["constants"].entries()) {
        if (value.present() && value.value()->is_number()) {
            rules.constants.emplace_back(name, value.value()->get<double>());
        } else {
            value.error("expected a number");
            // The name is still stored, so k() returns 0.0 for it and not the caller's default.
            rules.constants.emplace_back(name, 0.0);
        }
    }
    rules.peerNeedsItem = root.boolean("peerNeedsItem", false);
    return rules;
}

// Scans in file order and returns the first exact, case-sensitive match. A stored 0 counts as
// found; `def` is only for names that are not stored.
double Rules::k(std::string_view name, double def) const {
    for (const auto& [key, value] : constants) {
        if (key == name) return value;
    }
    return def;
}

} // namespace kestrune
