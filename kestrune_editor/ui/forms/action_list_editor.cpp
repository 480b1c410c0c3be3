/*
 * A JSON array of actions or steps is edited as a column of sections, one per item, below which an
 * Add menu offers new ones. The buttons and pickers change the session's document inside
 * services_.run and leave the rows alone; refresh then brings the rows in line with the stored
 * array. Rows are matched to items by position and reused, so their callbacks read the present
 * index from the section's "index" property instead of capturing one.
 */
#include "kestrune_editor/ui/forms/action_list_editor.hpp"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/schema/action_specs.hpp"
#include "kestrune_editor/schema/form_logic.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/field_list.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/forms/form_section.hpp"
#include "kestrune_editor/ui/forms/nested_editors.hpp"
#include "kestrune_editor/ui/forms/picker_button.hpp"
#include "kestrune_editor/ui/forms/raw_json_section.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The extra fields are worked out with the item and the module at hand, so updateRow asks for the
// list again on each refresh, even when the kind is unchanged.
std::vector<FieldSpec> fieldsOf(const ActionSpec& spec, const Json& item, const GameModule* module) {
    std::vector<FieldSpec> fields{spec.main()};
    for (FieldSpec& extra : extraFieldsOf(spec, item, module)) fields.push_back(std::move(extra));
    return fields;
}

} // namespace

ActionListEditor::ActionListEditor(FormServices services, JsonPath path, bool steps, bool together, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), path_(std::move(path)), steps_(steps), together_(together) {
    setObjectName(steps ? "step-list" : "action-list");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* rows = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    column->addWidget(rows);

    add_ = new QToolButton(this);
    add_->setObjectName("action-add");
    add_->setIcon(formIcon(FormIcon::add, palette().color(QPalette::ButtonText)));
    add_->setText(" Add");
    add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add_->setToolTip(QString("Add ") + itemNoun(steps_));
    add_->setPopupMode(QToolButton::InstantPopup);
    showFocusRingInside(add_);
    auto* menu = new QMenu(add_);
    menu->setObjectName("action-add-menu");
    for (const ActionSpec* spec : offeredSpecs(steps_, together_)) {
        // The menu entry keeps the spec's pointer, so the offered specs must outlive this editor.
        menu->addAction(qs(spec->label()), this, [this, spec] { addKind(*spec); });
    }
    if (!steps_) {
        menu->addSeparator();
        // A disabled entry serves as the heading of the presets.
        menu->addAction("Presets")->setEnabled(false);
        for (std::size_t i = 0; i < actionPresets().size(); ++i) {
            menu->addAction(qs(actionPresets()[i].label), this, [this, i] { addPreset(i); });
        }
    }
    add_->setMenu(menu);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(add_);
    addRow->addStretch(1);
    column->addLayout(addRow);
    // Needs rowsLayout_ in place, since it adds the first rows there.
    refresh(path_);
}

// No position is given here, unlike for presets and duplicates. The text passed along ends in the
// kind's key, not in the label the menu shows.
void ActionListEditor::addKind(const ActionSpec& spec) {
    const Json item = spec.create();
    services_.run([&] {
        services_.session->insert(path_, item, std::nullopt, std::string("Add ") + itemNoun(steps_) + " " + spec.key());
    });
}

void ActionListEditor::addPreset(std::size_t preset) {
    const ActionPreset& chosen = actionPresets().at(preset);
    // The row count and the path are copied before the edits, as a refresh during them would
    // change both members. With 3 rows shown, a preset of two items goes in at 3 and 4.
    const auto shown = static_cast<int64_t>(rows_.size());
    const JsonPath path = path_;
    services_.run([&] {
        EditorSession& session = *services_.session;
        session.group("Add " + chosen.label, [&] {
            const Json built = chosen.build();
            const Json* stored = session.document().get(path);
            // A missing value or one that is no array shows no rows; it becomes an empty array
            // first, so that the inserts have somewhere to go.
            if (stored == nullptr || !stored->is_array()) session.set(path, Json::array());
            for (std::size_t k = 0; k < built.size(); ++k) {
                session.insert(path, built[k], shown + static_cast<int64_t>(k));
            }
        });
    });
}

