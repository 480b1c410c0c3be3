/*
 * Checks that a field's title is its label when one is set, and otherwise a readable form of its
 * key.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/field_spec.hpp"

namespace kestrune {
namespace {

// A space goes between a lower and an upper letter, underscores become spaces, and only the first
// letter ends up large: hpPerLevel becomes "Hp per level".
TEST(FieldSpecTitle, HumanizesTheKeyWithoutALabel) {
    const struct {
        const char* key;
        const char* title;
    } cases[] = {
        {"joinClass", "Join class"},
        {"steals_gold", "Steals gold"},
        {"hpPerLevel", "Hp per level"},
        {"xp", "Xp"},
        // A lower/upper pair is consumed once, so "BC" stays one word.
        {"aBC", "A bc"},
        {"aBcD", "A bc d"},
        {"", ""},
        {"_", " "},
        {"no_encounters", "No encounters"},
        {"ALLCAPS", "Allcaps"},
        // Latin-1 letters follow the shared case mapping.
        {"élan", "Élan"},
    };
    for (const auto& c : cases) {
        const FieldSpec spec{.key = c.key, .kind = FieldKind::text};
        EXPECT_EQ(spec.title(), c.title) << c.key;
    }
}

TEST(FieldSpecTitle, LabelWinsOverTheKey) {
    const FieldSpec spec{.key = "hp", .kind = FieldKind::range, .label = "HP"};
    EXPECT_EQ(spec.title(), "HP");
    // An empty label still counts as a label, so the title stays blank and does not fall back to
    // the key.
    const FieldSpec empty{.key = "hp", .kind = FieldKind::range, .label = ""};
    EXPECT_EQ(empty.title(), "");
}

} // namespace
} // namespace kestrune
