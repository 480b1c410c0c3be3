/*
 * Turns the text of one form field into a stored JSON value and back. edit() parses, checks and
 * writes each change, and sync() formats the stored value again only when it differs from
 * lastValue_. takeText() and randomName() end in edit() too, so typed, built and generated texts
 * follow the same path.
 */
#include "kestrune_editor/ui/forms/text_field_model.hpp"

#include <utility>

#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/ui/editor_session.hpp"

namespace kestrune {

namespace {

// A missing value and a null count as the same on both sides, so clearing a field does not look
// like a change made elsewhere.
bool sameValue(const Json* stored, const std::optional<Json>& last) {
    if (stored == nullptr || stored->is_null()) return !last || last->is_null();
    return last && jsonEquals(*stored, *last);
}

} // namespace

TextFieldModel::TextFieldModel(EditorSession& session, JsonPath path, FieldSpec spec, QuickName quickName)
    : session_(session), path_(std::move(path)), spec_(std::move(spec)), quickName_(std::move(quickName)) {
    sync(true);
}

std::string TextFieldModel::mergeKey() const { return path_.toString() + "#" + std::to_string(focusCount_); }

bool TextFieldModel::hasDice() const {
    // Condition fields get no dice even with a name kind, and an empty quickName_ turns the dice
    // off for the others.
    return spec_.kind != FieldKind::condition && spec_.nameKind.has_value() && static_cast<bool>(quickName_);
}

bool TextFieldModel::sync(bool force) {
    const Json* stored = session_.document().get(path_);
    if (!force && sameValue(stored, lastValue_)) return false;
    if (stored == nullptr || stored->is_null()) {
        lastValue_.reset();
    } else {
        lastValue_ = deepCopy(*stored);
    }
    error_ = checkCondition(spec_, stored);
    std::string text = formatFieldValue(spec_, stored);
    if (text == text_) return false;
    text_ = std::move(text);
    return true;
}

bool TextFieldModel::rebind(const JsonPath& path, const FieldSpec& spec) {
    const bool moved = !(path == path_);
    path_ = path;
    spec_ = spec;
    return sync(moved);
}

void TextFieldModel::edit(const std::string& text) {
    text_ = text;
    FieldParse parse = parseFieldText(spec_, text);
    const Json* parsedValue = parse.value ? &*parse.value : nullptr;
    error_ = parse.error ? parse.error : checkCondition(spec_, parsedValue);
    // Text that yields no value is not written, and its message stays. The exception is
    // "required": emptying such a field writes null, so the document does not keep a value the box
    // no longer shows.
    if (parse.error && !parse.value && *parse.error != "required") return;
    // Kept before the write: the write rebuilds the form, which must find
    // the document equal to what was typed and so leave the text alone.
    std::optional<Json> previous = std::exchange(lastValue_, parse.value);
    try {
        session_.set(path_, parse.value ? *parse.value : Json(), mergeKey());
    } catch (...) {
        lastValue_ = std::move(previous);
        throw;
    }
}

void TextFieldModel::takeText(const std::string& text) {
    // A new count makes a new merge key, for example "#3" after "#2", so this text does not merge
    // with earlier typing. Typing that follows without a new focus gain shares the new key.
    ++focusCount_;
    edit(text);
}

void TextFieldModel::randomName() {
    if (!hasDice()) return;
    const Json* holder = path_.isRoot() ? nullptr : session_.document().get(path_.parent());
    // The root has no parent, and an array element's parent is no object; the generator gets null
    // for both.
    if (holder != nullptr && !holder->is_object()) holder = nullptr;
    takeText(quickName_(session_.theme(), *spec_.nameKind, trimText(text_), holder));
}

} // namespace kestrune
