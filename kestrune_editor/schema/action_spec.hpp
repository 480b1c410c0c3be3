#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// One kind of event action or cut-scene step. Such objects are told apart by
// their verb key ({"give": "potion"}); the verb's own value is the main
// field, stored under the verb. Specs are created once and shared, so a spec
// stands for its kind by identity.
class ActionSpec {
public:
    ActionSpec(std::string key, std::string label, FieldSpec main, std::vector<FieldSpec> extra);

    // The verb, and the JSON key of the main field.
    const std::string& key() const { return key_; }
    // Name shown in the kind picker and the add menu.
    const std::string& label() const { return label_; }
    const FieldSpec& main() const { return main_; }
    // The further keys of the object, in display order.
    const std::vector<FieldSpec>& extra() const { return extra_; }

    // The object of a newly chosen kind: the verb with the main default (null
    // when there is none, so the verb is always there to be recognised), then
    // each extra field that has a default, in order.
    Json create() const;

private:
    std::string key_;
    std::string label_;
    FieldSpec main_;
    std::vector<FieldSpec> extra_;
};

// A ready-made sequence of actions offered in the add menu.
struct ActionPreset {
    std::string label;
    // A new list of new action objects on every call.
    std::function<Json()> build;
};

} // namespace kestrune
