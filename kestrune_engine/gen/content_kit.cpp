/*
 * Answers a generator's questions about a module's JSON files: which monsters suit a danger, what
 * a shop can stock, which ids and names are taken. Files come through the lookup given at
 * construction; module.json and rules.json are copied then, while the others are looked up again
 * on each call. The lists of JSON pointers refer into the looked-up files, so those must outlive
 * them. Monster choices build on one ranking by strength, and shop stock builds on one ranking by
 * price.
 */
#include "kestrune_engine/gen/content_kit.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_engine/engine/systems/shop_catalog.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

namespace {

// An object without an id is not skipped: it goes through textOf as a JSON null.
std::string idOf(const Json& object) {
    const auto it = object.find("id");
    return textOf(it == object.end() ? Json() : *it);
}

std::vector<std::string> flagsOf(const Json& monster) {
    std::vector<std::string> flags;
    if (const Json* list = listMember(monster, "flags")) {
        for (const auto& flag : *list) flags.push_back(textOf(flag));
    }
    return flags;
}

bool hasFlag(const std::vector<std::string>& flags, std::string_view flag) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

double numberOf(const Json& value, std::string_view key) {
    if (!value.is_number()) throw GenTypeError("\"" + std::string(key) + "\" holds a value that is not a number");
    return value.get<double>();
}

// The mean of a two-number range; the fallback for anything else.
double meanOf(const Json& monster, std::string_view key, double fallback) {
    // Falling back covers a missing or misshapen range only. A two-element array with a non-number
    // in it throws through numberOf. For example, [4, 10] gives 7.
    const Json* range = memberOf(monster, key);
    if (!range || !range->is_array() || range->size() != 2) return fallback;
    return (numberOf((*range)[0], key) + numberOf((*range)[1], key)) / 2;
}

std::vector<std::string> textsOf(const Json& object, std::string_view key) {
    std::vector<std::string> out;
    if (const Json* list = listMember(object, key)) {
        for (const auto& element : *list) out.push_back(textOf(element));
    }
    return out;
}

// The ids of the items of the kind that the game gives a letter in a shop
// lettering by that kind. The game lists a module's items by id in the order
// of each id's first record, a repeated id taking the later record's kind;
// records without a text id are no items to it.
std::unordered_set<std::string> letteredItems(const std::vector<const Json*>& items, std::string_view kind) {
    std::vector<std::pair<std::string, std::string>> kindById;
    std::unordered_map<std::string, std::size_t> placeOf;
    for (const Json* item : items) {
        const auto id = item->find("id");
        if (id == item->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
        const auto k = item->find("kind");
        std::string itemKind = k != item->end() && k->is_string() ? k->get<std::string>() : "";
        const std::string& key = id->get_ref<const std::string&>();
        // A repeated id keeps its first place but takes the new kind. With sword as weapon, rope
        // as tool and then sword as armour, sword stays at place 0 and counts as armour, so it
        // gets no weapon letter.
        if (const auto it = placeOf.find(key); it != placeOf.end()) {
            kindById[it->second].second = std::move(itemKind);
            continue;
        }
        placeOf.emplace(key, kindById.size());
        kindById.emplace_back(key, std::move(itemKind));
    }
    std::unordered_set<std::string> lettered;
    std::size_t position = 0;
    for (const auto& [id, itemKind] : kindById) {
        if (itemKind != kind) continue;
        // The position advances only for items of the wanted kind, so other kinds use up no
        // letters. The first item without a letter ends the loop, as later ones cannot have one
        // either.
        if (!Inventory::letterAt(position++)) break;
        lettered.insert(id);
    }
    return lettered;
}

void addStringName(InsertionSet<std::string>& names, const Json& object) {
    if (const Json* name = memberOf(object, "name"); name && name->is_string()) names.insert(name->get<std::string>());
}

} // namespace

// A file that is missing or not an object becomes an empty object, so later reads such as theme
// and partyMax take their defaults without a null check.
ContentKit::ContentKit(FileLookup files) : files_(std::move(files)) {
    const Json* module = objectFile("module.json");
    module_ = module ? *module : Json::object();
    const Json* rules = objectFile("rules.json");
    rules_ = rules ? *rules : Json::object();
}

const Json* ContentKit::objectFile(const std::string& path) const {
    const Json* file = files_(path);
    return file && file->is_object() ? file : nullptr;
}

// Elements that are not objects are left out, so callers may call find on each pointer without
// checking its type. A missing file or list gives an empty result.
std::vector<const Json*> ContentKit::list(const std::string& path, std::string_view key) const {
    std::vector<const Json*> out;
    const Json* file = files_(path);
    if (!file) return out;
    // A list file may hold its list bare, which the loader reads alike.
    const Json* values = file->is_array() ? file : file->is_object() ? listMember(*file, key) : nullptr;
    if (values) {
        for (const auto& value : *values) {
            if (value.is_object()) out.push_back(&value);
        }
    }
    return out;
}

std::vector<const Json*> ContentKit::tiles() const {
    return list("tiles.json", "tiles");
}

// Multiplies mean hit points, mean damage and the hit chance as a fraction. With hp [10, 20],
// damage [2, 6] and hit 75 this is 15 * 4 * 0.75 = 45; a monster with none of the three gets 10 *
// 3 * 0.5 = 15.
double ContentKit::strength(const Json& monster) {
    const Json* hitValue = memberOf(monster, "hit");
    const double hit = (hitValue ? numberOf(*hitValue, "hit") : 50.0) / 100;
    const double hp = meanOf(monster, "hp", 10);
    const double damage = meanOf(monster, "damage", 3);
    return hp * damage * hit;
}

// Ranks weakest first, which monsterTier and strongest rely on. The stable sort keeps file order
// between equal strengths, so the same module gives the same ranking. Bosses stay in; callers that
// don't want them filter them out.
std::vector<const Json*> ContentKit::landMonsters() const {
    std::vector<std::pair<double, const Json*>> ranked;
    for (const Json* monster : list("monsters.json", "monsters")) {
        const auto flags = flagsOf(*monster);
        if (hasFlag(flags, "peaceful") || hasFlag(flags, "sails") || hasFlag(flags, "swims")) continue;
        ranked.emplace_back(strength(*monster), monster);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Json*> out;
    for (const auto& entry : ranked) out.push_back(entry.second);
    return out;
}

std::vector<std::string> ContentKit::monsterTier(int64_t danger) const {
    std::vector<const Json*> pool;
    for (const Json* monster : landMonsters()) {
        if (!hasFlag(flagsOf(*monster), "boss")) pool.push_back(monster);
    }
    const auto n = static_cast<int64_t>(pool.size());
    if (n == 0) return {};
    const int64_t t = kDangerTier.hold(danger) - kDangerTier.least;
    const auto tiers = static_cast<double>(kDangerTier.most - kDangerTier.least + 1);
    // Each tier takes its share of the ranking, rounded outward so that neighbours may overlap and
    // a small pool still fills every tier. If there were 5 tiers and 12 monsters, t = 1 would run
    // from floor(12 / 5) = 2 up to but not including ceil(24 / 5) = 5, and t = 2 from 4 up to 8,
    // sharing monster 4.
    const auto lo = static_cast<int64_t>(std::floor(static_cast<double>(t * n) / tiers));
    const auto hi = static_cast<int64_t>(std::ceil(static_cast<double>((t + 1) * n) / tiers));
    const int64_t start = std::clamp<int64_t>(lo, 0, n - 1);
    const int64_t end = std::clamp<int64_t>(hi > lo ? hi : lo + 1, 1, n);
    std::vector<std::string> ids;
    for (int64_t i = start; i < end; ++i) ids.push_back(idOf(*pool[static_cast<std::size_t>(i)]));
    return ids;
}

std::vector<std::string> ContentKit::monstersFor(int64_t danger) const {
    // Held to one beyond either end of the tiers: a danger further out
    // gives the same tiers, and t - 1 cannot overflow.
    const int64_t t = std::clamp<int64_t>(danger, kDangerTier.least - 1, kDangerTier.most + 1);
    std::vector<std::string> ids = monsterTier(t - 1);
    // The easier tier's ids come first, and ids it already holds are not added again, since
    // neighbouring tiers can overlap. At the lowest danger both calls give the same tier, so this
    // loop adds nothing.
    for (const auto& id : monsterTier(t)) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// Walks the ranking from its strong end, so the strongest boss wins even when an ordinary monster
// outranks it. Without a boss the top of the ranking is taken, and without land monsters there is
// no answer.
std::optional<std::string> ContentKit::strongest() const {
    const auto monsters = landMonsters();
    if (monsters.empty()) return std::nullopt;
    for (auto it = monsters.rbegin(); it != monsters.rend(); ++it) {
        if (hasFlag(flagsOf(**it), "boss")) return idOf(**it);
    }
    return idOf(*monsters.back());
}

std::vector<const Json*> ContentKit::itemsOf(std::string_view kind) const {
    std::vector<std::pair<int64_t, const Json*>> priced;
    for (const Json* item : list("items.json", "items")) {
        const auto k = item->find("kind");
        if (k == item->end() || !k->is_string() || k->get_ref<const std::string&>() != kind) continue;
        const auto price = item->find("price");
        // Items without a positive whole price are left out here, which lets stockFor read the
        // price with no check of its own.
        if (price == item->end() || !isWholeNumber(*price) || wholeNumber(*price) <= 0) continue;
        priced.emplace_back(wholeNumber(*price), item);
    }
    std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Json*> out;
    for (const auto& entry : priced) out.push_back(entry.second);
    return out;
}

std::vector<std::pair<std::string, int64_t>> ContentKit::stockFor(std::string_view shopKind, std::string_view kind,
                                                                  int64_t tier) const {
    std::vector<const Json*> items = itemsOf(kind);
    // A shop offers only the goods that get a letter in the game: one that
    // letters by item kind the first items of that kind in the module, any
    // other the first lines of its stock (below).
    const std::optional<std::string_view> letteringKind = ShopCatalog::letteringKind(shopKind);
    if (letteringKind) {
        // Items without a letter go before the share is worked out, so they count neither towards
        // n nor towards the number wanted.
        const std::unordered_set<std::string> lettered = letteredItems(list("items.json", "items"), *letteringKind);
        std::erase_if(items, [&lettered](const Json* item) { return !lettered.contains(idOf(*item)); });
    }
    const auto n = static_cast<int64_t>(items.size());
    if (n == 0) return {};
    const int64_t t = kWealthTier.hold(tier);
    // The share grows with wealth and is taken from the cheap end of the list. With 10 items and a
    // held tier of 3 it is 0.39 + 0.35 = 0.74, so 7.4 rounds up to 8 items. The clamp below keeps
    // at least one item and stops a share above 1 from reading past the end.
    const double share = static_cast<double>(t) * 0.13 + 0.35;
    const auto wanted = static_cast<int64_t>(std::ceil(static_cast<double>(n) * share));
    const int64_t count = std::clamp<int64_t>(wanted, 1, n);
    std::vector<std::pair<std::string, int64_t>> stock;
    std::unordered_map<std::string, std::size_t> placed;
    for (int64_t i = 0; i < count; ++i) {
        const Json& item = *items[static_cast<std::size_t>(i)];
        std::string id = idOf(item);
        const int64_t price = wholeNumber(item.at("price"));
        // Two items with one id make one entry, in the first one's place.
        if (const auto it = placed.find(id); it != placed.end()) {
            // Prices ascend, so the entry ends up with the highest price among the chosen records:
            // rope at 3 and again at 7 is stocked once, at 7.
            stock[it->second].second = price;
            continue;
        }
        // Here the letter depends on the place in the stock, so a new id is dropped once the
        // letters run out. The loop goes on instead of stopping because a later record may still
        // update the price of an id already placed.
        if (!letteringKind && !Inventory::letterAt(stock.size())) continue;
        // The place must be noted before the next line, which moves the id away and makes the
        // stock longer.
        placed.emplace(id, stock.size());
        stock.emplace_back(std::move(id), price);
    }
    return stock;
}

InsertionSet<std::string> ContentKit::variableIds() const {
    InsertionSet<std::string> ids;
    for (const Json* variable : list("variables.json", "variables")) ids.insert(idOf(*variable));
    return ids;
}

std::optional<std::string> ContentKit::theme() const {
    const std::string* theme = stringMember(module_, "theme");
    if (!theme) return std::nullopt;
    return *theme;
}

// A missing value means 8, but one that is present and not a whole number throws instead of
// falling back. The number itself is returned without a range check.
int64_t ContentKit::partyMax() const {
    const Json* value = memberOf(rules_, "partyMax");
    if (!value) return 8;
    if (!isWholeNumber(*value)) throw GenTypeError("\"partyMax\" is not an integer");
    return wholeNumber(*value);
}

std::vector<std::string> ContentKit::mapIds() const {
    return textsOf(module_, "maps");
}

std::vector<std::string> ContentKit::dungeonIds() const {
    return textsOf(module_, "dungeons");
}

// Maps and dungeons share one set, so an id used by both appears once.
InsertionSet<std::string> ContentKit::placeIds() const {
    InsertionSet<std::string> ids;
    for (const auto& id : mapIds()) ids.insert(id);
    for (const auto& id : dungeonIds()) ids.insert(id);
    return ids;
}

InsertionSet<std::string> ContentKit::shopIds() const {
    InsertionSet<std::string> ids;
    for (const Json* shop : list("shops.json", "shops")) ids.insert(idOf(*shop));
    return ids;
}

// Looks only into maps that module.json lists, and passes over a listed map whose file is missing.
// An id that is not text is ignored here, whereas shopIds and variableIds put theirs through
// textOf.
InsertionSet<std::string> ContentKit::npcIds() const {
    InsertionSet<std::string> ids;
    for (const auto& mapId : mapIds()) {
        const Json* map = mapFile(mapId);
        if (!map) continue;
        const Json* npcs = listMember(*map, "npcs");
        if (!npcs) continue;
        for (const auto& npc : *npcs) {
            if (const Json* id = memberOf(npc, "id"); id && id->is_string()) ids.insert(id->get<std::string>());
        }
    }
    return ids;
}

std::vector<std::string> ContentKit::arenaIds() const {
    std::vector<std::string> ids;
    for (const Json* arena : list("arenas.json", "arenas")) ids.push_back(idOf(*arena));
    return ids;
}

// Gathers the names of listed maps, their npcs, listed dungeons and shops. Names of monsters and
// items are not included, and a name that is not text is skipped.
InsertionSet<std::string> ContentKit::usedNames() const {
    InsertionSet<std::string> names;
    for (const auto& mapId : mapIds()) {
        const Json* map = mapFile(mapId);
        if (!map) continue;
        addStringName(names, *map);
        if (const Json* npcs = listMember(*map, "npcs")) {
            for (const auto& npc : *npcs) addStringName(names, npc);
        }
    }
    for (const auto& dungeonId : dungeonIds()) {
        if (const Json* dungeon = dungeonFile(dungeonId)) addStringName(names, *dungeon);
    }
    for (const Json* shop : list("shops.json", "shops")) addStringName(names, *shop);
    return names;
}

const Json* ContentKit::mapFile(const std::string& id) const {
    return objectFile("maps/" + id + ".json");
}

const Json* ContentKit::dungeonFile(const std::string& id) const {
    return objectFile("dungeons/" + id + ".json");
}

TileKit ContentKit::tileKit() const {
    return TileKit(tiles(), arenaIds());
}

} // namespace kestrune
