// The creation wizards for people and what they say: a new person on a map,
// and a quest that an existing person gives.

#include <stdexcept>
#include <string>
#include <vector>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizards/creation_rules.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

namespace {

// ------------------------------------------------------------------- NPC

std::string spriteByRole(const std::string& role) {
    // Townsfolk and recruit have no line of their own and end at the villager sprite, as would an
    // unknown role. npcBuild uses this result only when the sprite answer is empty.
    if (role == "shopkeeper") return "npc_merchant";
    if (role == "hostile") return "monster_rogue";
    if (role == "guard") return "npc_guard";
    return "npc_villager";
}

std::string movementByRole(const std::string& role) {
    // Shopkeeper, recruit and guard fall through to "fixed", so these people stay where they were
    // placed.
    if (role == "townsfolk") return "wander";
    if (role == "hostile") return "hostile";
    return "fixed";
}

std::vector<FieldSpec> npcFields() {
    // The role strings offered here are compared literally in spriteByRole, movementByRole and
    // npcBuild, so a renamed or added role has to be changed there too. The shop, joinClass and
    // monster fields are tied to the role answer; monster serves both hostile and guard.
    return {
        refField("map", std::nullopt, RefKind::map, true),
        FieldSpec{.key = "name", .kind = FieldKind::text, .required = true, .defaultValue = "Stranger", .nameKind = "person"},
        FieldSpec{.key = "id", .kind = FieldKind::text, .help = "empty = made from the name"},
        FieldSpec{.key = "role",
                  .kind = FieldKind::choice,
                  .help = "shopkeeper opens a shop, recruit can join, hostile attacks, guard defends the town",
                  .options = {"townsfolk", "shopkeeper", "recruit", "hostile", "guard"},
                  .defaultValue = "townsfolk"},
        refField("shop", std::nullopt, RefKind::shop, true, "", whenAnswer("role", {"shopkeeper"})),
        refField("joinClass", "Joins as", RefKind::klass, true, "", whenAnswer("role", {"recruit"})),
        refField("monster", "Fights as", RefKind::monster, true, "", whenAnswer("role", {"hostile", "guard"})),
        refField("sprite", std::nullopt, RefKind::sprite, false, "empty = chosen by role"),
        FieldSpec{.key = "pronoun", .kind = FieldKind::choice, .options = {"he", "she", "they", "it"}, .defaultValue = "they"},
        cellField("x", true),
        cellField("y", true),
        longTextField("greeting", std::nullopt, "WELL MET, TRAVELER."),
        longTextField("job", std::nullopt, "I LIVE HERE."),
    };
}

// The id is tested before the position, and the first problem found is the one returned, so the
// user gets one message at a time.
std::optional<std::string> npcCheck(const WizardContext& context, const Json& values) {
    if (auto problem = idError(answerText(values, "id"), npcIds(context), "NPC")) return problem;
    return posError(context, answerText(values, "map"), values);
}

// Changes nothing itself: the new person is described as an edit in the result, together with the
// path to show and a title.
WizardResult npcBuild(const WizardContext& context, const Json& values) {
    const std::string role = answerText(values, "role", "townsfolk");
    const std::string name = answerText(values, "name", "Stranger");
    const std::string id = idOf(values, name, npcIds(context));
    const std::string sprite = answerText(values, "sprite");

    // Answers of fields hidden by the role (a shop picked before the role
    // changed) are not written.
    Json npc = Json::object();
    npc["id"] = id;
    npc["name"] = name;
    npc["pronoun"] = answerText(values, "pronoun", "they");
    // A sprite the user picked wins over the role's default: role "guard" with an empty sprite
    // answer gives "npc_guard".
    npc["sprite"] = sprite.empty() ? spriteByRole(role) : sprite;
    npc["x"] = answerInt(values, "x", 0);
    npc["y"] = answerInt(values, "y", 0);
    npc["movement"] = movementByRole(role);
    // An empty greeting or job leaves its key out of the record instead of storing an empty
    // string.
    if (std::string greeting = answerText(values, "greeting"); !greeting.empty()) npc["greeting"] = greeting;
    if (std::string job = answerText(values, "job"); !job.empty()) npc["job"] = job;
    // The list is written even though it is empty; questBuild later puts its topics in front of
    // whatever this list holds.
    npc["topics"] = Json::array();
    if (role == "shopkeeper") npc["shop"] = answerText(values, "shop");
    if (role == "recruit") npc["joinClass"] = answerText(values, "joinClass");
    // Hostile and guard both need a monster to fight as. The extra guard flag on the next line
    // tells the two apart in the data, besides their movement.
    if (role == "hostile" || role == "guard") npc["monster"] = answerText(values, "monster");
    if (role == "guard") npc["guard"] = true;

    // A map answer of "town" leads to the npcs list in maps/town.json.
    const JsonPath list("maps/" + answerText(values, "map") + ".json", {std::string("npcs")});
    WizardResult result;
    // The path to show is the index the new person will get, taken from the length before the
    // append: with three people at 0 to 2, the new one is child 3.
    result.show = list.child(listLength(context, list));
    result.edits.push_back(WizardEdit::appendTo(list, std::move(npc)));
    result.title = "New NPC " + id;
    return result;
}

Wizard makeNpcWizard() {
    Wizard wizard;
    wizard.title = "New NPC";
    wizard.action = "Create";
    wizard.description = "A person on a map. Add more topics afterwards in the NPC form.";
    wizard.fields = npcFields();
    wizard.initialValues = mapDefaults;
    wizard.extraCheck = npcCheck;
    wizard.build = npcBuild;
    return wizard;
}

// ----------------------------------------------------------------- quest

std::vector<FieldSpec> questFields() {
    // Offer and reward text are required because questBuild always writes those two topics.
    // Reminder and afterwards text may be blank, and then their topics are left out.
    return {
        FieldSpec{.key = "id", .kind = FieldKind::text, .label = "Variable id", .required = true},
        FieldSpec{.key = "description", .kind = FieldKind::text, .label = "Quest name", .defaultValue = "A new quest"},
        refField("npc", "Quest giver", RefKind::npc, true),
        FieldSpec{.key = "keyword",
                  .kind = FieldKind::text,
                  .help = "the word the player asks about",
                  .required = true,
                  .defaultValue = "QUEST"},
        longTextField("offer", std::nullopt, "WILL YOU HELP ME?", true),
        refField("item", "Item to bring", RefKind::item, false, "empty = no item"),
        longTextField("reminder", std::nullopt, "HAVE YOU DONE IT YET?"),
        longTextField("done", "Reward text", "THANK YOU! TAKE THIS.", true),
        FieldSpec{.key = "gold", .kind = FieldKind::integer, .label = "Reward gold", .defaultValue = Json(100), .min = 0},
        FieldSpec{.key = "xp", .kind = FieldKind::integer, .label = "Reward XP", .defaultValue = Json(50), .min = 0},
        refField("rewardItem", "Reward item", RefKind::item, false),
        longTextField("after", "Afterwards", "THANKS AGAIN, FRIEND."),
    };
}

// A quest is identified by its variable, so the suggested id is made unique among the variable
// ids, not among people or topics.
Json questStart(const WizardContext& context, const Json&) {
    return Json{{"id", uniqueId("quest", context.ids(RefKind::variable))}};
}

std::optional<std::string> questCheck(const WizardContext& context, const Json& values) {
    if (auto problem = variableIdError(answerText(values, "id"), context.ids(RefKind::variable))) return problem;
    const std::string npc = answerText(values, "npc");
    // The picker offers the people of the last validation; one removed since
    // would leave the topics nowhere to go.
    if (!npcPath(context, npc)) return "No NPC \"" + npc + "\"";
    // The condition language has no escapes: a quote would end the id early.
    if (const std::string item = answerText(values, "item"); item.find('"') != std::string::npos) {
        return "Item to bring: the id " + item + " cannot be written into a condition";
    }
    return std::nullopt;
}

// The topics of a quest share one keyword and differ in their condition, so the value of the quest
// variable decides which text fits.
Json topic(const std::string& keyword, const std::string& condition, const std::string& text) {
    return Json{{"words", Json::array({keyword})}, {"if", condition}, {"text", text}};
}

// Builds the quest as a small state machine on one integer variable: the offer sets it to 1, the
// reward sets it to 3, and the conditions of the topics read it. The giver's topics and the
// variable list are changed through two edits in one result.
WizardResult questBuild(const WizardContext& context, const Json& values) {
    const std::string id = answerText(values, "id");
    const std::string item = answerText(values, "item");
    const std::string keyword = toUpperCase(answerText(values, "keyword", "QUEST"));
    const std::string npc = answerText(values, "npc");
    const std::optional<JsonPath> giver = npcPath(context, npc);
    // questCheck reports the same problem as a message; here the path is about to be dereferenced,
    // so a missing giver stops the build before any edit is made.
    if (!giver) throw std::runtime_error("No NPC \"" + npc + "\"");

    Json reward = Json::array();
    // The reward is a list of actions in a fixed order: take the item, add gold, give experience,
    // give the prize, then set the variable. Blank items and amounts of 0 add no action.
    if (!item.empty()) reward.push_back({{"take", item}});
    if (const int64_t gold = answerInt(values, "gold", 0); gold > 0) reward.push_back({{"add", "gold"}, {"value", gold}});
    if (const int64_t xp = answerInt(values, "xp", 0); xp > 0) reward.push_back({{"xp", xp}});
    if (const std::string prize = answerText(values, "rewardItem"); !prize.empty()) reward.push_back({{"give", prize}});
    // The value 3 closes the quest: neither "== 2" nor "== 1 && has_item" holds any more, so the
    // reward topic's condition cannot be met a second time.
    reward.push_back({{"set", id}, {"value", 3}});

    Json topics = Json::array();
    Json offer = topic(keyword, id + " == 0", answerText(values, "offer"));
    offer["actions"] = Json::array({Json{{"set", id}, {"value", 1}}});
    topics.push_back(std::move(offer));
    // With id "ring" and item "gold_ring" the condition is ring == 1 && has_item("gold_ring").
    // Without an item it is ring == 2, a value that none of the topics built here sets.
    const std::string reached = item.empty() ? id + " == 2" : id + " == 1 && has_item(\"" + item + "\")";
    Json done = topic(keyword, reached, answerText(values, "done"));
    done["actions"] = std::move(reward);
    // While the variable is 1 and the player has the item, this condition and the reminder's are
    // both true; the reward topic therefore stands ahead of the reminder in the list.
    topics.push_back(std::move(done));
    if (std::string reminder = answerText(values, "reminder"); !reminder.empty()) {
        topics.push_back(topic(keyword, id + " == 1", reminder));
    }
    if (std::string after = answerText(values, "after"); !after.empty()) {
        // Using >= 3 keeps this topic available if something else later raises the variable above
        // 3.
        topics.push_back(topic(keyword, id + " >= 3", after));
    }
    const JsonPath topicsPath = giver->child(std::string("topics"));
    if (const Json* present = context.get(topicsPath); present != nullptr && present->is_array()) {
        // The edit below replaces the whole topics list, so the giver's existing topics must be
        // copied in or they would be lost. They follow the quest's topics. A giver without a
        // topics array simply gets the new ones.
        for (const Json& old : *present) topics.push_back(old);
    }

    // The initial 0 is what the offer's condition tests; another start value would keep the offer
    // from appearing.
    const Json variable{{"id", id}, {"type", "int"}, {"initial", 0}, {"description", answerText(values, "description")}};
    WizardResult result;
    result.edits.push_back(WizardEdit::appendTo(JsonPath("variables.json", {std::string("variables")}), variable));
    result.edits.push_back(WizardEdit::set(topicsPath, std::move(topics)));
    result.show = *giver;
    result.title = "New quest " + id;
    return result;
}

Wizard makeQuestWizard() {
    Wizard wizard;
    wizard.title = "New quest";
    wizard.action = "Create";
    wizard.description =
        "Creates a quest variable (0 = not started, 1 = started, 2 = goal reached, 3 = rewarded) and topics on "
        "the quest giver. Without an item to bring, set the variable to 2 with an event or another topic when the "
        "goal is reached.";
    wizard.fields = questFields();
    wizard.initialValues = questStart;
    wizard.extraCheck = questCheck;
    wizard.build = questBuild;
    return wizard;
}

} // namespace

// The wizard is built on the first call and kept until the program ends, so callers may hold on to
// the reference.
const Wizard& npcWizard() {
    static const Wizard wizard = makeNpcWizard();
    return wizard;
}

const Wizard& questWizard() {
    static const Wizard wizard = makeQuestWizard();
    return wizard;
}

} // namespace kestrune
