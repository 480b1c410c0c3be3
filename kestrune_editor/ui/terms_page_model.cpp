/*
 * Reads and writes the module's word overrides through the session and keeps a text buffer for
 * each field that has been asked for. An edit goes to the buffer first and then to the document;
 * presets and the reset write only to the document, and the buffers catch up in sync(). Overrides
 * are read from the document anew each time, so undo or an edit made elsewhere needs no extra
 * bookkeeping here.
 */
#include "kestrune_editor/ui/terms_page_model.hpp"

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/doc/term_presets.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

namespace {

JsonPath termsPath() { return JsonPath("module.json", {std::string("terms")}); }
JsonPath termPath(const std::string& key) { return JsonPath("module.json", {std::string("terms"), key}); }
// One merge key per term: keystrokes in the same field share it, while edits of two different
// terms do not.
std::string mergeKey(const std::string& key) { return "term:" + key; }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

} // namespace

const std::vector<TermsPageModel::PresetButton>& TermsPageModel::presetButtons() {
    static const std::vector<PresetButton> buttons = {
        {"Use sci-fi words", "scifi"},
        {"Use modern words", "modern"},
        {"Use post-apocalyptic words", "postapoc"},
        {"Use western words", "western"},
        {"Use cyberpunk words", "cyberpunk"},
        {"Use pirate words", "pirate"},
        {"Use horror words", "horror"},
        {"Use steampunk words", "steampunk"},
    };
    return buttons;
}

TermsPageModel::TermsPageModel(EditorSession& session) : session_(session) {}

// Returns a copy, so callers may change it freely; nothing is stored until it goes through the
// session.
Json TermsPageModel::overrides() const {
    const Json* terms = session_.document().get(termsPath());
    return terms != nullptr && terms->is_object() ? *terms : Json::object();
}

std::string TermsPageModel::smallPrint() const {
    return "Rename the built-in commands and messages for your setting (a sci-fi module calls the ship a "
           "\"Shuttle\"). Empty = the built-in word (shown grayed). " +
           std::to_string(overrides().size()) + " of " + std::to_string(Terms::defs().size()) + " changed.";
}

bool TermsPageModel::resetEnabled() const { return !overrides().empty(); }

std::vector<TermsPageModel::Group> TermsPageModel::groups() {
    const std::string needle = toLowerCase(filter_);
    std::vector<Group> groups;
    for (const TermDef& def : Terms::defs()) {
        const std::string key(def.key);
        // The buffer is tested last because reading it may create it; a term already matched by
        // its key or built-in text leaves the buffers alone. An empty filter passes every term.
        bool passes = needle.empty() || contains(toLowerCase(def.key), needle) ||
                      contains(toLowerCase(def.text), needle) || contains(toLowerCase(buffer(key)), needle);
        if (!passes) continue;
        if (groups.empty() || groups.back().name != def.group) {
            // The table lists each group's terms together, so a group
            // starts where its first passing term is.
            groups.push_back(Group{std::string(def.group), {}});
        }
        groups.back().terms.push_back(&def);
    }
    return groups;
}

std::string TermsPageModel::wanted(const std::string& key) const {
    const Json terms = overrides();
    const auto found = terms.find(key);
    // An override that is not a string reads as empty, so its field shows the built-in word.
    return found != terms.end() && found->is_string() ? found->get<std::string>() : std::string();
}

const std::string& TermsPageModel::buffer(const std::string& key) {
    auto found = buffers_.find(key);
    // Once made, a buffer is not read from the document again until sync() runs.
    if (found == buffers_.end()) found = buffers_.emplace(key, wanted(key)).first;
    return found->second;
}

void TermsPageModel::edit(const std::string& key, const std::string& text) {
    // The buffer is set before the document, so a sync that follows finds the two equal and does
    // not report this key as changed.
    buffers_[key] = text;
    set(key, text);
}

void TermsPageModel::set(const std::string& key, const std::string& text) {
    const Json terms = overrides();
    // With overrides present, one entry is changed in place. From "ship" and "inn", clearing
    // "ship" writes null to that entry alone; clearing "inn" afterwards takes the first branch, as
    // it is the last one.
    if (!terms.empty()) {
        if (text.empty() && terms.size() == 1 && terms.contains(key)) {
            // Clearing the only override leaves no empty "terms" behind.
            session_.set(termsPath(), nullptr);
        } else {
            session_.set(termPath(key), text.empty() ? Json(nullptr) : Json(text), mergeKey(key));
        }
    } else if (!text.empty()) {
        // There is no object to put the entry into yet, so a whole one is written, holding just
        // this term. Empty text with no overrides writes nothing.
        Json object = Json::object();
        object[key] = text;
        session_.set(termsPath(), object, mergeKey(key));
    }
}

void TermsPageModel::applyPreset(const std::string& setting) {
    const TermPreset* preset = termPreset(setting);
    if (preset == nullptr) return;
    // Starting from the present overrides keeps words the preset does not mention. Where both have
    // a key, the preset wins: a=x, b=y under a preset with b=z gives a=x, b=z.
    Json terms = overrides();
    for (const auto& [key, text] : preset->terms) terms[key] = text;
    session_.set(termsPath(), terms);
}

void TermsPageModel::resetAll() { session_.set(termsPath(), nullptr); }

std::vector<std::string> TermsPageModel::sync(const std::optional<std::string>& focusedKey) {
    std::vector<std::string> changed;
    for (auto& [key, text] : buffers_) {
        // The focused buffer may differ from the document for now; it is compared again at the
        // first sync after the focus has moved on.
        if (focusedKey && *focusedKey == key) continue;
        std::string want = wanted(key);
        if (text == want) continue;
        text = std::move(want);
        changed.push_back(key);
    }
    return changed;
}

} // namespace kestrune