// Builds the frame of a row only. The body, the picker's selection and the "index" property that
// the callbacks depend on come from updateRow, which refresh calls right after.
ActionListEditor::Row ActionListEditor::makeRow(std::size_t index, std::size_t count) {
    Row row;
    row.section = new FormSection(this);
    row.section->setObjectName(qs(std::string("row:") + path_.child(static_cast<int64_t>(index)).toString()));
    row.picker = new PickerButton;
    row.picker->setObjectName("kind-picker");
    row.picker->setPopupMinWidth(320);
    std::vector<PickerEntry> kinds;
    for (const ActionSpec* spec : offeredSpecs(steps_, together_)) kinds.push_back({spec->key(), spec->label()});
    row.picker->setItems(kinds, std::nullopt);
    // An item whose kind is not among the offered ones leaves the picker without a selection; the
    // hint is meant for that case.
    row.picker->setHint(QString("(unknown ") + itemNoun(steps_) + ")");
    row.picker->setHintColor(errorColor());
    // The callbacks capture this pointer by value because `row` is a local that is returned by
    // value; a reference to it would dangle.
    FormSection* section = row.section;
    row.picker->setOnChosen([this, section](std::size_t chosen) {
        const auto index = section->property("index").toLongLong();
        const JsonPath itemPath = path_.child(static_cast<int64_t>(index));
        const Json* item = services_.session->document().get(itemPath);
        const ActionSpec* picked = offeredSpecs(steps_, together_).at(chosen);
        // Picking the kind the item already has keeps its values. Another kind replaces the whole
        // item with a fresh one, and no field is carried over.
        if (item != nullptr && itemSpecOf(*item, steps_, together_) == picked) return;
        const Json fresh = picked->create();
        services_.run([&] { services_.session->set(itemPath, fresh); });
    });
    row.section->setTitleView(row.picker);
    auto* duplicate = new QToolButton;
    duplicate->setObjectName("duplicate");
    duplicate->setIcon(formIcon(FormIcon::copy, palette().color(QPalette::ButtonText)));
    duplicate->setIconSize(QSize(18, 18));
    duplicate->setToolTip("Duplicate");
    duplicate->setAutoRaise(true);
    showFocusRing(duplicate);
    connect(duplicate, &QToolButton::clicked, this, [this, section] {
        const auto index = section->property("index").toLongLong();
        const Json* item = services_.session->document().get(path_.child(static_cast<int64_t>(index)));
        if (item == nullptr) return;
        // `item` points into the document that the insert is about to change, so the copy is taken
        // first. The duplicate goes right below its original: that of item 2 is inserted at 3.
        const Json copy = deepCopy(*item);
        services_.run([&] {
            services_.session->insert(path_, copy, index + 1, std::string("Duplicate ") + itemNoun(steps_));
        });
    });
    row.section->addTrailing(duplicate);
    row.moves = makeMoveButtons(services_, path_, index, count, row.section);
    row.section->addTrailing(row.moves.first);
    row.section->addTrailing(row.moves.second);
    row.section->setOnRemove([this, section] {
        const auto index = section->property("index").toLongLong();
        const JsonPath target = path_.child(static_cast<int64_t>(index));
        services_.run([&] { services_.session->remove(target); });
    });
    return row;
}

// Binds a row to the item now at its position. The body is built anew only when the kind differs
// from the row's last one; otherwise the existing body is pointed at the new path and refreshed.
void ActionListEditor::updateRow(Row& row, std::size_t index, std::size_t count, const Json& item) {
    const JsonPath itemPath = path_.child(static_cast<int64_t>(index));
    row.section->setProperty("index", qint64(index));
    row.section->setObjectName(qs("row:" + itemPath.toString()));
    updateMoveButtons(row.moves, index, count);
    const ActionSpec* spec = itemSpecOf(item, steps_, together_);
    const auto& specs = offeredSpecs(steps_, together_);
    // This is a position in the offeredSpecs list, the same list from which the picker's entries
    // are made and its choice is looked up, so the order must agree in all three places.
    std::optional<std::size_t> selected;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i] == spec) selected = i;
    }
    if (row.picker->selected() != selected) row.picker->setItems(row.picker->items(), selected);
    const GameModule* module = services_.session->references().module();
    // A null spec is a valid state, an unknown kind, so hasBody and not the spec tells whether a
    // body was ever built.
    if (!row.hasBody || spec != row.spec) {
        row.spec = spec;
        row.hasBody = true;
        // Both pointers are cleared because only one is set below; a stale one would be used by
        // the next refresh of this row.
        row.fields = nullptr;
        row.raw = nullptr;
        if (spec != nullptr) {
            row.fields = new FieldList(services_, itemPath, fieldsOf(*spec, item, module));
            row.section->setBody(row.fields);
        } else {
            // Without a spec there are no fields to show, so the item is edited as raw JSON.
            row.raw = new RawJsonSection(services_, itemPath, {}, false);
            row.section->setBody(row.raw);
        }
        return;
    }
    if (row.fields != nullptr) row.fields->refresh(itemPath, fieldsOf(*spec, item, module));
    if (row.raw != nullptr) row.raw->rebind(itemPath, {}, false);
}

// The path can differ from the last one, as when the list's parent has moved. It is stored first
// because makeRow and updateRow derive the item paths from it.
void ActionListEditor::refresh(const JsonPath& path) {
    path_ = path;
    const Json* value = services_.session->document().get(path_);
    const std::size_t count = value != nullptr && value->is_array() ? value->size() : 0;
    // Surplus rows come off the end, whichever item went away: when item 0 of 3 is removed, the
    // first two rows are bound to the items that moved up and the third row goes.
    while (rows_.size() > count) {
        Row gone = rows_.back();
        rows_.pop_back();
        rowsLayout_->removeWidget(gone.section);
        gone.section->hide();
        // Deletion waits for the event loop, so a row whose own button set off this refresh is not
        // destroyed inside its handler. Until then it is hidden and out of the layout.
        gone.section->deleteLater();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= rows_.size()) {
            rows_.push_back(makeRow(i, count));
            rowsLayout_->addWidget(rows_.back().section);
        }
        // Rows that stay are updated too, since their item, index or the count that the move
        // buttons depend on may have changed.
        updateRow(rows_[i], i, count, (*value)[i]);
    }
}

} // namespace kestrune
