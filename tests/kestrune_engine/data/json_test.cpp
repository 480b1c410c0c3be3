/*
 * Holds the JSON reader and writers to exact results: parseJson turns text into a Json value, and
 * canonicalText (indented, with a final newline) and compactText (one line) turn a value back into
 * text. Outputs are compared byte for byte, and several cases read the written text again to show
 * that nothing is lost. Rejected input has to arrive as a JsonParseError, whose offset counts from
 * zero in the text the caller passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

using kestrune::Json;

TEST(CanonicalText, LaysOutValuesWithTwoSpacesAndAFinalNewline) {
    // Member "b" comes before "a" in the output as in the text: members keep their order and are
    // not sorted. The real 1.0 keeps its fraction, so it reads back as a real.
    const Json value = kestrune::parseJson(R"({"b":1,"a":[1.0,"x",{}],"e":[],"t":true,"n":null})");
    EXPECT_EQ(kestrune::canonicalText(value),
              "{\n"
              "  \"b\": 1,\n"
              "  \"a\": [\n"
              "    1.0,\n"
              "    \"x\",\n"
              "    {}\n"
              "  ],\n"
              "  \"e\": [],\n"
              "  \"t\": true,\n"
              "  \"n\": null\n"
              "}\n");
}

TEST(CanonicalText, EscapesOnlyWhatJsonRequires) {
    const Json value = std::string("q\"b\\\t\n\x01 é → 🎲");
    EXPECT_EQ(kestrune::canonicalText(value), "\"q\\\"b\\\\\\t\\n\\u0001 é → 🎲\"\n");
    EXPECT_EQ(kestrune::compactText(Json::parse(R"({"a":[1,2.0]})")), R"({"a":[1,2.0]})");
}

TEST(ParseJson, KeepsIntegersAndRealsApartAndNormalisesUnsigned) {
    // 18446744073709551615 is 2^64 - 1, too large for int64_t, so it is held as a real;
    // 9223372036854775807 is the largest number that stays an integer.
    const Json value = kestrune::parseJson("[3, 3.0, -4, 18446744073709551615, 9223372036854775807]");
    EXPECT_TRUE(kestrune::isWholeNumber(value[0]));
    EXPECT_FALSE(value[0].is_number_unsigned());
    EXPECT_FALSE(kestrune::isWholeNumber(value[1]));
    // integralValue also takes a real without a fraction, which isWholeNumber turns down; a number
    // that does not fit int64_t gives nothing instead of a wrapped value.
    EXPECT_EQ(kestrune::integralValue(value[1]), 3);
    EXPECT_EQ(kestrune::wholeNumber(value[2]), -4);
    EXPECT_TRUE(value[3].is_number_float());
    EXPECT_FALSE(kestrune::integralValue(value[3]).has_value());
    EXPECT_EQ(kestrune::wholeNumber(value[4]), INT64_MAX);
}

TEST(ParseJson, ReportsMessageAndOffset) {
    try {
        kestrune::parseJson("{\"a\": x}");
        FAIL() << "no error";
    } catch (const kestrune::JsonParseError& e) {
        // The brace is at 0, "a" with its quotes at 1 to 3, the colon at 4, the blank at 5 and x
        // at 6.
        EXPECT_EQ(e.offset(), 6u);
        EXPECT_EQ(e.problem().rfind("invalid JSON: ", 0), 0u);
        EXPECT_NE(e.problem().find(" (offset 6)"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos);
    }
}

TEST(ParseJson, RefusesNestingBeyondTheLimitButNotBracketsInStrings) {
    const std::string deep(kestrune::kJsonMaxDepth + 1, '[');
    EXPECT_THROW(kestrune::parseJson(deep), kestrune::JsonParseError);
    // Exactly kJsonMaxDepth open levels are still accepted: the limit itself belongs to the
    // allowed range.
    const std::string ok = std::string(kestrune::kJsonMaxDepth, '[') + std::string(kestrune::kJsonMaxDepth, ']');
    EXPECT_NO_THROW(kestrune::parseJson(ok));
    EXPECT_NO_THROW(kestrune::parseJson("\"" + std::string(2000, '[') + "\""));
}

TEST(JsonEquals, IgnoresMemberOrderAndComparesNumbersByValue) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[1,2]})", R"({"b":[1,2],"a":1})", true},
        {"[1,2]", "[2,1]", false},
        {"1", "1.0", true},
        {"1", "1.5", false},
        {"null", "null", true},
        {"\"\"", "null", false},
        {"[]", "{}", false},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kestrune::jsonEquals(kestrune::parseJson(c.a), kestrune::parseJson(c.b)), c.equal)
            << c.a << " vs " << c.b;
    }
}

TEST(CompactText, WritesRealsInTheShortestEcmaScriptForm) {
    // Plain digits run from 1e-6 up to, but not including, 1e21; outside that range an exponent is
    // written. A whole real gets ".0" so that it stays a real when read again, and minus zero
    // keeps its sign. The digits are the fewest that give the same double back, hence 17 of them
    // for 0.1 + 0.2.
    const std::vector<std::pair<double, std::string>> cases = {
        {2.0, "2.0"},
        {0.5, "0.5"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {-1.25, "-1.25"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000.0"},
        {1e15, "1000000000000000.0"},
        {123456789012345680.0, "123456789012345680.0"},
        {0.000001, "0.000001"},
        {0.00001, "0.00001"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1.5e300, "1.5e+300"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(kestrune::compactText(Json(value)), text) << text;
    EXPECT_EQ(kestrune::compactText(Json::parse(R"({"b":[1e-7,-3,"é/\u0001"],"a":null,"t":true})")),
              "{\"b\":[1e-7,-3,\"é/\\u0001\"],\"a\":null,\"t\":true}");
}

TEST(CanonicalText, WritesRealsLikeTheCompactForm) {
    const Json value = kestrune::parseJson("[1e15, 0.00001, 1e21, -0.0, 2.5, 100.0, 1e-7]");
    EXPECT_EQ(kestrune::compactText(value), "[1000000000000000.0,0.00001,1e+21,-0.0,2.5,100.0,1e-7]");
    EXPECT_EQ(kestrune::canonicalText(value),
              "[\n  1000000000000000.0,\n  0.00001,\n  1e+21,\n  -0.0,\n  2.5,\n  100.0,\n  1e-7\n]\n");
    // Keys and texts go through the same escaping; malformed UTF-8 made in code is repaired.
    Json object = Json::object();
    // JSON asks for escapes only below 0x20, so 0x7f is written raw. The lone byte 0xFF is not
    // UTF-8 and becomes U+FFFD, the bytes EF BF BD.
    object["a\"\x7f"] = std::string("\xff");
    EXPECT_EQ(kestrune::compactText(object), "{\"a\\\"\x7f\":\"\xEF\xBF\xBD\"}");
}

TEST(CanonicalText, KeepsAByteOrderMarkInsideValuesAndKeys) {
    // A byte-order mark is dropped only as a file's first character: one that
    // begins a string or a key is part of the value.
    const std::string bom = "\xEF\xBB\xBF";
    const Json value = kestrune::parseJson("{\"" + bom + "k\": [\"" + bom + "v\", \"a" + bom + "\"]}");
    ASSERT_TRUE(value.contains(bom + "k"));
    EXPECT_EQ(value[bom + "k"][0], bom + "v");
    for (const std::string& text : {kestrune::canonicalText(value), kestrune::compactText(value)}) {
        EXPECT_NE(text.find("\"" + bom + "k\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"" + bom + "v\""), std::string::npos) << text;
        EXPECT_TRUE(kestrune::jsonEquals(kestrune::parseJson(text), value)) << text;
    }
}

TEST(ParseJson, RefusesAByteOrderMarkAtTheStart) {
    // The reader drops the one mark a file may begin with; a second one is
    // not JSON.
    for (const std::string text : {"\xEF\xBB\xBF{}", "\xEF\xBB\xBF\xEF\xBB\xBF[1]"}) {
        try {
            kestrune::parseJson(text);
            FAIL() << "parsed";
        } catch (const kestrune::JsonParseError& e) {
            EXPECT_TRUE(e.problem().starts_with("invalid JSON: ")) << e.problem();
            // The offset names the mark itself, not the text behind it.
            EXPECT_EQ(e.offset(), 0u);
        }
    }
}

TEST(ParseJson, HoldsUnpairedSurrogateEscapesAndWritesThemBack) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    const Case cases[] = {
        {R"("\ud83d")", R"("\ud83d")"},
        {R"("\uDE00 x")", R"("\ude00 x")"},
        {R"("a\ud83d\ud83db")", R"("a\ud83d\ud83db")"},
        {R"("\udc00\ud800")", R"("\udc00\ud800")"},
        {R"({"\ud800k": ["\udfff"]})", "{\n  \"\\ud800k\": [\n    \"\\udfff\"\n  ]\n}"},
        // A surrogate pair is still one character; the marker character used
        // while parsing, raw or escaped, reads as itself.
        {R"(["\ud83d\ude00", "\ud83d"])", "[\n  \"\U0001F600\",\n  \"\\ud83d\"\n]"},
        {"[\"\\udbff\\udfff\", \"\U0010FFFF\", \"\\ud800\"]",
         "[\n  \"\U0010FFFF\",\n  \"\U0010FFFF\",\n  \"\\ud800\"\n]"},
    };
    for (const Case& c : cases) {
        const Json value = kestrune::parseJson(c.text);
        const std::string canonical = kestrune::canonicalText(value);
        EXPECT_EQ(canonical, std::string(c.canonical) + "\n") << c.text;
        // Reading the written text gives the same value and the same text.
        EXPECT_EQ(kestrune::canonicalText(kestrune::parseJson(canonical)), canonical) << c.text;
    }
    // In memory the half U+D83D is held as the three bytes its number gives under the UTF-8
    // scheme, although strict UTF-8 does not allow them.
    EXPECT_EQ(kestrune::parseJson(R"("\ud83d")").get<std::string>(), "\xED\xA0\xBD");
}

TEST(ParseJson, ReportsOffsetsOfTheOriginalTextBesideUnpairedSurrogates) {
    try {
        kestrune::parseJson(R"(["\ud83d", "\ud83d", x])");
        FAIL() << "parsed";
    } catch (const kestrune::JsonParseError& e) {
        // One byte for the bracket, then twice eight for a quoted escape and two for comma and
        // blank: 1 + 10 + 10 = 21.
        EXPECT_EQ(e.offset(), 21u); // the "x"
    }
}
