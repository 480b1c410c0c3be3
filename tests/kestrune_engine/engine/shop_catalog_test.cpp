/*
 * Checks the letters by which items are picked, and the lists, prices and services a shop builds
 * on them. Inventory letters an item by its place among the module's items of the same kind, and
 * letters end at Z. Weapon and armour shops use those letters, while a guild letters its own stock
 * in order. The last field of a ShopEntry is a price in offers and services but a count in the
 * party's stock.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/systems/shop_catalog.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Items = OrderedMap<std::string, int64_t>;

// Zero counts are stored as given, which lets the tests show that such entries are skipped.
Items held(std::initializer_list<std::pair<const char*, int64_t>> counts) {
    Items items;
    for (const auto& [id, n] : counts) items.set(id, n);
    return items;
}

// 27 weapons w1..w27 priced 1..27, armour a1..a6 between them, one potion
// and one herb; shops of every lettering rule.
ModuleFiles catalogFiles() {
    std::string items = "[";
    // Armour is mixed in after each of the first six weapons, so letters come out right only if
    // items of other kinds are not counted.
    for (int i = 1; i <= 27; ++i) {
        items += R"({"id":"w)" + std::to_string(i) + R"(","name":"W)" + std::to_string(i) + R"(","kind":"weapon","price":)" +
                 std::to_string(i) + "},";
        if (i <= 6) items += R"({"id":"a)" + std::to_string(i) + R"(","name":"A)" + std::to_string(i) + R"(","kind":"armour","price":9},)";
    }
    items += R"({"id":"potion","name":"Potion","kind":"consumable","price":7},)";
    items += R"({"id":"herb","name":"Herb","kind":"reagent","price":2}])";
    std::string guildStock;
    // Thirty entries are four more than there are letters, so the guild's offers have to stop at
    // g26.
    for (int i = 1; i <= 30; ++i) guildStock += std::string(i > 1 ? "," : "") + "\"g" + std::to_string(i) + "\":" + std::to_string(i);
    ModuleFiles files = townFiles();
    files["items.json"] = items;
    // The smith's stock is out of order and includes a potion and the weapon past Z; "relic" is
    // not an item of the module; the healer lists resurrect before heal.
    files["shops.json"] = R"([
        {"id":"smith","kind":"weapons","name":"Smith","stock":{"w27":5,"w2":20,"potion":3,"w1":10}},
        {"id":"tailor","kind":"armour","name":"Tailor","stock":{"a6":1,"a1":1,"a3":1}},
        {"id":"guild","kind":"guild","name":"Guild","stock":{)" + guildStock + R"(}},
        {"id":"odd","kind":"guild","name":"Odd","stock":{"relic":4,"potion":7}},
        {"id":"doc","kind":"healer","name":"Doc","prices":{"resurrect":90,"heal":10}}])";
    return files;
}

// Keeps the module alive beside the catalogs built from it, so a Catalog must outlive what shop()
// returns. The id must be one from shops.json, as the result of find is used unchecked.
struct Catalog {
    std::shared_ptr<const GameModule> module = loadModule(catalogFiles(), true);
    ShopCatalog shop(std::string_view id) const { return ShopCatalog(*module, *module->shops().find(id)); }
};

} // namespace

TEST(Inventory, LettersReachOnlyTheFirst26ItemsOfAKind) {
    const Catalog c;
    const GameModule& m = *c.module;
    EXPECT_EQ(Inventory::letterOf(m, "weapon", "w1"), 'A');
    EXPECT_EQ(Inventory::letterOf(m, "weapon", "w26"), 'Z');
    EXPECT_EQ(Inventory::letterOf(m, "weapon", "w27"), std::nullopt);
    EXPECT_EQ(Inventory::letterOf(m, "armour", "w1"), std::nullopt);
    EXPECT_EQ(Inventory::letterOf(m, "armour", "a3"), 'C');

    struct Row {
        const char* text;
        std::optional<std::string> id;
    };
    // Case does not matter, but the text must be exactly one letter. "@" and "[" are the ASCII
    // neighbours of A and Z, and "é" is more than one byte in UTF-8.
    const Row rows[] = {{"b", "w2"}, {"B", "w2"}, {"Z", "w26"}, {"AB", std::nullopt},
                        {"", std::nullopt}, {"[", std::nullopt}, {"@", std::nullopt}, {"é", std::nullopt}};
    for (const Row& row : rows) EXPECT_EQ(Inventory::byLetter(m, "weapon", row.text), row.id) << row.text;
    EXPECT_EQ(Inventory::byLetter(m, "armour", "G"), std::nullopt);  // six armours: A..F
}

TEST(Inventory, StockAndVisiblePages) {
    const Catalog c;
    const GameModule& m = *c.module;
    const Items items = held({{"w3", 2}, {"w1", 1}, {"w2", 0}, {"potion", 4}});
    // The result follows module order, not the order held: w1 comes before w3. The w2 with count 0
    // and the potion, being another kind, drop out.
    EXPECT_EQ(Inventory::stock(m, "weapon", items), (std::vector<StockEntry>{{1, "w1"}, {2, "w3"}}));

    Items doses;
    doses.set("heal", 2);
    const std::vector<InventoryPage> pages = Inventory::visiblePages(m, held({{"potion", 1}}), doses);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].title, "page.equipment");
    EXPECT_EQ(pages[1].title, "page.mixtures");

    // Holding nothing shows the first page of a kind the module uses.
    const auto armourOnly =
        loadModule(with(townFiles(), "items.json", R"([{"id":"coat","name":"Coat","kind":"armour"}])"));
    EXPECT_EQ(Inventory::visiblePages(*armourOnly, {}, {}),
              (std::vector<InventoryPage>{{"armour", true, "page.armour"}}));
    // With no items in the module there is no kind to choose, so the weapons page is shown.
    const auto bare = loadModule(with(townFiles(), "items.json", "[]"));
    EXPECT_EQ(Inventory::visiblePages(*bare, {}, {}), (std::vector<InventoryPage>{{"weapon", true, "page.weapons"}}));
}

TEST(ShopCatalog, KindShopsLetterByTheItemKindOthersByTheirStock) {
    const Catalog c;
    // The 27th weapon and the potion are never offered by a weapons shop.
    EXPECT_EQ(c.shop("smith").offers(), (std::vector<ShopEntry>{{"w1", 'A', 10}, {"w2", 'B', 20}}));
    // Letters keep their gaps: a3 stays C although a2 is not in stock, so an item has the same
    // letter in every shop of its kind.
    EXPECT_EQ(c.shop("tailor").offers(), (std::vector<ShopEntry>{{"a1", 'A', 1}, {"a3", 'C', 1}, {"a6", 'F', 1}}));

    const std::vector<ShopEntry> guild = c.shop("guild").offers();
    ASSERT_EQ(guild.size(), 26u);
    EXPECT_EQ(guild.front(), (ShopEntry{"g1", 'A', 1}));
    EXPECT_EQ(guild.back(), (ShopEntry{"g26", 'Z', 26}));
    // An id the module lacks is offered under its own name.
    const ShopCatalog odd = c.shop("odd");
    EXPECT_EQ(odd.offers().front(), (ShopEntry{"relic", 'A', 4}));
    EXPECT_EQ(odd.itemName("relic"), "relic");
    EXPECT_EQ(odd.itemName("potion"), "Potion");
}

TEST(ShopCatalog, PartyStockSellPricesAndServices) {
    const Catalog c;
    const ShopCatalog smith = c.shop("smith");
    const Items items = held({{"w27", 1}, {"potion", 2}, {"w5", 1}, {"w1", 0}, {"w2", 3}});
    // The smith takes w5 without stocking it, because kind and letter decide. w27 has no letter,
    // the potion is no weapon and w1 has count 0.
    EXPECT_EQ(smith.partyStock(items), (std::vector<ShopEntry>{{"w2", 'B', 3}, {"w5", 'E', 1}}));
    // A guild buys back only what it stocks.
    EXPECT_EQ(c.shop("odd").partyStock(items), (std::vector<ShopEntry>{{"potion", 'B', 2}}));

    // The second argument is a percentage and the result is rounded down: 7 × 50 / 100 = 3.5 gives
    // 3, and a price of 1 gives 0. The shop's own price goes before the module's, and an unknown
    // item is worth 0.
    EXPECT_EQ(c.shop("odd").sellPrice("potion", 50), 3);   // the shop's own 7
    EXPECT_EQ(smith.sellPrice("w1", 50), 5);               // the shop's own 10
    EXPECT_EQ(smith.sellPrice("w7", 50), 3);               // the module's 7
    EXPECT_EQ(c.shop("odd").sellPrice("w1", 50), 0);       // the module's 1
    EXPECT_EQ(smith.sellPrice("nothing", 50), 0);

    // Heal comes first although the shop's prices list resurrect first, and the letters follow the
    // order of the result.
    EXPECT_EQ(c.shop("doc").services(), (std::vector<ShopEntry>{{"heal", 'A', 10}, {"resurrect", 'B', 90}}));
    EXPECT_TRUE(smith.services().empty());
}
