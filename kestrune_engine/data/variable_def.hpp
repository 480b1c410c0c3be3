#pragma once

#include <array>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A variable of variables.json.
struct VariableDef {
    static constexpr std::array<std::string_view, 3> typeChoices = {"int", "bool", "string"};
    // Names the game provides itself: conditions read them without a
    // variable, and no module variable may take them.
    static constexpr std::array<std::string_view, 8> builtinNames = {"gold",  "food", "party_size", "turn",
                                                                     "level", "map",  "x",          "y"};
    static bool isBuiltinName(std::string_view name);

    std::string id;
    // "int", "bool" or "string" (an unknown type is reported and kept).
    std::string type = "int";
    // A whole number, true/false or a string, by type.
    Json initial = 0;

    static VariableDef fromJson(const JsonNode& node);
};

} // namespace kestrune
