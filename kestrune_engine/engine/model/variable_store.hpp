#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kestrune_engine/data/id_table.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/variable_def.hpp"
#include "kestrune_engine/engine/core/expr_value.hpp"
#include "kestrune_engine/engine/model/ordered_map.hpp"

namespace kestrune {

// The module's typed variables with their current values, in definition
// order. Every value has its variable's type: a whole number, a truth value
// or a text.
class VariableStore {
public:
    VariableStore() = default;
    // Each variable starts at its initial value.
    explicit VariableStore(const IdTable<VariableDef>& defs);

    // The current value; none for an id that is not defined.
    ExprValue operator[](std::string_view id) const;
    bool defined(std::string_view id) const { return values_.contains(id); }

    // Stores the value converted to the variable's type: its truth for
    // "bool", its text form for "string", its whole-number reading for every
    // other type. An id that is not defined is ignored.
    void set(std::string_view id, const ExprValue& value);
    // set of n plus the whole-number reading of the current value.
    void add(std::string_view id, int64_t n);

    // Id to value, in definition order.
    Json toJson() const;

private:
    struct Slot {
        std::string type;
        ExprValue value;
    };
    OrderedMap<std::string, Slot> values_;
};

// The text form of a value: decimal for a number, "true" or "false", the
// text itself, "null" for none.
std::string valueText(const ExprValue& value);

// A module value (a whole number, truth value or text) as an expression
// value; none for anything else. A real with no fraction counts as a whole
// number.
ExprValue exprValueOf(const Json& value);

// The JSON form of an expression value; null for none.
Json jsonOf(const ExprValue& value);

} // namespace kestrune
