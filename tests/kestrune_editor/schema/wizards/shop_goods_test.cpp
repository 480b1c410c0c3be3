// Which item kinds a shop kind sells: the game's lettering, the town
// generator's stock and the New shop wizard all read one table.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"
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

TEST(ShopGoods, EachKindOfShopSellsItsOwnGoodsInTheGameTheNewShopWizardAndAGeneratedTown) {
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

    // What each kind of shop deals in, as the game, an author and a town
    // know it: the kind the game letters its goods by, the kinds the New
    // shop wizard stocks from all the module's goods, and the kinds a
    // generated town stocks from its cheapest.
    struct Case {
        std::string kind;
        std::optional<std::string_view> lettering;
        std::set<std::string> authored;
        std::set<std::string> stocked;
    };
    const std::vector<Case> cases = {
        {"weapons", "weapon", {"weapon"}, {"weapon"}},
        {"armour", "armour", {"armour"}, {"armour"}},
        {"reagents", "reagent", {"reagent"}, {"reagent"}},
        {"guild", std::nullopt, {"consumable", "special"}, {"consumable"}},
        {"food", std::nullopt, {}, {}},
        {"healer", std::nullopt, {}, {}},
        {"inn", std::nullopt, {}, {}},
        {"tavern", std::nullopt, {}, {}},
        {"stable", std::nullopt, {}, {}},
    };
    // The shop form offers every kind, and its stock for those that sell.
    const std::vector<FieldSpec>& form = shopSpec().fields();
    std::set<std::string> offered;
    for (const std::string& kind : fieldAt(form, {"kind"}).options) offered.insert(kind);
    std::set<std::string> kinds;
    for (const Case& c : cases) kinds.insert(c.kind);
    EXPECT_EQ(offered, kinds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ShopCatalog::letteringKind(c.kind), c.lettering);
        EXPECT_EQ(shownFor(fieldAt(form, {"stock"}), Json{{"kind", c.kind}}), !c.authored.empty());

        const WizardResult made = shopWizard().build(context, Json{{"name", "Corner Shop"}, {"kind", c.kind}});
        ASSERT_FALSE(made.edits.empty());
        EXPECT_EQ(kindsOf(made.edits[0].value, itemKinds), c.authored);

        Json answers = townGenerator().initial(context, Json::object());
        answers["services"] = Json::array({c.kind});
        answers["size"] = "city";
        answers["seed"] = 7;
        const WizardResult town = townGenerator().build(context, answers);
        const Json shops = fileOf(applied(module, town), "shops.json");
        const Json* shop = nullptr;
        for (const Json& entry : shops["shops"]) {
            if (entry["kind"] == c.kind) shop = &entry;
        }
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(kindsOf(*shop, itemKinds), c.stocked);
    }
}
