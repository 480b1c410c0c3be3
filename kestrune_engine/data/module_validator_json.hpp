#pragma once

#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"

// Small readers of raw JSON values shared by the validator's checks of
// actions and cut-scene steps, which stay JSON inside the module, and the
// one way every check quotes a name in its messages. Their short names live
// in a namespace of their own so they clash with nothing.
namespace kestrune::validator_json {

inline std::string inQuotes(std::string_view text) {
    std::string q = "\"";
    q.append(text).append("\"");
    return q;
}

inline bool isString(const Json* value) { return value != nullptr && value->is_string(); }

inline const std::string& str(const Json& value) { return value.get_ref<const std::string&>(); }

inline bool isInt(const Json* value) { return value != nullptr && isWholeNumber(*value); }

// The member of an object, or nullptr when the key is missing (a JSON null
// counts as given here).
inline const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The member when it holds a value: missing and null are both absent.
inline const Json* given(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value == nullptr || value->is_null() ? nullptr : value;
}

} // namespace kestrune::validator_json
