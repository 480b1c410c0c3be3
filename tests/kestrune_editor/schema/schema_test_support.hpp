#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"

namespace kestrune::testing {

// The field reached by following keys through sub-fields; throws when a key
// is missing so that a typo in a test fails loudly.
inline const FieldSpec& fieldAt(const std::vector<FieldSpec>& fields,
                                std::initializer_list<std::string> keys) {
    const std::vector<FieldSpec>* level = &fields;
    const FieldSpec* found = nullptr;
    for (const std::string& key : keys) {
        found = nullptr;
        for (const FieldSpec& field : *level) {
            if (field.key == key) {
                found = &field;
                break;
            }
        }
        if (!found) throw std::out_of_range("no field " + key);
        level = &found->fields;
    }
    return *found;
}

// The keys of a field list joined by blanks, sub-fields in parentheses:
// "a b(c d) e".
inline std::string keyOutline(const std::vector<FieldSpec>& fields) {
    std::string text;
    for (const FieldSpec& field : fields) {
        if (!text.empty()) text += ' ';
        text += field.key;
        if (!field.fields.empty()) {
            text += '(';
            text += keyOutline(field.fields);
            text += ')';
        }
    }
    return text;
}

// The field's editor is shown for this holder.
inline bool shownFor(const FieldSpec& field, const Json& holder) {
    return !field.visibleIf || field.visibleIf(holder);
}

} // namespace kestrune::testing
