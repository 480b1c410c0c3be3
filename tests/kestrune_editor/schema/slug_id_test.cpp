/*
 * Checks that names become lower-case ids with single underscores between words, an "x_" before a
 * leading digit, and "new" when nothing usable is left.
 */
#include "kestrune_editor/schema/slug_id.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(SlugId, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {" Old Tom's Inn ", "old_tom_s_inn"}, {"3 Bears", "x_3_bears"}, {"?!", "new"}, {"", "new"},
        {"Éclair", "clair"},                  {"My Adventure", "my_adventure"}, {"__a--b__", "a_b"},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(slugId(name), id) << name;
}

} // namespace
} // namespace kestrune
