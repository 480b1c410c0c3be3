#include "kestrune_engine/engine/action_runner.hpp"

#include <array>
#include <stdexcept>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/model/reader.hpp"
#include "kestrune_engine/engine/systems/game_party.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

[[noreturn]] void typeError(std::string_view verb, std::string_view what) {
    throw std::runtime_error("action \"" + std::string(verb) + "\" needs " + std::string(what));
}

const std::string& needString(const Json& value, std::string_view verb) {
    if (!value.is_string()) typeError(verb, "a string");
    return value.get_ref<const std::string&>();
}

const Json& needObject(const Json& value, std::string_view verb) {
    if (!value.is_object()) typeError(verb, "an object");
    return value;
}

// The member under the key, or nullptr when the key is missing.
const Json* memberOf(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The key's value when it is a whole number, else the default.
int64_t intOr(const Json& object, std::string_view key, int64_t fallback) {
    const Json* value = memberOf(object, key);
    return value && isWholeNumber(*value) ? wholeNumber(*value) : fallback;
}

// A required text member of an object verb.
const std::string& needMemberString(const Json& object, std::string_view key, std::string_view verb) {
    const Json* value = memberOf(object, key);
    if (!value || !value->is_string()) typeError(verb, "a text \"" + std::string(key) + "\"");
    return value->get_ref<const std::string&>();
}

// A text member that may be missing or null; any other value is a type error.
std::optional<std::string_view> optionalString(const Json& object, std::string_view key, std::string_view verb) {
    const Json* value = memberOf(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) typeError(verb, "a text or null \"" + std::string(key) + "\"");
    return std::string_view(value->get_ref<const std::string&>());
}

// A module value as the variable store takes it. A value the store has no
// kind for (a fraction, a list, an object) is handed on as its JSON text, so
// that its truth, text form and whole-number reading come out as for any
// other value: true, the text itself, and 0.
ExprValue settableValue(const Json& value) {
    ExprValue out = exprValueOf(value);
    if (std::holds_alternative<std::monostate>(out) && !value.is_null()) return compactText(value);
    return out;
}

using Verb = void (*)(const Json& action, const Json& value, Game& game);

struct VerbEntry {
    std::string_view name;
    Verb perform;
};


} // namespace

void ActionRunner::run(const ActionList& actions, Game& game) {
    for (const Json* action : actions) {
        if (action) one(*action, game);
    }
}

bool ActionRunner::test(std::optional<std::string_view> condition, Game& game) {
    return game.conditions().test(condition, game);
}

Expr ActionRunner::parsed(std::string_view text, Game& game) {
    return game.conditions().parsed(text);
}

