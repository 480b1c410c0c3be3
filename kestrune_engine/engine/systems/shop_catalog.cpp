/*
 * Gives items the letters by which players pick them, and builds the lists that the inventory
 * sheet and the shops show. Letters are not stored but worked out on each call from an item's
 * position, either among the module's items of one kind or in the shop's own stock. Shops that
 * deal in one kind use the same lettering as the inventory, so an item keeps its letter in both.
 * An item whose position lies past the last letter drops out of the shop lists.
 */
#include "kestrune_engine/engine/systems/shop_catalog.hpp"

#include <algorithm>
#include <array>

#include "kestrune_engine/data/shop_goods.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

namespace {

// The pages of the inventory sheet, in the order they are shown.
const std::array<InventoryPage, 6>& allPages() {
    // The order matters beyond display: when the party holds nothing, the first page the module
    // has a use for is chosen. Each kind is matched against the items' kind, except mixtures,
    // which are counted in a list of their own.
    static const std::array<InventoryPage, 6> pages = {{
        {"weapon", true, "page.weapons"},
        {"armour", true, "page.armour"},
        {"consumable", false, "page.equipment"},
        {"special", false, "page.items"},
        {"reagent", true, "page.reagents"},
        {"mixture", true, "page.mixtures"},
    }};
    return pages;
}

} // namespace

// Position 0 is A and position 2 is C; past the last letter there is none.
std::optional<char> Inventory::letterAt(std::size_t position) {
    if (position >= static_cast<std::size_t>(kLetters)) return std::nullopt;
    return static_cast<char>('A' + position);
}

// The order of the module's items is kept, and every letter of a kind rests on it. Inserting an
// item earlier in the module shifts the letters of later items of that kind.
std::vector<std::string> Inventory::idsOf(const GameModule& module, std::string_view kind) {
    std::vector<std::string> ids;
    for (const auto& [id, item] : module.items()) {
        if (item.kind == kind) ids.push_back(id);
    }
    return ids;
}

// An item of another kind is not found in the list and has no letter, just like an unknown one.
std::optional<char> Inventory::letterOf(const GameModule& module, std::string_view kind, std::string_view itemId) {
    const std::vector<std::string> ids = idsOf(module, kind);
    const auto found = std::find(ids.begin(), ids.end(), itemId);
    if (found == ids.end()) return std::nullopt;
    return letterAt(static_cast<std::size_t>(found - ids.begin()));
}

