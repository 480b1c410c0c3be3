#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Builds a whole new entity of a kind from its id.
using EntityTemplate = std::function<Json(const std::string& id)>;

// One kind of entity kept in a list: the people of a map, the items of
// items.json and so on. Immutable; the specs are shared read-only.
class EntitySpec {
public:
    EntitySpec(std::string kind, std::string title, std::string file, std::string listKey,
               std::vector<FieldSpec> fields, std::optional<std::string> idPrefix = std::nullopt,
               EntityTemplate entityTemplate = nullptr, std::set<std::string> hiddenKeys = {});

    // Singular name of the kind ("npc", "room monster"); ends the undo labels
    // of adding and placing one.
    const std::string& kind() const { return kind_; }
    // Plural title of the kind's group in the module tree.
    const std::string& title() const { return title_; }
    // The file that holds the list, or "maps/*.json" / "dungeons/*.json".
    const std::string& file() const { return file_; }
    // Key of the list inside the file (inside a dungeon room for room
    // monsters and room events).
    const std::string& listKey() const { return listKey_; }
    // The fields of one entity, in form order.
    const std::vector<FieldSpec>& fields() const { return fields_; }
    // Prefix of the ids freshId makes; the kind is used without one.
    const std::optional<std::string>& idPrefix() const { return idPrefix_; }
    // Builds a whole new entity for create; empty for most kinds.
    const EntityTemplate& entityTemplate() const { return template_; }
    // Keys that another editor owns: the raw JSON section leaves them out.
    const std::set<std::string>& hiddenKeys() const { return hiddenKeys_; }

    // A new entity, owned by the caller: the template's object when there is
    // one; otherwise "id" (only when the kind has a required id field) and
    // then the field defaults in field order.
    Json create(const std::string& id) const;

    // prefix + "_" + n for the smallest n from 1 that is not among the ids.
    std::string freshId(const std::vector<std::string>& existingIds) const;

private:
    std::string kind_;
    std::string title_;
    std::string file_;
    std::string listKey_;
    std::vector<FieldSpec> fields_;
    std::optional<std::string> idPrefix_;
    EntityTemplate template_;
    std::set<std::string> hiddenKeys_;
};

} // namespace kestrune
