/*
 * Tests the expression language from text to value: parsing with its errors, evaluation against a
 * context, and the analysis that lists the names an expression uses. Most tests are tables of
 * texts run through parseError for failures or evalText for results. TestContext supplies
 * variables and functions and logs each request, so tests can check the order of evaluation and
 * how many random draws were used. Long and deeply nested texts check that input size cannot
 * exhaust the call stack.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "kestrune_engine/engine/core/expr.hpp"

using kestrune::Expr;
using kestrune::ExprContext;
using kestrune::ExprError;
using kestrune::ExprValue;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// A context with a few variables, "rand" answered from a queue of draws, and
// "id" giving back its first argument. Every lookup and call is logged.
class TestContext : public ExprContext {
public:
    // The tables rely on these three values. Names such as "nobody" are left out on purpose, so
    // that they evaluate to none.
    std::map<std::string, ExprValue> vars{{"gold", int64_t{120}}, {"name", std::string("Bob")}, {"flag", true}};
    std::deque<int64_t> draws;
    std::vector<std::string> log;

    ExprValue variable(const std::string& name) override {
        log.push_back(name);
        const auto it = vars.find(name);
        return it == vars.end() ? ExprValue{} : it->second;
    }

    ExprValue call(const std::string& name, const std::vector<ExprValue>& args) override {
        log.push_back(name + "/" + std::to_string(args.size()));
        if (name == "rand") {
            // The queue must hold a draw for each "rand" that evaluation reaches, because front()
            // on an empty deque is undefined.
            const int64_t v = draws.front();
            draws.pop_front();
            return v;
        }
        if (name == "id") return args.empty() ? ExprValue{} : args[0];
        return {};
    }
};

// The context is created anew for each call, so no log or variable carries over between table
// rows.
ExprValue evalText(const std::string& text) {
    TestContext context;
    return Expr::parse(text).eval(context);
}

ExprError parseError(const std::string& text) {
    try {
        Expr::parse(text);
    } catch (const ExprError& error) {
        return error;
    }
    // A text that parses is recorded as a failure, and the blank error returned below lets the
    // caller finish its comparisons instead of stopping.
    ADD_FAILURE() << "parsed: " << text;
    return ExprError("", "", 0);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

} // namespace

TEST(ExprParse, ErrorsCarryMessageAndCodeUnitPosition) {
    struct Case {
        std::string text;
        std::string message;
        std::size_t pos;
    };
    // Positions are zero-based. An unexpected end points just past the text, so "gold >" gives 6,
    // while an unterminated string points at its opening quote, so "name == 'Bob" gives 8. A text
    // that runs out right after "(" or "," reports "empty expression" at 0, not at its end. In
    // "name == '🎲' @" the quote is at 8, the die takes 9 and 10, the closing quote is at 11, and
    // "@" is therefore at 13.
    const std::vector<Case> cases = {
        {"", "empty expression", 0},
        {"   ", "empty expression", 0},
        {"gold >", "unexpected end", 6},
        {"!", "unexpected end", 1},
        {"(gold", "expected \")\"", 5},
        {"f(1 2)", "expected \")\"", 4},
        {"has_item(", "empty expression", 0},
        {"has_item('a',", "empty expression", 0},
        {"gold > (", "empty expression", 0},
        {"has_item('a',)", "unexpected \")\"", 13},
        {"gold 5", "unexpected \"5\"", 5},
        {"gold 'x'", "unexpected \"'x'\"", 5},
        {"* 2", "unexpected \"*\"", 0},
        {"gold = 5", "unexpected character \"=\"", 5},
        {"a & b", "unexpected character \"&\"", 2},
        {"a | b", "unexpected character \"|\"", 2},
        {"3.5", "unexpected character \".\"", 1},
        {"-", "unexpected end", 1},
        {"1 +\n\n  ", "unexpected end", 7},
        {"a ! b", "unexpected \"!\"", 2},
        {"()", "unexpected \")\"", 1},
        {"f(1,,2)", "unexpected \",\"", 4},
        {"(1, 2)", "expected \")\"", 2},
        // No sign, hexadecimal or exponent in a number literal, no unary "+".
        {"+1", "unexpected \"+\"", 0},
        {"0x10", "unexpected \"x10\"", 1},
        {"1e5", "unexpected \"e5\"", 1},
        // A backslash is no escape: the string ends at the next quote.
        {"'a\\'b'", "unterminated string", 5},
        {"name == 'Bob", "unterminated string", 8},
        {"'it''s'", "unexpected \"'s'\"", 4},
        {"99999999999999999999", "number too large", 0},
        {"1 + 9223372036854775808", "number too large", 4},
        {"true(1)", "unexpected \"(\"", 4},
        {"a and b", "unexpected \"and\"", 2},
        // The lexer finishes before the parser starts: a bad character later
        // in the text wins over a syntax error before it.
        {") §", "unexpected character \"§\"", 2},
        // Positions count UTF-16 code units: the die is two of them.
        {"name == '🎲' @", "unexpected character \"@\"", 13},
        {"x é", "unexpected character \"é\"", 2},
        {"gold 🎲", "unexpected character \"🎲\"", 5},
        {"'🎲' 'x'", "unexpected \"'x'\"", 5},
    };
    for (const auto& c : cases) {
        const ExprError e = parseError(c.text);
        EXPECT_EQ(e.message(), c.message) << c.text;
        // what() carries the bare message; the position and source are added by toString().
        EXPECT_STREQ(e.what(), c.message.c_str()) << c.text;
        EXPECT_EQ(e.pos(), c.pos) << c.text;
        EXPECT_EQ(e.source(), c.text);
    }
}

TEST(ExprParse, ToStringShowsPositionFromOne) {
    // The stored position is 6, and toString() shows it as 7.
    EXPECT_EQ(parseError("gold >").toString(), "unexpected end at 7 in \"gold >\"");
    EXPECT_EQ(parseError("").toString(), "empty expression at 1 in \"\"");
    EXPECT_EQ(parseError("name == '🎲' @").toString(), "unexpected character \"@\" at 14 in \"name == '🎲' @\"");
}

TEST(ExprParse, AcceptsTheEdgesOfTheGrammar) {
    // These are accepted: the largest 64-bit literal, a call without arguments, a space before the
    // call's parenthesis, an apostrophe inside double quotes, and a mixed run of unary operators.
    for (const std::string text : {"9223372036854775807", "f()", "f (1)", "True", "\"it's\"", "_a1 + B_2",
                                   "\t1\r\n", "!!!-!-1", "(((gold)))"}) {
        EXPECT_NO_THROW(Expr::parse(text)) << text;
    }
    EXPECT_EQ(evalText("\"it's\""), ExprValue(std::string("it's")));
    // The source is kept exactly as given, including the outer spaces.
    EXPECT_EQ(Expr::parse(" gold ").source(), " gold ");
}

TEST(ExprParse, NestingIsLimitedInsteadOfOverflowingTheStack) {
    const int limit = Expr::maxDepth;
    // Exactly maxDepth levels still parse. Grouping parentheses and call parentheses use up the
    // same allowance, as the mixed row below shows.
    EXPECT_EQ(evalText(repeat("(", limit) + "7" + repeat(")", limit)), ExprValue(int64_t{7}));
    EXPECT_EQ(evalText(repeat("id(", limit) + "'x'" + repeat(")", limit)), ExprValue(std::string("x")));

    struct Case {
        std::string text;
        std::size_t pos;
    };
    // The error points at the parenthesis that goes one level too far. With plain "(" that is
    // index limit. Each "f(" is two units long, so parenthesis number limit + 1 sits at 2 * limit
    // + 1. Each "(f(" adds two levels in three units, which gives 3 * (limit / 2); this formula
    // needs an even limit. The last row has no closing parentheses, yet the depth error comes
    // first, since parsing stops there.
    const std::vector<Case> cases = {
        {repeat("(", limit + 1) + "1" + repeat(")", limit + 1), static_cast<std::size_t>(limit)},
        {repeat("f(", limit + 1) + repeat(")", limit + 1), static_cast<std::size_t>(2 * limit + 1)},
        {repeat("(f(", limit), static_cast<std::size_t>(3 * (limit / 2))},
        {repeat("(", 100000), static_cast<std::size_t>(limit)},
    };
    for (const auto& c : cases) {
        const ExprError e = parseError(c.text);
        EXPECT_EQ(e.message(), "nesting too deep");
        EXPECT_EQ(e.pos(), c.pos);
    }
}

TEST(ExprParse, TryParseReportsOnceAndGivesNone) {
    std::vector<std::string> errors;
    // The handler collects each reported error, so the size check at the end proves that the
    // successful parse reported nothing.
    const auto onError = [&](const ExprError& e) { errors.push_back(e.toString()); };
    EXPECT_FALSE(Expr::tryParse("gold >", onError).has_value());
    EXPECT_EQ(errors, std::vector<std::string>{"unexpected end at 7 in \"gold >\""});
    const auto ok = Expr::tryParse("gold > 5", onError);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->source(), "gold > 5");
    EXPECT_EQ(errors.size(), 1u);
}

// Operators of equal rank group from the left. "10 - 4 / 2 % 3 * 2" goes 4 / 2 = 2, 2 % 3 = 2, 2 *
// 2 = 4, 10 - 4 = 6. Comparisons chain the same way: "3 > 2 > 1" becomes true > 1, then 1 > 1,
// which is false. "+" joins texts as soon as one side is a text, so "1 + 2 + 'a'" is "3a" but "'a'
// + 1 + 2" is "a12".
TEST(ExprEval, OperatorsPrecedenceAndConversions) {
    struct Case {
        std::string text;
        ExprValue expected;
    };
    const auto text = [](const char* t) { return ExprValue(std::string(t)); };
    const auto num = [](int64_t n) { return ExprValue(n); };
    // Division truncates towards zero while a remainder is never negative, so -7 / 2 is -3 but -7
    // % 3 is 2; a zero divisor gives 0 for both. Equality with a text side compares text forms
    // without regard to case, so 5 == '05' is false. Without a text side, a boolean makes it
    // compare truthiness, so 2 == true holds. Ordering two texts goes by UTF-16 code units and
    // respects case; a text against a number or boolean is ordered as numbers, so '10' < 9 is
    // false.
    const std::vector<Case> cases = {
        {"1 + 2 * 3", num(7)},
        {"7 - 2 - 1", num(4)},
        {"-2 * 3", num(-6)},
        {"(1 + 2) * 3", num(9)},
        {"10 - 4 / 2 % 3 * 2", num(6)},
        {"100 / 10 / 5", num(2)},
        {"2 - 3 + 4", num(3)},
        {"-2 - -3 * -1", num(-5)},
        {"-(1 + 2) * 3", num(-9)},
        {"!1 + 1", num(1)},
        {"3 == 1 + 2", true},
        {"1 || 0 && 0", true},
        {"1 + 2 == 3 && 4 > 3 || 0", true},
        {"'a' + 1 + 2", text("a12")},
        {"1 + 2 + 'a'", text("3a")},
        {"id(1 + 2, 3) * 2", num(6)},
        {"!0 == 1", true},
        {"1 < 2 < 3", true},
        {"3 > 2 > 1", false},
        {"7 / 2", num(3)},
        {"-7 / 2", num(-3)},
        {"-7 % 3", num(2)},
        {"7 % -3", num(1)},
        {"-7 % -3", num(2)},
        {"5 / 0", num(0)},
        {"5 % 0", num(0)},
        {"'1' + 2", text("12")},
        {"1 + 2", num(3)},
        {"true + true", num(2)},
        {"'x' + true", text("xtrue")},
        {"'x' + nobody + 1", text("x1")},
        {"'a' - 1", num(-1)},
        {"' 0x10 ' * 2", num(32)},
        {"'Yes' == 'yes'", true},
        {"'ÄRGER' == 'ärger'", true},
        {"'a' < 'B'", false},
        {"'a' < 'ab'", true},
        {"'b' <= 'b'", true},
        {"'\xEF\xBD\xA1' < '🎲'", false}, // U+FF61 sorts above a surrogate pair
        {"'10' < 9", false},
        {"5 == '5'", true},
        {"5 == '05'", false},
        {"2 == true", true},
        {"0 == false", true},
        {"nobody == 0", true},
        {"nobody == false", true},
        {"nobody == ''", true},
        {"nobody != 0", false},
        {"0 || 'x'", true},
        {"'x' && 5", true},
        {"'false' && '0'", true},
        {"'' || 0", false},
        {"!''", true},
        {"gold > 100 && name == 'bob' && flag", true},
        {"gold", num(120)},
        {"name", text("Bob")},
        {"nobody", ExprValue{}},
        {"unknown(1)", ExprValue{}},
        {"id(name)", text("Bob")},
        {"-name", num(0)},
        {"-'-12'", num(12)},
        {"- -3", num(3)},
        {"-true", num(-1)},
        {"'3' * '4'", num(12)},
        {"5 % true", num(0)},
        {"5 / true", num(5)},
        {"0 < true", true},
        {"'1' < true", false},
        {"'Z' < 'a'", true},
        // A text side compares text forms before truthiness is looked at, and
        // none's text form is the empty text.
        {"'' == false", false},
        {"'false' == false", true},
        {"'TRUE' == true", true},
        {"nobody == 'null'", false},
        {"00000000000000000000009223372036854775807", num(kMax)},
        {"true", true},
        {"false", false},
    };
    for (const auto& c : cases) EXPECT_EQ(evalText(c.text), c.expected) << c.text;
}

TEST(ExprEval, IntegerArithmeticWrapsAndNeverTraps) {
    struct Case {
        std::string text;
        int64_t expected;
    };
    // The minimum has to be computed: the minus sign is an operator applied afterwards, and
    // 9223372036854775808 alone is already too large for a literal.
    const std::string min = "(-9223372036854775807 - 1)";
    // Results wrap modulo 2^64: the maximum times 2 is 2^64 - 2, which reads as -2. Dividing the
    // minimum by -1 gives 2^63, which wraps back to the minimum; the same division in plain C++ is
    // undefined. Remainders are lifted to be non-negative: -5 % min is -5 + 2^63, which is kMax -
    // 4, and min % 3 goes from -2 to 1.
    const std::vector<Case> cases = {
        {min, kMin},
        {"9223372036854775807 + 1", kMin},
        {min + " - 1", kMax},
        {"9223372036854775807 * 2", -2},
        {"-" + min, kMin},
        {min + " / -1", kMin},
        {min + " % -1", 0},
        {min + " / 1", kMin},
        {min + " % " + min, 0},
        {"-5 % " + min, kMax - 4},
        {"5 % " + min, 5},
        {min + " % 3", 1},
        {min + " / 2", kMin / 2},
        {"'-9223372036854775808' - 0", kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(evalText(c.text), ExprValue(c.expected)) << c.text;
}

TEST(ExprEval, TruthyAndAsIntOfEveryKind) {
    EXPECT_FALSE(Expr::truthy(ExprValue{}));
    EXPECT_TRUE(Expr::truthy(true));
    EXPECT_FALSE(Expr::truthy(int64_t{0}));
    EXPECT_TRUE(Expr::truthy(int64_t{-1}));
    EXPECT_FALSE(Expr::truthy(std::string()));
    // A text is truthy when it is not empty; its content does not matter, so even "0" and "false"
    // count as true.
    EXPECT_TRUE(Expr::truthy(std::string("0")));
    EXPECT_TRUE(Expr::truthy(std::string("false")));

    EXPECT_EQ(Expr::asInt(ExprValue{}), 0);
    EXPECT_EQ(Expr::asInt(true), 1);
    EXPECT_EQ(Expr::asInt(false), 0);
    EXPECT_EQ(Expr::asInt(int64_t{-9}), -9);
    struct Case {
        std::string text;
        int64_t expected;
    };
    // After surrounding whitespace is trimmed, the whole text must be one number with at most one
    // sign, in decimal or 0x form; otherwise the result is 0. Values out of range also give 0 and
    // do not wrap. The sign counts in the range check: 0x8000000000000000 is too large, but with a
    // minus it is exactly kMin.
    const std::vector<Case> texts = {
        {"42", 42},
        {" \t42\n", 42},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"0x1F", 31},
        {"-0X1f", -31},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", 0},
        {"0x8000000000000000", 0},
        {"-0x8000000000000000", kMin},
        {"", 0},
        {"-", 0},
        {"0x", 0},
        {"1.5", 0},
        {"12abc", 0},
        {"1 2", 0},
        {"+-1", 0},
        {"0x1g", 0},
        {"٣", 0},
    };
    for (const auto& c : texts) EXPECT_EQ(Expr::asInt(c.text), c.expected) << c.text;
}

TEST(ExprEval, RandDrawsOnlyWhereEvaluationReachesIt) {
    struct Case {
        std::string text;
        std::deque<int64_t> draws;
        std::size_t drawn;
        bool result;
    };
    // The draws column is the queue and the drawn column is how much of it must be used. With
    // draws 1 and 5, 1 < 3 already settles "||", so the 5 stays in the queue. Multiplication has
    // no such shortcut: "0 * rand(2)" still takes its draw.
    const std::vector<Case> cases = {
        {"rand(6) < 3 || rand(6) < 3", {1, 5}, 1, true},
        {"rand(6) < 3 || rand(6) < 3", {5, 1}, 2, true},
        {"rand(6) < 3 || rand(6) < 3", {5, 4}, 2, false},
        {"rand(6) < 3 && rand(6) < 3", {5, 1}, 1, false},
        {"rand(6) < 3 && rand(6) < 3", {1, 1}, 2, true},
        {"rand(2) == rand(2)", {0, 0}, 2, true},
        {"0 * rand(2)", {1}, 1, false},
    };
    for (const auto& c : cases) {
        TestContext context;
        context.draws = c.draws;
        EXPECT_EQ(Expr::parse(c.text).test(context), c.result) << c.text;
        // The table's queue is untouched because the context works on a copy, so the difference in
        // size is the number of draws taken.
        EXPECT_EQ(c.draws.size() - context.draws.size(), c.drawn) << c.text;
    }
}

TEST(ExprEval, EvaluatesLeftToRightAndArgumentsBeforeTheCall) {
    TestContext context;
    const Expr expr = Expr::parse("f(a, g(b), c) + h() - d");
    expr.eval(context);
    // A call is logged after its arguments: "b" comes before "g/1", and "f/3" follows "c". The
    // right side of each operator comes after the whole left side.
    EXPECT_EQ(context.log, (std::vector<std::string>{"a", "b", "g/1", "c", "f/3", "h/0", "d"}));
    // A parsed expression is kept and evaluated again against another context.
    TestContext other;
    other.vars["gold"] = int64_t{3};
    EXPECT_EQ(Expr::parse("gold * 2").eval(other), ExprValue(int64_t{6}));
}

TEST(ExprEval, LongChainsNeitherRecurseNorOverflow) {
    // A left-deep tree far deeper than any call stack could follow: evaluated, analysed and freed
    // without the call stack.
    const int terms = 200000;
    std::string sum = "gold";
    // The text needs 4 + 2 * (terms - 1) characters, so this reservation avoids regrowth.
    sum.reserve(terms * 2 + 4);
    for (int i = 1; i < terms; ++i) sum += "+1";
    {
        // The enclosing block ends this expression's life early, so freeing the deep tree is part
        // of the test.
        const Expr expr = Expr::parse(sum);
        TestContext context;
        // There are terms - 1 additions of 1 to gold's 120, which makes 200119.
        EXPECT_EQ(expr.eval(context), ExprValue(int64_t{120 + terms - 1}));
        EXPECT_EQ(expr.identifiers(), std::vector<std::string>{"gold"});
    }
    // The count is odd on purpose: an even number of negations would turn 0 into false.
    const std::string nots = repeat("!", 100001) + "0";
    EXPECT_EQ(evalText(nots), ExprValue(true));
    EXPECT_EQ(evalText(repeat("-", 100000) + "5"), ExprValue(int64_t{5}));
    // Each left side is 0, so evaluation has to go through the whole chain to reach the final 1.
    EXPECT_EQ(evalText(repeat("0 || ", 100000) + "1"), ExprValue(true));
}

TEST(ExprAnalysis, NamesInOrderOfFirstAppearance) {
    const Expr stat = Expr::parse("stat(1, 'hp') > stat(2, 'str')");
    EXPECT_EQ(stat.stringArgsOf("stat"), (std::vector<std::string>{"hp", "str"}));
    EXPECT_EQ(stat.functions(), std::vector<std::string>{"stat"});
    EXPECT_TRUE(stat.identifiers().empty());

    const Expr vars = Expr::parse("gold > 5 && var('x') == flag || gold < true");
    EXPECT_EQ(vars.identifiers(), (std::vector<std::string>{"gold", "flag"}));
    EXPECT_EQ(vars.functions(), std::vector<std::string>{"var"});

    // The list for "f" takes a call's own arguments before those of calls nested in it, so "z"
    // precedes "y". Repeats are kept, which is why "x" appears twice, while functions() and
    // identifiers() name each once. Parentheses around 'v' make no difference, but the minus makes
    // 'n' an operator's operand and not an argument. Names are case-sensitive, so F is separate,
    // and the bare f passed to g counts as an identifier.
    const Expr nested = Expr::parse("f('x', f('y'), 'z') && g(f, 'w') && f(('v'), 1, 'x', -'n') && F('u')");
    EXPECT_EQ(nested.stringArgsOf("f"), (std::vector<std::string>{"x", "z", "y", "v", "x"}));
    EXPECT_EQ(nested.stringArgsOf("g"), std::vector<std::string>{"w"});
    EXPECT_TRUE(nested.stringArgsOf("h").empty());
    EXPECT_EQ(nested.functions(), (std::vector<std::string>{"f", "g", "F"}));
    EXPECT_EQ(nested.identifiers(), std::vector<std::string>{"f"});

    // A text inside an operator is no direct argument; the call under it still counts.
    const Expr inner = Expr::parse("f(g('a') + 'b', 'c')");
    EXPECT_EQ(inner.stringArgsOf("f"), std::vector<std::string>{"c"});
    EXPECT_EQ(inner.stringArgsOf("g"), std::vector<std::string>{"a"});
}
