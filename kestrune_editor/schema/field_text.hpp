#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"

namespace kestrune {

// What a field's typed text stands for: the value to store (none: remove the
// key) and the message shown under the box (none: no message). A value and a
// message may come together ("min 1" keeps the number).
struct FieldParse {
    std::optional<Json> value;
    std::optional<std::string> error;
};

// A whole number: an optional sign, then decimal digits (leading zeros are
// decimal, never octal) or "0x" and hexadecimal digits. None for anything
// else, and for numbers beyond 64 bits.
std::optional<int64_t> parseWholeNumber(std::string_view text);

// A finite real number in decimal notation, an exponent allowed. Names of
// values that are not finite and hexadecimal reals are not numbers.
std::optional<double> parseDecimalReal(std::string_view text);

// A text field whose "true", "false" and whole numbers are stored as JSON
// values: flagged scalar, or with a default that is not a text.
bool isScalarField(const FieldSpec& spec);

// Reads the typed text of a field by its kind. Blankness is decided on the
// trimmed text; what is stored as text is the text as typed.
FieldParse parseFieldText(const FieldSpec& spec, const std::string& text);

// The text a stored value shows in the field's box; null or none is "".
std::string formatFieldValue(const FieldSpec& spec, const Json* value);

// The parser's complaint about a condition field's stored text, or none
// (also for every other kind and for blank texts).
std::optional<std::string> checkCondition(const FieldSpec& spec, const Json* value);

// What the two boxes of a range editor stand for. `write` says whether the
// value (none: remove the key) is to be stored.
struct RangeParse {
    bool write = false;
    std::optional<Json> value;
    std::optional<std::string> error;
};

// Reads the Min and Max boxes: one empty box takes the other's number; a
// range is always a two-number list, also when high is below low.
RangeParse parseRangeText(std::string_view minText, std::string_view maxText, bool required);

// The Min and Max texts of a stored range: a whole number in both boxes, a
// two-item list split over them, anything else empty.
std::pair<std::string, std::string> formatRangeValue(const Json* value);

} // namespace kestrune
