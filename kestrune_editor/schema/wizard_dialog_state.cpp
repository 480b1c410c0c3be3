/*
 * Keeps a wizard dialog's answers in one JSON object and translates between that object and what
 * the editors show. Read methods derive everything afresh from `values_`, so no editor holds a
 * second copy that could drift. Actions work out a new answer, often from those same read methods,
 * and pass it to `set`, which stores or removes it and drops the last error. Confirming runs the
 * wizard's check over the whole object and either hands out a copy or keeps the problem for
 * display. A small companion class decides when a rebuilt text field must take the stored text.
 */
#include "kestrune_editor/schema/wizard_dialog_state.hpp"

#include <algorithm>

#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/name_pack.hpp"
#include "kestrune_engine/gen/quick_names.hpp"

namespace kestrune {

namespace {

bool holdsText(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A seed or integer field's typed text: the whole number it reads as, the
// text itself when it reads as none, nothing when blank.
std::optional<Json> numberOf(const std::string& text) {
    const std::string trimmed = trimText(text);
    if (trimmed.empty()) return std::nullopt;
    if (const auto number = parseWholeNumber(trimmed)) return Json(*number);
    // The text goes back untrimmed, so `text` later shows exactly what was typed: " 12 " is stored
    // as the number 12, but "12a " stays "12a ".
    return Json(text);
}

} // namespace

WizardDialogState::WizardDialogState(const Wizard& wizard, const WizardContext& context, const Json& preset,
                                     bool allowBlank, SeedSource seeds, NameSource names)
    : wizard_(&wizard), context_(&context), allowBlank_(allowBlank), seeds_(std::move(seeds)),
      names_(std::move(names)) {
    // Calling an empty std::function throws, so both sources are filled in here and the dice
    // actions can call them without a test.
    if (!seeds_) seeds_ = [] { return randomSeed(); };
    if (!names_) {
        names_ = [](std::string_view style, std::string_view kind, std::string_view current, const Json* values) {
            return quickName(style, kind, current, values);
        };
    }
    values_ = wizard.initial(context, preset.is_object() ? preset : Json::object());
    if (wizard.report) report_ = wizard.report(context);
}

std::vector<const FieldSpec*> WizardDialogState::visibleFields() const {
    // The pointers lead into the wizard's own field list. A field left out here keeps its stored
    // answer, which `create` still checks and returns.
    std::vector<const FieldSpec*> shown;
    for (const FieldSpec& field : wizard_->fields) {
        if (!field.visibleIf || field.visibleIf(values_)) shown.push_back(&field);
    }
    return shown;
}

WizardEditorKind WizardDialogState::editorFor(const FieldSpec& field) {
    // The order decides: these kinds win over the key and the name kind, so a choice field keyed
    // "seed" still gets a picker. Below, an integer field with a name kind gets the name editor,
    // and `type` then stores its input as text.
    switch (field.kind) {
    case FieldKind::choice:
        return WizardEditorKind::choice;
    case FieldKind::ref:
        return WizardEditorKind::reference;
    case FieldKind::boolean:
        return WizardEditorKind::check;
    case FieldKind::flags:
    case FieldKind::refList:
        return WizardEditorKind::chips;
    case FieldKind::list:
        return WizardEditorKind::list;
    default:
        break;
    }
    if (field.key == "seed") return WizardEditorKind::seed;
    if (field.nameKind) return WizardEditorKind::name;
    if (field.kind == FieldKind::integer) return WizardEditorKind::integer;
    if (field.kind == FieldKind::longText) return WizardEditorKind::longText;
    return WizardEditorKind::text;
}

std::string WizardDialogState::label(const FieldSpec& field) {
    return field.required ? field.title() + " *" : field.title();
}

std::string WizardDialogState::textKey(const FieldSpec& field) const {
    if (editorFor(field) == WizardEditorKind::seed) return "text:seed:" + std::to_string(seedGeneration_);
    return "text:" + field.key;
}

const Json* WizardDialogState::value(std::string_view key) const {
    const auto it = values_.find(key);
    // A null counts as no answer, as `set` treats it. The pointer leads into `values_`, so copy
    // what is needed from it before calling `set`.
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string WizardDialogState::text(const FieldSpec& field) const {
    const Json* stored = value(field.key);
    if (stored == nullptr) return {};
    if (stored->is_string()) return stored->get<std::string>();
    if (isWholeNumber(*stored)) return std::to_string(wholeNumber(*stored));
    return compactText(*stored);
}

std::vector<std::string> WizardDialogState::pickerIds(const FieldSpec& field) const {
    // A choice keeps to its own options even when it also has a reference kind; any other field
    // without one falls back to its options too.
    if (field.kind != FieldKind::choice && field.ref) return wizard_->offered(*context_, field);
    return field.options;
}

std::optional<std::string> WizardDialogState::picked(const FieldSpec& field) const {
    const Json* stored = value(field.key);
    if (stored == nullptr || !stored->is_string()) return std::nullopt;
    return stored->get<std::string>();
}

bool WizardDialogState::checked(const FieldSpec& field) const {
    const Json* stored = value(field.key);
    return stored != nullptr && stored->is_boolean() && stored->get<bool>();
}

std::vector<WizardChip> WizardDialogState::chips(const FieldSpec& field) const {
    std::vector<std::string> options = field.options;
    if (field.kind == FieldKind::refList && field.ref) {
        for (const std::string& id : wizard_->offered(*context_, field)) {
            // An id that is also a fixed option gets one chip, at the option's place, so a toggle
            // cannot store it twice.
            if (!holdsText(options, id)) options.push_back(id);
        }
    }
    std::vector<std::string> stored;
    if (const Json* list = value(field.key); list != nullptr && list->is_array()) {
        for (const Json& item : *list) {
            if (item.is_string()) stored.push_back(item.get<std::string>());
        }
    }
    std::vector<WizardChip> chips;
    chips.reserve(options.size());
    for (const std::string& option : options) {
        WizardChip chip{option, holdsText(stored, option), std::nullopt};
        if (const auto hint = field.optionHints.find(option); hint != field.optionHints.end()) chip.hint = hint->second;
        chips.push_back(std::move(chip));
    }
    return chips;
}

int WizardDialogState::chipListHeight(int content, int rowHeight, int gap) {
    // With rows of 30 and a gap of 6 the limit is 4 * 36 + 15 = 159: content of 140 keeps its
    // height, content of 300 is cut to 159.
    const int most = chipRowsShown * (rowHeight + gap) + rowHeight / 2;
    return std::min(content, most);
}

std::string WizardDialogState::noChipsText(const FieldSpec& field) {
    if (field.kind == FieldKind::refList) return "Nothing to choose: the module has none yet.";
    return "Nothing to choose.";
}

std::vector<Json> WizardDialogState::rows(const FieldSpec& field) const {
    // These are copies, so an edit counts only once `putRows` stores it. Row numbers count objects
    // alone: in [5, {}] row 0 is the {}, and the next stored edit drops the 5.
    std::vector<Json> rows;
    if (const Json* list = value(field.key); list != nullptr && list->is_array()) {
        for (const Json& item : *list) {
            if (item.is_object()) rows.push_back(item);
        }
    }
    return rows;
}

std::string WizardDialogState::nameStyle() const {
    if (const Json* names = value("names"); names != nullptr && names->is_string()) {
        const std::string style = names->get<std::string>();
        if (isSettingStyle(style)) return style;
    }
    if (const Json* module = context_->get(JsonPath("module.json")); module != nullptr && module->is_object()) {
        const auto theme = module->find("theme");
        // Unlike the "names" answer, the theme is passed on without the `isSettingStyle` test.
        if (theme != module->end() && theme->is_string()) return theme->get<std::string>();
    }
    return "fantasy";
}

void WizardDialogState::set(const std::string& key, std::optional<Json> value) {
    // Must be worked out before the store below, which moves the value away.
    const bool mapChosen = key == "map" && value && value->is_string() && !value->get<std::string>().empty();
    if (value && !value->is_null()) {
        values_[key] = std::move(*value);
    } else {
        values_.erase(key);
    }
    if (mapChosen && values_.contains("x")) {
        // The position follows the map to where a new dialog for that map
        // would put it; everything else stays as the user set it.
        const Json moved = wizard_->initial(*context_, Json{{"map", values_["map"]}});
        for (const char* axis : {"x", "y"}) {
            const auto it = moved.find(axis);
            // An axis the wizard gives no initial value for keeps its present one.
            if (it != moved.end() && !it->is_null()) values_[axis] = *it;
        }
    }
    error_.reset();
}

void WizardDialogState::pick(const FieldSpec& field, const std::optional<std::string>& id) {
    set(field.key, id ? std::optional<Json>(*id) : std::nullopt);
}

void WizardDialogState::setChecked(const FieldSpec& field, bool checked) { set(field.key, Json(checked)); }

void WizardDialogState::toggleChip(const FieldSpec& field, const std::string& option) {
    Json selected = Json::array();
    for (const WizardChip& chip : chips(field)) {
        // Flips the one option and keeps the others: with a and c selected out of a, b, c,
        // toggling b stores a, b, c and toggling a stores c. Stored texts that have no chip are
        // left out of the new list.
        if (chip.option == option ? !chip.selected : chip.selected) selected.push_back(chip.option);
    }
    set(field.key, selected.empty() ? std::nullopt : std::optional<Json>(std::move(selected)));
}

void WizardDialogState::type(const FieldSpec& field, const std::string& text) {
    // Blank input differs by editor: a seed or integer answer is removed, while any other field
    // stores the blank text itself.
    switch (editorFor(field)) {
    case WizardEditorKind::seed:
    case WizardEditorKind::integer:
        set(field.key, numberOf(text));
        return;
    default:
        set(field.key, Json(text));
        return;
    }
}

void WizardDialogState::rollSeed() {
    // Changes the key from `textKey`, say from "text:seed:0" to "text:seed:1", even if the new
    // seed equals the old one.
    ++seedGeneration_;
    set("seed", Json(seeds_()));
}

void WizardDialogState::rollName(const FieldSpec& field) {
    const Json* present = value(field.key);
    // Copied out before `set` replaces the answer; an answer that is not text counts as no present
    // name.
    const std::string current = present != nullptr && present->is_string() ? trimText(present->get<std::string>()) : "";
    set(field.key, Json(names_(nameStyle(), field.nameKind.value_or("person"), current, &values_)));
}

void WizardDialogState::putRows(const FieldSpec& list, const std::vector<Json>& rows) {
    set(list.key, rows.empty() ? std::nullopt : std::optional<Json>(Json(rows)));
}

void WizardDialogState::addRow(const FieldSpec& list) {
    std::vector<Json> all = rows(list);
    // The new row is an empty object rather than null, since `rows` would skip a null and the row
    // would never show.
    all.push_back(Json::object());
    putRows(list, all);
}

void WizardDialogState::removeRow(const FieldSpec& list, std::size_t row) {
    std::vector<Json> all = rows(list);
    // A row number past the end changes nothing and leaves the error standing. Removing the last
    // remaining row removes the whole answer, through `putRows`.
    if (row >= all.size()) return;
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(row));
    putRows(list, all);
}

void WizardDialogState::pickInRow(const FieldSpec& list, std::size_t row, const FieldSpec& sub,
                                  const std::optional<std::string>& id) {
    std::vector<Json> all = rows(list);
    if (row >= all.size()) return;
    if (id) {
        all[row][sub.key] = *id;
    } else {
        // The row stays even when this empties it, so the rows after it keep their numbers.
        all[row].erase(sub.key);
    }
    putRows(list, all);
}

std::optional<Json> WizardDialogState::create() {
    if (auto problem = wizard_->check(*context_, values_)) {
        error_ = std::move(problem);
        return std::nullopt;
    }
    return values_;
}

std::optional<std::string> WizardTextSync::rebuilt(const std::string& text, const std::string& present) {
    // Compares with the text of the last rebuild, not with the field. After "7", typing "7 " still
    // stores 7, so the text is unchanged and the field keeps its space; a dice roll to 42 changes
    // it and the field takes "42".
    const bool changed = text != built_;
    // Remembered even when the field is left alone, or the next rebuild would compare with an
    // outdated text.
    built_ = text;
    if (text == present || !changed) return std::nullopt;
    return text;
}

} // namespace kestrune
