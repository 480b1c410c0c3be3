/*
 * Describes one kind of entity and makes new ones from it. create builds the JSON object around
 * the id it is given without checking that the id is free; freshId finds a free one in a given
 * list.
 */
#include "kestrune_editor/schema/entity_spec.hpp"

#include <unordered_set>
#include <utility>

namespace kestrune {

EntitySpec::EntitySpec(std::string kind, std::string title, std::string file,
                       std::string listKey, std::vector<FieldSpec> fields,
                       std::optional<std::string> idPrefix, EntityTemplate entityTemplate,
                       std::set<std::string> hiddenKeys)
    : kind_(std::move(kind)),
      title_(std::move(title)),
      file_(std::move(file)),
      listKey_(std::move(listKey)),
      fields_(std::move(fields)),
      idPrefix_(std::move(idPrefix)),
      template_(std::move(entityTemplate)),
      hiddenKeys_(std::move(hiddenKeys)) {}

Json EntitySpec::create(const std::string& id) const {
    if (template_) {
        Json built = template_(id);
        // A template result that is not an object is dropped, and the field defaults below are
        // used instead.
        if (built.is_object()) return built;
    }
    Json entity = Json::object();
    // An "id" field that is not required gets no value here, so a new map event starts without
    // one.
    for (const FieldSpec& field : fields_) {
        if (field.key == "id" && field.required) {
            entity["id"] = id;
            break;
        }
    }
    for (const FieldSpec& field : fields_) {
        if (field.key == "id" || !field.defaultValue) continue;
        // Json copies deeply, so the schema's default never leaks out.
        entity[field.key] = *field.defaultValue;
    }
    return entity;
}

std::string EntitySpec::freshId(const std::vector<std::string>& existingIds) const {
    const std::unordered_set<std::string> taken(existingIds.begin(), existingIds.end());
    const std::string prefix = (idPrefix_ ? *idPrefix_ : kind_) + "_";
    // With npc_1 and npc_3 taken, the result is npc_2: gaps are filled first. The loop ends
    // because the list of taken ids is finite.
    for (std::size_t n = 1;; ++n) {
        std::string candidate = prefix + std::to_string(n);
        if (!taken.count(candidate)) return candidate;
    }
}

} // namespace kestrune
