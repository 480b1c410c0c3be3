#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

// Placeholder filling of the texts the game shows ({name}, {he},
// {var:gold}). Kept in its own namespace because the generators have a line
// filler of the same name.
namespace kestrune::text_fill {

// What a text is filled with: the party's names in marching order, the
// leader's class name and sex, and the module variables.
struct FillValues {
    std::vector<std::string> names;
    std::string className;
    bool female = false;
    // The leader's sex is neither male nor female; wins over `female`.
    bool neutral = false;
    // A variable's value (a whole number, truth value or text), or none.
    std::function<std::optional<Json>(const std::string&)> variable;
};

// One placeholder of a text: its name as written and its argument.
struct TextToken {
    std::string name;
    std::optional<std::string> argument;

    friend bool operator==(const TextToken&, const TextToken&) = default;
};

// Replaces every placeholder that has a value; all others stay as written.
std::string fillText(std::string_view text, const FillValues& values);

// The placeholders of a text, left to right, without overlaps.
std::vector<TextToken> tokensIn(std::string_view text);

// The 16 placeholder names filled without an argument, in lower case.
std::span<const std::string_view> textTokens();
// True when the lower-case name is one of textTokens().
bool isTextToken(std::string_view lowerName);

// The seven pronoun words with their female forms, and with their neutral
// forms, in the same order.
std::span<const std::pair<std::string_view, std::string_view>> pronounForms();
std::span<const std::pair<std::string_view, std::string_view>> neutralForms();

} // namespace kestrune::text_fill
