/*
 * Keeps typed variables and converts their values between JSON, expression values and text. The
 * constructor makes one slot per definition and set() only overwrites slots that exist, so ids and
 * types stay fixed afterwards. toJson() reads the same slots back through jsonOf.
 */
#include "kestrune_engine/engine/model/variable_store.hpp"

#include "kestrune_engine/engine/core/expr.hpp"

namespace kestrune {

std::string valueText(const ExprValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "null";
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int64_t* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    // The three other alternatives are ruled out above, so the value holds a string here and
    // std::get does not throw.
    return std::get<std::string>(value);
}

ExprValue exprValueOf(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return value.get<std::string>();
    if (const auto whole = integralValue(value)) return *whole;
    return std::monostate{};
}

Json jsonOf(const ExprValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const int64_t* n = std::get_if<int64_t>(&value)) return *n;
    return std::get<std::string>(value);
}

VariableStore::VariableStore(const IdTable<VariableDef>& defs) {
    for (const auto& [id, def] : defs) values_.set(id, Slot{def.type, exprValueOf(def.initial)});
}

ExprValue VariableStore::operator[](std::string_view id) const {
    const Slot* slot = values_.find(id);
    // An unknown id gives a default-made value, the same empty state that exprValueOf gives for
    // JSON it cannot hold.
    return slot ? slot->value : ExprValue{};
}

void VariableStore::set(std::string_view id, const ExprValue& value) {
    Slot* slot = values_.find(id);
    if (!slot) return;
    if (slot->type == "bool") {
        slot->value = Expr::truthy(value);
    } else if (slot->type == "string") {
        slot->value = valueText(value);
    } else {
        slot->value = Expr::asInt(value);
    }
}

// The sum goes back through set(), so it takes the slot's type again: a "string" variable stores
// it as decimal text and a "bool" one as its truth.
void VariableStore::add(std::string_view id, int64_t n) {
    const Slot* slot = values_.find(id);
    if (!slot) return;
    // The sum wraps instead of overflowing.
    set(id, static_cast<int64_t>(static_cast<uint64_t>(n) + static_cast<uint64_t>(Expr::asInt(slot->value))));
}

Json VariableStore::toJson() const {
    Json out = Json::object();
    for (const auto& [id, slot] : values_) out[id] = jsonOf(slot.value);
    return out;
}

} // namespace kestrune
