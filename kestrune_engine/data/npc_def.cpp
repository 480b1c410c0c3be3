/*
 * Reads people and their conversations from JSON. An NpcDef reads its topics, and a topic reads
 * its yes and no replies, each level through its own fromJson. Each reader first passes its full
 * set of keys to allowKeys, so a new key must be added there as well as read.
 */
#include "kestrune_engine/data/npc_def.hpp"

#include "kestrune_engine/data/choice_read.hpp"

namespace kestrune {

DialogReply DialogReply::fromJson(const JsonNode& node) {
    node.allowKeys({"text", "actions"});
    DialogReply r;
    r.text = node.str("text", "");
    r.actions = readActions(node, "actions");
    return r;
}

Topic Topic::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "words", "text", "if", "actions", "once", "ask"});
    Topic t;
    t.id = node.optStr("id");
    t.words = node.strList("words", true);
    t.text = node.str("text");
    t.condition = node.optStr("if");
    t.actions = readActions(node, "actions");
    t.once = node.boolean("once");
    const JsonNode ask = node["ask"];
    // Each answer is read only when present, so a topic may hold both, one or neither.
    if (ask["yes"].present()) t.yes = DialogReply::fromJson(ask["yes"]);
    if (ask["no"].present()) t.no = DialogReply::fromJson(ask["no"]);
    return t;
}

NpcDef NpcDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "name", "pronoun", "sprite", "x", "y", "movement", "look", "greeting", "job", "health",
                    "topics", "unknown", "bye", "shop", "joinClass", "monster", "if", "guard", "turnAway"});
    NpcDef n;
    n.movement = readChoice(node, "movement", "fixed", movementChoices);
    n.pronoun = node.str("pronoun", "they");
    n.id = node.str("id");
    n.name = node.str("name");
    n.sprite = node.str("sprite", "npc_villager");
    // The position comes from the person's own node, which is why "x" and "y" are among the
    // allowed keys.
    n.at = readPosition(node);
    n.look = node.str("look", "");
    n.greeting = node.str("greeting", "");
    n.job = node.str("job", "");
    n.health = node.str("health", "I'm feeling fine.");
    // File order is kept and matters: the validator's shadowedWords treats an earlier topic as the
    // first to answer a shared keyword.
    for (const JsonNode& topic : node["topics"].items()) n.topics.push_back(Topic::fromJson(topic));
    n.unknown = node.str("unknown", "I'm not sure about that.");
    n.bye = node.str("bye", "BYE.");
    n.shop = node.optStr("shop");
    n.joinClass = node.optStr("joinClass");
    n.monster = node.optStr("monster");
    n.condition = node.optStr("if");
    n.guard = node.boolean("guard");
    n.turnAway = node.integer("turnAway", 0, 0, 100);
    return n;
}

} // namespace kestrune
