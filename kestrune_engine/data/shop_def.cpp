/*
 * Turns one shop object into a ShopDef. The kind is read ahead of the id because the order of
 * reads sets the order of the report's lines.
 */
#include "kestrune_engine/data/shop_def.hpp"

#include "kestrune_engine/data/choice_read.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

ShopDef ShopDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "kind", "name", "greeting", "stock", "prices"});
    ShopDef s;
    s.kind = readChoice(node, "kind", std::nullopt, kindChoices);
    s.id = node.str("id");
    s.name = node.str("name");
    s.greeting = node.str("greeting", "");
    s.stock = node["stock"].intMap();
    s.prices = node["prices"].intMap();
    return s;
}

} // namespace kestrune
