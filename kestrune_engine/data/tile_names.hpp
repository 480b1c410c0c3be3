#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace kestrune {

// The English words of the Look command: a tile id turned into a name, and
// "a" or "an" put in front of a name where English wants one.
class TileNames {
public:
    TileNames() = delete;

    // Tile id -> look text, 90 entries; an empty text marks a tile that is
    // not worth mentioning.
    static std::span<const std::pair<std::string_view, std::string_view>> looks();
    // Words that take no article when they end a name ("grass", "water").
    static std::span<const std::string_view> massNouns();
    // Whole names that take an article although they end in a mass noun.
    static std::span<const std::string_view> massExceptions();
    // Words that end in "s" and are still singular ("lens", "cactus").
    static std::span<const std::string_view> singularS();

    // The words for a tile id; possibly empty.
    static std::string describe(std::string_view id);

    // The trimmed name with "a" or "an" and a space in front, unless it
    // already starts with an article or number word, is a capitalised proper
    // noun (when `properNouns` is set), a mass noun or a plural.
    static std::string withArticle(std::string_view name, bool properNouns = true);
};

} // namespace kestrune
