#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Names of the kinds, in declaration order.
inline const char* kindName(FieldKind kind) {
    static const char* const names[] = {
        "text",   "longText", "textList", "integer",  "boolean",   "choice",  "flags",
        "ref",    "refList",  "range",    "position", "condition", "actions", "steps",
        "object", "list",     "intMap",   "number",   "intList",
    };
    return names[static_cast<int>(kind)];
}

inline const char* refName(RefKind ref) {
    static const char* const names[] = {
        "tile",    "item",        "spell", "monster", "klass",    "arena", "variable", "map",
        "place",   "dungeon",     "shop",  "npc",     "sprite",   "music", "sound",    "stat",
        "mapFile", "dungeonFile", "theme", "picture", "cutscene", "actor",
    };
    return names[static_cast<int>(ref)];
}

// Everything of a field but its key, sub-fields and help, in one line:
// "integer def=0 min=0", "choice req def=\"step\" opts=a,b vis". Defaults are
// compact JSON, so 1 and 1.0 or "" and an absent default read differently;
// "vis" only says that a predicate is set.
inline std::string shapeOf(const FieldSpec& field) {
    std::string text = kindName(field.kind);
    if (field.label) text += " label=" + *field.label;
    if (field.ref) text += std::string(" ref=") + refName(*field.ref);
    if (field.required) text += " req";
    if (field.defaultValue) text += " def=" + compactText(*field.defaultValue);
    if (field.min) text += " min=" + std::to_string(*field.min);
    if (field.max) text += " max=" + std::to_string(*field.max);
    if (!field.options.empty()) {
        text += " opts=";
        for (std::size_t i = 0; i < field.options.size(); ++i) {
            if (i) text += ',';
            text += field.options[i];
        }
    }
    if (field.visibleIf) text += " vis";
    if (field.scalar) text += " scalar";
    if (field.nameKind) text += " name=" + *field.nameKind;
    if (!field.optionHints.empty()) text += " hints=" + std::to_string(field.optionHints.size());
    if (!field.optionDefaults.empty()) {
        text += " optionDefaults=" + std::to_string(field.optionDefaults.size());
    }
    return text;
}

// One row per field of a form, sub-fields right after their field, keys
// joined by "/" ("topics/ask/yes/text").
struct FieldRow {
    std::string path;
    std::string shape;
    // Unset: the help is checked by a test of its own.
    std::optional<std::string> help;
};

inline void collectRows(const std::vector<FieldSpec>& fields, const std::string& prefix,
                        std::vector<FieldRow>& rows) {
    for (const FieldSpec& field : fields) {
        const std::string path = prefix.empty() ? field.key : prefix + "/" + field.key;
        rows.push_back({path, shapeOf(field), field.help});
        collectRows(field.fields, path, rows);
    }
}

inline std::vector<FieldRow> rowsOf(const std::vector<FieldSpec>& fields) {
    std::vector<FieldRow> rows;
    collectRows(fields, "", rows);
    return rows;
}

// Compares a form with its table row by row, so that a missing, extra or
// misplaced field fails as well as a wrong property.
inline void expectRows(const std::vector<FieldSpec>& fields, const std::vector<FieldRow>& table,
                       const std::string& form) {
    const std::vector<FieldRow> actual = rowsOf(fields);
    EXPECT_EQ(actual.size(), table.size()) << form;
    for (std::size_t i = 0; i < actual.size() && i < table.size(); ++i) {
        EXPECT_EQ(actual[i].path, table[i].path) << form << " row " << i;
        EXPECT_EQ(actual[i].shape, table[i].shape) << form << " " << table[i].path;
        if (table[i].help) {
            EXPECT_EQ(actual[i].help, *table[i].help) << form << " " << table[i].path;
        }
    }
}

} // namespace kestrune::testing
