/*
 * Builds one item from its JSON object, with defaults for the optional keys. A new key has to be
 * added to the allowed list as well as read.
 */
#include "kestrune_engine/data/item_def.hpp"

#include "kestrune_engine/data/choice_read.hpp"

namespace kestrune {

ItemDef ItemDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "kind", "price", "damage", "range", "consumed", "alwaysHits", "defense", "effect",
                    "short", "use"});
    ItemDef item;
    item.kind = readChoice(node, "kind", std::nullopt, kindChoices);
    item.name = node.str("name");
    item.id = node.str("id");
    item.price = node.integer("price", 0, 0);
    item.damage = node.integer("damage", 0, 0);
    item.range = node.integer("range", 1, 1);
    item.consumed = node.boolean("consumed");
    item.alwaysHits = node.boolean("alwaysHits");
    item.defense = node.integer("defense", 0, 0);
    item.effect = node.optStr("effect");
    // Needs the name read first, as it is the fallback: "Torch" without "short" gets the short
    // name "Torch".
    item.shortName = node.str("short", item.name);
    item.use = readActions(node, "use");
    return item;
}

} // namespace kestrune
