/*
 * Turns the text typed into form boxes into JSON values, and stored values back into text. Reading
 * settles blank input first and then branches on the field's kind, leaving exact syntax and
 * overflow checks to the two number readers. Bad input comes back as a message, sometimes together
 * with a value that can still be stored. Writing picks separators that the reader accepts again,
 * and the range pair does the same for an editor with two boxes. Conditions are checked apart, on
 * the stored value, so their text can be stored even while it does not parse. No state is kept
 * between calls.
 */
#include "kestrune_editor/schema/field_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "kestrune_engine/engine/core/expr.hpp"

namespace kestrune {

namespace {

// Compares bytes directly, so neither the locale nor a negative char from a UTF-8 sequence affects
// the result, as they could with std::isspace.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips only the end, which keeps indentation and also drops the carriage return of a CRLF line.
std::string trimLineEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}

// Yields one line more than there are newlines: a text ending in a newline gets a last empty line,
// and an empty text gives one empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// An item of a list as the box shows it: texts as they are, other values in
// their JSON form.
std::string itemText(const Json& item) { return item.is_string() ? item.get<std::string>() : compactText(item); }

const char* const kIntListMessage = "whole numbers separated by commas, e.g. 0, 100, 200";

} // namespace

std::optional<int64_t> parseWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++i;
    }
    int base = 10;
    // More than two characters must remain, so a bare "0x" is read as decimal and fails at the x.
    // The sign is already skipped, so "-0x10" gives -16.
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return std::nullopt;
    // Gathered as a negative number, whose range reaches one further.
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigit(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) return std::nullopt;
        // Tests before multiplying, since signed overflow is undefined. Division rounds toward
        // zero, which makes the bound exact: in base 10 with digit 8 it is -922337203685477580,
        // from which the step lands on the least value; with digit 9 it is -922337203685477579, so
        // the same prefix is refused.
        if (value < (least + digit) / base) return std::nullopt;
        value = value * base - digit;
    }
    if (!negative) {
        // The least value has no positive counterpart, so 9223372036854775808 is refused while
        // -9223372036854775808 is accepted.
        if (value == least) return std::nullopt;
        return -value;
    }
    return value;
}

