/*
 * Checks the paged key guide and the ending screens, which both take over the keyboard from the
 * normal commands. The guide is read as plain lines through Access::helpPages and then opened and
 * turned with key input. The endings follow a fixed order: the result is set, one key shows it,
 * the next finishes it with a title event. Open windows and a waiting ending share the same input,
 * so the order in which they take keys is tested too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;
using Pages = std::vector<Lines>;

ModuleFiles withSpells() {
    return with(townFiles(), "spells.json", R"([{"id":"light","name":"Light","letter":"L","mp":1}])");
}

// The body of a page: the lines between the title's gap and the footer's.
Lines body(const Lines& page) {
    // Each page is title, empty line, text, empty line, footer, so a page must have at least four
    // lines or the iterators would cross.
    return Lines(page.begin() + 2, page.end() - 2);
}

} // namespace

TEST(GameHelp, TheKeyGuideHasFourPagesWithTheBuiltInTerms) {
    Game game(loadModule(withSpells(), true), 1);
    const Pages pages = Access::helpPages(game);
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i][0], "Keys");
        EXPECT_EQ(pages[i][1], "");
        EXPECT_EQ(pages[i][pages[i].size() - 2], "");
        EXPECT_LE(body(pages[i]).size(), 16u);
        EXPECT_EQ(pages[i].back(), i + 1 == pages.size() ? "Press any key to close." : "Press any key to continue.");
    }
    // The entry of A wraps with a hanging indent of two.
    EXPECT_EQ(pages[0][2], "A Attack: fight someone or something");
    EXPECT_EQ(pages[0][3], "  beside you");
    EXPECT_EQ(body(pages[0]).back(), "J Jimmy: unlock a door with a key");
    // This last page holds four lines, against one in the module without spells: leaving out the
    // entry for C moves the later text up, and the page breaks with it.
    EXPECT_EQ(body(pages[3]), (Lines{"PgUp/PgDn scroll the messages", "? this key guide",
                                     "F2 show or hide the touch buttons", "Ctrl+V paste into a typed line"}));

    Game plain(loadModule(townFiles()), 1);
    const Pages without = Access::helpPages(plain);
    ASSERT_EQ(without.size(), 4u);
    const Lines first = body(without[0]);
    EXPECT_EQ(Lines(first.end() - 2, first.end()), (Lines{"K Klimb: climb a ladder up; lift the", "  Balloon"}));
    EXPECT_EQ(body(without[3]), Lines{"Ctrl+V paste into a typed line"});
    // No page begins with the empty entry that parts commands from keys.
    for (const Lines& page : without) EXPECT_NE(page[2], "");
    const Lines all = [&without] {
        Lines lines;
        for (const Lines& page : without) lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("C ", 0) == 0; }), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Z Ztats for: show a member: stats"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Arrows move; answer direction"), 1);
    // Seven spaces are the width of "Arrows " and set the rest of the entry under its text.
    EXPECT_EQ(std::count(all.begin(), all.end(), "       questions"), 1);
}

TEST(GameHelp, HangingIndentsTheLinesAfterTheFirst) {
    EXPECT_EQ(Access::hanging("Esc cancel a question", 4), Lines{"Esc cancel a question"});
    // The indent of 10 is "Backspace" plus a space. The first line has 35 characters; the next
    // word would make it 40, which is too wide.
    EXPECT_EQ(Access::hanging("Backspace delete a typed letter and then some more", 10),
              (Lines{"Backspace delete a typed letter and", "          then some more"}));
}

TEST(GameHelp, TheHelpPagesTurnAndClose) {
    Game game(loadModule(townFiles()), 1);
    type(game, "?");
    ASSERT_TRUE(game.help.has_value());
    EXPECT_EQ(game.help->page, 0);
    press(game, Direction::west);  // nothing before the first page
    EXPECT_EQ(game.help->page, 0);
    enter(game);
    type(game, "x");
    EXPECT_EQ(game.help->page, 2);
    press(game, Direction::west);
    EXPECT_EQ(game.help->page, 1);
    // West turns back, while south and north both go on, from page 1 to page 3, the last one.
    press(game, Direction::south);
    press(game, Direction::north);
    EXPECT_EQ(game.help->page, 3);
    type(game, " ");
    EXPECT_FALSE(game.help.has_value());
    EXPECT_EQ(game.log.lines(), Lines{"¢"});  // the command prompt is left as it was

    type(game, "?");
    escape(game);
    EXPECT_FALSE(game.help.has_value());
}

TEST(GameEnding, AFallenPartyShowsTheDefeatThenTheTitle) {
    Game game(loadModule(with(townFiles(), "rules.json",
                              R"({"stats":[{"id":"str","name":"STR"}],"death":{"mode":"game_over"}})")),
              1);
    Access::hurt(game, 0, 100000);
    Access::checkDefeat(game);
    ASSERT_EQ(game.ending, "defeat");
    EXPECT_EQ(game.endingShown, std::nullopt);
    // Counted before the first key, so that the three keys together may add one event, the title,
    // and the last key none.
    const std::size_t events = game.events.size();

    type(game, "k");
    EXPECT_EQ(game.endingShown, "defeat");
    EXPECT_FALSE(game.endingDone);
    EXPECT_EQ(game.events.size(), events);
    press(game, Direction::east);
    EXPECT_TRUE(game.endingDone);
    EXPECT_EQ(game.events.back(), GameEvent::title);
    enter(game);
    EXPECT_EQ(game.events.size(), events + 1);
}

TEST(GameEnding, AVictoryIsShownOverOpenWindows) {
    Game game(loadModule(townFiles()), 1);
    // The script runs on after end_game, so the note opens while the victory is waiting. Three
    // keys follow: one closes the note, one shows the ending, one finishes it.
    Access::run(game, Json::parse(R"([{"end_game":"victory"},{"read":"Note","text":"Well done."}])"));
    ASSERT_EQ(game.readers.size(), 1u);
    enter(game);  // the window takes the input first
    EXPECT_EQ(game.endingShown, std::nullopt);
    enter(game);
    EXPECT_EQ(game.endingShown, "victory");
    enter(game);
    EXPECT_TRUE(game.endingDone);
}
