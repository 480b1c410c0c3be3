#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/count_range.hpp"

// Short makers of the generator forms' fields, for the generators' own files.

namespace kestrune::generator_fields {

inline FieldSpec integer(std::string key, std::optional<std::string> label, std::optional<int64_t> fallback,
                         std::optional<int64_t> min, std::optional<int64_t> max, std::string help = "") {
    FieldSpec field{.key = std::move(key),
                    .kind = FieldKind::integer,
                    .label = std::move(label),
                    .help = std::move(help),
                    .min = min,
                    .max = max};
    if (fallback) field.defaultValue = Json(*fallback);
    return field;
}

// A count offered in the range the generator holds it to, or in a narrower
// range of the form's own.
inline FieldSpec integer(std::string key, std::optional<std::string> label, int64_t fallback, CountRange range,
                         std::string help = "") {
    return integer(std::move(key), std::move(label), fallback, range.least, range.most, std::move(help));
}

inline FieldSpec boolean(std::string key, std::optional<std::string> label, std::optional<bool> fallback,
                         std::string help = "") {
    FieldSpec field{.key = std::move(key), .kind = FieldKind::boolean, .label = std::move(label), .help = std::move(help)};
    if (fallback) field.defaultValue = Json(*fallback);
    return field;
}

// A tick that consents, for the run it is given to alone, to replacing what
// the author made or edited.
inline FieldSpec consent(std::string key, std::string label, std::string help) {
    FieldSpec field = boolean(std::move(key), std::move(label), std::nullopt, std::move(help));
    field.oneTime = true;
    return field;
}

inline FieldSpec choice(std::string key, std::optional<std::string> label, std::vector<std::string> options,
                        std::optional<std::string> fallback, std::string help = "") {
    FieldSpec field{.key = std::move(key),
                    .kind = FieldKind::choice,
                    .label = std::move(label),
                    .help = std::move(help),
                    .options = std::move(options)};
    if (fallback) field.defaultValue = Json(*fallback);
    return field;
}

} // namespace kestrune::generator_fields
