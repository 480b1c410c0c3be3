/*
 * Holds the table of action specs to literal expectations: its order, labels, fields, help texts
 * and the JSON that new actions start with. The tests read the shared table through actionSpecs()
 * and walk it by index beside an expected list, so a spec that is inserted, removed or moved must
 * be matched at the same position in both long lists here. Created objects are also fed back into
 * actionSpecOf(), which ties creation to recognition. The presets are built from the same verbs
 * and checked the same way. Results that are created or built are altered and made again, to show
 * that the table keeps no trace of the change.
 */
#include <gtest/gtest.h>

#include <set>

#include "kestrune_editor/schema/action_specs.hpp"
#include "kestrune_editor/schema/help_texts.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::expectRows;
using testing::fieldAt;
using testing::FieldRow;
using testing::keyOutline;

// Searches the table by key and returns a reference to the spec held there, not a copy. An unknown
// key throws, so a misspelled verb in a test ends as a reported failure with its name instead of a
// null dereference.
const ActionSpec& action(const std::string& key) {
    for (const ActionSpec* spec : actionSpecs()) {
        if (spec->key() == key) return *spec;
    }
    throw std::out_of_range("no action " + key);
}

// Rows are compared by position, so the order of the cases is itself under test. That order also
// decides which verb wins when an object holds several.
TEST(ActionSpecs, TableOrderLabelsAndNewObjects) {
    const struct {
        const char* key;
        const char* label;
        const char* created;
        // Keys of the fields beyond the verb's own, separated by spaces in their order; empty when
        // the verb has none.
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
    // Must be an ASSERT: the loop indexes both lists with the same i, and going on with unequal
    // sizes could read past the end of the cases.
    ASSERT_EQ(specs.size(), std::size(cases));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ActionSpec& spec = *specs[i];
        EXPECT_EQ(spec.key(), cases[i].key);
        EXPECT_EQ(spec.label(), cases[i].label);
        // The main field is stored under the verb itself, so the key that names the action also
        // holds its principal value, as in {"xp":50}.
        EXPECT_EQ(spec.main().key, spec.key());
        EXPECT_EQ(keyOutline(spec.extra()), cases[i].extra) << spec.key();
        // Optional fields without a default are left out of the new object. The xp action starts
        // as {"xp":50} although it also has a who field, and the if action starts with then but no
        // else.
        const Json created = spec.create();
        EXPECT_EQ(compactText(created), cases[i].created) << spec.key();
        // The verb is always there, so a new object is recognised as its kind.
        EXPECT_EQ(actionSpecOf(created), &spec) << spec.key();
    }
    // Repeated calls must give the same table object. Comparing spec addresses, as done with
    // actionSpecOf() above, relies on the specs staying in one place.
    EXPECT_EQ(&actionSpecs(), &specs);
}

// Changes a nested value and a nested array of two created objects, then creates both again. If
// the nested defaults were shared, the map "sea" or the added message would turn up in the next
// new action.
TEST(ActionSpecs, NewObjectsShareNothingWithTheSpecs) {
    Json vehicle = action("vehicle").create();
    vehicle["vehicle"]["map"] = "sea";
    Json branch = action("if").create();
    branch["then"].push_back(Json{{"message", "HI"}});
    EXPECT_EQ(compactText(action("vehicle").create()),
              R"({"vehicle":{"kind":"ship","map":"","x":0,"y":0}})");
    EXPECT_EQ(compactText(action("if").create()), R"({"if":"","then":[]})");
}

// The winner is the verb that stands first in the table, not the key that stands first in the
// object. With both give and message present the result is message in either key order, because
// message is the first row and give the fifth. Only keys of an object count: an array or a plain
// string containing "message" is recognised as nothing.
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
            // Stops before the next line would dereference a null spec.
            ASSERT_NE(spec, nullptr) << c.object;
            EXPECT_EQ(spec->key(), c.key) << c.object;
        } else {
            EXPECT_EQ(spec, nullptr) << c.object;
        }
    }
}

