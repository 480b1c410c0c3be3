/*
 * Pins the editor's form descriptions for things placed on maps and in dungeon rooms: NPCs,
 * objects, events, entrances and room monsters. Each spec accessor hands out an EntitySpec, and
 * the tests read its metadata, the JSON it creates and its tree of fields, reaching nested fields
 * by key path through fieldAt. Most comparisons are on exact text or order, so moving a field or
 * rewording a help text fails here just as a changed default does. The case tables hold references
 * to specs and fields, so they rely on the accessors returning objects that outlive the tables.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/schema/help_texts.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::expectRows;
using testing::fieldAt;
using testing::FieldRow;
using testing::keyOutline;
using testing::shownFor;

// keyOutline writes a field tree as one string, with sub-fields in parentheses after their parent.
// Under topics, for instance, ask(yes(text actions) no(text actions)) is three levels of nesting,
// so one string comparison covers both order and depth.
TEST(MapEntitySpecs, KindsTitlesFilesAndFieldOutlines) {
    const struct {
        const EntitySpec& spec;
        const char* kind;
        const char* title;
        const char* file;
        const char* listKey;
        const char* outline;
    } cases[] = {
        {npcSpec(), "npc", "NPCs", "maps/*.json", "npcs",
         "id name pronoun sprite x y movement look greeting job health "
         "topics(words text if once id actions ask(yes(text actions) no(text actions))) "
         "unknown bye turnAway shop joinClass monster guard if"},
        {objectSpec(), "object", "Objects", "maps/*.json", "objects",
         "type x y gold items trap if id"},
        {eventSpec(), "event", "Events", "maps/*.json", "events",
         "trigger x y w h item if once id actions"},
        {entranceSpec(), "entrance", "Entrances", "maps/*.json", "entrances", "x y target tx ty"},
        {roomMonsterSpec(), "room monster", "Monsters", "dungeons/*.json", "monsters",
         "monster x y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.spec.kind(), c.kind);
        EXPECT_EQ(c.spec.title(), c.title);
        EXPECT_EQ(c.spec.file(), c.file);
        EXPECT_EQ(c.spec.listKey(), c.listKey);
        EXPECT_EQ(keyOutline(c.spec.fields()), c.outline) << c.kind;
        // No kind here has an id prefix, a template or hidden keys. A kind that gains one needs
        // its own expectation instead of this shared one.
        EXPECT_FALSE(c.spec.idPrefix());
        EXPECT_FALSE(c.spec.entityTemplate());
        EXPECT_TRUE(c.spec.hiddenKeys().empty());
    }
    // These sizes count top-level fields, not nested ones. The NPC form has 20 here but 33 rows in
    // EveryFieldRow, because topics adds 13 descendants.
    EXPECT_EQ(npcSpec().fields().size(), 20u);
    EXPECT_EQ(objectSpec().fields().size(), 8u);
    EXPECT_EQ(eventSpec().fields().size(), 10u);
    EXPECT_EQ(entranceSpec().fields().size(), 5u);
    EXPECT_EQ(roomMonsterSpec().fields().size(), 3u);
}

TEST(MapEntitySpecs, MapListsInTreeOrderAndBuiltOnce) {
    const auto& specs = mapEntitySpecs();
    // ASSERT rather than EXPECT, because the indexing below would read past the end of a shorter
    // list.
    ASSERT_EQ(specs.size(), 4u);
    // Addresses are compared, not contents: the list must point at the very objects the accessors
    // return. The room monster spec belongs to dungeon files and is not in this list.
    EXPECT_EQ(specs[0], &npcSpec());
    EXPECT_EQ(specs[1], &objectSpec());
    EXPECT_EQ(specs[2], &eventSpec());
    EXPECT_EQ(specs[3], &entranceSpec());
    // A second call must give back the same container, so callers may keep references and pointers
    // into it.
    EXPECT_EQ(&mapEntitySpecs(), &specs);
}

TEST(MapEntitySpecs, CreateGivesTheNewEntityOfEachKind) {
    // The expected text holds just the fields that have a default, in form order, plus the id for
    // an NPC. Object gold, for example, has a minimum but no default, so a new chest has no gold
    // key.
    const struct {
        const EntitySpec& spec;
        const char* expected;
    } cases[] = {
        {npcSpec(), R"({"id":"npc_1","name":"Stranger","pronoun":"they","sprite":"npc_villager",)"
                    R"("x":0,"y":0,"movement":"fixed","look":""})"},
        {objectSpec(), R"({"type":"chest","x":0,"y":0})"},
        {eventSpec(), R"({"trigger":"step","actions":[]})"},
        {entranceSpec(), R"({"x":0,"y":0,"target":""})"},
        {roomMonsterSpec(), R"({"monster":"","x":5,"y":3})"},
    };
    for (const auto& c : cases) {
        // Every kind is given the id "npc_1", but it shows up in the NPC alone; the other forms
        // either have no id field or leave it out of a new entity.
        EXPECT_EQ(compactText(c.spec.create("npc_1")), c.expected) << c.spec.kind();
    }
    // With nothing passed in as taken, numbering starts at 1, even though the NPC spec reports no
    // idPrefix.
    EXPECT_EQ(npcSpec().freshId({}), "npc_1");
    EXPECT_EQ(compactText(eventSpec().create("")), R"({"trigger":"step","actions":[]})");
}

TEST(MapEntitySpecs, NewEventListsAreIndependent) {
    Json first = eventSpec().create("");
    // Changes the first event's actions array in place. If create() handed out a shared default
    // array, the message would turn up in the next new event as well.
    first["actions"].push_back(Json{{"message", "HI"}});
    EXPECT_EQ(compactText(eventSpec().create("")), R"({"trigger":"step","actions":[]})");
}

TEST(MapEntitySpecs, VisibilityFollowsTheHoldingObject) {
    const FieldSpec& gold = fieldAt(objectSpec().fields(), {"gold"});
    const FieldSpec& items = fieldAt(objectSpec().fields(), {"items"});
    const FieldSpec& trap = fieldAt(objectSpec().fields(), {"trap"});
    const FieldSpec& item = fieldAt(eventSpec().fields(), {"item"});
    // The holder is the JSON object that contains the field. A chest shows gold, items and trap,
    // while a missing type hides gold even though new objects default to "chest". A type of the
    // wrong JSON kind, or a holder that is an array, must give false rather than throw. The item
    // row with "step" shows that a stored value does not keep a field visible once the trigger no
    // longer matches.
    const struct {
        const FieldSpec& field;
        const char* holder;
        bool shown;
    } cases[] = {
        {gold, R"({"type":"chest"})", true},
        {items, R"({"type":"chest"})", true},
        {trap, R"({"type":"chest"})", true},
        {gold, R"({"type":"ship"})", false},
        {items, R"({"type":"ship"})", false},
        {trap, R"({"type":"ship"})", false},
        {gold, R"({})", false},
        {gold, R"({"type":["chest"]})", false},
        {gold, R"([1])", false},
        {item, R"({"trigger":"use_item"})", true},
        {item, R"({"trigger":"step","item":"key"})", false},
        {item, R"({})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownFor(c.field, parseJson(c.holder)), c.shown)
            << c.field.key << " for " << c.holder;
    }
    // These keys carry no visibility rule at all, which is different from a rule that happens to
    // return true.
    for (const char* key : {"type", "x", "y", "if", "id"}) {
        EXPECT_FALSE(fieldAt(objectSpec().fields(), {key}).visibleIf) << key;
    }
}

TEST(MapEntitySpecs, OptionOrdersLabelsAndBounds) {
    using Options = std::vector<std::string>;
    // The vectors are compared in order, since this is the order offered to the user. Pronouns
    // keep a hand-picked order with "it" last; the other lists in this test are alphabetical.
    const auto& npc = npcSpec().fields();
    EXPECT_EQ(fieldAt(npc, {"pronoun"}).options, (Options{"he", "she", "they", "it"}));
    EXPECT_EQ(fieldAt(npc, {"movement"}).options,
              (Options{"fixed", "follow", "hostile", "wander"}));
    EXPECT_EQ(fieldAt(objectSpec().fields(), {"type"}).options,
              (Options{"balloon", "chest", "horse", "ship"}));
    EXPECT_EQ(fieldAt(objectSpec().fields(), {"trap"}).options,
              (Options{"acid", "bomb", "poison", "sleep"}));
    EXPECT_EQ(fieldAt(eventSpec().fields(), {"trigger"}).options,
              (Options{"descend", "enter", "klimb", "look", "search", "step", "turn",
                       "use_item"}));

    // The key "if" gets two labels: "Only if" on a topic and "Present only if" on the NPC itself,
    // where the condition decides whether the NPC is there.
    EXPECT_EQ(fieldAt(npc, {"topics", "if"}).title(), "Only if");
    EXPECT_EQ(fieldAt(npc, {"topics", "id"}).title(), "Save id");
    EXPECT_EQ(fieldAt(npc, {"topics", "ask"}).title(), "Yes/no question");
    EXPECT_EQ(fieldAt(npc, {"if"}).title(), "Present only if");
    EXPECT_EQ(fieldAt(npc, {"turnAway"}).title(), "Turn away %");
    // The row table below lists no label for joinClass, so this title is derived from the key:
    // joinClass becomes "Join class".
    EXPECT_EQ(fieldAt(npc, {"joinClass"}).title(), "Join class");
    EXPECT_EQ(fieldAt(npc, {"turnAway"}).min, 0);
    EXPECT_EQ(fieldAt(npc, {"turnAway"}).max, 100);
    EXPECT_EQ(fieldAt(roomMonsterSpec().fields(), {"y"}).max, 10);
    // A width starts at 1, whereas the event's x and y may be 0: a rectangle needs at least one
    // column, but a position may be the first one.
    EXPECT_EQ(fieldAt(eventSpec().fields(), {"w"}).min, 1);

    EXPECT_EQ(fieldAt(npc, {"name"}).nameKind, "person");
    EXPECT_TRUE(fieldAt(npc, {"topics", "words"}).required);
    EXPECT_FALSE(fieldAt(npc, {"topics", "id"}).required);
    // A new topic item starts empty: no sub-field of topics has a default.
    for (const FieldSpec& sub : fieldAt(npc, {"topics"}).fields) {
        EXPECT_FALSE(sub.defaultValue) << sub.key;
    }
    EXPECT_EQ(fieldAt(objectSpec().fields(), {"items"}).ref, RefKind::item);
    EXPECT_EQ(fieldAt(entranceSpec().fields(), {"target"}).ref, RefKind::place);
}

TEST(MapEntitySpecs, HelpTexts) {
    // Held as a std::string so that a string literal can be joined to it with + further down.
    const std::string placeholder = kPlaceholderHelp;
    // The full wording is spelled out once here; the checks below compare with the constant, so an
    // edit to the placeholder text needs changing in this one expectation.
    EXPECT_EQ(placeholder,
              "{name} = the leader's name, {name2}… = member 2…; {class}; {he} {him} {his} "
              "{himself} {man} {sir} {lad} follow the leader's sex ({He} = capitalised); "
              "{var:id} = a variable's value");
    const auto& npc = npcSpec().fields();
    EXPECT_EQ(fieldAt(npc, {"look"}).help, "\"You see <look>.\"; " + placeholder);
    for (const char* key : {"greeting", "job", "health", "unknown", "bye"}) {
        EXPECT_EQ(fieldAt(npc, {key}).help, placeholder) << key;
    }
    EXPECT_EQ(fieldAt(npc, {"topics", "ask", "no", "text"}).help, placeholder);
    // Topics, objects and events must share this exact wording, because each is a list whose
    // entries are remembered by id or else by position.
    const std::string saveId =
        "optional, unique in this list; saved games remember \"once\" and opened chests by it "
        "(else by position, which changes when you add or move entries)";
    EXPECT_EQ(fieldAt(npc, {"topics", "id"}).help, saveId);
    EXPECT_EQ(fieldAt(objectSpec().fields(), {"id"}).help, saveId);
    EXPECT_EQ(fieldAt(eventSpec().fields(), {"id"}).help, saveId);
    EXPECT_EQ(fieldAt(eventSpec().fields(), {"x"}).help, "empty = whole map");
    EXPECT_EQ(fieldAt(entranceSpec().fields(), {"tx"}).help, "arrival x (default: target start)");
    EXPECT_EQ(fieldAt(npc, {"monster"}).help, "fights as (hostile/guard)");
}

// Every field of every form, row by row: kind, label, reference kind,
// required flag, default (with its JSON type), bounds, options in the order
// offered, whether a visibility rule is set, and the exact help text.
TEST(MapEntitySpecs, EveryFieldRow) {
    const std::string ph = kPlaceholderHelp;
    const std::string saveId =
        "optional, unique in this list; saved games remember \"once\" and opened chests by it "
        "(else by position, which changes when you add or move entries)";
    // Paths use slashes, and each parent row comes directly before its descendants. In the second
    // column a default is written as JSON, so def="" is an empty string, def=0 a number and def=[]
    // an empty array; no def means a new entity lacks that key.
    const std::vector<FieldRow> npc = {
        {"id", "text req", "lowercase_snake_case, unique"},
        {"name", "text req def=\"Stranger\" name=person", ""},
        {"pronoun", "choice def=\"they\" opts=he,she,they,it", ""},
        {"sprite", "ref ref=sprite def=\"npc_villager\"", ""},
        {"x", "integer def=0 min=0", ""},
        {"y", "integer def=0 min=0", ""},
        {"movement", "choice def=\"fixed\" opts=fixed,follow,hostile,wander", ""},
        {"look", "text def=\"\"", "\"You see <look>.\"; " + ph},
        {"greeting", "longText", ph},
        {"job", "longText", ph},
        {"health", "longText", ph},
        {"topics", "list", ""},
        {"topics/words", "textList req", "first 4 letters are matched"},
        {"topics/text", "longText req", ph},
        {"topics/if", "condition label=Only if", ""},
        {"topics/once", "boolean", ""},
        {"topics/id", "text label=Save id", saveId},
        {"topics/actions", "actions", ""},
        {"topics/ask", "object label=Yes/no question", ""},
        {"topics/ask/yes", "object", ""},
        {"topics/ask/yes/text", "longText", ph},
        {"topics/ask/yes/actions", "actions", ""},
        {"topics/ask/no", "object", ""},
        {"topics/ask/no/text", "longText", ph},
        {"topics/ask/no/actions", "actions", ""},
        {"unknown", "longText", ph},
        {"bye", "longText", ph},
        {"turnAway", "integer label=Turn away % min=0 max=100", ""},
        {"shop", "ref ref=shop", "talking opens this shop"},
        {"joinClass", "ref ref=klass", "set to let the NPC join"},
        {"monster", "ref ref=monster", "fights as (hostile/guard)"},
        {"guard", "boolean", ""},
        {"if", "condition label=Present only if", ""},
    };
    expectRows(npcSpec().fields(), npc, "npc");
    // "vis" records that a visibility rule exists, not what it decides;
    // VisibilityFollowsTheHoldingObject covers the outcome.
    const std::vector<FieldRow> object = {
        {"type", "choice def=\"chest\" opts=balloon,chest,horse,ship", ""},
        {"x", "integer def=0 min=0", ""},
        {"y", "integer def=0 min=0", ""},
        {"gold", "integer min=0 vis", ""},
        {"items", "intMap ref=item vis", ""},
        {"trap", "choice opts=acid,bomb,poison,sleep vis", ""},
        {"if", "condition label=Present only if", ""},
        {"id", "text label=Save id", saveId},
    };
    expectRows(objectSpec().fields(), object, "object");
    // x, y, w and h have bounds but no defaults, so a new event has no rectangle, which the help
    // for x describes as the whole map.
    const std::vector<FieldRow> event = {
        {"trigger",
         "choice req def=\"step\" opts=descend,enter,klimb,look,search,step,turn,use_item", ""},
        {"x", "integer min=0", "empty = whole map"},
        {"y", "integer min=0", ""},
        {"w", "integer min=1", ""},
        {"h", "integer min=1", ""},
        {"item", "ref ref=item vis", ""},
        {"if", "condition label=Only if", ""},
        {"once", "boolean", ""},
        {"id", "text label=Save id", saveId},
        {"actions", "actions def=[]", ""},
    };
    expectRows(eventSpec().fields(), event, "event");
    const std::vector<FieldRow> entrance = {
        {"x", "integer def=0 min=0", ""},
        {"y", "integer def=0 min=0", ""},
        {"target", "ref ref=place req def=\"\"", ""},
        {"tx", "integer min=0", "arrival x (default: target start)"},
        {"ty", "integer min=0", ""},
    };
    expectRows(entranceSpec().fields(), entrance, "entrance");
    // Room coordinates have an upper bound of 10, unlike map positions, whose rows set no maximum.
    // The defaults 5 and 3 lie inside that range.
    const std::vector<FieldRow> roomMonster = {
        {"monster", "ref ref=monster req def=\"\"", ""},
        {"x", "integer def=5 min=0 max=10", ""},
        {"y", "integer def=3 min=0 max=10", ""},
    };
    expectRows(roomMonsterSpec().fields(), roomMonster, "room monster");
}

} // namespace
} // namespace kestrune
