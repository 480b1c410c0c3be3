#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrune {

// The fixed word lists of the description reader: the tokens it drops
// without comment, the colour words with their translations into the four
// colour tables, and the classes of nouns that a colour word binds to.

// A colour of the reader: its words and the name it becomes in each colour
// table, or none where that colour cannot be used.
struct ColourWord {
    std::string_view name;
    std::vector<std::string_view> words;
    std::optional<std::string_view> hair;
    std::optional<std::string_view> eyes;
    std::optional<std::string_view> skin;
    std::optional<std::string_view> cloth;
};

// The nouns a colour word looks for after it, in the order they are tested.
enum class WordClass {
    hairNoun,
    beardNoun,
    eyeNoun,
    skinNoun,
    headwearNoun,
    accentNoun,
    garmentNoun,
    trimWord
};

std::span<const std::string_view> readerStopWords();
bool isStopWord(std::string_view token);

// The 38 reader colours, in table order.
std::span<const ColourWord> readerColours();
// The colour of a colour word; nullptr for any other token.
const ColourWord* colourOfWord(std::string_view token);
// blond, flaxen, auburn, chestnut and copper: colours that only hair takes.
bool isHairOnlyColour(std::string_view colourName);

bool inWordClass(WordClass wordClass, std::string_view token);

} // namespace kestrune
