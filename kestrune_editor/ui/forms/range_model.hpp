#pragma once

#include <optional>
#include <string>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class EditorSession;

// The typing state of a range field's Min and Max boxes, written as a
// two-number list on every change that parses, one undo step per visit to
// either box, and reloaded only when the stored value changes elsewhere.
class RangeModel {
public:
    RangeModel(EditorSession& session, JsonPath path, FieldSpec spec);

    const JsonPath& path() const { return path_; }
    const std::string& minText() const { return min_; }
    const std::string& maxText() const { return max_; }
    const std::optional<std::string>& error() const { return error_; }
    int focusCount() const { return focusCount_; }

    // Either box gained the keyboard focus.
    void focusGained() { ++focusCount_; }
    // True when the texts changed.
    bool sync(bool force = false);
    bool rebind(const JsonPath& path, const FieldSpec& spec);
    // The user changed one of the boxes; a refused write passes on.
    void edit(const std::string& minText, const std::string& maxText);

private:
    EditorSession& session_;
    JsonPath path_;
    FieldSpec spec_;
    std::string min_;
    std::string max_;
    std::optional<Json> lastValue_;
    std::optional<std::string> error_;
    int focusCount_ = 0;
};

} // namespace kestrune
