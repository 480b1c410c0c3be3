/*
 * Keeps the two texts of a range in step with one stored JSON value. edit() parses and writes what
 * was typed, while sync() reloads the texts when the document no longer equals lastValue_, the
 * value last loaded or written.
 */
#include "kestrune_editor/ui/forms/range_model.hpp"

#include <utility>

#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/ui/editor_session.hpp"

namespace kestrune {

RangeModel::RangeModel(EditorSession& session, JsonPath path, FieldSpec spec)
    : session_(session), path_(std::move(path)), spec_(std::move(spec)) {
    sync(true);
}

bool RangeModel::sync(bool force) {
    const Json* stored = session_.document().get(path_);
    if (stored != nullptr && stored->is_null()) stored = nullptr;
    const bool same = stored == nullptr ? !lastValue_ : lastValue_ && jsonEquals(*stored, *lastValue_);
    // An unchanged document ends here, so a text that did not parse stays in its box together with
    // its message.
    if (!force && same) return false;
    lastValue_ = stored == nullptr ? std::nullopt : std::optional<Json>(deepCopy(*stored));
    error_.reset();
    auto [low, high] = formatRangeValue(stored);
    if (low == min_ && high == max_) return false;
    min_ = std::move(low);
    max_ = std::move(high);
    return true;
}

bool RangeModel::rebind(const JsonPath& path, const FieldSpec& spec) {
    const bool moved = !(path == path_);
    path_ = path;
    spec_ = spec;
    return sync(moved);
}

void RangeModel::edit(const std::string& minText, const std::string& maxText) {
    min_ = minText;
    max_ = maxText;
    RangeParse parse = parseRangeText(minText, maxText, spec_.required);
    error_ = parse.error;
    if (!parse.write) return;
    // Set before the write so that a sync() during it finds the document equal and keeps the typed
    // text; a failed write puts the old value back.
    std::optional<Json> previous = std::exchange(lastValue_, parse.value);
    try {
        // After the third focus gain the key ends in "#3", which sets that visit's writes apart
        // from those under "#2".
        session_.set(path_, parse.value ? *parse.value : Json(),
                     path_.toString() + "#" + std::to_string(focusCount_));
    } catch (...) {
        lastValue_ = std::move(previous);
        throw;
    }
}

} // namespace kestrune
