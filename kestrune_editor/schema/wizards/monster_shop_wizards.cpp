// The creation wizards for the bestiary and trade: a monster from a strength
// preset, and a shop stocked from the module's items with its keeper.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizards/creation_rules.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/shop_goods.hpp"

namespace kestrune {

namespace {

// --------------------------------------------------------------- monster

// A strength's statistics in the order a monster is written; ranges are
// [low, high].
struct StrengthPreset {
    const char* strength;
    // Pairs in a vector keep the order in which they are written here, which is the order
    // `monsterBuild` sets them in. A statistic missing from a strength, such as "defense" for
    // "weak", is simply not written.
    std::vector<std::pair<const char*, Json>> stats;
};

// The strength texts must match the options of the "strength" field. The order matters too,
// because `presetFor` picks its fallback by position.
const std::vector<StrengthPreset>& strengthPresets() {
    const auto range = [](int64_t low, int64_t high) { return Json::array({low, high}); };
    static const std::vector<StrengthPreset> presets = {
        {"weak",
         {{"hp", range(6, 12)}, {"damage", range(1, 4)}, {"hit", 40}, {"xp", 3}, {"gold", range(0, 5)},
          {"group", range(2, 4)}}},
        {"average",
         {{"hp", range(15, 25)}, {"damage", range(2, 8)}, {"hit", 50}, {"xp", 8}, {"gold", range(5, 20)},
          {"group", range(1, 4)}}},
        {"strong",
         {{"hp", range(30, 50)}, {"damage", range(4, 12)}, {"hit", 60}, {"defense", 2}, {"xp", 20},
          {"gold", range(10, 40)}, {"group", range(1, 3)}}},
        {"boss",
         {{"hp", range(80, 120)}, {"damage", range(8, 20)}, {"hit", 70}, {"defense", 4}, {"xp", 100},
          {"gold", range(50, 150)}, {"group", range(1, 1)}}},
    };
    return presets;
}

// Returns a reference into the static table, so the caller may keep it without copying.
const StrengthPreset& presetFor(const std::string& strength) {
    for (const StrengthPreset& preset : strengthPresets()) {
        if (preset.strength == strength) return preset;
    }
    // Position 1 is "average", the default of the "strength" field. An entry inserted ahead of it
    // would change what an unknown strength gets.
    return strengthPresets()[1];
}

// Always gives an array, possibly an empty one; `monsterBuild` tests for that so that no empty
// "terrains" or "flags" list is stored.
Json listAnswer(const Json& values, const char* key) {
    Json list = Json::array();
    for (const std::string& text : answerTexts(answerAt(values, key))) list.push_back(text);
    return list;
}

std::vector<FieldSpec> monsterFields() {
    return {
        FieldSpec{.key = "name", .kind = FieldKind::text, .required = true, .defaultValue = "New Monster"},
        FieldSpec{.key = "id", .kind = FieldKind::text, .help = "empty = made from the name"},
        refField("sprite", std::nullopt, RefKind::sprite, false, "empty = monster_<id>"),
        FieldSpec{.key = "strength",
                  .kind = FieldKind::choice,
                  .options = {"weak", "average", "strong", "boss"},
                  .defaultValue = "average"},
        FieldSpec{.key = "terrains",
                  .kind = FieldKind::refList,
                  .help = "random encounters on these tiles; empty = only placed / by actions",
                  .options = {"any"},
                  .ref = RefKind::tile},
        FieldSpec{.key = "flags",
                  .kind = FieldKind::flags,
                  .options = sortedTexts({"boss", "flies", "hides", "immobile", "magic", "peaceful", "poison",
                                          "ranged", "regenerates", "sails", "sleep", "steals_food", "steals_gold",
                                          "swims", "teleports", "undead"})},
    };
}

Json monsterStart(const WizardContext& context, const Json&) {
    // Takes the first match in the order `ids` returns, as a starting suggestion the author can
    // replace.
    for (const std::string& sprite : context.ids(RefKind::sprite)) {
        if (sprite.starts_with("monster_")) return Json{{"sprite", sprite}};
    }
    // Without such a sprite the field starts with no preset answer, which is allowed because
    // "sprite" is not required.
    return Json::object();
}

// Only a typed id can be refused. An empty one passes, because `idOf` later makes one from the
// name and keeps it clear of the same list of taken ids.
std::optional<std::string> monsterCheck(const WizardContext& context, const Json& values) {
    return idError(answerText(values, "id"), context.ids(RefKind::monster), "monster");
}

WizardResult monsterBuild(const WizardContext& context, const Json& values) {
    const std::string name = answerText(values, "name", "New Monster");
    const std::string id = idOf(values, name, context.ids(RefKind::monster));
    const std::string sprite = answerText(values, "sprite");

    Json monster = Json::object();
    monster["id"] = id;
    monster["name"] = name;
    // Leaving the key out, instead of storing empty text, is what the field's help means by "empty
    // = monster_<id>".
    if (!sprite.empty()) monster["sprite"] = sprite;
    // The preset's values are copied into the monster, so later changes to the table do not touch
    // monsters already made. "weak" gives hp [6, 12], damage [1, 4], hit 40, xp 3, gold [0, 5] and
    // group [2, 4].
    for (const auto& [key, value] : presetFor(answerText(values, "strength", "average")).stats) monster[key] = value;
    if (Json terrains = listAnswer(values, "terrains"); !terrains.empty()) monster["terrains"] = std::move(terrains);
    if (Json flags = listAnswer(values, "flags"); !flags.empty()) monster["flags"] = std::move(flags);

    const JsonPath list("monsters.json", {std::string("monsters")});
    WizardResult result;
    // The index the new monster will have once appended: the list's length before the edit, 0 when
    // there is no list yet.
    result.show = list.child(listLength(context, list));
    result.edits.push_back(WizardEdit::appendTo(list, std::move(monster)));
    result.title = "New monster " + id;
    return result;
}

Wizard makeMonsterWizard() {
    Wizard wizard;
    wizard.title = "New monster";
    wizard.action = "Create";
    wizard.description = "Stats come from the strength preset; fine-tune them in the monster form.";
    wizard.fields = monsterFields();
    wizard.initialValues = monsterStart;
    wizard.extraCheck = monsterCheck;
    wizard.build = monsterBuild;
    return wizard;
}

// ------------------------------------------------------------------ shop

// The item kinds a shop kind sells; empty for the shops that sell services.
std::vector<std::string> stockedKinds(const std::string& shopKind) {
    // No goods means a shop that sells services. The empty result is what tells `shopBuild` to
    // write no "stock".
    const std::optional<ShopGoods> goods = shopGoods(shopKind);
    if (!goods) return {};
    std::vector<std::string> kinds{std::string(goods->itemKind)};
    // An empty `alsoKind` stands for no second kind. It must stay out of the list, or `stockOf`
    // would accept items whose "kind" is empty text.
    if (!goods->alsoKind.empty()) kinds.emplace_back(goods->alsoKind);
    return kinds;
}

// The service prices of a shop kind; none for the shops that sell items.
std::optional<Json> servicePrices(const std::string& shopKind) {
    // Starting prices, which differ in their keys as well as their amounts from one service to the
    // next. A kind without a branch, such as "weapons" or "guild", gets no "prices" key at all.
    if (shopKind == "food") return Json{{"per25", 25}};
    if (shopKind == "healer") return Json{{"cure", 20}, {"heal", 30}, {"resurrect", 300}};
    if (shopKind == "inn") return Json{{"room", 20}};
    if (shopKind == "tavern") return Json{{"meal", 4}, {"tip", 10}};
    if (shopKind == "stable") return Json{{"horse", 200}};
    return std::nullopt;
}

// Every item of the kinds at its own price, in the order of items.json; an
// item without a price above 0 is not for sale. A repeated id keeps its
// first place and takes the later price.
Json stockOf(const WizardContext& context, const std::vector<std::string>& kinds) {
    Json stock = Json::object();
    const Json* items = context.get(JsonPath("items.json", {std::string("items")}));
    // Without a usable item list the shop still gets a stock, an empty one, and the wizard goes
    // on.
    if (items == nullptr || !items->is_array()) return stock;
    for (const Json& item : *items) {
        if (!item.is_object()) continue;
        const auto kind = item.find("kind");
        const auto id = item.find("id");
        const auto price = item.find("price");
        // The iterators may be at the end, so presence and type are settled here before the lines
        // below read the kind and the id. A malformed item is passed over and the rest are still
        // considered.
        if (kind == item.end() || !kind->is_string() || id == item.end() || !id->is_string()) continue;
        if (std::find(kinds.begin(), kinds.end(), kind->get_ref<const std::string&>()) == kinds.end()) continue;
        if (price == item.end() || !isWholeNumber(*price) || wholeNumber(*price) <= 0) continue;
        // Setting by key is what handles a repeated id: a at 5, b at 7, then a at 9 leaves a at 9
        // in first place and b at 7 behind it.
        stock[id->get<std::string>()] = wholeNumber(*price);
    }
    return stock;
}

// An empty map answer means a shop without a keeper. `shopCheck` and `shopBuild` make the same
// test on "map"; if the rule changes, change it in all three places.
bool keeperShown(const Json& values) { return !answerText(values, "map").empty(); }

std::vector<FieldSpec> shopFields() {
    // The keeper's name and cell appear once a map is picked. The cells are not required, since a
    // shop without a keeper has no use for them.
    return {
        FieldSpec{.key = "name", .kind = FieldKind::text, .required = true, .defaultValue = "New Shop", .nameKind = "shop"},
        FieldSpec{.key = "id", .kind = FieldKind::text, .help = "empty = made from the name"},
        FieldSpec{.key = "kind",
                  .kind = FieldKind::choice,
                  .options = sortedTexts({"armour", "food", "guild", "healer", "inn", "reagents", "stable", "tavern",
                                          "weapons"}),
                  .required = true,
                  .defaultValue = "weapons"},
        FieldSpec{.key = "greeting", .kind = FieldKind::text, .defaultValue = "WELCOME!"},
        refField("map", "Keeper on map", RefKind::map, false, "empty = no shopkeeper"),
        FieldSpec{.key = "keeper",
                  .kind = FieldKind::text,
                  .label = "Keeper name",
                  .defaultValue = "Shopkeeper",
                  .visibleIf = keeperShown,
                  .nameKind = "person"},
        cellField("x", false, keeperShown),
        cellField("y", false, keeperShown),
    };
}

// The keeper's cell of the default map is there from the start, but the map
// itself only when one was asked for: without it the shop has no keeper.
Json shopStart(const WizardContext& context, const Json& preset) {
    const Json defaults = mapDefaults(context, preset);
    Json values{{"x", defaults["x"]}, {"y", defaults["y"]}};
    // `mapDefaults` names a map even when the preset has none, so copying it unconditionally would
    // start every new shop with a keeper. When the preset does have one, the map from `defaults`
    // is used, not the preset's own: if the module lacks that map, the keeper starts on the
    // replacement, to which "x" and "y" belong.
    if (preset.is_object() && preset.contains("map")) values["map"] = defaults["map"];
    return values;
}

std::optional<std::string> shopCheck(const WizardContext& context, const Json& values) {
    if (auto problem = idError(answerText(values, "id"), context.ids(RefKind::shop), "shop")) return problem;
    const std::string map = answerText(values, "map");
    // The starting cell was chosen for the default map. This tests the cell against the map
    // finally picked, which may be smaller.
    if (!map.empty()) return posError(context, map, values);
    return std::nullopt;
}

// Produces one edit for the shop and, when a map was answered, a second one that puts the keeper
// into that map's file. Both use the `id` settled at the top, so it must be fixed before either is
// built.
WizardResult shopBuild(const WizardContext& context, const Json& values) {
    const std::string name = answerText(values, "name", "New Shop");
    const std::string id = idOf(values, name, context.ids(RefKind::shop));
    const std::string kind = answerText(values, "kind", "weapons");
    const std::vector<std::string> kinds = stockedKinds(kind);

    Json shop = Json::object();
    shop["id"] = id;
    shop["kind"] = kind;
    shop["name"] = name;
    if (std::string greeting = answerText(values, "greeting"); !greeting.empty()) shop["greeting"] = greeting;
    // Depends on the shop kind, not on what was found: a shop that sells goods gets a "stock" even
    // when no item qualifies.
    if (!kinds.empty()) shop["stock"] = stockOf(context, kinds);
    if (std::optional<Json> prices = servicePrices(kind)) shop["prices"] = std::move(*prices);

    const JsonPath list("shops.json", {std::string("shops")});
    WizardResult result;
    // Points at the shop, also when a keeper is added on a map.
    result.show = list.child(listLength(context, list));
    result.edits.push_back(WizardEdit::appendTo(list, std::move(shop)));
    if (const std::string map = answerText(values, "map"); !map.empty()) {
        Json keeper = Json::object();
        // Compared with the people of all maps, not just this one, because `npcPath` finds only
        // the first person with an id. The shop "forge" gets "forge_keeper", or "forge_keeper_2"
        // when that is taken.
        keeper["id"] = uniqueId(id + "_keeper", npcIds(context));
        keeper["name"] = answerText(values, "keeper", "Shopkeeper");
        keeper["pronoun"] = "they";
        keeper["sprite"] = "npc_merchant";
        keeper["x"] = answerInt(values, "x", 0);
        keeper["y"] = answerInt(values, "y", 0);
        keeper["movement"] = "fixed";
        // Uses the name after its fallback, so the sentence is never left without one: "Iron
        // Forge" gives "I RUN IRON FORGE."
        keeper["job"] = "I RUN " + toUpperCase(name) + ".";
        // This id is the link between the two entries, and a text here is what makes `shopKeepers`
        // count the person.
        keeper["shop"] = id;
        result.edits.push_back(WizardEdit::appendTo(JsonPath("maps/" + map + ".json", {std::string("npcs")}), keeper));
    }
    result.title = "New shop " + id;
    return result;
}

Wizard makeShopWizard() {
    Wizard wizard;
    wizard.title = "New shop";
    wizard.action = "Create";
    wizard.description =
        "Stock is filled with every item of the right kind (at its price); optionally a shopkeeper is placed on a "
        "map.";
    // These four parts meet only through the answers and their keys. A key renamed in `shopFields`
    // has to be renamed in the start values, the check and the build as well, or its answer goes
    // unread there.
    wizard.fields = shopFields();
    wizard.initialValues = shopStart;
    wizard.extraCheck = shopCheck;
    wizard.build = shopBuild;
    return wizard;
}

} // namespace

// One instance per program, made on first use; callers share it by reference and cannot change it.
const Wizard& monsterWizard() {
    static const Wizard wizard = makeMonsterWizard();
    return wizard;
}

const Wizard& shopWizard() {
    static const Wizard wizard = makeShopWizard();
    return wizard;
}

} // namespace kestrune
