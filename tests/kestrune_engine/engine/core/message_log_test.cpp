/*
 * Tests a bounded log of text lines and the word wrapping it applies to them. The last line may be
 * open, so that later text joins it, and most tests follow how prompts, appends, additions and
 * gaps open or close that line. Beside the lines, the log keeps a revision number, a count of seen
 * lines and a scroll position, which have to stay in step as lines come and go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/engine/core/message_log.hpp"

using kestrune::MessageLog;
using Lines = std::vector<std::string>;

TEST(MessageLogWrap, FollowsTheWordRules) {
    const std::string w40(40, 'a');
    const std::string w41(41, 'b');
    const std::string w95(95, 'c');
    struct Case {
        std::string text;
        int width;
        Lines expected;
    };
    // A word longer than the width is cut into full pieces and its rest shares a line with what
    // follows: 95 letters give 40, 40 and 15, and " next" still fits after the 15. A leading space
    // is dropped, but inner double spaces and a trailing space stay. A two-unit character moves on
    // whole: 39 letters plus the die would make 41. It is even placed alone where the width is 1.
    const std::vector<Case> cases = {
        {"", 40, {""}},
        {" leading", 40, {"leading"}},
        {"two  spaces", 40, {"two  spaces"}},
        {"trailing ", 40, {"trailing "}},
        {w40, 40, {w40}},
        {w41, 40, {std::string(40, 'b'), "b"}},
        {w95 + " next", 40, {std::string(40, 'c'), std::string(40, 'c'), std::string(15, 'c') + " next"}},
        {"aa " + w41, 40, {"aa", std::string(40, 'b'), "b"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 6, {"one", "two", "three"}},
        // Widths count UTF-16 code units: "é" and "¢" once each, "🎲" twice.
        {"\u00e9\u00e9\u00e9 \u00a2", 5, {"\u00e9\u00e9\u00e9 \u00a2"}},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 4, {"\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9"}},
        {"🎲🎲 x", 5, {"🎲🎲", "x"}},
        {"🎲🎲 x", 6, {"🎲🎲 x"}},
        {"ab 🎲🎲", 5, {"ab", "🎲🎲"}},
        {"🎲🎲🎲", 4, {"🎲🎲", "🎲"}},
        // A cut never parts a character's two halves.
        {"a🎲🎲", 4, {"a🎲", "🎲"}},
        {"a🎲b", 1, {"a", "🎲", "b"}},
        {"a🎲b", 2, {"a", "🎲", "b"}},
        {std::string(39, 'a') + "🎲", 40, {std::string(39, 'a'), "🎲"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageLog::wrap(c.text, c.width), c.expected) << c.text;
}

TEST(MessageLog, AddSplitsAtLineBreaksAndEmptyTextAddsOneLine) {
    MessageLog log;
    log.add("first\nsecond");
    log.add("");
    EXPECT_EQ(log.lines(), (Lines{"first", "second", ""}));
    // The revision counts calls and not lines: two calls to add() produced three lines.
    EXPECT_EQ(log.revision(), 2);
}

TEST(MessageLog, PromptAndAppendShareOneLine) {
    MessageLog log;
    log.prompt("Talk-");
    log.append("north");
    EXPECT_EQ(log.lines(), (Lines{"Talk-north"}));
    // A plain append closes the line it completes.
    EXPECT_FALSE(log.keepOpen());
    // A closed log starts a new line, which stays open when asked.
    log.append("Which?", true);
    EXPECT_EQ(log.lines(), (Lines{"Talk-north", "Which?"}));
    EXPECT_TRUE(log.keepOpen());
    // The joined line wraps as one piece.
    log.append(" " + std::string(40, 'x'));
    // The joined text is 6 + 1 + 40 = 47 units, so it breaks at the space.
    EXPECT_EQ(log.lines(), (Lines{"Talk-north", "Which?", std::string(40, 'x')}));
}

TEST(MessageLog, AddBelowAnOpenLineLeavesItAndClosesIt) {
    MessageLog log;
    log.commandPrompt();
    log.add("news");
    EXPECT_EQ(log.lines(), (Lines{"\u00a2", "news"}));
    // The prompt's text remains in the log, but it can no longer be taken back.
    EXPECT_FALSE(log.takeOpenLine().has_value());
}

TEST(MessageLog, GapAddsAtMostOneEmptyLine) {
    MessageLog log;
    log.gap();
    EXPECT_EQ(log.lineCount(), 0u);
    // A gap in an empty log changes nothing, so the revision stays at 0.
    EXPECT_EQ(log.revision(), 0);
    log.prompt("x");
    log.gap();
    log.gap();
    EXPECT_EQ(log.lines(), (Lines{"x", ""}));
    EXPECT_FALSE(log.keepOpen());
}

TEST(MessageLog, TakeAndReplaceTheOpenLine) {
    MessageLog log;
    log.add("a");
    EXPECT_FALSE(log.takeOpenLine().has_value());
    EXPECT_EQ(log.lineCount(), 1u);
    log.markSeen();
    log.commandPrompt();
    log.markSeen();
    EXPECT_EQ(log.seen(), 2u);
    log.setScroll(5);
    EXPECT_EQ(log.takeOpenLine(), "\u00a2");
    EXPECT_EQ(log.lines(), (Lines{"a"}));
    // Both lines had been seen; taking one away lowers the count to 1, so that it never exceeds
    // the lines present.
    EXPECT_EQ(log.seen(), 1u);
    EXPECT_EQ(log.scroll(), 0);

    log.prompt("ask");
    const int64_t revision = log.revision();
    const std::string longer(50, 'y');
    log.replaceOpenLine([&](const std::string& line) { return line + longer; });
    EXPECT_EQ(log.lines().back(), "ask" + longer);  // stored unwrapped
    EXPECT_TRUE(log.keepOpen());
    EXPECT_EQ(log.revision(), revision + 1);
    log.add("closed");
    // With no open line the callback's result must not reach the log.
    log.replaceOpenLine([](const std::string&) { return std::string("changed"); });
    EXPECT_EQ(log.lines().back(), "closed");
}

TEST(MessageLog, KeepsTheNewestLinesAndLowersSeen) {
    MessageLog log;
    for (int i = 0; i < 200; ++i) log.add("line " + std::to_string(i));
    EXPECT_EQ(log.markSeen(), 200u);
    log.setScroll(3);
    log.add("newest");
    const Lines lines = log.lines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines.back(), "newest");
    EXPECT_EQ(log.seen(), 199u);
    EXPECT_EQ(log.scroll(), 0);
}

TEST(MessageLog, HoldChangesTheRevisionOnlyWhenItChanges) {
    MessageLog log;
    log.setHold(false);
    EXPECT_EQ(log.revision(), 0);
    log.setHold(true);
    log.setHold(true);
    EXPECT_TRUE(log.hold());
    // Of the three calls one changed the value, so the revision rose once.
    EXPECT_EQ(log.revision(), 1);
}