void ActionRunner::one(const Json& action, Game& game) {
    // Every verb but "if", which is looked for before the keys are walked.
    static const std::array<VerbEntry, 22> kVerbs = {{
        {"set",
         [](const Json& a, const Json& v, Game& g) {
             const std::string& id = needString(v, "set");
             const Json* value = memberOf(a, "value");
             if (!value) typeError("set", "a \"value\"");
             // The loader lets a null value through; it sets the variable as
             // none would, instead of stopping the game.
             g.setVariable(id, settableValue(*value));
         }},
        {"add", [](const Json& a, const Json& v, Game& g) { g.addTo(needString(v, "add"), intOr(a, "value", 0)); }},
        {"give", [](const Json& a, const Json& v, Game& g) { g.giveItem(needString(v, "give"), intOr(a, "count", 1)); }},
        {"take", [](const Json& a, const Json& v, Game& g) { g.takeItem(needString(v, "take"), intOr(a, "count", 1)); }},
        {"message", [](const Json&, const Json& v, Game& g) { g.message(needString(v, "message")); }},
        {"sound",
         [](const Json&, const Json& v, Game& g) {
             needString(v, "sound");
             g.sfx();
         }},
        {"music", [](const Json&, const Json& v, Game&) { needString(v, "music"); }},
        {"teleport",
         [](const Json&, const Json& v, Game& g) {
             const Json& to = needObject(v, "teleport");
             g.teleport(needMemberString(to, "map", "teleport"), intOr(to, "x", 0), intOr(to, "y", 0));
         }},
        {"join",
         [](const Json& a, const Json& v, Game& g) {
             Game::PartyCommands::join(g, needString(v, "join"), memberOf(a, "level"));
         }},
        {"leave", [](const Json&, const Json& v, Game& g) { Game::PartyCommands::leave(g, needString(v, "leave")); }},
        {"level_up", [](const Json&, const Json&, Game& g) { Game::StatusRules::levelUp(g); }},
        {"heal",
         [](const Json&, const Json& v, Game& g) {
             if (v.is_null()) typeError("heal", "a value");
             g.heal(v);
         }},
        {"cure",
         [](const Json&, const Json& v, Game& g) {
             if (v.is_null()) typeError("cure", "a value");
             Game::StatusRules::cure(g, v);
         }},
        {"xp",
         [](const Json& a, const Json& v, Game& g) {
             const Json* who = memberOf(a, "who");
             const std::optional<int64_t> number =
                 who && isWholeNumber(*who) ? std::optional<int64_t>(wholeNumber(*who)) : std::nullopt;
             g.gainXp(isWholeNumber(v) ? wholeNumber(v) : 0, number);
         }},
        {"combat",
         [](const Json& a, const Json& v, Game& g) { g.startCombat(needString(v, "combat"), intOr(a, "count", 1)); }},
        {"set_tile",
         [](const Json&, const Json& v, Game& g) {
             const Json& at = needObject(v, "set_tile");
             const std::optional<std::string_view> map = optionalString(at, "map", "set_tile");
             const std::string& tile = needMemberString(at, "tile", "set_tile");
             g.setTile(map, intOr(at, "x", 0), intOr(at, "y", 0), tile);
         }},
        {"end_game", [](const Json&, const Json& v, Game& g) { g.endGame(needString(v, "end_game")); }},
        {"shop", [](const Json&, const Json& v, Game& g) { g.openShop(needString(v, "shop")); }},
        {"remove_npc",
         [](const Json& a, const Json& v, Game& g) {
             const Json* forever = memberOf(a, "forever");
             g.removeNpc(needString(v, "remove_npc"), forever && forever->is_boolean() && forever->get<bool>());
         }},
        {"vehicle",
         [](const Json&, const Json& v, Game& g) {
             const Json& at = needObject(v, "vehicle");
             const std::string& kind = needMemberString(at, "kind", "vehicle");
             const std::string& map = needMemberString(at, "map", "vehicle");
             const std::optional<std::string_view> facing = optionalString(at, "facing", "vehicle");
             g.placeVehicle(kind, map, intOr(at, "x", 0), intOr(at, "y", 0), facing);
         }},
        {"cutscene", [](const Json&, const Json& v, Game& g) { g.playCutscene(needString(v, "cutscene")); }},
        {"read",
         [](const Json& a, const Json& v, Game& g) {
             const Json* text = memberOf(a, "text");
             const Json* image = memberOf(a, "image");
             std::optional<std::string> picture;
             if (image && image->is_string() && !image->get_ref<const std::string&>().empty()) {
                 picture = image->get<std::string>();
             }
             g.read(v.is_string() ? v.get_ref<const std::string&>() : std::string_view(),
                    Reader::paragraphsOf(text ? *text : Json()), std::move(picture));
         }},
    }};

    if (!action.is_object()) return;
    if (const Json* condition = memberOf(action, "if")) {
        // A condition that is not a text counts as none, which holds: the
        // loader does not refuse one.
        const std::optional<std::string_view> text =
            condition->is_string() ? std::optional<std::string_view>(condition->get_ref<const std::string&>())
                                   : std::nullopt;
        const Json* branch = memberOf(action, test(text, game) ? "then" : "else");
        if (!branch || !branch->is_array()) return;
        for (const Json& entry : *branch) {
            if (entry.is_object()) one(entry, game);
        }
        return;
    }
    // The first key that is a verb decides; the others are its options.
    for (auto it = action.begin(); it != action.end(); ++it) {
        const std::string& key = it.key();
        for (const VerbEntry& verb : kVerbs) {
            if (verb.name == key) {
                verb.perform(action, it.value(), game);
                return;
            }
        }
    }
}

} // namespace kestrune
