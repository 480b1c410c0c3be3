/*
 * Checks how an entity spec makes a new JSON object and picks an unused id for it. Creation goes
 * one of two ways: a template that returns an object decides the whole content, otherwise the
 * object is assembled from the fields and their defaults. The specs used here are small made-up
 * ones, so the rules are tested apart from any real schema.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/entity_spec.hpp"

namespace kestrune {
namespace {

FieldSpec idField(bool required) {
    return FieldSpec{.key = "id", .kind = FieldKind::text, .required = required};
}

// All specs share the kind "thing", which is what ids start with when no prefix is given. A null
// template selects the field rule.
EntitySpec specWith(std::vector<FieldSpec> fields, std::optional<std::string> prefix = {},
                    EntityTemplate entityTemplate = nullptr) {
    return EntitySpec("thing", "Things", "things.json", "things", std::move(fields),
                      std::move(prefix), std::move(entityTemplate));
}

// A field without a default, such as none, adds no key at all, not even a null one.
TEST(EntitySpecCreate, RequiredIdFirstThenDefaultsInFieldOrder) {
    // The id field stands last on purpose: "id" still comes first.
    const EntitySpec spec = specWith({
        FieldSpec{.key = "b", .kind = FieldKind::integer, .defaultValue = 2},
        FieldSpec{.key = "none", .kind = FieldKind::text},
        FieldSpec{.key = "a", .kind = FieldKind::text, .defaultValue = "x"},
        idField(true),
    });
    EXPECT_EQ(compactText(spec.create("t_1")), R"({"id":"t_1","b":2,"a":"x"})");
}

// Only a required id field puts the id into the object. The default set on the optional id is
// there to show that it is passed over as well.
TEST(EntitySpecCreate, OptionalIdFieldWritesNoIdAndIsNeverDefaulted) {
    FieldSpec optionalId = idField(false);
    optionalId.defaultValue = "ignored";
    const EntitySpec spec = specWith({
        optionalId,
        FieldSpec{.key = "actions", .kind = FieldKind::actions, .defaultValue = Json::array()},
    });
    EXPECT_EQ(compactText(spec.create("t_1")), R"({"actions":[]})");
    EXPECT_EQ(compactText(specWith({}).create("t_1")), "{}");
}

// The template's object is taken as it is: neither the required id nor the default of d is added
// to it.
TEST(EntitySpecCreate, TemplateWinsWhenItGivesAnObject) {
    const EntitySpec templated = specWith(
        {idField(true), FieldSpec{.key = "d", .kind = FieldKind::integer, .defaultValue = 1}}, {},
        [](const std::string& id) { return Json{{"made", id}}; });
    EXPECT_EQ(compactText(templated.create("t_9")), R"({"made":"t_9"})");

    // A template that gives no object falls back to the field rule.
    const EntitySpec broken = specWith({idField(true)}, {},
                                       [](const std::string&) { return Json(); });
    EXPECT_EQ(compactText(broken.create("t_2")), R"({"id":"t_2"})");
}

TEST(EntitySpecCreate, ResultsShareNothingWithTheSchemaOrEachOther) {
    const EntitySpec spec = specWith({
        idField(true),
        FieldSpec{.key = "list", .kind = FieldKind::list, .defaultValue = Json::array({Json{{"x", 0}}})},
    });
    Json first = spec.create("t_1");
    first["list"][0]["x"] = 99;
    first["list"].push_back(1);
    const Json second = spec.create("t_1");
    EXPECT_EQ(compactText(second), R"({"id":"t_1","list":[{"x":0}]})");
    // The default stored in the spec must be unchanged too, not just the next created object.
    EXPECT_EQ(compactText(*spec.fields()[1].defaultValue), R"([{"x":0}])");
}

// Ids are compared as exact text. The gap between var_1 and var_3 is filled with var_2, while
// var_01 does not occupy var_1 and Thing_2 does not occupy thing_2. Neither the order of the ids
// nor duplicates matter.
TEST(EntitySpecFreshId, LowestUnusedNumberWithPrefixOrKind) {
    const EntitySpec prefixed = specWith({}, "var");
    const EntitySpec plain = specWith({});
    const struct {
        const EntitySpec* spec;
        std::vector<std::string> ids;
        const char* expected;
    } cases[] = {
        {&prefixed, {"var_1", "var_3"}, "var_2"},
        {&prefixed, {"var_01"}, "var_1"},
        {&prefixed, {"var_2", "var_1", "var_3"}, "var_4"},
        {&prefixed, {"thing_1"}, "var_1"},
        {&plain, {}, "thing_1"},
        {&plain, {"thing_1", "thing_1", "Thing_2"}, "thing_2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.spec->freshId(c.ids), c.expected);
    }
}

} // namespace
} // namespace kestrune
