/*
 * Tests the reading window, which takes the inputs while a text or picture is open. Read actions
 * queue their windows; the front one is shown, and closing it brings up the next. The tests follow
 * top, the first visible line.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

TEST(GameReader, AWindowPagesThenClosesAndTheNextOneTakesOver) {
    Game game(loadModule(townFiles()), 1);
    std::string book;
    // 30 lines against a last top of 16 means 14 lines show at once. Paging moves 13, which keeps
    // one line in view: 0, 13, then 26 held at 16.
    for (int i = 0; i < 30; ++i) book += "Line " + std::to_string(i) + (i < 29 ? "\n" : "");
    Access::run(game, Json::array({{{"read", "Book"}, {"text", book}}, {{"read", "Note"}, {"text", "Short."}}}));
    ASSERT_EQ(game.readers.size(), 2u);
    enter(game);
    EXPECT_EQ(game.readers.front().top, 13);
    type(game, "x");
    EXPECT_EQ(game.readers.front().top, 16);
    press(game, Direction::west);
    EXPECT_EQ(game.readers.front().top, 3);
    press(game, Direction::south);
    press(game, Direction::north);
    press(game, Direction::north);
    EXPECT_EQ(game.readers.front().top, 2);
    press(game, Direction::east);
    press(game, Direction::east);
    EXPECT_EQ(game.readers.front().top, 16);
    // Nobody walked while the window was open, and the log was not seen.
    EXPECT_EQ(game.x, 2);
    EXPECT_EQ(game.log.seen(), 0u);
    // With the last line in view, the key that pages closes the window instead.
    enter(game);
    ASSERT_EQ(game.readers.size(), 1u);
    EXPECT_EQ(game.readers.front().paragraphs, std::vector<std::string>{"Short."});
    escape(game);
    EXPECT_TRUE(game.readers.empty());
    EXPECT_EQ(game.log.lines(), std::vector<std::string>{"¢"});
}

TEST(GameReader, APictureAloneClosesOnTheFirstInputButTheArrows) {
    Game game(loadModule(townFiles()), 1);
    Access::run(game, Json::array({{{"read", ""}, {"image", "old_map"}}}));
    // Arrows are for scrolling, so they don't close the window even where there are no lines to
    // move through.
    press(game, Direction::north);
    press(game, Direction::south);
    press(game, Direction::west);
    ASSERT_EQ(game.readers.size(), 1u);
    EXPECT_TRUE(game.readers.front().lines().empty());
    type(game, "q");
    EXPECT_TRUE(game.readers.empty());
}
