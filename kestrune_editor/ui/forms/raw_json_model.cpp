/*
 * Edits the keys of an object that are not in the managed set, as one block of JSON text.
 * storedText() builds that text from the document, edit() marks it dirty, and apply() checks it
 * and writes it back key by key. synced_ holds the text last taken from the document, which
 * revert() restores and rebind() compares against.
 */
#include "kestrune_editor/ui/forms/raw_json_model.hpp"

#include <utility>
#include <vector>

#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

RawJsonModel::RawJsonModel(EditorSession& session, JsonPath path, KeySet managedKeys, bool hideWhenEmpty)
    : session_(session), path_(std::move(path)), managed_(std::move(managedKeys)), hideWhenEmpty_(hideWhenEmpty) {
    synced_ = text_ = storedText();
}

std::string RawJsonModel::storedText() const {
    const Json* stored = session_.document().get(path_);
    if (stored == nullptr || !stored->is_object()) return "";
    Json others = Json::object();
    for (const auto& [key, value] : stored->items()) {
        if (!managed_.contains(key)) others[key] = value;
    }
    if (others.empty()) return "";
    return others.dump(2, ' ', false);
}

bool RawJsonModel::rebind(const JsonPath& path, KeySet managedKeys, bool hideWhenEmpty) {
    const bool moved = !(path == path_);
    path_ = path;
    managed_ = std::move(managedKeys);
    hideWhenEmpty_ = hideWhenEmpty;
    std::string stored = storedText();
    if (stored == synced_ && !moved) return false;
    // An edit in progress on the same object wins over the newer stored text; after a move to
    // another path it is dropped.
    if (dirty_ && !moved) return false;
    synced_ = stored;
    dirty_ = false;
    error_.reset();
    if (text_ == stored) return false;
    text_ = std::move(stored);
    return true;
}

void RawJsonModel::edit(const std::string& text) {
    text_ = text;
    dirty_ = true;
}

void RawJsonModel::revert() {
    text_ = synced_;
    dirty_ = false;
    error_.reset();
}

void RawJsonModel::apply() {
    const std::string trimmed = trimText(text_);
    Json typed;
    try {
        // Blank text counts as an empty object, so applying it removes the other keys. With a and
        // b stored and a managed, b is removed and a stays.
        typed = trimmed.empty() ? Json::object() : parseJson(trimmed);
    } catch (const JsonParseError& error) {
        error_ = std::string("invalid JSON: ") + error.what();
        return;
    }
    if (!typed.is_object()) {
        error_ = "must be a JSON object { … }";
        return;
    }
    // All managed keys found are gathered for one message: typing both id and name gives "edit id,
    // name with the fields above".
    std::string named;
    for (const auto& [key, value] : typed.items()) {
        if (!managed_.contains(key)) continue;
        named += (named.empty() ? "" : ", ") + key;
    }
    if (!named.empty()) {
        error_ = "edit " + named + " with the fields above";
        return;
    }
    // The keys are copied out first, so no iterator into the stored object is in use while the
    // document changes.
    std::vector<std::string> gone;
    if (const Json* stored = session_.document().get(path_); stored != nullptr && stored->is_object()) {
        for (const auto& [key, value] : stored->items()) {
            if (!managed_.contains(key) && !typed.contains(key)) gone.push_back(key);
        }
    }
    // dirty_ stays true during the writes, so a rebind() to the same path meanwhile leaves the
    // text alone. If a write throws, the lines after the group are skipped and the edit remains.
    session_.group("Edit JSON", [&] {
        for (const std::string& key : gone) session_.remove(path_.child(key));
        for (const auto& [key, value] : typed.items()) session_.set(path_.child(key), value);
    });
    error_.reset();
    dirty_ = false;
    // Read back from the document, so the user's own spacing gives way to the two-space layout.
    synced_ = text_ = storedText();
}

} // namespace kestrune
