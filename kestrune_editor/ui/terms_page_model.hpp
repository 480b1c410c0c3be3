#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/terms.hpp"

namespace kestrune {

class EditorSession;

// What the terms page shows and does, without widgets: the module's
// overrides of the engine's words (module.json "terms"), the filter, the
// rows by group, the editing buffer of each field, and the edits of typing,
// presets and "Reset all", each through the session.
class TermsPageModel {
public:
    // One of the "Use … words" buttons and the setting whose preset it
    // applies.
    struct PresetButton {
        std::string label;
        std::string setting;
    };
    // A heading and the terms shown under it, in table order.
    struct Group {
        std::string name;
        std::vector<const TermDef*> terms;
    };

    static const std::vector<PresetButton>& presetButtons();

    // The session must outlive the model.
    explicit TermsPageModel(EditorSession& session);

    // module.json "terms" when it is an object, else an empty object.
    Json overrides() const;
    // "Rename the built-in commands … <n> of 81 changed."
    std::string smallPrint() const;
    // While "terms" has at least one entry.
    bool resetEnabled() const;

    const std::string& filter() const { return filter_; }
    void setFilter(std::string filter) { filter_ = std::move(filter); }
    // The groups that have a term passing the filter (key, built-in text or
    // the field's present text, letter case ignored), in table order.
    std::vector<Group> groups();

    // The text of a key's field; made on first need from its override.
    const std::string& buffer(const std::string& key);
    bool hasBuffer(const std::string& key) const { return buffers_.contains(key); }

    // The user changed a field to this whole text: the buffer takes it and
    // the term is stored.
    void edit(const std::string& key, const std::string& text);
    // Stores one term's text; empty means no override. Typing into one
    // field merges into one undo step.
    void set(const std::string& key, const std::string& text);
    // Lays a setting's preset over the overrides, as one undo step; a preset
    // already in place changes nothing.
    void applyPreset(const std::string& setting);
    // Removes every override, as one undo step.
    void resetAll();

    // Brings every buffer made so far in line with the document, except the
    // one of the field being typed in; the keys whose buffer changed.
    std::vector<std::string> sync(const std::optional<std::string>& focusedKey);

private:
    std::string wanted(const std::string& key) const;

    EditorSession& session_;
    std::string filter_;
    std::map<std::string, std::string> buffers_;
};

} // namespace kestrune
