/*
 * Exercises the NPC and quest wizards, which both write into the maps' NPC lists. The NPC wizard
 * appends one entry whose fields depend on the role. The quest wizard makes two edits: it appends
 * an integer variable that holds the quest's stage, and it replaces the giver's topics with a list
 * that begins with the quest's own. The topics' conditions read that variable and their actions
 * set it, so the id has to be unused and fit to stand in a condition.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "tests/kestrune_editor/schema/wizards/creation_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

TEST(NpcWizard, OpensOnTheFirstTownTwoRowsFromItsStart) {
    // The town starts at (3,1), which gives (3,3), so the newcomer does not stand where the party
    // arrives.
    const FileContext context = smallTown();
    const Json values = npcWizard().initial(context, Json::object());
    EXPECT_EQ(values["map"], "town");
    EXPECT_EQ(values["x"], 3);
    EXPECT_EQ(values["y"], 3);
    EXPECT_EQ(values["name"], "Stranger");
    // A preset map moves the suggestion: the world has no start, so x is half its width of 40.
    EXPECT_EQ(npcWizard().initial(context, Json{{"map", "world"}})["x"], 20);
}

TEST(NpcWizard, WritesWhatTheRoleAsksForInOrder) {
    const FileContext context = smallTown();
    // The role sets the movement, and the sprite too unless one was picked: a shopkeeper gets
    // npc_merchant and stands fixed, while the recruit keeps the chosen npc_mage. Blank greetings
    // and jobs are dropped, but the topic list is written even when empty. A guard is an NPC with
    // a monster to fight as, plus the guard flag.
    const struct {
        Json changes;
        const char* npc;
    } cases[] = {
        {Json{{"name", "Old Tom"}},
         R"({"id":"old_tom","name":"Old Tom","pronoun":"they","sprite":"npc_villager","x":3,"y":3,"movement":"wander",)"
         R"("greeting":"WELL MET, TRAVELER.","job":"I LIVE HERE.","topics":[]})"},
        // Answers of fields the role hides are left out.
        {Json{{"role", "shopkeeper"}, {"shop", "smithy"}, {"monster", "rat"}, {"greeting", "  "}, {"job", nullptr}},
         R"({"id":"stranger","name":"Stranger","pronoun":"they","sprite":"npc_merchant","x":3,"y":3,)"
         R"("movement":"fixed","topics":[],"shop":"smithy"})"},
        {Json{{"role", "recruit"}, {"joinClass", "mage"}, {"sprite", "npc_mage"}, {"pronoun", "she"}},
         R"({"id":"stranger","name":"Stranger","pronoun":"she","sprite":"npc_mage","x":3,"y":3,"movement":"fixed",)"
         R"("greeting":"WELL MET, TRAVELER.","job":"I LIVE HERE.","topics":[],"joinClass":"mage"})"},
        {Json{{"role", "hostile"}, {"monster", "rat"}, {"greeting", ""}, {"job", ""}},
         R"({"id":"stranger","name":"Stranger","pronoun":"they","sprite":"monster_rogue","x":3,"y":3,)"
         R"("movement":"hostile","topics":[],"monster":"rat"})"},
        {Json{{"role", "guard"}, {"monster", "rat"}, {"greeting", ""}, {"job", ""}, {"x", 7}, {"y", 0}},
         R"({"id":"stranger","name":"Stranger","pronoun":"they","sprite":"npc_guard","x":7,"y":0,)"
         R"("movement":"fixed","topics":[],"monster":"rat","guard":true})"},
    };
    for (const auto& c : cases) {
        const WizardResult result = npcWizard().build(context, answers(npcWizard(), context, c.changes));
        EXPECT_EQ(appended(result).dump(), Json::parse(c.npc).dump()) << c.changes.dump();
        EXPECT_EQ(result.edits[0].path, JsonPath("maps/town.json", {std::string("npcs")}));
        // The mayor holds index 0, so the newcomer gets 1.
        EXPECT_EQ(result.show, JsonPath("maps/town.json", {std::string("npcs"), int64_t{1}}));
        EXPECT_EQ(result.notes, "");
    }
}

TEST(NpcWizard, TheIdComesFromTheNameUniqueOverAllMaps) {
    FileContext context = smallTown();
    // Placed on the world map, so that a clash in the town can show that ids are compared across
    // maps.
    const Json values = answers(npcWizard(), context, Json{{"name", "Old Tom"}, {"map", "world"}, {"x", 1}, {"y", 1}});
    WizardResult result = npcWizard().build(context, values);
    EXPECT_EQ(result.title, "New NPC old_tom");
    EXPECT_EQ(result.show, JsonPath("maps/world.json", {std::string("npcs"), int64_t{0}})) << "no list yet";

    // Only the file changes; the context's NPC ids still list just the mayor. The clash with
    // old_tom is therefore found in the map files, and it counts even before the next validation.
    context.put("maps/town.json", Json::parse(R"({"width": 20, "height": 15, "npcs": [{"id": "old_tom"}]})"));
    result = npcWizard().build(context, values);
    EXPECT_EQ(appended(result)["id"], "old_tom_2");
    EXPECT_EQ(result.title, "New NPC old_tom_2");
}

TEST(NpcWizard, IdProblemsComeBeforeThePosition) {
    const FileContext context = smallTown();
    // Two cases have both a bad id and x 20, and the id is what they report. (19,14) is the last
    // cell of the 20x15 map and still allowed. A role makes its own field required, so a hostile
    // NPC needs a monster, and a blank text does not count as an answer.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        {Json::object(), std::nullopt},
        {Json{{"id", "mayor"}, {"x", 20}}, "There already is a NPC \"mayor\""},
        {Json{{"id", "Mayor2"}, {"x", 20}}, "Id: lowercase letters, digits and _ (starting with a letter)"},
        {Json{{"x", 20}}, "Position (20,3) is outside the map (20x15)"},
        {Json{{"x", 19}, {"y", 14}}, std::nullopt},
        {Json{{"role", "hostile"}}, "Fights as is required"},
        {Json{{"role", "recruit"}, {"joinClass", " "}}, "Joins as is required"},
        {Json{{"x", nullptr}}, "X is required"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(npcWizard().check(context, answers(npcWizard(), context, c.changes)), c.problem) << c.changes.dump();
    }
}

namespace {

// Starts from a free id and an existing giver, so that a case fails for its own change alone.
// Unlike answers(), a null here would be stored and not remove the answer.
Json questAnswers(const FileContext& context, const Json& changes) {
    Json values = answers(questWizard(), context, Json{{"id", "rescue"}, {"npc", "mayor"}});
    for (const auto& [key, value] : changes.items()) values[key] = value;
    return values;
}

} // namespace

// The fresh id comes from the context's variable ids: with quest taken it is quest_2.
TEST(QuestWizard, TheVariableIdIsFreshAndChecked) {
    FileContext context = smallTown();
    EXPECT_EQ(questWizard().initial(context, Json::object())["id"], "quest_2");
    // The variables file still lists quest, but the picker ids are empty, so the plain id is
    // offered again.
    context.kinds[RefKind::variable] = {};
    EXPECT_EQ(questWizard().initial(context, Json::object())["id"], "quest");
    // Puts the taken id back, which the duplicate case below relies on.
    context = smallTown();

    // The item's id is written between quotes inside has_item("..."), so an id that has quotes
    // itself would break the condition and is refused.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        {Json::object(), std::nullopt},
        {Json{{"id", "quest"}}, "There already is a variable \"quest\""},
        {Json{{"npc", "ghost"}}, "No NPC \"ghost\""},
        {Json{{"item", "the \"key\""}}, "Item to bring: the id the \"key\" cannot be written into a condition"},
        {Json{{"keyword", " "}}, "Keyword is required"},
        {Json{{"gold", -1}}, "Reward gold: at least 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(questWizard().check(context, questAnswers(context, c.changes)), c.problem) << c.changes.dump();
    }
}

TEST(QuestWizard, PutsItsTopicsBeforeTheGiversAndTheVariableAtTheEnd) {
    const FileContext context = smallTown();
    // The keyword is typed in lower case and ends up in capitals in the topics. Gold and
    // experience keep their defaults of 100 and 50.
    const WizardResult result =
        questWizard().build(context, questAnswers(context, Json{{"keyword", "help"}, {"item", "amulet"},
                                                                {"rewardItem", "ring"}, {"description", ""}}));
    EXPECT_EQ(result.title, "New quest rescue");
    const JsonPath mayor("maps/town.json", {std::string("npcs"), int64_t{0}});
    EXPECT_EQ(result.show, mayor);
    ASSERT_EQ(result.edits.size(), 2u);
    EXPECT_TRUE(result.edits[0].append);
    EXPECT_EQ(result.edits[0].path, JsonPath("variables.json", {std::string("variables")}));
    EXPECT_EQ(result.edits[0].value.dump(), R"({"id":"rescue","type":"int","initial":0,"description":""})");
    // This edit replaces the giver's whole list, so its value must carry the old topics along, or
    // the mayor would lose the one about tax.
    EXPECT_FALSE(result.edits[1].append || result.edits[1].remove);
    EXPECT_EQ(result.edits[1].path, mayor.child(std::string("topics")));
    // The variable goes from 0 to 1 when the offer is made and to 3 with the reward. At stage 1
    // with the amulet in hand both the reward and the reminder apply, and just their order tells
    // them apart, so the reward must stand before the reminder. The giver's own topic follows the
    // quest's.
    const Json expected = Json::parse(R"json([
        {"words": ["HELP"], "if": "rescue == 0", "text": "WILL YOU HELP ME?", "actions": [{"set": "rescue", "value": 1}]},
        {"words": ["HELP"], "if": "rescue == 1 && has_item(\"amulet\")", "text": "THANK YOU! TAKE THIS.",
         "actions": [{"take": "amulet"}, {"add": "gold", "value": 100}, {"xp": 50}, {"give": "ring"},
                     {"set": "rescue", "value": 3}]},
        {"words": ["HELP"], "if": "rescue == 1", "text": "HAVE YOU DONE IT YET?"},
        {"words": ["HELP"], "if": "rescue >= 3", "text": "THANKS AGAIN, FRIEND."},
        {"words": ["TAX"], "text": "PAY UP."}])json");
    EXPECT_EQ(result.edits[1].value.dump(), expected.dump());
}

// With no item to test for, the reward waits for stage 2. Neither topic sets that value: the offer
// sets 1 and the reward 3, so something else in the module has to report the goal as reached.
TEST(QuestWizard, WithoutAnItemTheGoalIsStageTwoAndEmptyTextsAddNoTopics) {
    FileContext context = smallTown();
    // The mayor's topics are a text here, which cannot be carried over into the new list.
    context.put("maps/town.json", Json::parse(R"({"npcs": [{"id": "mayor", "topics": "odd"}]})"));
    // Rewards of 0 add no action, which leaves the reward topic with nothing but the step to stage
    // 3.
    const WizardResult result = questWizard().build(
        context, questAnswers(context, Json{{"gold", 0}, {"xp", 0}, {"reminder", ""}, {"after", " "}}));
    const Json expected = Json::parse(R"([
        {"words": ["QUEST"], "if": "rescue == 0", "text": "WILL YOU HELP ME?", "actions": [{"set": "rescue", "value": 1}]},
        {"words": ["QUEST"], "if": "rescue == 2", "text": "THANK YOU! TAKE THIS.", "actions": [{"set": "rescue", "value": 3}]}])");
    ASSERT_EQ(result.edits.size(), 2u);
    EXPECT_EQ(result.edits[1].value.dump(), expected.dump()) << "topics that are no list are replaced";
    EXPECT_EQ(result.edits[0].value["description"], "A new quest");
}

TEST(NpcWizard, RefusesAnswersTheModuleWouldRefuse) {
    const FileContext context = smallTown();
    // An answer of the wrong type counts as missing, even a list that holds a valid map name. A
    // text that is not among the options gets the list of them instead.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        // Read as their fallback, these would append to "maps/.json".
        {Json{{"map", 0}}, "Map is required"},
        {Json{{"map", true}}, "Map is required"},
        {Json{{"map", Json::array({"town"})}}, "Map is required"},
        {Json{{"name", 7}}, "Name is required"},
        {Json{{"role", "shopkeeper"}, {"shop", 3}}, "Shop is required"},
        {Json{{"role", "wizard"}}, "Role: one of townsfolk, shopkeeper, recruit, hostile, guard"},
        {Json{{"pronoun", "xe"}}, "Pronoun: one of he, she, they, it"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(npcWizard().check(context, answers(npcWizard(), context, c.changes)), c.problem) << c.changes.dump();
    }
}

TEST(QuestWizard, RefusesAnswersTheModuleWouldRefuse) {
    const FileContext context = smallTown();
    const std::string builtin = " is a built-in name (gold, food, party_size, turn, level, map, x, y)";
    // The id is trimmed before it is compared, so " turn " is refused as turn, while golden passes
    // because the whole word has to match. A text answer of another type, such as a list for the
    // offer, is reported under its field's label as missing.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        // Read as "", an id of [] would write the condition " == 0".
        {Json{{"id", Json::array()}}, "Variable id is required"},
        {Json{{"id", 5}}, "Variable id is required"},
        {Json{{"id", "gold"}}, "Id: \"gold\"" + builtin},
        {Json{{"id", " turn "}}, "Id: \"turn\"" + builtin},
        {Json{{"id", "party_size"}}, "Id: \"party_size\"" + builtin},
        {Json{{"id", "golden"}}, std::nullopt},
        {Json{{"npc", 3}}, "Quest giver is required"},
        {Json{{"keyword", true}}, "Keyword is required"},
        {Json{{"offer", Json::array({"WILL YOU?"})}}, "Offer is required"},
        {Json{{"done", 0}}, "Reward text is required"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(questWizard().check(context, questAnswers(context, c.changes)), c.problem) << c.changes.dump();
    }
}
