// Which item kinds a shop kind sells: the game's lettering, the town
// generator's stock and the New shop wizard all read one table.

#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/shop_def.hpp"
#include "kestrune_engine/data/shop_goods.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The kinds of the stocked items, by the module's items.
std::set<std::string> kindsOf(const Json& shop, const std::map<std::string, std::string>& itemKinds) {
    std::set<std::string> kinds;
    if (!shop.contains("stock")) return kinds;
    for (const auto& [id, price] : shop["stock"].items()) kinds.insert(itemKinds.at(id));
    return kinds;
}

} // namespace

TEST(ShopGoods, TheGameTheTownGeneratorAndTheNewShopWizardSellTheSameKinds) {
    Files module = templateModule(ModuleTemplate::fantasy);
    std::map<std::string, std::string> itemKinds;
    for (auto& [path, value] : module) {
        if (path != "items.json") continue;
        // A reagent for sale, and a special item, which only an author's
        // guild stocks.
        value["items"].push_back(Json{{"id", "ash"}, {"name", "Ash"}, {"kind", "reagent"}, {"price", 3}});
        value["items"].push_back(Json{{"id", "lucky_coin"}, {"name", "Lucky Coin"}, {"kind", "special"}, {"price", 9}});
        for (const Json& item : value["items"]) itemKinds[item["id"]] = item["kind"];
    }
    const FileContext context(module);

    for (const std::string_view kind : ShopDef::kindChoices) {
        const std::string shopKind(kind);
        SCOPED_TRACE(shopKind);
        const std::optional<ShopGoods> goods = shopGoods(kind);
        std::set<std::string> authored;
        std::optional<std::string_view> lettering;
        if (goods) {
            authored = {std::string(goods->itemKind)};
            if (!goods->alsoKind.empty()) authored.insert(std::string(goods->alsoKind));
            if (goods->letteredByKind) lettering = goods->itemKind;
        }
        EXPECT_EQ(ShopCatalog::letteringKind(kind), lettering);

        const WizardResult made = shopWizard().build(context, Json{{"name", "Corner Shop"}, {"kind", shopKind}});
        ASSERT_FALSE(made.edits.empty());
        EXPECT_EQ(kindsOf(made.edits[0].value, itemKinds), authored);

        Json answers = townGenerator().initial(context, Json::object());
        answers["services"] = Json::array({shopKind});
        answers["size"] = "city";
        answers["seed"] = 7;
        const WizardResult town = townGenerator().build(context, answers);
        const Json shops = fileOf(applied(module, town), "shops.json");
        const Json* shop = nullptr;
        for (const Json& entry : shops["shops"]) {
            if (entry["kind"] == shopKind) shop = &entry;
        }
        ASSERT_NE(shop, nullptr);
        const std::set<std::string> stocked = kindsOf(*shop, itemKinds);
        EXPECT_EQ(stocked, goods ? std::set<std::string>{std::string(goods->itemKind)} : std::set<std::string>{});
    }
}
