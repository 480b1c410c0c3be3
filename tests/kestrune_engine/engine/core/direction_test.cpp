/*
 * Checks the four compass directions and the input objects that carry them or typed characters.
 * The first test treats a row's place in its table as the expected index, and the turning test
 * then moves through that same order with wraparound. The last test looks at inputs through their
 * base class, where the concrete class is what tells them apart.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/core/game_input.hpp"

using kestrune::Direction;

TEST(Direction, StepsLabelsAndNamesFollowTheTurningOrder) {
    struct Row {
        Direction d;
        // The vertical axis grows downwards, so north is dy -1 and south is dy 1.
        int dx, dy;
        const char* label;
        const char* name;
    };
    const Row rows[] = {{Direction::north, 0, -1, "North", "north"},
                        {Direction::east, 1, 0, "East", "east"},
                        {Direction::south, 0, 1, "South", "south"},
                        {Direction::west, -1, 0, "West", "west"}};
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(kestrune::directionIndex(r.d), i);
        EXPECT_EQ(kestrune::dx(r.d), r.dx);
        EXPECT_EQ(kestrune::dy(r.d), r.dy);
        EXPECT_EQ(kestrune::label(r.d), r.label);
        EXPECT_EQ(kestrune::directionName(r.d), r.name);
        EXPECT_EQ(kestrune::directionFromName(r.name), r.d);
    }
    // Name lookup is case-sensitive: the label "North" is not accepted in place of the name
    // "north".
    EXPECT_FALSE(kestrune::directionFromName("North").has_value());
}

TEST(Direction, QuarterTurnsWrapAroundClockwise) {
    EXPECT_EQ(kestrune::turned(Direction::north, 1), Direction::east);
    EXPECT_EQ(kestrune::turned(Direction::west, 1), Direction::north);
    EXPECT_EQ(kestrune::turned(Direction::east, 2), Direction::west);
    EXPECT_EQ(kestrune::turned(Direction::north, 3), Direction::west);
    // A negative count turns counterclockwise: south has index 2, and 2 - 1 = 1 is east.
    EXPECT_EQ(kestrune::turned(Direction::south, -1), Direction::east);
}

TEST(GameInput, KindsAreToldApartByClassAndTheConstantsAreShared) {
    const kestrune::CharInput key("Q");
    const kestrune::DirectionInput arrow(Direction::south);
    const kestrune::GameInput& a = key;
    const kestrune::GameInput& b = arrow;
    EXPECT_NE(dynamic_cast<const kestrune::CharInput*>(&a), nullptr);
    EXPECT_EQ(dynamic_cast<const kestrune::CharInput*>(&b), nullptr);
    EXPECT_EQ(dynamic_cast<const kestrune::DirectionInput&>(b).direction(), Direction::south);
    // Comparing addresses shows that both calls return the same object, not two equal ones.
    EXPECT_EQ(&kestrune::ConfirmInput::instance(), &kestrune::ConfirmInput::instance());
    EXPECT_EQ(key.character(), "Q");
}
