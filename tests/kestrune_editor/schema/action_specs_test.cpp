#include <gtest/gtest.h>

#include <set>

#include "kestrune_editor/schema/action_specs.hpp"
#include "kestrune_editor/schema/help_texts.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::fieldAt;
using testing::keyOutline;

const ActionSpec& action(const std::string& key) {
    for (const ActionSpec* spec : actionSpecs()) {
        if (spec->key() == key) return *spec;
    }
    throw std::out_of_range("no action " + key);
}

TEST(ActionSpecs, TableOrderLabelsAndNewObjects) {
    const struct {
        const char* key;
        const char* label;
        const char* created;
        const char* extra;
    } cases[] = {
        {"message", "Show message", R"({"message":""})", ""},
        {"read", "Show long text or a picture (sign, letter, painting…)",
         R"({"read":"","text":""})", "image text"},
        {"set", "Set variable", R"({"set":null,"value":0})", "value"},
        {"add", "Add to gold/food/variable", R"({"add":null,"value":1})", "value"},
        {"give", "Give item", R"({"give":null})", ""},
        {"take", "Take item", R"({"take":null})", ""},
        {"xp", "Give experience", R"({"xp":50})", "who"},
        {"heal", "Heal", R"({"heal":"all"})", ""},
        {"cure", "Cure", R"({"cure":"all"})", ""},
        {"level_up", "Level up (if enough XP)", R"({"level_up":true})", ""},
        {"join", "NPC joins the party", R"({"join":null})", "level"},
        {"leave", "Companion leaves the party", R"({"leave":null})", ""},
        {"remove_npc", "Remove NPC", R"({"remove_npc":null})", "forever"},
        {"teleport", "Teleport party", R"({"teleport":{"map":"","x":0,"y":0}})", ""},
        {"set_tile", "Change a map tile", R"({"set_tile":{"x":0,"y":0,"tile":""}})", ""},
        {"vehicle", "Park a new vehicle", R"({"vehicle":{"kind":"ship","map":"","x":0,"y":0}})",
         ""},
        {"combat", "Start a fight", R"({"combat":null,"count":1})", "count"},
        {"shop", "Open a shop", R"({"shop":null})", ""},
        {"cutscene", "Play a cut-scene", R"({"cutscene":null})", ""},
        {"sound", "Play sound", R"({"sound":null})", ""},
        {"music", "Change music", R"({"music":null})", ""},
        {"end_game", "End the game", R"({"end_game":"victory"})", ""},
        {"if", "If … then … else", R"({"if":"","then":[]})", "then else"},
    };
    const auto& specs = actionSpecs();
    ASSERT_EQ(specs.size(), std::size(cases));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ActionSpec& spec = *specs[i];
        EXPECT_EQ(spec.key(), cases[i].key);
        EXPECT_EQ(spec.label(), cases[i].label);
        EXPECT_EQ(spec.main().key, spec.key());
        EXPECT_EQ(keyOutline(spec.extra()), cases[i].extra) << spec.key();
        const Json created = spec.create();
        EXPECT_EQ(compactText(created), cases[i].created) << spec.key();
        // The verb is always there, so a new object is recognised as its kind.
        EXPECT_EQ(actionSpecOf(created), &spec) << spec.key();
    }
    EXPECT_EQ(&actionSpecs(), &specs);
}

TEST(ActionSpecs, NewObjectsShareNothingWithTheSpecs) {
    Json vehicle = action("vehicle").create();
    vehicle["vehicle"]["map"] = "sea";
    Json branch = action("if").create();
    branch["then"].push_back(Json{{"message", "HI"}});
    EXPECT_EQ(compactText(action("vehicle").create()),
              R"({"vehicle":{"kind":"ship","map":"","x":0,"y":0}})");
    EXPECT_EQ(compactText(action("if").create()), R"({"if":"","then":[]})");
}

TEST(ActionSpecs, RecognitionTakesTheEarliestVerbOfTheTable) {
    const struct {
        const char* object;
        const char* key;  // nullptr: recognised as nothing
    } cases[] = {
        {R"({"message":"HI","give":"ring"})", "message"},
        {R"({"give":"ring","message":"HI"})", "message"},
        {R"({"give":null})", "give"},
        {R"({"value":1,"add":"gold"})", "add"},
        {R"({"then":[],"if":"x"})", "if"},
        {R"({"foo":1})", nullptr},
        {R"({})", nullptr},
        {R"(["message"])", nullptr},
        {R"("message")", nullptr},
        // Step verbs that are no action verbs are not actions.
        {R"({"say":"guard"})", nullptr},
    };
    for (const auto& c : cases) {
        const ActionSpec* spec = actionSpecOf(parseJson(c.object));
        if (c.key) {
            ASSERT_NE(spec, nullptr) << c.object;
            EXPECT_EQ(spec->key(), c.key) << c.object;
        } else {
            EXPECT_EQ(spec, nullptr) << c.object;
        }
    }
}