TEST(ActionSpecs, FieldsOfTheVerbs) {
    // The shared placeholder text is either the whole help of a field, as for message, or is
    // joined to the field's own help after "; ", as for read.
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
    // The title and the key are independent: the field is shown as "What" but is still stored
    // under "add".
    EXPECT_EQ(action("add").main().key, "add");
    EXPECT_EQ(action("add").main().ref, RefKind::variable);
    EXPECT_EQ(action("add").main().title(), "What");
    // A scalar text field can hold a word or a number. Heal accepts "all" as well as an HP amount,
    // and the amount has to be stored as a JSON number, not as a string of digits.
    EXPECT_TRUE(action("heal").main().scalar);
    EXPECT_TRUE(fieldAt(action("join").extra(), {"level"}).scalar);
    EXPECT_EQ(fieldAt(action("xp").extra(), {"who"}).min, 1);
    EXPECT_EQ(action("cutscene").main().title(), "Cut-scene");
    EXPECT_EQ(action("shop").main().title(), "Shop");
    // Comparing whole vectors fixes the order of the choices as well as their names.
    EXPECT_EQ(action("end_game").main().options, (std::vector<std::string>{"victory", "defeat"}));
    EXPECT_EQ(action("if").main().kind, FieldKind::condition);

    EXPECT_EQ(keyOutline(action("teleport").main().fields), "map x y");
    // The order of the form differs from the order of the stored object: the form lists tile
    // first, while a new set_tile is written as x, y, tile. The optional map is offered in the
    // form but not written at the start.
    EXPECT_EQ(keyOutline(action("set_tile").main().fields), "tile x y map");
    EXPECT_EQ(keyOutline(action("vehicle").main().fields), "kind map x y facing");
    const auto& vehicle = action("vehicle").main().fields;
    EXPECT_EQ(fieldAt(vehicle, {"kind"}).options,
              (std::vector<std::string>{"ship", "horse", "balloon"}));
    EXPECT_EQ(fieldAt(vehicle, {"facing"}).options,
              (std::vector<std::string>{"west", "north", "east", "south"}));
    // This default belongs to the field alone. A new vehicle takes the default of the whole
    // object, which has no facing key, so "west" is not written into it.
    EXPECT_EQ(fieldAt(vehicle, {"facing"}).defaultValue, Json("west"));
    EXPECT_TRUE(fieldAt(vehicle, {"map"}).required);
    EXPECT_EQ(fieldAt(action("teleport").main().fields, {"map"}).ref, RefKind::place);
    EXPECT_TRUE(fieldAt(action("set_tile").main().fields, {"tile"}).required);
}

// A preset builds an array of several actions with blank ids to be filled in. Its values can
// differ from those of a newly created action: the ambush writes count 0, which means a rolled
// group size, while a new combat starts with count 1.
TEST(ActionPresets, BuildTheReadyMadeSequences) {
    const struct {
        const char* label;
        // One expected text uses the raw string delimiter j because it contains a closing bracket
        // followed by a quote, which would end a plain raw string too early.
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
    // Guards the shared index of the loop in the same way as for the specs.
    ASSERT_EQ(presets.size(), std::size(cases));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].label, cases[i].label);
        Json first = presets[i].build();
        EXPECT_EQ(compactText(first), cases[i].built) << presets[i].label;
        // Every action of a preset is one the list editor recognises.
        for (const Json& a : first) EXPECT_NE(actionSpecOf(a), nullptr) << compactText(a);
        // Alters the first action of the built array and builds again. The second result must
        // match the untouched text, so each build has to hand out its own array.
        first[0]["changed"] = true;
        EXPECT_EQ(compactText(presets[i].build()), cases[i].built) << presets[i].label;
    }
}

// The verb's own field, then the further ones, as one form.
std::vector<FieldSpec> fieldsOf(const ActionSpec& spec) {
    // Copies the specs into a new vector, with the main field first. The expected rows therefore
    // start with the verb and go on with the further fields in table order.
    std::vector<FieldSpec> fields{spec.main()};
    fields.insert(fields.end(), spec.extra().begin(), spec.extra().end());
    return fields;
}

