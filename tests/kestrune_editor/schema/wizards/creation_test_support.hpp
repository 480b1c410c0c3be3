#pragma once

#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizard.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

namespace kestrune::testing {

// A small module as the creation wizards see it: a 20 × 15 town whose party
// arrives at (3, 1), with its mayor, a world map, and the ids the pickers
// offer after a validation.
inline FileContext smallTown() {
    FileContext context({
        {"module.json", Json::parse(R"({"id": "small", "maps": ["town", "world"]})")},
        {"maps/world.json", Json::parse(R"({"id": "world", "kind": "world", "width": 40, "height": 30})")},
        {"maps/town.json", Json::parse(R"({"id": "town", "kind": "town", "width": 20, "height": 15,
            "start": {"x": 3, "y": 1},
            "npcs": [{"id": "mayor", "name": "Mayor", "x": 4, "y": 4,
                      "topics": [{"words": ["TAX"], "text": "PAY UP."}]}]})")},
        {"variables.json", Json::parse(R"({"variables": [{"id": "quest", "type": "int", "initial": 0}]})")},
    });
    context.kinds[RefKind::map] = {"town", "world"};
    context.kinds[RefKind::npc] = {"mayor"};
    context.kinds[RefKind::variable] = {"quest"};
    return context;
}

// The answers of a dialog opened with the preset and then changed as given:
// a null change removes the answer, as emptying a field does.
inline Json answers(const Wizard& wizard, const WizardContext& context, const Json& changes,
                    const Json& preset = Json::object()) {
    Json values = wizard.initial(context, preset);
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            values.erase(key);
        } else {
            values[key] = value;
        }
    }
    return values;
}

// The value of the result's only edit, which must append.
inline Json appended(const WizardResult& result) {
    EXPECT_EQ(result.edits.size(), 1u) << result.title;
    if (result.edits.empty()) return nullptr;
    EXPECT_TRUE(result.edits[0].append);
    return result.edits[0].value;
}

} // namespace kestrune::testing
