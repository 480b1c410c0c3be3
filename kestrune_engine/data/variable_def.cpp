/*
 * Builds a variable definition from its JSON record; a bad type or initial value is reported, and
 * a definition is still returned.
 */
#include "kestrune_engine/data/variable_def.hpp"

#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

bool VariableDef::isBuiltinName(std::string_view name) { return isOneOf(name, builtinNames); }

VariableDef VariableDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "type", "initial", "description"});
    VariableDef v;
    v.type = node.str("type", "int");
    if (!isOneOf(v.type, typeChoices)) node.report().error(node.file(), node.childPath("type"), "must be int/bool/string");

    // An unknown type reads its initial value as an integer.
    const Json* initial = node["initial"].value();
    // Each branch first stores a default of its own kind, which stays unless a matching value
    // replaces it: type "bool" with initial 1 is reported and keeps false.
    bool matches = false;
    if (v.type == "bool") {
        v.initial = false;
        matches = initial != nullptr && initial->is_boolean();
    } else if (v.type == "string") {
        v.initial = "";
        matches = initial != nullptr && initial->is_string();
    } else {
        v.initial = 0;
        matches = initial != nullptr && isWholeNumber(*initial);
    }
    if (matches) {
        v.initial = *initial;
    } else if (initial != nullptr) {
        // Reached only when a value was found; without one the default stands and nothing is
        // reported.
        node.report().error(node.file(), node.childPath("initial"), "does not match type " + v.type);
    }
    v.id = node.str("id");
    node.str("description", "");
    return v;
}

} // namespace kestrune