std::optional<std::string> Inventory::byLetter(const GameModule& module, std::string_view kind, std::string_view text) {
    // Any character beyond ASCII lies past "Z", upper-cased or not, so one
    // byte is all a letter can be.
    if (text.size() != 1) return std::nullopt;
    char c = text[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Characters before A give a negative position, which must be rejected before it is used as an
    // index. For example, c becomes C, then position 2, then the third item of the kind.
    const int position = c - 'A';
    const std::vector<std::string> ids = idsOf(module, kind);
    if (position < 0 || position >= kLetters || position >= static_cast<int>(ids.size())) return std::nullopt;
    return ids[static_cast<std::size_t>(position)];
}

// Runs through the module's items instead of the party's, so the result follows letter order
// whatever order the items were gained in. Items with no count or a count of zero or less are left
// out.
std::vector<StockEntry> Inventory::stock(const GameModule& module, std::string_view kind,
                                         const OrderedMap<std::string, int64_t>& items) {
    std::vector<StockEntry> held;
    // The list of ids is a temporary that lives as long as the loop, so each id can be moved out
    // of it.
    for (std::string& id : idsOf(module, kind)) {
        const int64_t* count = items.find(id);
        if (count && *count > 0) held.push_back({*count, std::move(id)});
    }
    return held;
}

// The result is never empty, so there is always a page to show. Pages the party holds something
// for come first; failing that, a single page stands in.
std::vector<InventoryPage> Inventory::visiblePages(const GameModule& module, const OrderedMap<std::string, int64_t>& items,
                                                   const OrderedMap<std::string, int64_t>& mixtures) {
    std::vector<InventoryPage> kept;
    for (const InventoryPage& page : allPages()) {
        const bool shows = page.kind == "mixture"
                               ? std::any_of(mixtures.begin(), mixtures.end(), [](const auto& e) { return e.second > 0; })
                               : !stock(module, page.kind, items).empty();
        if (shows) kept.push_back(page);
    }
    if (!kept.empty()) return kept;
    for (const InventoryPage& page : allPages()) {
        // Mixtures are made for spells and not listed as items, so having any spell is what makes
        // their page useful.
        const bool used = page.kind == "mixture" ? !module.spells().empty() : !idsOf(module, page.kind).empty();
        if (used) return {page};
    }
    return {allPages().front()};
}

std::optional<std::string_view> ShopCatalog::letteringKind(std::string_view shopKind) {
    return letteredKindOf(shopKind);
}

// A shop with a lettered kind uses the inventory's letters, even for goods it does not stock.
// Other shops letter by position in their stock.
std::optional<char> ShopCatalog::letterOf(std::string_view itemId) const {
    if (const auto kind = itemKind()) return Inventory::letterOf(module, *kind, itemId);
    const auto found = std::find_if(shop.stock.begin(), shop.stock.end(), [itemId](const auto& e) { return e.first == itemId; });
    if (found == shop.stock.end()) return std::nullopt;
    return Inventory::letterAt(static_cast<std::size_t>(found - shop.stock.begin()));
}

// An id the module does not define is shown as it is.
std::string ShopCatalog::itemName(std::string_view itemId) const {
    const ItemDef* item = module.items().find(itemId);
    return item ? item->name : std::string(itemId);
}

std::vector<ShopEntry> ShopCatalog::offers() const {
    std::vector<ShopEntry> entries;
    for (const auto& [id, price] : shop.stock) {
        // Goods without a letter could not be chosen, so they are not offered. In a shop with a
        // lettered kind this also drops stock of another kind.
        if (const auto letter = letterOf(id)) entries.push_back({id, *letter, price});
    }
    return sorted(std::move(entries));
}

// Lists what the party could sell here. A shop with a lettered kind takes all goods of that kind,
// stocked or not, while other shops take only what they stock themselves.
std::vector<ShopEntry> ShopCatalog::partyStock(const OrderedMap<std::string, int64_t>& items) const {
    const auto kind = itemKind();
    std::vector<ShopEntry> entries;
    for (const auto& entry : items) {
        const std::string& id = entry.first;
        const int64_t count = entry.second;
        if (count <= 0) continue;
        if (kind) {
            const ItemDef* item = module.items().find(id);
            if (!item || item->kind != *kind) continue;
        } else if (std::none_of(shop.stock.begin(), shop.stock.end(), [&id](const auto& e) { return e.first == id; })) {
            continue;
        }
        // The last value is the number held, where offers puts the price in the same place.
        if (const auto letter = letterOf(id)) entries.push_back({id, *letter, count});
    }
    return sorted(std::move(entries));
}

// The shop's own price goes before the item's general one, and an item with neither sells for 0.
// Multiplying before dividing keeps the fraction until the end: 50 percent of 75 is 3750 / 100, so
// 37.
int64_t ShopCatalog::sellPrice(std::string_view itemId, int64_t percentage) const {
    std::optional<int64_t> base;
    const auto stocked = std::find_if(shop.stock.begin(), shop.stock.end(), [itemId](const auto& e) { return e.first == itemId; });
    if (stocked != shop.stock.end()) {
        base = stocked->second;
    } else if (const ItemDef* item = module.items().find(itemId)) {
        base = item->price;
    }
    if (!base) return 0;
    // Module prices may be huge: the product is held at the int64 range.
    return saturatingProduct(percentage, *base) / 100;
}

std::vector<ShopEntry> ShopCatalog::services() const {
    std::vector<ShopEntry> entries;
    // This fixed order sets the letters, not the order of the shop's prices. Services without a
    // price use up no letter, so a shop with only heal and resurrect shows them as A and B.
    for (const std::string_view key : {"cure", "heal", "resurrect"}) {
        const auto found = std::find_if(shop.prices.begin(), shop.prices.end(), [key](const auto& e) { return e.first == key; });
        if (found == shop.prices.end()) continue;
        entries.push_back({std::string(key), static_cast<char>('A' + entries.size()), found->second});
    }
    return entries;
}

// Needed because the entries arrive in the order of the stock or of the party's items, which need
// not follow the letters.
std::vector<ShopEntry> ShopCatalog::sorted(std::vector<ShopEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const ShopEntry& a, const ShopEntry& b) { return a.letter < b.letter; });
    return entries;
}

} // namespace kestrune
