#pragma once

#include <optional>
#include <string>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/forms/quick_name.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class EditorSession;

// The typing state of one form field edited as text: what the box shows, the
// message under it, and the value last loaded or written. Every change of
// the text that parses is written at once; writes made while the field keeps
// the focus carry one merge key, so one visit to the field is one undo step.
// The text is reloaded from the document only when the stored value differs
// from the one last written, so it stays as typed ("1.50", " 42").
class TextFieldModel {
public:
    TextFieldModel(EditorSession& session, JsonPath path, FieldSpec spec, QuickName quickName = nullptr);

    const JsonPath& path() const { return path_; }
    const FieldSpec& spec() const { return spec_; }
    const std::string& text() const { return text_; }
    const std::optional<std::string>& error() const { return error_; }
    const std::optional<Json>& lastValue() const { return lastValue_; }
    int focusCount() const { return focusCount_; }
    // The path's text, "#" and the focus count.
    std::string mergeKey() const;

    bool hasConditionButton() const { return spec_.kind == FieldKind::condition; }
    bool hasDice() const;

    // The box gained the keyboard focus.
    void focusGained() { ++focusCount_; }
    // Reloads from the document: always when forced, else only when the
    // stored value differs from the last one. True when the text changed.
    bool sync(bool force = false);
    // The form was built again for this field, perhaps for another path.
    bool rebind(const JsonPath& path, const FieldSpec& spec);

    // The user changed the text. A refused write passes its failure on and
    // leaves the model as it was apart from the text.
    void edit(const std::string& text);
    // A text from the condition builder or the dice: one new undo step.
    void takeText(const std::string& text);
    // The dice: a fresh name taken as typed.
    void randomName();

private:
    EditorSession& session_;
    JsonPath path_;
    FieldSpec spec_;
    QuickName quickName_;
    std::string text_;
    std::optional<Json> lastValue_;
    std::optional<std::string> error_;
    int focusCount_ = 0;
};

} // namespace kestrune
