/*
 * Checks the two small languages inside a module's strings: conditions and the tokens in shown
 * text. condition() gets its parsed expression from a cache in parsedCondition(), then tests the
 * variables, the functions and the string arguments, the last through conditionArgument(), which
 * picks the lookup by the kind of record. A condition that does not parse gets its parse error and
 * nothing more. textTokens() works apart from these and only warns, since a token nobody knows is
 * shown as written.
 */
#include "kestrune_engine/data/module_validator.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"
#include "kestrune_engine/data/variable_def.hpp"
#include "kestrune_engine/engine/core/text_fill.hpp"

namespace kestrune {

namespace {

// The functions the game answers in a condition; any other call gives none.
constexpr std::array<std::string_view, 10> kConditionFunctions = {
    "var", "has_item", "count_item", "class_of", "moon", "rand", "in_party", "stat", "visited", "status"};

// What stat() reads besides the stats of rules.json.
constexpr std::array<std::string_view, 5> kStatWords = {"hp", "maxhp", "mp", "level", "xp"};

// Compares exactly, so a function or stat word in another case is not found.
bool contains(std::span<const std::string_view> set, std::string_view name) {
    return std::find(set.begin(), set.end(), name) != set.end();
}

using validator_json::inQuotes;

} // namespace

const ModuleValidator::ParsedCondition& ModuleValidator::parsedCondition(std::string_view text) {
    // The same condition text stands on many people, topics and events of a
    // module; each distinct text is parsed once per run. The cache belongs to
    // this validator alone, so loads running on other threads never share it.
    const auto found = conditions_.find(text);
    // Failed parses are kept as well, with their message, so every place that uses a broken text
    // reports it without parsing it again.
    if (found != conditions_.end()) return found->second;
    ParsedCondition parsed;
    // On failure the callback stores the message and expr stays empty; condition() tells the two
    // outcomes apart by expr.
    parsed.expr = Expr::tryParse(text, [&parsed](const ExprError& e) { parsed.error = e.toString(); });
    // The key is a copy, because the caller's text may be gone before the cache is.
    return conditions_.emplace(std::string(text), std::move(parsed)).first->second;
}

// No text means no condition and gives no message. An empty string is still a text and goes to the
// parser.
void ModuleValidator::condition(std::string_view file, std::string_view path, const std::optional<std::string>& text) {
    if (!text) return;
    const ParsedCondition& parsed = parsedCondition(*text);
    if (!parsed.expr) {
        err(file, path, "condition: " + parsed.error);
        return;
    }
    const Expr& expr = *parsed.expr;
    for (const std::string& name : expr.identifiers()) {
        // Built-in names such as gold need no declaration when used bare.
        if (!VariableDef::isBuiltinName(name) && !isVariable(name)) {
            err(file, path, "condition uses undeclared variable " + inQuotes(name) + " (add it to variables.json)");
        }
    }
    for (const std::string& name : expr.functions()) {
        // An unknown function does not end the check; the arguments below are still looked at.
        if (!contains(kConditionFunctions, name)) err(file, path, "condition calls unknown function " + inQuotes(name));
    }
    // The table pairs a function with the kind of record its string argument names, so a new
    // function of that sort needs an entry there as well as in kConditionFunctions.
    for (const ConditionArgument& argument : conditionArguments()) {
        for (const std::string& id : expr.stringArgsOf(argument.function)) {
            conditionArgument(file, path, argument, id);
        }
    }
}

// Tests one id against the records of the argument's kind. The message starts with the call as the
// writer knows it, for instance has_item( followed by the quoted id.
void ModuleValidator::conditionArgument(std::string_view file, std::string_view path,
                                        const ConditionArgument& argument, const std::string& id) {
    const std::string call = std::string(argument.function) + "(";
    switch (argument.kind) {
    case RecordKind::map:
        // Accepts dungeons as well as maps, as for a teleport.
        if (!isPlace(id)) err(file, path, call + inQuotes(id) + "): no such map");
        return;
    case RecordKind::npc:
        if (!npcIds().contains(id)) err(file, path, call + inQuotes(id) + "): no such npc");
        return;
    case RecordKind::stat:
        // The fixed words come first, so "hp" passes even when the rules list no such stat.
        if (!contains(kStatWords, id) && !isStat(id)) {
            err(file, path, call + "n, " + inQuotes(id) + "): not a stat or hp/maxhp/mp/level/xp");
        }
        return;
    case RecordKind::variable:
        // var() reads module variables only: var("gold") finds nothing in
        // the game, although the bare identifier gold does.
        if (!isVariable(id)) err(file, path, call + inQuotes(id) + ") is not declared");
        return;
    default:
        // Kinds without wording of their own share the general lookup. A newly added kind lands
        // here unless it gets a case above.
        ref(file, path, id, tableOf(argument.kind, argument.function));
        return;
    }
}

void ModuleValidator::textTokens(std::string_view file, std::string_view path, std::string_view text) {
    for (const text_fill::TextToken& token : text_fill::tokensIn(text)) {
        // Lower case is used for the comparison only, so {VAR:id} works as {var:id}; messages keep
        // the writer's spelling, and the id after the colon is not changed.
        const std::string name = toLowerCase(token.name);
        if (!token.argument) {
            // A bare {var} comes here too, since it has no value, and is judged like any other
            // plain token.
            if (!text_fill::isTextToken(name)) {
                warn(file, path, "unknown text token {" + token.name + "}; it is shown as written");
            }
        } else if (name == "var") {
            const std::string& id = *token.argument;
            // Unlike var("gold") in a condition, {var:gold} is accepted, because built-in names
            // count here.
            if (!VariableDef::isBuiltinName(id) && !isVariable(id)) {
                warn(file, path,
                     "{var:" + id + "}: undeclared variable " + inQuotes(id) + " (add it to variables.json)");
            }
        } else {
            // Every other token with a value ends here, even one that would be known without it.
            warn(file, path,
                 "unknown text token {" + token.name + ":" + *token.argument + "} (only {var:id} takes a value)");
        }
    }
}

} // namespace kestrune
