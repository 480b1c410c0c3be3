/*
 * Holds the description of one action kind and builds a new action object from its defaults.
 */
#include "kestrune_editor/schema/action_spec.hpp"

#include <utility>

namespace kestrune {

ActionSpec::ActionSpec(std::string key, std::string label, FieldSpec main,
                       std::vector<FieldSpec> extra)
    : key_(std::move(key)), label_(std::move(label)), main_(std::move(main)),
      extra_(std::move(extra)) {}

Json ActionSpec::create() const {
    Json action = Json::object();
    action[key_] = main_.defaultValue ? *main_.defaultValue : Json(nullptr);
    for (const FieldSpec& field : extra_) {
        // A field without a default is left out, not written as null, so its key is absent.
        if (field.defaultValue) action[field.key] = *field.defaultValue;
    }
    return action;
}

} // namespace kestrune
