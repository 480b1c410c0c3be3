#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
// isValidId, the id rule of everything the editor creates or accepts.
#include "kestrune_engine/gen/gen_ids.hpp"

namespace kestrune {

// Builders of new module content. Each returns a fresh JSON object that
// shares nothing with earlier results, with its keys in the order the files
// are written.
struct ModuleTemplates {
    // A new map file: "id" and "name" the id, "kind", "width", "height", a
    // legend mapping "." to the fill tile, `height` rows of `width` "."
    // characters, and empty "entrances", "npcs", "objects" and "events".
    static Json map(const std::string& id, const std::string& kind, int64_t width, int64_t height,
                    const std::string& fillTile);

    // A new dungeon file: "id" and "name" the id, "size", the legend of
    // wall, floor and up ladder, `levels` square levels of `size` rows (wall
    // around floor, the up ladder at (1, 1) of the first level only), the
    // arrival at (1, 1) and an empty "rooms" list.
    static Json dungeon(const std::string& id, int64_t size, int64_t levels);
};

} // namespace kestrune
