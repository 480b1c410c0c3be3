/*
 * Supplies the values behind the module's expressions and texts. A plain name is answered by
 * variable, which tries the built-in names before the stored variables, and a function by call.
 * fillName hands variable on to the text filler, so texts and expressions see the same values. An
 * empty value stands for an unknown function or a member out of range, so neither stops the
 * evaluation.
 */
#include <algorithm>

#include "kestrune_engine/engine/core/expr.hpp"
#include "kestrune_engine/engine/core/text_fill.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_party.hpp"

namespace kestrune {

namespace {

// rand(n) never draws below 1 nor above this.
constexpr int64_t kRandCeiling = 1073741824;

// The member numbered from 1 by the value; none out of range.
const PartyMember* memberNumbered(const Party& party, const ExprValue& number) {
    const int64_t n = Expr::asInt(number);
    if (n < 1 || n > static_cast<int64_t>(party.members.size())) return nullptr;
    // Points into party.members, so it must not be kept past a change to that list.
    return &party.members[static_cast<std::size_t>(n - 1)];
}

} // namespace

// Built-in names win over stored variables of the same name. In a dungeon, map, x and y are the
// dungeon's; level is the first member's, or 0 for an empty party.
ExprValue Game::variable(const std::string& name) {
    if (name == "gold") return party.gold;
    if (name == "food") return party.food;
    if (name == "party_size") return static_cast<int64_t>(party.members.size());
    if (name == "turn") return turn;
    if (name == "level") return party.members.empty() ? int64_t{0} : party.members.front().level;
    if (name == "map") {
        if (dungeon) return dungeon->id();
        if (current) return current->def.id;
        return std::monostate{};
    }
    if (name == "x") return dungeon ? dungeon->x : x;
    if (name == "y") return dungeon ? dungeon->y : y;
    return variables[name];
}

// A missing first argument is passed on as an empty value, and surplus arguments are ignored.
ExprValue Game::call(const std::string& name, const std::vector<ExprValue>& args) {
    const ExprValue first = args.empty() ? ExprValue{} : args.front();
    // Reads the store directly, past the built-in names: var("turn") gives a stored variable
    // called turn, not the turn counter.
    if (name == "var") return variables[valueText(first)];
    if (name == "visited") return visited.contains(valueText(first));
    if (name == "has_item") return party.count(valueText(first)) > 0;
    if (name == "count_item") return party.count(valueText(first));
    if (name == "class_of") {
        const PartyMember* member = memberNumbered(party, first);
        return member ? ExprValue{member->classId} : ExprValue{};
    }
    if (name == "in_party") {
        return PartyCommands::inParty(*this, valueText(first));
    }
    if (name == "stat") {
        const PartyMember* member = memberNumbered(party, first);
        // The size is checked before args[1] is read; a stat call without a second argument gives
        // an empty value.
        if (!member || args.size() < 2) return std::monostate{};
        return PartyCommands::memberValue(*member, valueText(args[1]));
    }
    if (name == "status") {
        const PartyMember* member = memberNumbered(party, first);
        return member ? ExprValue{member->status} : ExprValue{};
    }
    if (name == "moon") {
        const std::vector<int64_t> phases = moonPhases();
        // Moons count from 0, unlike party members, who count from 1. In a dungeon the list is
        // empty, so each index gives an empty value.
        const int64_t i = Expr::asInt(first);
        if (i < 0 || i >= static_cast<int64_t>(phases.size())) return std::monostate{};
        return phases[static_cast<std::size_t>(i)];
    }
    if (name == "rand") {
        // 1 and below draw nothing.
        return rng.nextInt(std::clamp<int64_t>(Expr::asInt(first), 1, kRandCeiling));
    }
    return std::monostate{};
}

// Gives one phase per moon, scaled to eighths of its cycle, and an empty list in a dungeon.
std::vector<int64_t> Game::moonPhases() const {
    std::vector<int64_t> out;
    if (dungeon) return out;
    for (const MoonDef& moon : module_->rules().moons) {
        // The loader keeps both at 1 or more; the guards only keep a broken
        // module from dividing by zero.
        const int64_t perPhase = std::max<int64_t>(moon.turnsPerPhase, 1);
        const int64_t phases = std::max<int64_t>(moon.phases, 1);
        const int64_t phase = (turn / perPhase) % phases;
        // Multiplied before dividing, as the integer division would otherwise lose the fraction.
        // At turn 50 with 10 turns per phase and 4 phases, phase is 5 % 4 = 1 and the result is 1
        // * 8 / 4 = 2.
        out.push_back(phase * 8 / phases);
    }
    return out;
}

std::string Game::fillName(std::string_view text) {
    text_fill::FillValues values;
    for (const PartyMember& member : party.members) values.names.push_back(member.name);
    if (!party.members.empty()) {
        // The first member alone decides the class name and the gender forms. A sex other than
        // "female" or "other" leaves both flags false.
        const PartyMember& leader = party.members.front();
        if (const ClassDef* cls = module_->classes().find(leader.classId)) values.className = cls->name;
        values.female = leader.sex == "female";
        values.neutral = leader.sex == "other";
    }
    // An empty value is turned into nullopt, so that the filler can tell a missing variable from
    // one with a value.
    values.variable = [this](const std::string& id) -> std::optional<Json> {
        const ExprValue value = variable(id);
        if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
        return jsonOf(value);
    };
    return text_fill::fillText(text, values);
}

} // namespace kestrune
