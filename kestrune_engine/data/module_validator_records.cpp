// The checks of module.json, rules.json and the record list files.

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kestrune_engine/data/builtin_fonts.hpp"
#include "kestrune_engine/data/module_validator.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"
#include "kestrune_engine/data/shop_goods.hpp"
#include "kestrune_engine/data/terms.hpp"
#include "kestrune_engine/data/variable_def.hpp"

namespace kestrune {

namespace {

constexpr std::array<std::string_view, 2> kEndingNames = {"victory", "defeat"};

// Effects that need no tile of their own. The check in monsters() also accepts names ending in
// "_field", which are not listed here.
constexpr std::array<std::string_view, 5> kRangedEffects = {"fire", "cannon", "magic", "sleep", "poison"};

// Arenas are always this many cells wide and high.
constexpr int64_t kArenaSize = 11;

// Shops get one letter per item, so a longer list cannot all be bought.
constexpr std::size_t kShopLetters = 26;

// Shop kinds take from one to three price keys, so the array has room for three and count says how
// many are real. A row whose count is too low hides its last keys from list().
struct ServicePrices {
    std::string_view kind;
    std::array<std::string_view, 3> keys;
    std::size_t count;

    // The span points into this object and must not outlive it; the rows of kServicePrices live as
    // long as the program.
    std::span<const std::string_view> list() const { return {keys.data(), count}; }
};

// The price keys a service shop reads, by shop kind.
constexpr std::array<ServicePrices, 5> kServicePrices = {{
    {"food", {"per25"}, 1},
    {"inn", {"room"}, 1},
    {"healer", {"cure", "heal", "resurrect"}, 3},
    {"tavern", {"meal", "tip"}, 2},
    {"stable", {"horse"}, 1},
}};

// Returns null for a kind that sells no service, which shops() uses as its test for service shops.
const ServicePrices* servicePrices(std::string_view shopKind) {
    for (const ServicePrices& service : kServicePrices) {
        if (service.kind == shopKind) return &service;
    }
    return nullptr;
}

using validator_json::inQuotes;

std::string recordPath(std::string_view key, std::string_view id) {
    return std::string(key).append("[").append(id).append("]");
}

// Compares whole strings, so "*" finds only a literal "*" entry; callers that accept it as a
// wildcard ask for it separately.
bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Looks up what module.json names in the other files. A map is looked up by definition first,
// because its grid is needed to check cells; only when that fails does isMap decide whether the
// name is unknown.
void ModuleValidator::module() {
    constexpr std::string_view file = "module.json";
    const ModuleInfo& info = module_.info();

    if (const MapDef* start = module_.maps().find(info.startMap)) {
        // The result of pos tells whether the cell is on the grid, and the tile is looked at only
        // then. A tile id without a definition raises nothing here, since its walkability cannot
        // be told.
        if (pos(file, "start", info.start, start->grid.width(), start->grid.height())) {
            const auto tileId = start->grid.idAt(info.start.x, info.start.y);
            const TileDef* tile = tileId ? module_.tiles().find(*tileId) : nullptr;
            if (tile && !tile->walk()) err(file, "start", "start tile " + inQuotes(*tileId) + " is not walkable");
        }
    } else if (!isMap(info.startMap)) {
        unknown(file, "start.map", tableFor("map"), info.startMap);
    }

    for (const auto& [item, count] : info.items) refAt(file, "party", "items", item);
    for (const StartMember& member : info.members) ref(file, "party.members", member.classId, tableFor("class"));

    const CreationSpec& creation = info.creation;
    if (creation.mode == "questionnaire" && creation.questions.empty()) {
        err(file, "creation.questions", "questionnaire mode needs questions");
    }
    // Questions are checked in any mode, so their errors show even when the questionnaire is not
    // in use.
    for (std::size_t k = 0; k < creation.questions.size(); ++k) {
        const std::string path = "creation.questions[" + std::to_string(k) + "]";
        for (const CreationQuestionOption& option : creation.questions[k].options) {
            ref(file, path, option.classId, tableFor("class"));
            for (const auto& [stat, bonus] : option.stats) ref(file, path, stat, keyedTableFor(file, "stats"));
        }
    }
    for (const std::string& classId : creation.classes) refAt(file, "creation", "classes", classId);

    // The method classes() only loops over the records, so an empty list would go unnoticed there.
    if (module_.classes().empty()) err("classes.json", "", "no classes defined");

    if (info.titleScreen) {
        // Without a map of its own the title shows the start map, whose
        // absence has been reported above already.
        const std::string& mapId = info.titleScreen->map.value_or(info.startMap);
        const MapDef* map = module_.maps().find(mapId);
        if (!map && info.titleScreen->map && !isMap(mapId)) {
            unknown(file, "titleScreen.map", tableFor("map"), mapId);
        }
        // The cell is checked on whichever map the title ends up with, its own or the start map.
        if (map && info.titleScreen->at) {
            pos(file, "titleScreen", *info.titleScreen->at, map->grid.width(), map->grid.height());
        }
    }

    refAt(file, "", "intro", info.intro);

    for (const auto& [name, ending] : info.endings) {
        const std::string path = "endings." + name;
        if (!isOneOf(name, kEndingNames)) err(file, path, "ending must be one of " + joinNames(kEndingNames, "/"));
        refAt(file, path, "cutscene", ending.cutscene);
        if (ending.text.empty()) warn(file, path + ".text", "ending has no text");
    }

    if (info.theme && !ModuleInfo::isThemeId(*info.theme)) {
        err(file, "theme", "theme id must be lower case letters, digits or _");
    }

    if (info.font && !BuiltinFonts::byId(*info.font)) {
        std::string ids;
        for (const std::string& id : BuiltinFonts::ids()) ids += (ids.empty() ? "" : "/") + id;
        warn(file, "font", "unknown font " + inQuotes(*info.font) + " (classic used); one of " + ids);
    }

    const auto& builtIn = Terms::byKey();
    for (const auto& [key, text] : info.terms.overrides()) {
        const std::string path = "terms." + key;
        const auto def = builtIn.find(key);
        // The chain stops at the first hit, so a term gets one warning at most. The missing key
        // must be tested first, as the last test reads def->second. Dropping {name} matters only
        // where the built-in text has it; adding it elsewhere raises nothing.
        if (def == builtIn.end()) {
            warn(file, path, "unknown term (see the editor's Terms page)");
        } else if (trimmed(text).empty()) {
            warn(file, path, "empty term");
        } else if (def->second.text.find("{name}") != std::string_view::npos &&
                   text.find("{name}") == std::string::npos) {
            warn(file, path, "text without {name}");
        }
    }
}

void ModuleValidator::rules() {
    constexpr std::string_view file = "rules.json";
    const Rules& rules = module_.rules();
    const DeathRule& death = rules.death;
    // The map and cell are checked only in "resurrect" mode with a map given; a cell without a map
    // raises nothing, as there is no grid to hold it against.
    if (death.mode == "resurrect" && death.map) {
        if (const MapDef* map = module_.maps().find(*death.map)) {
            if (death.at) pos(file, "death", *death.at, map->grid.width(), map->grid.height());
        } else if (!isMap(*death.map)) {
            unknown(file, "death.map", tableFor("map"), *death.map);
        }
    }
    if (rules.stats.empty()) err(file, "stats", "at least one stat is required");
}

void ModuleValidator::classes() {
    constexpr std::string_view file = "classes.json";
    // False both for an id without an item and for an item of another kind, so one message covers
    // both cases.
    const auto itemOfKind = [&](const std::string& id, std::string_view kind) {
        const ItemDef* item = module_.items().find(id);
        return item && item->kind == kind;
    };
    for (const auto& [id, def] : module_.classes()) {
        const std::string path = recordPath("classes", id);
        for (const auto& [stat, value] : def.stats) ref(file, path + ".stats", stat, keyedTableFor(file, "stats"));
        // A class whose mpMult is zero or less has its mpStat left unchecked.
        if (def.mpMult > 0) refAt(file, path + ".mp", "stat", def.mpStat);
        for (const std::string& entry : def.weapons) {
            // The entry "*" stands for every weapon and is not an item id, so it skips the lookup.
            if (entry != "*" && !itemOfKind(entry, "weapon")) {
                err(file, path + ".weapons", inQuotes(entry) + " is not a weapon");
            }
        }
        for (const std::string& entry : def.armour) {
            if (entry != "*" && !itemOfKind(entry, "armour")) {
                err(file, path + ".armour", inQuotes(entry) + " is not armour");
            }
        }
        // A class with weapons {"dagger"} and startWeapon "sword" is an error, and so is any
        // startWeapon with an empty list; "*" in the list allows them all.
        if (def.startWeapon && !contains(def.weapons, "*") && !contains(def.weapons, *def.startWeapon)) {
            err(file, path + ".startWeapon", "class cannot use " + inQuotes(*def.startWeapon));
        }
        if (def.startArmour && !contains(def.armour, "*") && !contains(def.armour, *def.startArmour)) {
            err(file, path + ".startArmour", "class cannot use " + inQuotes(*def.startArmour));
        }
        // The tests above compare only with the class's own lists, so with "*" in the list it is
        // this lookup that concerns whether the start weapon exists at all.
        refAt(file, path, "startWeapon", def.startWeapon);
        refAt(file, path, "startArmour", def.startArmour);
    }
}

void ModuleValidator::tiles() {
    constexpr std::string_view file = "tiles.json";
    for (const auto& [id, def] : module_.tiles()) {
        const std::string path = recordPath("tiles", id);
        refAt(file, path, "arena", def.arena);
        refAt(file, path, "opensTo", def.opensTo);
        if (def.special == "locked_door" && !def.opensTo) {
            warn(file, path, "locked_door without \"opensTo\" cannot be jimmied");
        }
    }
}

void ModuleValidator::items() {
    for (const auto& [id, def] : module_.items()) actions("items.json", recordPath("items", id) + ".use", def.use);
}

void ModuleValidator::spells() {
    constexpr std::string_view file = "spells.json";
    // Each letter names the latest spell seen with it, so a third spell
    // sharing a letter is told about the second, not the first.
    std::map<std::string, std::string> letters;
    for (const auto& [id, def] : module_.spells()) {
        const std::string path = recordPath("spells", id);
        // On a clash try_emplace inserts nothing and slot points at the earlier entry, so its
        // spell can be named in the message before it is overwritten.
        const auto [slot, fresh] = letters.try_emplace(def.letter, id);
        if (!fresh) {
            err(file, path + ".letter", "letter " + def.letter + " also used by " + inQuotes(slot->second));
            slot->second = id;
        }
        for (const std::string& reagent : def.reagents) {
            const ItemDef* item = module_.items().find(reagent);
            if (!item || item->kind != "reagent") {
                err(file, path + ".reagents", inQuotes(reagent) + " is not a reagent item");
            }
        }
        if (def.reagents.empty()) warn(file, path + ".reagents", "no reagents: the spell cannot be mixed");
        if (def.effect == "gate" && !def.to) err(file, path, "gate needs \"to\" {map, x, y}");
        // A destination is checked for any effect, while only "gate" has to have one.
        if (def.to) {
            if (const MapDef* map = module_.maps().find(def.to->map)) {
                pos(file, path + ".to", def.to->at, map->grid.width(), map->grid.height());
            } else if (!isMap(def.to->map)) {
                unknown(file, path + ".to.map", tableFor("map"), def.to->map);
            }
        }
        if (def.target == "area") warn(file, path + ".target", "\"area\" is treated like \"none\"");
    }
}

void ModuleValidator::monsters() {
    constexpr std::string_view file = "monsters.json";
    constexpr std::string_view fieldSuffix = "_field";
    for (const auto& [id, def] : module_.monsters()) {
        const std::string path = recordPath("monsters", id);
        for (const std::string& terrain : def.terrains) {
            if (terrain != "any") refAt(file, path, "terrains", terrain);
        }
        // Everything below concerns the ranged effect. A check that applies to all monsters
        // belongs above this line, or those without an effect would miss it.
        if (!def.rangedEffect) continue;
        const std::string& effect = *def.rangedEffect;
        // The part before the suffix names the tile: "poison_field" has 12 characters, less the 6
        // of "_field" leaves "poison", so the tile must be "field_poison". Plain "poison" takes
        // the other branch and needs no tile.
        if (effect.ends_with(fieldSuffix)) {
            // A field effect leaves its field behind, so that tile must exist.
            const std::string tile = "field_" + effect.substr(0, effect.size() - fieldSuffix.size());
            if (!module_.tiles().contains(tile)) err(file, path + ".rangedEffect", "needs a tile " + inQuotes(tile));
        } else if (!isOneOf(effect, kRangedEffects)) {
            err(file, path + ".rangedEffect",
                "unknown " + inQuotes(effect) + " (" + joinNames(kRangedEffects, "/") + " or <kind>_field)");
        }
        // The test runs one way: an effect without the "ranged" flag warns, the flag without an
        // effect does not.
        if (!contains(def.flags, "ranged")) warn(file, path + ".rangedEffect", "set but the monster is not \"ranged\"");
    }
}

void ModuleValidator::arenas() {
    constexpr std::string_view file = "arenas.json";
    const int64_t partyMax = module_.rules().partyMax;
    for (const auto& [id, def] : module_.arenas()) {
        const std::string path = recordPath("arenas", id);
        grid(file, path, def.grid);
        // Start cells are bounded by the fixed arena size, not by the size of def.grid.
        for (const Position& cell : def.party) pos(file, path, cell, kArenaSize, kArenaSize);
        for (const Position& cell : def.monsters) pos(file, path, cell, kArenaSize, kArenaSize);
        // The party size is a minimum here: with partyMax 8, seven start cells are an error and
        // nine are accepted. The cast to signed lets both sides compare as the same type.
        if (static_cast<int64_t>(def.party.size()) < partyMax) {
            err(file, path + ".party", "needs " + std::to_string(partyMax) + " party start positions");
        }
    }
}

void ModuleValidator::variables() {
    const std::string names = joinNames(VariableDef::builtinNames, ", ");
    for (const auto& [id, def] : module_.variables()) {
        if (VariableDef::isBuiltinName(id)) {
            err("variables.json", recordPath("variables", id),
                inQuotes(id) + " is a built-in name (" + names + "); choose another id");
        }
    }
}

// Two tests sort each shop: selling shops work from stock, service shops from prices, and each is
// warned about the field it ignores. The optional itemKind is set for shops bound to one kind of
// item.
void ModuleValidator::shops() {
    constexpr std::string_view file = "shops.json";
    for (const auto& [id, def] : module_.shops()) {
        const std::string path = recordPath("shops", id);
        const std::optional<std::string_view> itemKind = letteredKindOf(def.kind);
        const ServicePrices* service = servicePrices(def.kind);
        const bool selling = shopGoods(def.kind).has_value();

        for (const auto& [item, price] : def.stock) ref(file, path + ".stock", item, keyedTableFor(file, "stock"));
        if (itemKind) {
            for (const auto& [item, price] : def.stock) {
                const ItemDef* stocked = module_.items().find(item);
                // An id without an item is passed over, as it has no kind to compare.
                if (stocked && stocked->kind != *itemKind) {
                    err(file, path + ".stock",
                        inQuotes(item) + " is a " + stocked->kind + " item; this shop sells " + std::string(*itemKind) +
                            " items");
                }
            }
        }

        if (selling) {
            if (def.stock.empty()) warn(file, path + ".stock", "shop has nothing to sell");
            if (!def.prices.empty()) warn(file, path + ".prices", "ignored by a " + def.kind + " shop (use stock)");
            // A selling shop lists every item of its kind in the module, not
            // only its stock; a guild lists its stock.
            std::size_t offered = def.stock.size();
            if (itemKind) {
                const auto& items = module_.items();
                // A shop with 3 items in stock still warns when the module holds 27 of its kind,
                // while 26 just fit.
                offered = static_cast<std::size_t>(std::count_if(
                    items.begin(), items.end(), [&](const auto& entry) { return entry.second.kind == *itemKind; }));
            }
            if (offered > kShopLetters) warn(file, path + ".stock", "only the first 26 items get a letter");
        }

        if (service) {
            if (!def.stock.empty()) warn(file, path + ".stock", "ignored by a " + def.kind + " shop (use prices)");
            // One known key is enough: a healer with only "heal" passes. A healer with only "fee"
            // gets a warning for that key and then the error, as no price it reads is set.
            bool priced = false;
            for (const auto& [key, price] : def.prices) {
                if (isOneOf(key, service->list())) {
                    priced = true;
                } else {
                    warn(file, path + ".prices." + key, "unknown price; expected " + joinNames(service->list(), "/"));
                }
            }
            // The article is "a" for every kind, "a inn" included.
            if (!priced) {
                err(file, path + ".prices", "a " + def.kind + " shop needs " + joinNames(service->list(), " or "));
            }
        }
    }
}

} // namespace kestrune
