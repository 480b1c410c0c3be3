/*
 * Checks the way between the text typed into a form and the JSON value that is stored, in both
 * directions. Parsing returns a value and an error independently of each other, so input can be
 * readable and still be complained about. Formatting accepts values that do not match the kind of
 * the field, since stored data may hold anything. Conditions and min/max ranges have their own
 * functions and are tested at the end.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/field_text.hpp"

namespace kestrune {
namespace {

FieldSpec field(FieldKind kind, bool required = false) { return FieldSpec{.key = "k", .kind = kind, .required = required}; }

// Shows a missing value as none, which keeps it apart from a stored empty string, shown as two
// quotes.
std::string valueText(const FieldParse& parse) { return parse.value ? compactText(*parse.value) : "none"; }

// A value outside the bounds is still returned next to its error: "0" with min 1 gives 0 and "min
// 1". Text that cannot be read gives an error and no value, and a blank optional integer gives
// neither.
TEST(ParseFieldText, ReadsEveryKind) {
    const FieldSpec minOne{.key = "k", .kind = FieldKind::integer, .min = 1, .max = 9};
    const FieldSpec scalar{.key = "k", .kind = FieldKind::text, .scalar = true};
    // A numeric default is enough to make a text field read numbers, even without the scalar flag:
    // "7" becomes 7 here, while a plain text field keeps "true" as a string.
    const FieldSpec defaultScalar{.key = "k", .kind = FieldKind::text, .defaultValue = Json(0)};
    // A leading zero does not mean octal, so "010" is 10, but "0x1F" is read as hexadecimal: 16 +
    // 15 = 31. The smallest 64-bit integer is accepted and a number of twenty digits is refused.
    // Number fields keep "3" whole, while "-2e3" becomes the real -2000.0. Text lists lose
    // trailing spaces and trailing blank lines but keep blank lines at the start or in between. A
    // required long text may be empty, unlike a required text.
    const struct {
        FieldSpec spec;
        const char* text;
        const char* value;
        const char* error;
    } cases[] = {
        {field(FieldKind::integer), "123", "123", ""},
        {field(FieldKind::integer), " -7 ", "-7", ""},
        {field(FieldKind::integer), "0x1F", "31", ""},
        {field(FieldKind::integer), "010", "10", ""},
        {field(FieldKind::integer), "1.5", "none", "not a whole number"},
        {field(FieldKind::integer), "a", "none", "not a whole number"},
        {field(FieldKind::integer), "99999999999999999999", "none", "not a whole number"},
        {field(FieldKind::integer), "-9223372036854775808", "-9223372036854775808", ""},
        {minOne, "0", "0", "min 1"},
        {minOne, "10", "10", "max 9"},
        {field(FieldKind::integer), "  ", "none", ""},
        {field(FieldKind::integer, true), "", "none", "required"},
        {field(FieldKind::text, true), " ", "\"\"", "required"},
        {field(FieldKind::text), "", "none", ""},
        {field(FieldKind::text), " hi ", "\" hi \"", ""},
        {field(FieldKind::number), "1.50", "1.5", ""},
        {field(FieldKind::number), "3", "3", ""},
        {field(FieldKind::number), "-2e3", "-2000.0", ""},
        {field(FieldKind::number), ".5", "0.5", ""},
        {field(FieldKind::number), "Infinity", "none", "not a number"},
        {field(FieldKind::number), "inf", "none", "not a number"},
        {field(FieldKind::number), "NaN", "none", "not a number"},
        {field(FieldKind::number), "0x1p3", "none", "not a number"},
        {field(FieldKind::number), "1e999", "none", "not a number"},
        {field(FieldKind::number), "1e", "none", "not a number"},
        {field(FieldKind::longText), "   ", "\"   \"", ""},
        {field(FieldKind::longText), "", "none", ""},
        {field(FieldKind::longText, true), "", "\"\"", ""},
        {field(FieldKind::textList), "a  \n\nb\n\n", "[\"a\",\"\",\"b\"]", ""},
        {field(FieldKind::textList), "\na", "[\"\",\"a\"]", ""},
        {field(FieldKind::intList), "0, 100 200,400", "[0,100,200,400]", ""},
        {field(FieldKind::intList), "0,,1\n2", "[0,1,2]", ""},
        {field(FieldKind::intList), "0, x", "none", "whole numbers separated by commas, e.g. 0, 100, 200"},
        {scalar, "true", "true", ""},
        {scalar, " false", "false", ""},
        {scalar, " 42 ", "42", ""},
        {scalar, "4 2", "\"4 2\"", ""},
        {defaultScalar, "7", "7", ""},
        {field(FieldKind::text), "true", "\"true\"", ""},
        {field(FieldKind::condition), "gold >", "\"gold >\"", ""},
    };
    for (const auto& c : cases) {
        const FieldParse parse = parseFieldText(c.spec, c.text);
        EXPECT_EQ(valueText(parse), c.value) << c.text;
        EXPECT_EQ(parse.error.value_or(""), c.error) << c.text;
    }
}

TEST(FormatFieldValue, ShowsStoredValues) {
    // The list mixes numbers and a string on purpose: the string is shown without quotes, even in
    // a field for whole numbers.
    const Json list = Json::array({0, 100, "x"});
    EXPECT_EQ(formatFieldValue(field(FieldKind::intList), &list), "0, 100, x");
    EXPECT_EQ(formatFieldValue(field(FieldKind::textList), &list), "0\n100\nx");
    const Json real = 1.5;
    // Stays "2.0" when shown, so a real can be told from an integer.
    const Json whole = 2.0;
    const Json flag = true;
    // A default-constructed Json is a JSON null. It is shown as empty, just like a null pointer
    // for an absent key.
    const Json null;
    const Json text = " a ";
    EXPECT_EQ(formatFieldValue(field(FieldKind::number), &real), "1.5");
    EXPECT_EQ(formatFieldValue(field(FieldKind::number), &whole), "2.0");
    EXPECT_EQ(formatFieldValue(field(FieldKind::text), &flag), "true");
    EXPECT_EQ(formatFieldValue(field(FieldKind::text), &null), "");
    EXPECT_EQ(formatFieldValue(field(FieldKind::text), nullptr), "");
    EXPECT_EQ(formatFieldValue(field(FieldKind::text), &text), " a ");
}

TEST(CheckCondition, ShowsTheParserErrorOfConditionsOnly) {
    const Json broken = "gold >";
    const Json fine = "gold > 5";
    const Json blank = "  ";
    // The position counts from 1, so 7 is the place just after the six characters of the text.
    EXPECT_EQ(checkCondition(field(FieldKind::condition), &broken).value_or(""), "unexpected end at 7 in \"gold >\"");
    EXPECT_FALSE(checkCondition(field(FieldKind::condition), &fine));
    // A blank condition is no error, and the same broken text in a plain text field is not checked
    // at all.
    EXPECT_FALSE(checkCondition(field(FieldKind::condition), &blank));
    EXPECT_FALSE(checkCondition(field(FieldKind::text), &broken));
}

// One filled box sets both ends, so "5" alone gives [5,5]. A reversed range is kept as typed and
// only reported. The write flag separates two cases without a value: blank boxes have write set,
// while unreadable text such as "x" has it off.
TEST(RangeText, ReadsAndShowsRanges) {
    const struct {
        const char* min;
        const char* max;
        bool required;
        bool write;
        const char* value;
        const char* error;
    } cases[] = {
        {"5", "", false, true, "[5,5]", ""},
        {"", " 8", false, true, "[8,8]", ""},
        {"7", "3", false, true, "[7,3]", "Min is above Max"},
        {"1", "x", false, false, "none", "whole numbers only"},
        {" ", "", false, true, "none", ""},
        {"", "", true, true, "none", "required"},
    };
    for (const auto& c : cases) {
        const RangeParse parse = parseRangeText(c.min, c.max, c.required);
        EXPECT_EQ(parse.write, c.write) << c.min << "/" << c.max;
        EXPECT_EQ(parse.value ? compactText(*parse.value) : "none", c.value) << c.min << "/" << c.max;
        EXPECT_EQ(parse.error.value_or(""), c.error) << c.min << "/" << c.max;
    }
    const Json one = 4;
    const Json pair = Json::array({2, 6});
    // Only a single number or a pair can be shown; an array of three leaves both boxes empty.
    const Json three = Json::array({1, 2, 3});
    EXPECT_EQ(formatRangeValue(&one), std::make_pair(std::string("4"), std::string("4")));
    EXPECT_EQ(formatRangeValue(&pair), std::make_pair(std::string("2"), std::string("6")));
    EXPECT_EQ(formatRangeValue(&three), std::make_pair(std::string(), std::string()));
    EXPECT_EQ(formatRangeValue(nullptr), std::make_pair(std::string(), std::string()));
}

} // namespace
} // namespace kestrune
