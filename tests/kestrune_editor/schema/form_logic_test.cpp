/*
 * Checks the functions that decide what a form shows and what an edit stores: visible fields,
 * check boxes, chips, item titles, reference lists, integer maps, and the action specs and extra
 * fields of an item. Most of them take the stored Json by pointer, with a null pointer for an
 * absent value. The edits return a fresh Json instead of changing the stored one, and a null
 * result tells the caller to remove the key. Most expectations on edits pass through text(), so
 * that one string comparison covers both a new value and a removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/action_specs.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/schema/form_logic.hpp"
#include "kestrune_editor/schema/step_specs.hpp"

namespace kestrune {
namespace {

std::string text(const Json& value) { return value.is_null() ? "removed" : compactText(value); }

// The pointers are borrowed from the field list given to visibleFields, so that list must outlive
// the call; the keys are copied.
std::vector<std::string> keysOf(const std::vector<const FieldSpec*>& fields) {
    std::vector<std::string> keys;
    for (const FieldSpec* field : fields) keys.push_back(field->key);
    return keys;
}

TEST(FormLogic, VisibleFieldsFollowTheHolder) {
    const auto& fields = objectSpec().fields();
    const Json ship = Json::parse(R"({"type": "ship", "gold": 5})");
    const Json chest = Json::parse(R"({"type": "chest", "gold": 5})");
    const auto shipKeys = keysOf(visibleFields(fields, &ship));
    const auto chestKeys = keysOf(visibleFields(fields, &chest));
    // Both holders store gold, yet only the chest shows it: the type decides, and a stored value
    // does not force a hidden field into view.
    for (const char* key : {"gold", "items", "trap"}) {
        EXPECT_EQ(std::count(shipKeys.begin(), shipKeys.end(), key), 0) << key;
        EXPECT_EQ(std::count(chestKeys.begin(), chestKeys.end(), key), 1) << key;
    }
    // A holder that is no object counts as no holder at all.
    const Json list = Json::array();
    EXPECT_EQ(visibleFields(fields, &list).size(), visibleFields(fields, nullptr).size());
}

TEST(FormLogic, CheckBoxesCycle) {
    const Json absent;
    const Json yes = true;
    const Json no = false;
    const Json odd = 3;
    EXPECT_EQ(checkStateOf(nullptr, false), CheckState::undecided);
    EXPECT_EQ(checkStateOf(&odd, true), CheckState::unticked);
    // With false as the second argument the box has three states and a click moves absent to
    // false, false to true, and true back to absent.
    EXPECT_EQ(text(nextBooleanValue(nullptr, false)), "false");
    EXPECT_EQ(text(nextBooleanValue(&no, false)), "true");
    EXPECT_EQ(text(nextBooleanValue(&yes, false)), "removed");
    // With true there is no way back to absent: the box starts at true and then alternates. The
    // stored 3 reads as unticked, so a click replaces it with true.
    EXPECT_EQ(text(nextBooleanValue(nullptr, true)), "true");
    EXPECT_EQ(text(nextBooleanValue(&yes, true)), "false");
    EXPECT_EQ(text(nextBooleanValue(&odd, true)), "true");
}

TEST(FormLogic, ChipsMarkStoredTextsInChipOrder) {
    const FieldSpec flags{.key = "flags", .kind = FieldKind::flags, .options = {"a", "b", "d"}};
    const Json stored = Json::parse(R"(["b", "zz", 4])");
    const auto chips = chipsOf(flags, &stored);
    // Three options plus the stored "zz", which is no option and so goes last. The number 4 gets
    // no chip.
    ASSERT_EQ(chips.size(), 4u);
    std::string shown;
    for (const Chip& chip : chips) shown += chip.text + (chip.marked ? "* " : " ");
    EXPECT_EQ(shown, "a b* d zz* ");
    // The new value is built from the marked chips alone, so unmarking b also loses the 4 that had
    // no chip.
    const Json lessB = toggledChips(chips, 1);
    EXPECT_EQ(text(lessB), R"(["zz"])");
    const auto after = chipsOf(flags, &lessB);
    // Index 3 is now the only marked chip; without it the key is removed instead of holding an
    // empty list.
    EXPECT_EQ(text(toggledChips(after, 3)), "removed");
    EXPECT_EQ(text(toggledChips(chipsOf(flags, nullptr), 0)), R"(["a"])");
}

TEST(FormLogic, DefaultsAndTitlesOfItems) {
    // A field without a default adds no key, so a new item starts without it.
    EXPECT_EQ(text(defaultsOf({FieldSpec{.key = "a", .kind = FieldKind::text}})), "{}");
    EXPECT_EQ(text(defaultsOf({FieldSpec{.key = "a", .kind = FieldKind::text, .defaultValue = Json("x")},
                               FieldSpec{.key = "b", .kind = FieldKind::text},
                               FieldSpec{.key = "c", .kind = FieldKind::integer, .defaultValue = Json(2)}})),
              R"({"a":"x","c":2})");
    const std::string forty(40, 'x');
    // An id comes first, an empty one gives way to the joined words, and a numeric id or empty
    // texts leave only the number. Texts are cut after 40 characters, not bytes: the last case has
    // é and 40 x, which is 41 characters in 42 bytes, and keeps é and 39 x.
    const struct {
        Json item;
        std::string title;
    } cases[] = {
        {Json::parse(R"({"id": "guard", "name": "G"})"), "#1: guard"},
        {Json::parse(R"({"id": "", "words": ["hello", "hi"]})"), "#1: hello, hi"},
        {Json::parse(R"({"id": 3, "words": [], "text": ""})"), "#1"},
        {Json(5), "#1"},
        {Json{{"text", forty}}, "#1: " + std::string(forty)},
        {Json{{"text", forty + "y"}}, "#1: " + forty + "…"},
        {Json{{"text", std::string(42, 'x').replace(0, 2, "é")}}, "#1: é" + std::string(39, 'x') + "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(itemTitle(c.item, 0), c.title);
    EXPECT_EQ(itemTitle(Json::object(), 2), "#3");
}

TEST(FormLogic, SceneActorIdsOfTheCutsceneHoldingThePath) {
    const ModuleDocument doc = ModuleDocument::fromJson(
        {{"cutscenes.json", Json::parse(R"({"cutscenes": [{"id": "a", "actors": [{"id": "x"}]},
            {"id": "b", "actors": [{"id": "guard"}, {"name": "no id"}, {"id": ""}, 7, {"id": "cat"}]}]})")},
         {"items.json", Json::parse(R"({"cutscenes": [{"actors": [{"id": "x"}]}]})")}},
        DirectoryFileStore("unused"));
    // Index 1 picks cutscene b, although the steps named after it do not exist. Actors with a
    // missing or empty id, and the 7, are skipped.
    EXPECT_EQ(sceneActorIds(doc, JsonPath("cutscenes.json", {"cutscenes", 1, "steps", 3})),
              (std::vector<std::string>{"guard", "cat"}));
    // The same shape in another file gives nothing, nor does a path that stops before the
    // cutscene's index or has a text in its place.
    EXPECT_TRUE(sceneActorIds(doc, JsonPath("items.json", {"cutscenes", 0, "steps"})).empty());
    EXPECT_TRUE(sceneActorIds(doc, JsonPath("cutscenes.json", {"cutscenes"})).empty());
    EXPECT_TRUE(sceneActorIds(doc, JsonPath("cutscenes.json", {"cutscenes", "b", "steps"})).empty());
}

TEST(FormLogic, ReferenceListsAndIntMaps) {
    const Json stored = Json::parse(R"(["potion", 3])");
    const auto current = refListCurrent(&stored);
    EXPECT_EQ(current, (std::vector<std::string>{"potion", "3"}));
    const FieldSpec spec{.key = "items", .kind = FieldKind::refList, .options = {"*"}, .ref = RefKind::item};
    // The spec's own options come before the known ids; potion is then not offered, being in the
    // list already.
    const auto known = refListKnown(spec, {"potion", "sword"});
    EXPECT_EQ(refListOffered(known, current), (std::vector<std::string>{"*", "sword"}));
    // Entries are written back as texts, so the stored number 3 becomes "3".
    EXPECT_EQ(text(refListWith(current, "sword")), R"(["potion","3","sword"])");
    EXPECT_EQ(text(refListWithout({"potion"}, 0)), "removed");

    const Json map = Json::parse(R"({"str": 2})");
    // Zero is a value like any other here; only taking out the last key removes the map.
    EXPECT_EQ(text(intMapWith(&map, "dex", 0)), R"({"str":2,"dex":0})");
    const Json notObject = Json::array();
    EXPECT_EQ(text(intMapWith(&notObject, "dex", 1)), R"({"dex":1})");
    EXPECT_EQ(text(intMapWithout(&map, "str")), "removed");
    const FieldSpec known2{.key = "m", .kind = FieldKind::intMap, .options = {"str", "dex", "int"},
                           .optionDefaults = {{"dex", Json(5)}}};
    EXPECT_EQ(intMapKnownOffered(known2, &map), (std::vector<std::string>{"dex", "int"}));
    EXPECT_EQ(text(intMapDefaultOf(known2, "dex")), "5");
    EXPECT_EQ(text(intMapDefaultOf(known2, "int")), "0");
    // The typed key is trimmed first, then refused when it is blank or already in the map.
    EXPECT_EQ(intMapNewKey(&map, "  "), std::nullopt);
    EXPECT_EQ(intMapNewKey(&map, " str "), std::nullopt);
    EXPECT_EQ(intMapNewKey(&map, " luck "), std::optional<std::string>("luck"));
}

TEST(FormLogic, ActionKindsAndTypedSetValues) {
    // These counts pin the catalogue: a kind added to or taken from one of these lists must change
    // its number here.
    EXPECT_EQ(offeredSpecs(false, false).size(), 23u);
    EXPECT_EQ(offeredSpecs(true, false).size(), 12u);
    EXPECT_EQ(offeredSpecs(true, true).size(), 7u);
    EXPECT_EQ(itemSpecOf(Json::parse(R"({"foo": 1})"), false, false), nullptr);
    EXPECT_EQ(itemSpecOf(Json(3), false, false), nullptr);
    EXPECT_EQ(itemSpecOf(Json::parse(R"({"say": "x"})"), true, true), nullptr);
    // The key's presence picks the kind, so a null value still counts.
    EXPECT_EQ(itemSpecOf(Json::parse(R"({"give": null})"), false, false)->key(), "give");

    // The variable types are read from a loaded module, so the document has to validate first.
    const ModuleLoadResult loaded =
        ModuleDocument::fromJson({{"module.json", Json::parse(R"({"id": "m", "title": "M"})")},
                                  {"variables.json", Json::parse(R"({"variables": [{"id": "door", "type": "bool"},
                                      {"id": "n", "type": "int"}, {"id": "s", "type": "string"}]})")}},
                                 DirectoryFileStore("unused"))
            .validate();
    ASSERT_TRUE(loaded.module);
    const ActionSpec& set = *actionSpecOf(Json::parse(R"({"set": null})"));
    const auto typed = [&](const char* item) { return extraFieldsOf(set, Json::parse(item), &*loaded.module); };
    // The declared type of the variable named by "set" picks the kind of the value field. An
    // unknown variable keeps the spec's own help, and without a module the field is plain text.
    EXPECT_EQ(typed(R"({"set": "door"})")[0].kind, FieldKind::boolean);
    EXPECT_TRUE(typed(R"({"set": "door"})")[0].required);
    EXPECT_EQ(typed(R"({"set": "n"})")[0].kind, FieldKind::integer);
    EXPECT_EQ(typed(R"({"set": "s"})")[0].kind, FieldKind::text);
    EXPECT_EQ(typed(R"({"set": "s"})")[0].defaultValue.value_or(Json()), Json(""));
    EXPECT_EQ(typed(R"({"set": "zz"})")[0].help, set.extra()[0].help);
    EXPECT_EQ(extraFieldsOf(set, Json::parse(R"({"set": "door"})"), nullptr)[0].kind, FieldKind::text);
}

} // namespace
} // namespace kestrune
