/*
 * Calls the event and variable wizards directly on small contexts, without the engine's loader. A
 * case opens a wizard with its defaults, lays its own changes over them and passes the answers to
 * build or to check. Built entities are compared as dumped text, so the order of their keys counts
 * as well as their values. The two steps are independent: build also writes ids the context does
 * not know, and refusing bad answers is left to check, which returns one problem at a time.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "tests/kestrune_editor/schema/wizards/creation_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

// Untouched answers give a step event at (3,3), two rows below the town's start at (3,1), that
// fires once. A width or height is written when it is more than 1, so w 3 with h 1 leaves just
// "w". "once" is left out when it is false or missing, and the condition loses its outer spaces.
// Without a typed message the outcome stands alone in the actions.
TEST(EventWizard, WritesWhereWhenAndTheMessageBeforeTheOutcome) {
    const FileContext context = smallTown();
    const struct {
        Json changes;
        const char* event;
    } cases[] = {
        {Json{{"message", "A sign."}},
         R"({"trigger":"step","x":3,"y":3,"once":true,"actions":[{"message":"A sign."}]})"},
        // Enter and turn cover no area: their position is neither checked
        // nor written; a used item picked earlier is not written either.
        {Json{{"trigger", "enter"}, {"item", "key"}, {"w", 3}, {"message", "Hi."}, {"once", false}},
         R"({"trigger":"enter","actions":[{"message":"Hi."}]})"},
        {Json{{"trigger", "use_item"}, {"item", "key"}, {"w", 3}, {"h", 1}, {"if", "  door_open  "}, {"outcome", "gold"}},
         R"({"trigger":"use_item","x":3,"y":3,"w":3,"item":"key","if":"door_open","once":true,)"
         R"("actions":[{"add":"gold","value":50}]})"},
        {Json{{"message", "Loot!"}, {"outcome", "give item"}, {"give", "ring"}, {"once", nullptr}},
         R"({"trigger":"step","x":3,"y":3,"actions":[{"message":"Loot!"},{"give":"ring"}]})"},
        {Json{{"trigger", "look"}, {"h", 2}, {"outcome", "teleport"}, {"to", "cave"}, {"tx", 4}, {"ty", 5}},
         R"({"trigger":"look","x":3,"y":3,"h":2,"once":true,"actions":[{"teleport":{"map":"cave","x":4,"y":5}}]})"},
        {Json{{"outcome", "fight"}, {"monster", "rat"}},
         R"({"trigger":"step","x":3,"y":3,"once":true,"actions":[{"combat":"rat","count":0}]})"},
        {Json{{"trigger", "turn"}, {"outcome", "end game"}, {"ending", "defeat"}},
         R"({"trigger":"turn","once":true,"actions":[{"end_game":"defeat"}]})"},
        {Json{{"outcome", "end game"}, {"ending", nullptr}},
         R"({"trigger":"step","x":3,"y":3,"once":true,"actions":[{"end_game":"victory"}]})"},
    };
    for (const auto& c : cases) {
        const WizardResult result = eventWizard().build(context, answers(eventWizard(), context, c.changes));
        // Parsing and dumping the expected text evens out its spacing but keeps its key order.
        EXPECT_EQ(appended(result).dump(), Json::parse(c.event).dump()) << c.changes.dump();
        EXPECT_EQ(result.edits[0].path, JsonPath("maps/town.json", {std::string("events")}));
        // The town has no event list yet, so the first appended event gets index 0.
        EXPECT_EQ(result.show, JsonPath("maps/town.json", {std::string("events"), int64_t{0}}));
        EXPECT_EQ(result.title, "New event");
    }
}

// The value field holds text, and build turns it into the scalar it spells: "true" becomes a
// boolean and " 12 " the number 12, while "open" spells neither and stays a string. An empty text
// stays an empty string. The null case removes the answer, and 1 is written in its place.
TEST(EventWizard, SetsAVariableToTheTypedScalar) {
    const FileContext context = smallTown();
    const std::pair<Json, Json> cases[] = {
        {Json("true"), Json(true)}, {Json(" 12 "), Json(12)}, {Json("open"), Json("open")},
        {Json(""), Json("")},       {Json(nullptr), Json(1)},
    };
    // The field opens with the text "1", not the number, since what it holds is typed text.
    EXPECT_EQ(eventWizard().initial(context, Json::object())["value"], "1");
    for (const auto& [typed, written] : cases) {
        const Json values = answers(eventWizard(), context,
                                    Json{{"outcome", "set variable"}, {"variable", "quest"}, {"value", typed}});
        const Json event = appended(eventWizard().build(context, values));
        // The outcome comes last in the actions, so back() finds it whether or not a message
        // precedes it.
        EXPECT_EQ(event["actions"].back(), (Json{{"set", "quest"}, {"value", written}})) << typed.dump();
    }
}

TEST(EventWizard, ChecksTheMapForEveryTriggerAndAMessageToShow) {
    FileContext context = smallTown();
    // This file exists but is a list. A map has to be an object, so it is refused like one that is
    // missing.
    context.put("maps/broken.json", Json::array());
    // A missing outcome counts as "message", which is why it asks for the text; another outcome
    // needs none. Columns run from 0 to 19, so x 20 is the first one outside. The enter trigger
    // skips the position check but not the map, because the event is still written into that map's
    // file.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        {Json{{"message", "Hi"}}, std::nullopt},
        {Json::object(), "Type the message"},
        {Json{{"message", "  "}}, "Type the message"},
        {Json{{"outcome", nullptr}}, "Type the message"},
        {Json{{"outcome", "gold"}}, std::nullopt},
        {Json{{"x", 20}, {"message", "Hi"}}, "Position (20,3) is outside the map (20x15)"},
        {Json{{"trigger", "enter"}, {"x", 20}, {"message", "Hi"}}, std::nullopt},
        {Json{{"w", 0}, {"message", "Hi"}}, "Width: at least 1"},
        {Json{{"trigger", "use_item"}, {"message", "Hi"}}, "Used item is required"},
        {Json{{"outcome", "fight"}}, "Monster is required"},
        {Json{{"outcome", "teleport"}}, "To map is required"},
        {Json{{"map", "gone"}, {"trigger", "enter"}, {"message", "Hi"}}, "No map \"gone\""},
        {Json{{"map", "broken"}, {"trigger", "turn"}, {"message", "Hi"}}, "No map \"broken\""},
        {Json{{"map", "gone"}, {"message", "Hi"}}, "No map \"gone\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventWizard().check(context, answers(eventWizard(), context, c.changes)), c.problem)
            << c.changes.dump();
    }
}

TEST(VariableWizard, WritesTheNeutralInitialValueOfItsType) {
    // With flag and flag_2 taken, the next free id is flag_3. The file holds two variables, so a
    // new one lands at index 2.
    FileContext context({{"variables.json", Json::parse(R"({"variables": [{"id": "flag"}, {"id": "flag_2"}]})")}});
    context.kinds[RefKind::variable] = {"flag", "flag_2"};
    const Json opened = variableWizard().initial(context, Json::object());
    EXPECT_EQ(opened["id"], "flag_3");
    EXPECT_EQ(opened["type"], "bool");

    // The initial value follows the type: false, 0 or an empty string. A missing type is written
    // as bool. Id and description are trimmed, and a description that was never given leaves no
    // key behind.
    const struct {
        Json changes;
        const char* variable;
    } cases[] = {
        {Json::object(), R"({"id":"flag_3","type":"bool","initial":false})"},
        {Json{{"type", "int"}, {"description", " Coins found "}}, R"({"id":"flag_3","type":"int","initial":0,"description":"Coins found"})"},
        {Json{{"type", "string"}, {"id", " name "}}, R"({"id":"name","type":"string","initial":""})"},
        {Json{{"type", nullptr}}, R"({"id":"flag_3","type":"bool","initial":false})"},
    };
    for (const auto& c : cases) {
        const WizardResult result = variableWizard().build(context, answers(variableWizard(), context, c.changes));
        // The literal is compared as it stands, so it must match the dump to the character,
        // spacing included.
        EXPECT_EQ(appended(result).dump(), c.variable) << c.changes.dump();
        EXPECT_EQ(result.show, JsonPath("variables.json", {std::string("variables"), int64_t{2}}));
        EXPECT_EQ(result.title, "New variable " + appended(result)["id"].get<std::string>());
    }
    // These three answers hold nothing but an id, and yet the id's problem is the one reported: it
    // comes before anything the other answers lack.
    EXPECT_EQ(variableWizard().check(context, Json{{"id", "flag_2"}}), "There already is a variable \"flag_2\"");
    EXPECT_EQ(variableWizard().check(context, Json{{"id", ""}}), "Id is required");
    EXPECT_EQ(variableWizard().check(context, Json{{"id", "Flag"}}),
              "Id: lowercase letters, digits and _ (starting with a letter)");
}

TEST(EventWizard, RefusesAnswersTheModuleWouldRefuse) {
    const FileContext context = smallTown();
    // Builds the expected refusal. The area is written as width by height, with 1 for a side the
    // case leaves alone, so a width of 5 reads "5x1".
    const auto past = [](const char* area, const char* at) {
        return std::string("An area of ") + area + " at " + at + " runs past the edge of the map (20x15)";
    };
    // From x 15 a width of 5 covers columns 15 to 19 and just fits; from 16 it would need column
    // 20. The largest 64-bit width is there because adding x to it overflows, and a wrapped,
    // negative sum would look as if it fitted. An answer of the wrong type is reported as missing,
    // while an unknown text gets the list of options.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        // The area's last cell must lie on the map as well as its first.
        {Json{{"x", 15}, {"w", 5}}, std::nullopt},
        {Json{{"x", 16}, {"w", 5}}, past("5x1", "(16,3)")},
        {Json{{"x", 19}, {"w", 5}}, past("5x1", "(19,3)")},
        {Json{{"y", 13}, {"h", 2}}, std::nullopt},
        {Json{{"y", 13}, {"h", 3}}, past("1x3", "(3,13)")},
        {Json{{"x", 0}, {"y", 0}, {"w", 20}, {"h", 15}}, std::nullopt},
        {Json{{"x", 1}, {"w", int64_t{9223372036854775807}}}, past("9223372036854775807x1", "(1,3)")},
        // An event without an area has no edge to run past.
        {Json{{"trigger", "enter"}, {"x", 19}, {"w", 5}}, std::nullopt},
        {Json{{"trigger", "jump"}}, "Trigger: one of descend, enter, klimb, look, search, step, turn, use_item"},
        {Json{{"trigger", 4}}, "Trigger is required"},
        {Json{{"map", 0}}, "Map is required"},
        {Json{{"trigger", "use_item"}, {"item", false}}, "Used item is required"},
        {Json{{"outcome", "explode"}}, "Then: one of message, give item, gold, teleport, fight, set variable, end game"},
        {Json{{"outcome", "end game"}, {"ending", "draw"}}, "Ending: one of victory, defeat"},
    };
    for (const auto& c : cases) {
        Json changes = c.changes;
        // Given to each case so that a missing message is never the problem reported.
        changes["message"] = "Hi";
        EXPECT_EQ(eventWizard().check(context, answers(eventWizard(), context, changes)), c.problem)
            << c.changes.dump();
    }
}

TEST(VariableWizard, RefusesAnswersTheModuleWouldRefuse) {
    FileContext context({{"variables.json", Json::parse(R"({"variables": [{"id": "flag"}]})")}});
    // The taken ids are handed over by hand, as no validation has run on this context.
    context.kinds[RefKind::variable] = {"flag"};
    const std::string builtin = " is a built-in name (gold, food, party_size, turn, level, map, x, y)";
    // Names the conditions already use for game values cannot name a variable. The whole id is
    // compared, so xp passes although x does not. An id that is no text counts as missing. An
    // empty type gets the list of options, unlike an empty shop kind, which is reported as
    // required.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        {Json{{"id", "gold"}}, "Id: \"gold\"" + builtin},
        {Json{{"id", "x"}}, "Id: \"x\"" + builtin},
        {Json{{"id", "map"}}, "Id: \"map\"" + builtin},
        {Json{{"id", "level"}}, "Id: \"level\"" + builtin},
        {Json{{"id", "xp"}}, std::nullopt},
        {Json{{"id", 5}}, "Id is required"},
        {Json{{"id", Json::array()}}, "Id is required"},
        {Json{{"type", "float"}}, "Type: one of bool, int, string"},
        {Json{{"type", ""}}, "Type: one of bool, int, string"},
        {Json{{"type", "int"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variableWizard().check(context, answers(variableWizard(), context, c.changes)), c.problem)
            << c.changes.dump();
    }
}
