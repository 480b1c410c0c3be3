#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestrune {

// What a shop of a kind that sells items deals in. The game letters the
// goods of a shop that deals in one kind alone by that kind's own letters
// (the party's inventory letters), every other shop's by their place in its
// stock.
struct ShopGoods {
    std::string_view shopKind;
    // The kind it deals in; a generated town stocks the shop with the
    // module's cheapest items of this kind alone.
    std::string_view itemKind;
    // Deals in `itemKind` alone, lettered by it.
    bool letteredByKind = false;
    // Buys the party's goods of its kind as well as selling its own.
    bool buysBack = false;
    // A further kind that a shop stocked with all the module's goods of its
    // kinds holds too (a guild also sells special items); empty for none.
    std::string_view alsoKind{};
};

inline constexpr std::array<ShopGoods, 4> kShopGoods = {{
    {.shopKind = "weapons", .itemKind = "weapon", .letteredByKind = true, .buysBack = true},
    {.shopKind = "armour", .itemKind = "armour", .letteredByKind = true, .buysBack = true},
    {.shopKind = "reagents", .itemKind = "reagent", .letteredByKind = true},
    {.shopKind = "guild", .itemKind = "consumable", .alsoKind = "special"},
}};

// The goods of the shop kind; none for the kinds that sell services (food,
// healer, inn, tavern, stable) and for any other word.
constexpr std::optional<ShopGoods> shopGoods(std::string_view shopKind) {
    for (const ShopGoods& goods : kShopGoods) {
        if (goods.shopKind == shopKind) return goods;
    }
    return std::nullopt;
}

// The item kind by which a shop of the kind letters its goods; none for a
// shop that letters them by their place in its stock.
constexpr std::optional<std::string_view> letteredKindOf(std::string_view shopKind) {
    const std::optional<ShopGoods> goods = shopGoods(shopKind);
    if (!goods || !goods->letteredByKind) return std::nullopt;
    return goods->itemKind;
}

} // namespace kestrune
