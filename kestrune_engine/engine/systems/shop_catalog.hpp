#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/shop_def.hpp"
#include "kestrune_engine/engine/model/ordered_map.hpp"

namespace kestrune {

// One lettered line of a shop: an offer or a service with its price, or one
// of the party's goods with the number held.
struct ShopEntry {
    std::string id;
    char letter = 'A';
    int64_t value = 0;

    friend bool operator==(const ShopEntry&, const ShopEntry&) = default;
};

// An item the party holds and how many.
struct StockEntry {
    int64_t count = 0;
    std::string id;

    friend bool operator==(const StockEntry&, const StockEntry&) = default;
};

// One page of the inventory sheet: the item kind it shows ("mixture" for
// the mixed doses), whether its lines carry letters, and its title's term
// key.
struct InventoryPage {
    std::string kind;
    bool lettered = false;
    std::string title;

    friend bool operator==(const InventoryPage&, const InventoryPage&) = default;
};

// Item letters and the party's goods by kind. An item is named by "A" plus
// its position among the module's items of its kind; only the first 26 of a
// kind have a letter.
class Inventory {
public:
    Inventory() = delete;

    // Letters run from "A" to "Z".
    static constexpr int64_t kLetters = 26;

    // The letter of the entry at this place of a lettered list, "A" for the
    // first; none from the 27th on.
    static std::optional<char> letterAt(std::size_t position);

    // The ids of the module's items of the kind, in items.json order.
    static std::vector<std::string> idsOf(const GameModule& module, std::string_view kind);
    static std::optional<char> letterOf(const GameModule& module, std::string_view kind, std::string_view itemId);
    // The item of a typed letter, in either case; none for any text that is
    // not one letter of an item of the kind.
    static std::optional<std::string> byLetter(const GameModule& module, std::string_view kind, std::string_view text);
    // The items of the kind held more than 0 times, in module order.
    static std::vector<StockEntry> stock(const GameModule& module, std::string_view kind,
                                         const OrderedMap<std::string, int64_t>& items);
    // The pages that have something to show; never empty.
    static std::vector<InventoryPage> visiblePages(const GameModule& module, const OrderedMap<std::string, int64_t>& items,
                                                   const OrderedMap<std::string, int64_t>& mixtures);
};

// One open shop seen from the party. It keeps no state beyond the module and
// the shop, so every listing shows the latest purchase or sale.
class ShopCatalog {
public:
    ShopCatalog(const GameModule& gameModule, const ShopDef& shopDef) : module(gameModule), shop(shopDef) {}

    // The item kind by which a shop of this kind letters its goods:
    // "weapon", "armour" or "reagent"; none for a shop that letters its goods
    // by their place in its stock.
    static std::optional<std::string_view> letteringKind(std::string_view shopKind);

    // Weapons, armour and reagent shops letter their goods by the item kind;
    // every other shop by the goods' place in its stock.
    std::optional<char> letterOf(std::string_view itemId) const;
    // The module item's name, or the id when the module lacks the item.
    std::string itemName(std::string_view itemId) const;
    // The stocked items that have a letter, with their prices, in letter
    // order.
    std::vector<ShopEntry> offers() const;
    // The party's goods that the shop deals in, with the numbers held, in
    // letter order.
    std::vector<ShopEntry> partyStock(const OrderedMap<std::string, int64_t>& items) const;
    // The percentage of the shop's price for the item (the module's price
    // when the shop does not stock it), the fraction dropped; 0 without
    // either price.
    int64_t sellPrice(std::string_view itemId, int64_t percentage) const;
    // "cure", "heal" and "resurrect", those the shop prices, lettered from
    // "A" in that order.
    std::vector<ShopEntry> services() const;

    const GameModule& module;
    const ShopDef& shop;

private:
    // The item kind of a kind shop; none for every other shop.
    std::optional<std::string_view> itemKind() const { return letteringKind(shop.kind); }
    static std::vector<ShopEntry> sorted(std::vector<ShopEntry> entries);
};

} // namespace kestrune
