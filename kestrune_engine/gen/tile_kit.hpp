#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Which tiles a generation run may paint with, and their flags. A built-in
// tile that the module lacks is copied in on first use and remembered in
// `added`, which the run appends to tiles.json when it finishes. The kit
// never writes a file itself, and does not follow changes made to tiles.json
// or arenas.json during the run.
class TileKit {
public:
    // Tile objects with a text "id" are kept by id, in the given order; a
    // later object with the same id replaces the earlier one's value in the
    // earlier place. Other values are passed over.
    TileKit(const std::vector<const Json*>& tiles, std::vector<std::string> arenaIds);

    // Whether the module defines the tile or the run has added it.
    bool has(const std::string& id) const;

    // The "flags" of the module's tile, else of the added copy, else of the
    // built-in definition, each as text; empty when none has the id or its
    // flags are not a list.
    std::vector<std::string> flags(const std::string& id) const;
    bool walkable(const std::string& id) const;
    // The definition those answers come from: the module's tile, else the
    // added copy, else the built-in one; nullptr when none has the id.
    const Json* definitionFor(const std::string& id) const;

    // Makes the tile available, with the tiles it needs (a locked door adds
    // the door and the open door), and returns the id. Throws
    // GenArgumentError "no default tile \"<id>\"" for an id the module does
    // not define and no built-in definition has.
    std::string use(const std::string& id);

    // The arena of fights for an arena kind ("@town", "@sea", anything else
    // for open land), judged by the module's own tiles; else the module's
    // first arena; none when the module has no arenas.
    std::optional<std::string> arenaFor(std::string_view kind) const;

    // One sign tile per letter a-z of the lower-cased text (made available),
    // none for any other character.
    std::vector<std::optional<std::string>> letters(std::string_view text);

    // The module's tiles by id, in order.
    const std::vector<std::pair<std::string, Json>>& moduleTiles() const { return moduleTiles_.entries; }
    // The built-in definitions copied during the run, in the order made available.
    const std::vector<std::pair<std::string, Json>>& added() const { return added_.entries; }
    const std::vector<std::string>& arenaIds() const { return arenaIds_; }

private:
    struct ById {
        std::vector<std::pair<std::string, Json>> entries;
        std::unordered_map<std::string, std::size_t> index;
        const Json* find(const std::string& id) const;
        void put(const std::string& id, Json value);
    };

    ById moduleTiles_;
    ById added_;
    std::vector<std::string> arenaIds_;
};

} // namespace kestrune
