/*
 * Reads one event of a map or room, with its trigger, area, condition and actions.
 */
#include "kestrune_engine/data/event_def.hpp"

#include "kestrune_engine/data/choice_read.hpp"

namespace kestrune {

EventDef EventDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "trigger", "x", "y", "w", "h", "if", "actions", "once", "item"});
    EventDef e;
    e.trigger = readChoice(node, "trigger", std::nullopt, triggerChoices);
    // The trigger must be read first, since only "use_item" requires an item.
    if (e.trigger == "use_item" && !node["item"].present()) node.error("use_item event needs \"item\"");
    e.id = node.optStr("id");
    // "x" alone decides whether the event has a position; without it, "at" stays empty.
    if (node["x"].present()) e.at = readPosition(node);
    e.w = node.integer("w", 1, 1);
    e.h = node.integer("h", 1, 1);
    e.condition = node.optStr("if");
    e.actions = readActions(node, "actions");
    e.once = node.boolean("once");
    e.item = node.optStr("item");
    return e;
}

} // namespace kestrune
