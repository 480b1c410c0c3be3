#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kestrune_editor/schema/wizard.hpp"

namespace kestrune {

// What a wizard dialog closes with when the user chose "Empty entry": a value
// of its own type, so that no answers, not even empty ones, pass for it.
struct BlankEntry {
    bool operator==(const BlankEntry&) const = default;
};

// What a wizard dialog closes with: the answers on confirm, or the blank
// marker. A cancelled dialog gives none.
using WizardDialogResult = std::variant<Json, BlankEntry>;

// The editor a field gets in the wizard dialog, by the first rule that fits.
enum class WizardEditorKind {
    choice,     // an id picker over the options
    reference,  // an id picker over the context's ids
    check,      // a check box
    chips,      // flags and reference lists: filter chips
    list,       // rows of pickers
    seed,       // the "seed" field: text and a dice button for a new seed
    name,       // a field with a name kind: text and a dice button for a name
    integer,
    longText,
    text,
};

// One filter chip of a flags or reference-list field.
struct WizardChip {
    std::string option;
    bool selected = false;
    // Shown as the tooltip; none when the field has no hint for it.
    std::optional<std::string> hint;
};

// The wizard dialog without its widgets: the answers while the user edits
// them, which fields show, what each editor shows and what each action
// stores. Every action changes the answers through `set` and clears the
// error; the dialog then rebuilds from this state. It writes nothing to the
// module. The wizard and the context must outlive the state.
class WizardDialogState {
public:
    using SeedSource = std::function<int64_t()>;
    // style, name kind, present name (empty for none), all the answers.
    using NameSource = std::function<std::string(std::string_view style, std::string_view nameKind,
                                                 std::string_view current, const Json* values)>;

    static constexpr int contentWidth = 520;
    static constexpr int labelWidth = 140;
    // A chip list holds at most this many rows, and half a row more to show
    // that it scrolls, and scrolls inside itself past them, so that a long
    // list does not push the fields after it out of reach.
    static constexpr int chipRowsShown = 4;

    // The answers start as the wizard's initial values with the preset over
    // them, and the report is read once. `seeds` and `names` default to the
    // clock's seeds and the quick names.
    WizardDialogState(const Wizard& wizard, const WizardContext& context, const Json& preset, bool allowBlank,
                      SeedSource seeds = nullptr, NameSource names = nullptr);

    const Wizard& wizard() const { return *wizard_; }
    const WizardContext& context() const { return *context_; }
    bool allowBlank() const { return allowBlank_; }
    // The answers, with any keys that belong to no field.
    const Json& values() const { return values_; }
    // The report shown above the fields; empty for none.
    const std::string& report() const { return report_; }
    const std::optional<std::string>& error() const { return error_; }
    // Raised by each new seed, so that the seed field is made anew.
    int64_t seedGeneration() const { return seedGeneration_; }

    // --- Layout.

    // The fields shown for the present answers, in the wizard's order.
    std::vector<const FieldSpec*> visibleFields() const;
    static WizardEditorKind editorFor(const FieldSpec& field);
    // The title, with " *" for a required field.
    static std::string label(const FieldSpec& field);
    // Element keys: a field's row, and its text field (the seed's changes
    // with every new seed).
    static std::string rowKey(const FieldSpec& field) { return "wizard:" + field.key; }
    std::string textKey(const FieldSpec& field) const;

    // --- What the editors show.

    // The stored answer; null for none.
    const Json* value(std::string_view key) const;
    // The stored answer as its text field shows it: a text as it is, a number
    // in decimal, empty for none.
    std::string text(const FieldSpec& field) const;
    // A picker's entries after the empty one: the options of a choice, the
    // ids the wizard offers for a reference (`Wizard::offered`).
    std::vector<std::string> pickerIds(const FieldSpec& field) const;
    // The text a picker shows chosen; none for a missing or non-text answer.
    std::optional<std::string> picked(const FieldSpec& field) const;
    bool checked(const FieldSpec& field) const;
    // The options (for a reference list followed by the offered ids), each
    // selected when the stored list holds it.
    std::vector<WizardChip> chips(const FieldSpec& field) const;
    // The height a chip list takes for chips laid out `content` high in rows
    // of `rowHeight` with `gap` between them: all of them up to
    // `chipRowsShown` rows, else that many and half a row, scrolling.
    static int chipListHeight(int content, int rowHeight, int gap);
    // What a chip list with no options shows in place of an empty row.
    static std::string noChipsText(const FieldSpec& field);
    // The list's rows: its elements that are objects.
    std::vector<Json> rows(const FieldSpec& field) const;
    // The name style of the name dice: the "names" answer when it is one of
    // the nine settings, else the module's theme, else "fantasy".
    std::string nameStyle() const;

    // --- Actions.

    // Stores one answer (none removes it) and clears the error. Choosing a map
    // while the answers hold "x" moves "x" and "y" to where the wizard's
    // initial values for that map put them.
    void set(const std::string& key, std::optional<Json> value);
    // A picker's choice: "" (the required empty entry) is stored, none removes.
    void pick(const FieldSpec& field, const std::optional<std::string>& id);
    void setChecked(const FieldSpec& field, bool checked);
    // Stores the options now selected, in option order; none selected removes.
    void toggleChip(const FieldSpec& field, const std::string& option);
    // What the user typed: a number for the seed and integer fields (the
    // text when it reads as none, nothing when blank), the text otherwise.
    void type(const FieldSpec& field, const std::string& text);
    void rollSeed();
    void rollName(const FieldSpec& field);
    void addRow(const FieldSpec& list);
    void removeRow(const FieldSpec& list, std::size_t row);
    // A row picker's choice; the empty entry removes the sub-field's value.
    void pickInRow(const FieldSpec& list, std::size_t row, const FieldSpec& sub, const std::optional<std::string>& id);

    // The confirm button: the answers when they pass the wizard's check;
    // otherwise none, and the problem becomes the error until the next change.
    std::optional<Json> create();

private:
    void putRows(const FieldSpec& list, const std::vector<Json>& rows);

    const Wizard* wizard_;
    const WizardContext* context_;
    bool allowBlank_;
    SeedSource seeds_;
    NameSource names_;
    Json values_;
    std::string report_;
    std::optional<std::string> error_;
    int64_t seedGeneration_ = 0;
};

// What one text field of the dialog shows across rebuilds: a value changed
// elsewhere (a dice, a map choice) shows at once, while a text being typed
// stays as typed as long as the value it stands for does not change.
class WizardTextSync {
public:
    explicit WizardTextSync(std::string first) : built_(std::move(first)) {}

    // The text the field takes when the dialog is rebuilt with `text` while
    // the field shows `present`; none leaves the field as it is.
    std::optional<std::string> rebuilt(const std::string& text, const std::string& present);

private:
    std::string built_;
};

} // namespace kestrune
