#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// What the new map or new dungeon dialog answers: the id, the map kind
// ("town" for a dungeon, where it is not used), and the two numbers (width
// and height of a map; size and number of levels of a dungeon).
struct NewPlaceAnswer {
    std::string id;
    std::string kind = "town";
    int64_t first = 0;
    int64_t second = 0;

    bool operator==(const NewPlaceAnswer&) const = default;
};

// The dialog's check of its fields, in this order: the id rule, the id and
// its file free, both numbers whole and at least 1, then the size limits of
// a map or of a dungeon. The first failure is the error.
struct NewPlaceCheck {
    std::optional<NewPlaceAnswer> answer;
    std::string error;
};
NewPlaceCheck checkNewPlace(bool isMap, std::string_view idText, const std::string& kind, std::string_view firstText,
                            std::string_view secondText, const std::set<std::string>& taken);

// The file a new place is stored in: "maps/<id>.json" or "dungeons/<id>.json".
std::string newPlaceFile(bool isMap, const std::string& id);

// The tile a new map is filled with, given the module's tile ids in sorted
// order: "grass" when there is such a tile or none at all, else the first.
std::string newMapFillTile(const std::vector<std::string>& tileIds);

} // namespace kestrune
