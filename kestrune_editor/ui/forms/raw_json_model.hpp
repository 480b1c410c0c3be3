#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "kestrune_editor/doc/json_path.hpp"

namespace kestrune {

class EditorSession;

// The keys of an object that no field edits, shown as JSON text that the
// user edits and applies as one undo step. An edit in progress survives
// rebuilds of the form until it is applied or reverted, or the section moves
// to another object.
class RawJsonModel {
public:
    using KeySet = std::set<std::string, std::less<>>;

    RawJsonModel(EditorSession& session, JsonPath path, KeySet managedKeys, bool hideWhenEmpty);

    const JsonPath& path() const { return path_; }
    const std::string& text() const { return text_; }
    const std::string& syncedText() const { return synced_; }
    const std::optional<std::string>& error() const { return error_; }
    bool dirty() const { return dirty_; }
    // Hidden while empty and not being edited, when asked to.
    bool visible() const { return !hideWhenEmpty_ || !synced_.empty() || dirty_; }
    // "JSON", or "Other keys (JSON)" beside fields.
    std::string heading() const { return managed_.empty() ? "JSON" : "Other keys (JSON)"; }

    // The other keys of the stored object as indented JSON without a final
    // line break; "" when there are none.
    std::string storedText() const;

    // The form was built again, perhaps for another object. True when the
    // text changed.
    bool rebind(const JsonPath& path, KeySet managedKeys, bool hideWhenEmpty);
    void edit(const std::string& text);
    void revert();
    // Writes the typed object over the other keys as one step "Edit JSON";
    // a text that is not an object, or names a managed key, only sets the
    // message. A write the document refuses passes its failure on and leaves
    // the edit as it was.
    void apply();

private:
    EditorSession& session_;
    JsonPath path_;
    KeySet managed_;
    bool hideWhenEmpty_;
    std::string text_;
    std::string synced_;
    std::optional<std::string> error_;
    bool dirty_ = false;
};

} // namespace kestrune
