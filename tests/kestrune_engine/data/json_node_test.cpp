/*
 * Checks the JSON reading layer: JsonNode walks a parsed value, builds the path of each child and
 * writes problems to a shared ValidationReport instead of throwing. A getter returns a usable
 * value even on bad input, so a test looks at both the result and the recorded messages. The last
 * test covers the position and destination readers built on the same nodes.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/data/json_node.hpp"

using kestrune::IntRange;
using kestrune::Json;
using kestrune::JsonNode;
using kestrune::ValidationReport;

namespace {

// Keeps the parsed value and its report together, because a node is given pointers to both. A
// Cursor must therefore outlive the nodes taken from its root().
struct Cursor {
    Json value;
    ValidationReport report;
    JsonNode root() { return JsonNode(&value, "f.json", "", &report); }
    explicit Cursor(const char* text) : value(kestrune::parseJson(text)) {}
};

} // namespace

TEST(ValidationReport, PrintsCountsAndIndentedLinesWithoutFinalBreak) {
    ValidationReport report;
    EXPECT_EQ(report.toString(), "");
    report.error("rules.json", "", "file not found");
    // An empty path is left out together with its colon, so the message follows the file name
    // directly.
    EXPECT_EQ(report.toString(), "1 error(s):\n  rules.json: file not found");
    report.warn("a.json", "x", "w");
    report.error("classes.json", "classes[2].id", "missing string");
    // Errors are printed before warnings, although the warning was recorded between the two
    // errors.
    EXPECT_EQ(report.toString(),
              "2 error(s):\n  rules.json: file not found\n  classes.json: classes[2].id: missing string\n"
              "1 warning(s):\n  a.json: x: w");
}

TEST(JsonNode, ChildPathsJoinKeysAndIndexes) {
    Cursor c(R"({"classes":[{"id":1},{"x":{"y":2}}]})");
    const auto items = c.root()["classes"].items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].path(), "classes[1]");
    EXPECT_EQ(items[1]["x"]["y"].path(), "classes[1].x.y");
    // The root is an object here, yet at(0) still gives a path. An index at the root stands alone,
    // without a leading dot.
    EXPECT_EQ(c.root().at(0).path(), "[0]");
    Cursor bare(R"([{"id":"a"}])");
    EXPECT_EQ(bare.root().items()[0]["id"].path(), "[0].id");
    EXPECT_EQ(bare.root().items()[0].str("name"), "");
    EXPECT_EQ(bare.report.errors, std::vector<std::string>{"f.json: [0].name: missing string"});
}

// has() only asks whether the key exists, while present() and the getters treat null as missing.
// str() with a default stays silent, so the two calls leave a single error.
TEST(JsonNode, NullReadsAsMissingButHasSeesIt) {
    Cursor c(R"({"a":null})");
    EXPECT_TRUE(c.root().has("a"));
    EXPECT_FALSE(c.root().has("b"));
    EXPECT_FALSE(c.root()["a"].present());
    EXPECT_EQ(c.root().str("a"), "");
    EXPECT_EQ(c.root().str("a", "d"), "d");
    EXPECT_EQ(c.report.errors, std::vector<std::string>{"f.json: a: missing string"});
}

TEST(JsonNode, TypedGettersRecordTheirMessages) {
    struct Case {
        const char* json;
        // The getters return different types, so the result is checked inside the callback and
        // only the messages are compared in the loop.
        std::function<void(JsonNode)> read;
        std::vector<std::string> errors;
    };
    // Without a default a missing integer is an error; with one it is silent. A wrong type gives
    // the default, or 0, but a value outside the limits is kept, and both limits are tested: 5
    // against 9 and 1 gives two messages. integer() accepts 3.0, yet range() and intList() refuse
    // whole-number floats. 18446744073709551615 is above the int64_t maximum. One bad element
    // rejects a whole list, a lone string counts as a list of one, and an empty list that is
    // present beats the default.
    const std::vector<Case> cases = {
        {R"({"k":3.0})", [](JsonNode n) { EXPECT_EQ(n.integer("k"), 3); }, {}},
        {R"({"k":3.5})", [](JsonNode n) { EXPECT_EQ(n.integer("k", 7), 7); }, {"f.json: k: expected an integer"}},
        {R"({"k":"3"})", [](JsonNode n) { EXPECT_EQ(n.integer("k"), 0); }, {"f.json: k: expected an integer"}},
        {R"({})", [](JsonNode n) { EXPECT_EQ(n.integer("k"), 0); }, {"f.json: k: missing integer"}},
        {R"({})", [](JsonNode n) { EXPECT_EQ(n.integer("k", 4), 4); }, {}},
        {R"({"k":0})", [](JsonNode n) { EXPECT_EQ(n.integer("k", {}, 1), 0); }, {"f.json: k: must be >= 1 (got 0)"}},
        {R"({"k":12})", [](JsonNode n) { EXPECT_EQ(n.integer("k", 8, 1, 8), 12); }, {"f.json: k: must be <= 8 (got 12)"}},
        {R"({"k":5})", [](JsonNode n) { EXPECT_EQ(n.integer("k", {}, 9, 1), 5); },
         {"f.json: k: must be >= 9 (got 5)", "f.json: k: must be <= 1 (got 5)"}},
        {R"({"k":1e4000})", [](JsonNode n) { EXPECT_EQ(n.integer("k", 2), 2); }, {"f.json: k: expected an integer"}},
        {R"({"k":18446744073709551615})", [](JsonNode n) { EXPECT_EQ(n.integer("k"), 0); },
         {"f.json: k: expected an integer"}},
        {R"({"k":2})", [](JsonNode n) { EXPECT_EQ(n.number("k"), 2.0); }, {}},
        {R"({"k":true})", [](JsonNode n) { EXPECT_EQ(n.number("k"), 0.0); }, {"f.json: k: expected a number"}},
        {R"({"k":1})", [](JsonNode n) { EXPECT_TRUE(n.boolean("k", true)); }, {"f.json: k: expected true/false"}},
        {R"({})", [](JsonNode n) { EXPECT_TRUE(n.boolean("k", true)); }, {}},
        {R"({"k":4})", [](JsonNode n) { EXPECT_EQ(n.range("k"), (IntRange{4, 4})); }, {}},
        {R"({"k":[5,2]})", [](JsonNode n) { EXPECT_EQ(n.range("k"), (IntRange{5, 2})); }, {"f.json: k: range min > max"}},
        {R"({"k":[1,2,3]})", [](JsonNode n) { EXPECT_EQ(n.range("k", {9, 9}), (IntRange{9, 9})); },
         {"f.json: k: expected [min, max] or an integer"}},
        {R"({"k":[1.0,2]})", [](JsonNode n) { EXPECT_EQ(n.range("k"), (IntRange{0, 0})); },
         {"f.json: k: expected [min, max] or an integer"}},
        {R"({"k":"s"})", [](JsonNode n) { EXPECT_EQ(n.strList("k"), std::vector<std::string>{"s"}); }, {}},
        {R"({"k":["s",1]})", [](JsonNode n) { EXPECT_TRUE(n.strList("k").empty()); },
         {"f.json: k: expected a list of strings"}},
        {R"({})", [](JsonNode n) { EXPECT_TRUE(n.strList("k", true).empty()); }, {"f.json: k: missing list of strings"}},
        {R"({"k":[1,100.0]})", [](JsonNode n) { EXPECT_EQ(n.intList("k", {7}), std::vector<int64_t>{7}); },
         {"f.json: k: expected a list of integers"}},
        {R"({"k":[]})", [](JsonNode n) { EXPECT_TRUE(n.intList("k", {7}).empty()); }, {}},
        {R"({"k":5})", [](JsonNode n) { EXPECT_FALSE(n.optStr("k")); }, {"f.json: k: expected a string"}},
        {R"({"k":""})", [](JsonNode n) { EXPECT_EQ(n.optStr("k"), ""); }, {}},
        {R"({"k":{}})", [](JsonNode n) { EXPECT_TRUE(n["k"].items().empty()); }, {"f.json: k: expected a list"}},
        {R"({})", [](JsonNode n) { EXPECT_TRUE(n["k"].items(true).empty()); }, {"f.json: k: missing list"}},
        {R"({"k":[]})", [](JsonNode n) { EXPECT_TRUE(n["k"].entries().empty()); }, {"f.json: k: expected an object"}},
        {R"({})", [](JsonNode n) { EXPECT_TRUE(n["k"].entries(true).empty()); }, {"f.json: k: missing object"}},
    };
    for (const auto& c : cases) {
        // A new Cursor per row starts with an empty report, so messages cannot carry over.
        Cursor cursor(c.json);
        c.read(cursor.root());
        EXPECT_EQ(cursor.report.errors, c.errors) << c.json;
        EXPECT_TRUE(cursor.report.warnings.empty());
    }
}

TEST(JsonNode, IntMapKeepsOrderAndStoresZeroForBadEntries) {
    Cursor c(R"({"p":{"b":1,"gold":2.0,"a":3}})");
    const auto map = c.root()["p"].intMap();
    // Stricter than integer(), which takes 3.0: here 2.0 is an error. The entry keeps its place
    // with 0, and the order is that of the JSON, not alphabetical.
    const std::vector<std::pair<std::string, int64_t>> expected{{"b", 1}, {"gold", 0}, {"a", 3}};
    EXPECT_EQ(map, expected);
    EXPECT_EQ(c.report.errors, std::vector<std::string>{"f.json: p.gold: expected an integer"});
}

TEST(JsonNode, AllowKeysWarnsInObjectOrderAndSkipsUnderscoreKeys) {
    Cursor c(R"({"colour":1,"_note":"x","id":2,"size":3})");
    // Unknown keys only warn, so loading can still succeed. Keys with a leading underscore, such
    // as _note, are passed over, and the allowed but absent name is not mentioned.
    c.root().allowKeys({"id", "name"});
    EXPECT_TRUE(c.report.errors.empty());
    EXPECT_EQ(c.report.warnings, (std::vector<std::string>{"f.json: colour: unknown key (allowed: id, name)",
                                                           "f.json: size: unknown key (allowed: id, name)"}));
}

#include "kestrune_engine/data/position.hpp"

TEST(PositionRead, ReadsXThenYAndDestinationsOnlyFromObjects) {
    Cursor c(R"({"x":-1,"to":{"x":2,"y":3,"map":"town"},"bad":5})");
    const auto p = kestrune::readPosition(c.root());
    // The negative x is reported yet kept, whereas the missing y is reported and becomes 0.
    EXPECT_EQ(p, (kestrune::Position{-1, 0}));
    EXPECT_EQ(c.report.errors, (std::vector<std::string>{"f.json: x: must be >= 0 (got -1)", "f.json: y: missing integer"}));
    const auto d = kestrune::readDestination(c.root(), "to");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->map, "town");
    EXPECT_EQ(d->at, (kestrune::Position{2, 3}));
    // A value that is not an object and an absent key both give no destination.
    EXPECT_FALSE(kestrune::readDestination(c.root(), "bad"));
    EXPECT_FALSE(kestrune::readDestination(c.root(), "none"));
    // Still the two messages from readPosition: none of the three destination reads added one.
    EXPECT_EQ(c.report.errors.size(), 2u);
}
