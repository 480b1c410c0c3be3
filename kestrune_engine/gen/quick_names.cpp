/*
 * Makes single names for text fields and lists of sample names by picking a NameGen method from a
 * kind or category string. quickName only adds a random seed to quickNameWithSeed, which falls
 * back to a default for a style, name kind or object kind it does not know. sampleNames draws its
 * whole list from one generator, so each name depends on the draws before it.
 */
#include "kestrune_engine/gen/quick_names.hpp"

#include <array>
#include <optional>

#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/name_gen.hpp"

namespace kestrune {

namespace {

constexpr std::array<std::string_view, 12> kDungeonKinds = {"cave", "crypt", "ruin", "tower", "mine", "temple",
                                                            "fort", "lair", "lab",  "bunker", "sewer", "wreck"};
constexpr std::array<std::string_view, 9> kShopKinds = {"weapons", "armour",   "food",  "healer", "inn",
                                                        "tavern",  "reagents", "guild", "stable"};
constexpr std::array<std::string_view, 7> kTerrains = {"coast", "forest", "mountains", "hills",
                                                       "swamp", "desert", "plains"};

// Exact comparison, so a kind in another letter case counts as unknown.
template <std::size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view value) {
    for (std::string_view entry : list) {
        if (entry == value) return true;
    }
    return false;
}

// Gives no kind for a null pointer, a value that is not an object, a missing "kind" or one that is
// not a string, so callers need no checks of their own.
std::optional<std::string> kindOf(const Json* object) {
    if (object == nullptr || !object->is_object()) return std::nullopt;
    const auto found = object->find("kind");
    if (found == object->end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

} // namespace

std::string quickName(std::string_view style, std::string_view nameKind, std::string_view currentName,
                      const Json* object) {
    return quickNameWithSeed(randomSeed(), style, nameKind, currentName, object);
}

std::string quickNameWithSeed(int64_t seed, std::string_view style, std::string_view nameKind,
                              std::string_view currentName, const Json* object) {
    const std::string_view chosenStyle = isSettingStyle(style) ? style : std::string_view("fantasy");
    std::vector<std::string> taken;
    // An empty field has no name to avoid, so nothing is entered as taken.
    if (!currentName.empty()) taken.emplace_back(currentName);
    // The label holds the name kind and differs from the "browse:" label of sampleNames. Changing
    // it would change what a given seed yields.
    NameGen names = nameGenFor(chosenStyle, seed, "quick:" + std::string(nameKind), taken);
    const std::optional<std::string> kind = kindOf(object);
    if (nameKind == "person") return names.person();
    if (nameKind == "region") return names.region();
    if (nameKind == "town") return names.town();
    // An absent kind compares unequal to "world", so a place without an object gets a town name.
    if (nameKind == "place") return kind == "world" ? names.region() : names.town();
    if (nameKind == "site") {
        // "crypt" is passed on, while an unlisted kind such as "house" becomes no kind, leaving
        // the choice to the generator.
        return names.site(kind && among(kDungeonKinds, *kind) ? kind : std::nullopt);
    }
    if (nameKind == "shop") return names.shop(kind && among(kShopKinds, *kind) ? *kind : std::string("tavern"));
    return names.person();
}

std::vector<std::string> sampleNames(std::string_view style, std::string_view category, int64_t seed) {
    NameGen names = nameGenFor(style, seed, "browse:" + std::string(category));
    std::vector<std::string> out;
    out.reserve(24);
    for (std::size_t i = 0; i < 24; ++i) {
        // Cycles through the seven terrains, so 24 names make three full rounds and then coast,
        // forest and mountains once more. Only towns and sites use it.
        const std::string terrain(kTerrains[i % kTerrains.size()]);
        if (category == "people") {
            out.push_back(names.person());
        } else if (category == "towns") {
            out.push_back(names.town(terrain));
        } else if (category == "regions") {
            out.push_back(names.region());
        } else if (category == "sites") {
            out.push_back(names.site(std::nullopt, terrain));
        } else if (category == "taverns") {
            out.push_back(names.shop("tavern"));
        } else {
            // Takes "shops" and any unknown category. The nine kinds repeat from index 9, which is
            // weapons again.
            out.push_back(names.shop(kShopKinds[i % kShopKinds.size()]));
        }
    }
    return out;
}

} // namespace kestrune