std::optional<double> parseDecimalReal(std::string_view text) {
    // The shape is checked by hand: the library reader would also take
    // "inf", "nan" and hexadecimal reals.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass and "." does
    // not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    std::string_view body = text;
    // std::from_chars accepts a leading minus but not a plus.
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // The shape is already right here; this catches values a double cannot hold, such as "1e999".
    if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isScalarField(const FieldSpec& spec) {
    if (spec.kind != FieldKind::text) return false;
    return spec.scalar || (spec.defaultValue && !spec.defaultValue->is_string());
}

FieldParse parseFieldText(const FieldSpec& spec, const std::string& text) {
    const std::string trimmed = trimText(text);
    if (spec.kind == FieldKind::longText) {
        // Tested on the untrimmed text and ahead of the blank check below, so a long text of
        // spaces alone is stored as typed.
        if (text.empty()) return {spec.required ? std::optional<Json>(Json("")) : std::nullopt, std::nullopt};
        return {Json(text), std::nullopt};
    }
    if (trimmed.empty()) {
        if (!spec.required) return {};
        // Only a text field has a natural empty value to keep; for other kinds the message comes
        // without a value.
        return {spec.kind == FieldKind::text ? std::optional<Json>(Json("")) : std::nullopt, "required"};
    }
    switch (spec.kind) {
    case FieldKind::integer: {
        const auto number = parseWholeNumber(trimmed);
        if (!number) return {std::nullopt, "not a whole number"};
        // An out-of-bounds number is still returned beside its message: with min 1, typing 0 gives
        // the value 0 and "min 1".
        if (spec.min && *number < *spec.min) return {Json(*number), "min " + std::to_string(*spec.min)};
        if (spec.max && *number > *spec.max) return {Json(*number), "max " + std::to_string(*spec.max)};
        return {Json(*number), std::nullopt};
    }
    case FieldKind::textList: {
        std::vector<std::string> lines;
        // Splits the text as typed, not the trimmed one, so leading blank lines and indentation
        // survive. Blank lines in the middle stay as empty items; only those at the end are
        // dropped below.
        for (const std::string& line : splitLines(text)) lines.push_back(trimLineEnd(line));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        if (lines.empty()) return {};
        Json list = Json::array();
        for (const std::string& line : lines) list.push_back(line);
        return {list, std::nullopt};
    }
    case FieldKind::number: {
        // Whole numbers are tried first, so "5" is stored as an integer and "5.0" as a real.
        // Digits beyond 64 bits fall through and become a real.
        if (const auto whole = parseWholeNumber(trimmed)) return {Json(*whole), std::nullopt};
        if (const auto real = parseDecimalReal(trimmed)) return {Json(*real), std::nullopt};
        return {std::nullopt, "not a number"};
    }
    case FieldKind::intList: {
        Json list = Json::array();
        std::size_t i = 0;
        const auto separator = [](char c) { return isSpace(c) || c == ','; };
        while (true) {
            std::size_t end = i;
            while (end < trimmed.size() && !separator(trimmed[end])) ++end;
            // A run of spaces and commas counts as one separator, so "1, ,2" gives [1, 2]. A comma
            // at the start or end leaves an empty piece, which fails here and rejects the whole
            // list.
            const auto number = parseWholeNumber(std::string_view(trimmed).substr(i, end - i));
            if (!number) return {std::nullopt, kIntListMessage};
            list.push_back(*number);
            if (end >= trimmed.size()) break;
            i = end;
            while (i < trimmed.size() && separator(trimmed[i])) ++i;
        }
        return {list, std::nullopt};
    }
    default:
        // The scalar forms are matched on the trimmed text, so " 5 " becomes the number 5.
        // Anything else is stored untrimmed.
        if (isScalarField(spec)) {
            if (trimmed == "true") return {Json(true), std::nullopt};
            if (trimmed == "false") return {Json(false), std::nullopt};
            if (const auto number = parseWholeNumber(trimmed)) return {Json(*number), std::nullopt};
        }
        return {Json(text), std::nullopt};
    }
}

std::string formatFieldValue(const FieldSpec& spec, const Json* value) {
    if (value == nullptr || value->is_null()) return "";
    if (value->is_string()) return value->get<std::string>();
    if (value->is_array()) {
        // Matches what parseFieldText splits on: commas for whole numbers, newlines for lists of
        // texts.
        const char* const separator = spec.kind == FieldKind::intList ? ", " : "\n";
        std::string text;
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (i > 0) text += separator;
            text += itemText((*value)[i]);
        }
        return text;
    }
    return compactText(*value);
}

std::optional<std::string> checkCondition(const FieldSpec& spec, const Json* value) {
    if (spec.kind != FieldKind::condition || value == nullptr || !value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    if (trimText(text).empty()) return std::nullopt;
    std::optional<std::string> problem;
    // The callback is the only source of a complaint; without a call the result stays empty.
    Expr::tryParse(text, [&problem](const ExprError& error) { problem = error.toString(); });
    return problem;
}

RangeParse parseRangeText(std::string_view minText, std::string_view maxText, bool required) {
    const std::string low = trimText(minText);
    const std::string high = trimText(maxText);
    if (low.empty() && high.empty()) {
        // Both boxes blank means the key goes, even when the field is required and a message is
        // shown.
        return {true, std::nullopt, required ? std::optional<std::string>("required") : std::nullopt};
    }
    // With Min blank and Max "7" both ends read "7", giving [7, 7].
    const auto first = parseWholeNumber(low.empty() ? high : low);
    const auto second = parseWholeNumber(high.empty() ? low : high);
    // Nothing is to be written for unreadable text, so a half-typed number does not replace the
    // stored range.
    if (!first || !second) return {false, std::nullopt, "whole numbers only"};
    Json range = Json::array({*first, *second});
    if (*second < *first) return {true, range, "Min is above Max"};
    return {true, range, std::nullopt};
}

std::pair<std::string, std::string> formatRangeValue(const Json* value) {
    if (value == nullptr) return {};
    if (value->is_number_integer()) {
        const std::string text = compactText(*value);
        return {text, text};
    }
    // The size check guards the two index reads; the items may be of any type, since itemText
    // falls back to their JSON form.
    if (value->is_array() && value->size() == 2) return {itemText((*value)[0]), itemText((*value)[1])};
    return {};
}

} // namespace kestrune