TEST(ActionSpecs, FieldsOfTheVerbs) {
    const std::string placeholder = kPlaceholderHelp;
    EXPECT_EQ(action("message").main().kind, FieldKind::longText);
    EXPECT_EQ(action("message").main().help, placeholder);
    EXPECT_EQ(action("read").main().title(), "Title");
    EXPECT_EQ(action("read").main().help,
              "heading of the text window; may be empty; " + placeholder);
    EXPECT_EQ(fieldAt(action("read").extra(), {"image"}).ref, RefKind::picture);
    EXPECT_EQ(fieldAt(action("read").extra(), {"text"}).help,
              "paragraphs separated by a blank line; scrolls if long; may be empty with a "
              "picture; " + placeholder);
    EXPECT_EQ(fieldAt(action("set").extra(), {"value"}).help,
              "number, true/false or text — matches the variable type");
    EXPECT_EQ(action("add").main().key, "add");
    EXPECT_EQ(action("add").main().ref, RefKind::variable);
    EXPECT_EQ(action("add").main().title(), "What");
    EXPECT_TRUE(action("heal").main().scalar);
    EXPECT_TRUE(fieldAt(action("join").extra(), {"level"}).scalar);
    EXPECT_EQ(fieldAt(action("xp").extra(), {"who"}).min, 1);
    EXPECT_EQ(action("cutscene").main().title(), "Cut-scene");
    EXPECT_EQ(action("shop").main().title(), "Shop");
    EXPECT_EQ(action("end_game").main().options, (std::vector<std::string>{"victory", "defeat"}));
    EXPECT_EQ(action("if").main().kind, FieldKind::condition);

    EXPECT_EQ(keyOutline(action("teleport").main().fields), "map x y");
    EXPECT_EQ(keyOutline(action("set_tile").main().fields), "tile x y map");
    EXPECT_EQ(keyOutline(action("vehicle").main().fields), "kind map x y facing");
    const auto& vehicle = action("vehicle").main().fields;
    EXPECT_EQ(fieldAt(vehicle, {"kind"}).options,
              (std::vector<std::string>{"ship", "horse", "balloon"}));
    EXPECT_EQ(fieldAt(vehicle, {"facing"}).options,
              (std::vector<std::string>{"west", "north", "east", "south"}));
    EXPECT_EQ(fieldAt(vehicle, {"facing"}).defaultValue, Json("west"));
    EXPECT_TRUE(fieldAt(vehicle, {"map"}).required);
    EXPECT_EQ(fieldAt(action("teleport").main().fields, {"map"}).ref, RefKind::place);
    EXPECT_TRUE(fieldAt(action("set_tile").main().fields, {"tile"}).required);
}

TEST(ActionPresets, BuildTheReadyMadeSequences) {
    const struct {
        const char* label;
        const char* built;
    } cases[] = {
        {"Reward: message + gold + XP",
         R"([{"message":"WELL DONE!"},{"add":"gold","value":100},{"xp":50}])"},
        {"Hand over an item (take one, give another)",
         R"([{"take":""},{"give":""},{"message":"THANK YOU."}])"},
        {"Quest step: set variable + message",
         R"([{"set":"","value":1},{"message":"YOUR QUEST BEGINS."}])"},
        {"Ambush: message + fight", R"([{"message":"AMBUSH!"},{"combat":"","count":0}])"},
        {"Open a passage: message + change a tile",
         R"([{"message":"A PASSAGE OPENS!"},{"set_tile":{"x":0,"y":0,"tile":""}}])"},
        {"Only if the party has an item…",
         R"j([{"if":"has_item(\"\")","then":[{"message":"IT FITS."}],)j"
         R"("else":[{"message":"NOTHING HAPPENS."}]}])"},
    };
    const auto& presets = actionPresets();
    ASSERT_EQ(presets.size(), std::size(cases));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].label, cases[i].label);
        Json first = presets[i].build();
        EXPECT_EQ(compactText(first), cases[i].built) << presets[i].label;
        // Every action of a preset is one the list editor recognises.
        for (const Json& a : first) EXPECT_NE(actionSpecOf(a), nullptr) << compactText(a);
        first[0]["changed"] = true;
        EXPECT_EQ(compactText(presets[i].build()), cases[i].built) << presets[i].label;
    }
}

} // namespace
} // namespace kestrune