// Every field of every action, row by row: kind, label, reference kind,
// required flag, default (with its JSON type), bounds, options in the order
// offered, scalar flag and the exact help text.
TEST(ActionSpecs, EveryFieldRow) {
    const std::string ph = kPlaceholderHelp;
    // Each row gives a path, a line of attributes and the help text. Fields inside an object are
    // written with a slash, such as teleport/map, and follow the row of the object itself. An
    // attribute is named only where it is set, so a missing def differs from def="" or def=0: then
    // has def=[] and else has no default at all. Quotes in def show the JSON type, so def="all" is
    // a string and def=50 a number.
    const struct {
        const char* key;
        std::vector<FieldRow> rows;
    } cases[] = {
        {"message",
         {
             {"message", "longText def=\"\"", ph},
         }},
        {"read",
         {
             {"read", "text label=Title def=\"\"",
              "heading of the text window; may be empty; " + ph},
             {"image", "ref label=Picture ref=picture",
              "optional, shown above the text; import pictures on the Art & sound page (PNG up to "
              "256×128)"},
             {"text", "longText def=\"\"",
              "paragraphs separated by a blank line; scrolls if long; may be empty with a "
              "picture; " +
                  ph},
         }},
        {"set",
         {
             {"set", "ref label=Variable ref=variable", ""},
             {"value", "text def=0", "number, true/false or text — matches the variable type"},
         }},
        {"add",
         {
             {"add", "ref label=What ref=variable", "gold, food or an int variable"},
             {"value", "integer def=1", ""},
         }},
        {"give",
         {
             {"give", "ref label=Item ref=item", ""},
         }},
        {"take",
         {
             {"take", "ref label=Item ref=item", ""},
         }},
        {"xp",
         {
             {"xp", "integer def=50 min=0", ""},
             {"who", "integer min=1", "member number; empty = every living member"},
         }},
        {"heal",
         {
             {"heal", "text def=\"all\" scalar", "\"all\", \"party\" or an HP amount"},
         }},
        {"cure",
         {
             {"cure", "text def=\"all\" scalar", "\"all\", \"party\" or a member number"},
         }},
        {"level_up",
         {
             {"level_up", "boolean def=true", ""},
         }},
        {"join",
         {
             {"join", "ref label=NPC ref=npc", ""},
             {"level", "text scalar",
              "optional: a level number, or \"leader\" = the leader's level; empty = the class "
              "start level"},
         }},
        {"leave",
         {
             {"leave", "ref label=NPC ref=npc",
              "a recruited NPC; its gear goes back to the stock and it is found on its map again"},
         }},
        {"remove_npc",
         {
             {"remove_npc", "ref label=NPC ref=npc", ""},
             {"forever", "boolean",
              "off: gone until the map is entered again; on: gone for the rest of the game"},
         }},
        {"teleport",
         {
             {"teleport", "object def={\"map\":\"\",\"x\":0,\"y\":0}", ""},
             {"teleport/map", "ref ref=place req", "a map, or a dungeon (its first level at x, y)"},
             {"teleport/x", "integer def=0 min=0", ""},
             {"teleport/y", "integer def=0 min=0", ""},
         }},
        {"set_tile",
         {
             {"set_tile", "object def={\"x\":0,\"y\":0,\"tile\":\"\"}", ""},
             {"set_tile/tile", "ref ref=tile req", ""},
             {"set_tile/x", "integer def=0 min=0", ""},
             {"set_tile/y", "integer def=0 min=0", ""},
             {"set_tile/map", "ref ref=map", "empty = the current map (maps only, not dungeons)"},
         }},
        {"vehicle",
         {
             {"vehicle", "object def={\"kind\":\"ship\",\"map\":\"\",\"x\":0,\"y\":0}", ""},
             {"vehicle/kind", "choice def=\"ship\" opts=ship,horse,balloon", ""},
             {"vehicle/map", "ref ref=map req", ""},
             {"vehicle/x", "integer def=0 min=0", ""},
             {"vehicle/y", "integer def=0 min=0", ""},
             {"vehicle/facing", "choice def=\"west\" opts=west,north,east,south", ""},
         }},
        {"combat",
         {
             {"combat", "ref label=Monster ref=monster", ""},
             {"count", "integer def=1 min=0", "0 = roll the monster group size"},
         }},
        {"shop",
         {
             {"shop", "ref ref=shop", ""},
         }},
        {"cutscene",
         {
             {"cutscene", "ref label=Cut-scene ref=cutscene",
              "plays after this input; the actions below it run at once (put follow-ups in its "
              "\"then\")"},
         }},
        {"sound",
         {
             {"sound", "ref ref=sound", ""},
         }},
        {"music",
         {
             {"music", "ref ref=music", ""},
         }},
        {"end_game",
         {
             {"end_game", "choice def=\"victory\" opts=victory,defeat", ""},
         }},
        {"if",
         {
             {"if", "condition def=\"\"", ""},
             {"then", "actions def=[]", ""},
             {"else", "actions", ""},
         }},
    };
    const auto& specs = actionSpecs();
    // A verb added to the table needs a row here too; the ASSERT ends the test before unequal
    // lists are indexed.
    ASSERT_EQ(specs.size(), std::size(cases));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // Confirms that the row and the spec belong to the same verb, since a shifted list would
        // otherwise show up only as a run of confusing field differences.
        EXPECT_EQ(specs[i]->key(), cases[i].key);
        expectRows(fieldsOf(*specs[i]), cases[i].rows, cases[i].key);
    }
}

} // namespace
} // namespace kestrune
