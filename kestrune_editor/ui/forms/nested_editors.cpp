/*
 * Builds the editors for nested values: an object, a list of objects, a list of ids and a map from
 * keys to numbers. Each one reads its value from the session's document at `path_` and shows it. A
 * button computes a new value or target path and writes through the session inside
 * `services_.run`; the handlers do not touch the rows or chips themselves. Those change in
 * `refresh`, which takes the current path and spec and reuses widgets where it can. Pointers into
 * the document are used within one call and not stored.
 */
#include "kestrune_editor/ui/forms/nested_editors.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/schema/form_logic.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/field_list.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/forms/form_section.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"
#include "kestrune_editor/ui/forms/raw_json_section.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QColor ink(const QWidget* widget) { return widget->palette().color(QPalette::ButtonText); }

QToolButton* iconButton(FormIcon icon, const QString& tooltip, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The icon is painted once, in the parent's button text colour at this moment.
    button->setIcon(formIcon(icon, ink(parent)));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    // The style's own focus mark is faint on an icon button.
    showFocusRing(button);
    return button;
}

QPushButton* textButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(formIcon(FormIcon::add, ink(parent)), text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    showFocusRing(button);
    return button;
}

RawJsonModel::KeySet keysOf(const std::vector<FieldSpec>& fields) {
    RawJsonModel::KeySet keys;
    for (const FieldSpec& field : fields) keys.insert(field.key);
    return keys;
}

// Empties a layout along with its widgets. `takeAt` hands over the layout item, which must be
// deleted here. The widgets are hidden at once but deleted later, since one of them may be the
// sender of the signal being handled.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

std::pair<QToolButton*, QToolButton*> makeMoveButtons(const FormServices& services, const JsonPath& list,
                                                      std::size_t index, std::size_t count, QWidget* parent) {
    auto* up = iconButton(FormIcon::up, "Move up", "move-up", parent);
    auto* down = iconButton(FormIcon::down, "Move down", "move-down", parent);
    // The index is read when pressed: rows are reused as the list changes.
    const auto move = [services, list](QToolButton* button, int step) {
        const auto from = button->property("index").toLongLong();
        // Up passes -1 and down +1. `updateMoveButtons` disables up on the first row and down on
        // the last, so a press does not step outside the list.
        services.run([&] { services.session->move(list, from, from + step); });
    };
    // The button is also the context object, so the connection ends with it. The handler owns
    // copies of the services and the path.
    QObject::connect(up, &QToolButton::clicked, up, [move, up] { move(up, -1); });
    QObject::connect(down, &QToolButton::clicked, down, [move, down] { move(down, +1); });
    std::pair<QToolButton*, QToolButton*> buttons{up, down};
    updateMoveButtons(buttons, index, count);
    return buttons;
}

void updateMoveButtons(const std::pair<QToolButton*, QToolButton*>& buttons, std::size_t index, std::size_t count) {
    // The click handler takes its row from this property, so it has to be set again whenever a row
    // changes its place.
    for (QToolButton* button : {buttons.first, buttons.second}) button->setProperty("index", qint64(index));
    buttons.first->setEnabled(index > 0);
    // With 3 rows, row 0 can only go down and row 2 only up; a single row can do neither. Adding
    // to `index` avoids `count - 1`, which would wrap around at zero.
    buttons.second->setEnabled(index + 1 < count);
}

ObjectEditor::ObjectEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), path_(std::move(path)), spec_(std::move(spec)) {
    setObjectName("object-editor");
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    const Json* value = services_.session->document().get(path_);
    // A value of another type counts as absent, so the "Add" row is shown for it.
    build(value != nullptr && value->is_object());
}

// Makes the content for one of two states: the section with its fields, or a labelled "Add"
// button. The old content is deleted later, as the click that led here may come from a button
// inside it.
void ObjectEditor::build(bool present) {
    if (content_ != nullptr) {
        layout_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    present_ = present;
    // Only the pointers of the state being built are set again. `refresh` uses `present_` to know
    // which ones it may follow.
    section_ = nullptr;
    fields_ = nullptr;
    raw_ = nullptr;
    addRow_ = nullptr;
    add_ = nullptr;
    if (present) {
        section_ = new FormSection(this);
        section_->setTitle(qs(spec_.title()));
        section_->setHelp(qs(spec_.help));
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        fields_ = new FieldList(services_, path_, spec_.fields, body);
        column->addWidget(fields_);
        raw_ = new RawJsonSection(services_, path_, keysOf(spec_.fields), true, body);
        column->addWidget(raw_);
        section_->setBody(body);
        // A required object gets no callback, and the section then keeps its remove button hidden.
        if (!spec_.required) {
            section_->setOnRemove([this] {
                // Copied, so the path handed to the session stays the same even if `path_` is
                // assigned anew during the write.
                const JsonPath path = path_;
                services_.run([&] { services_.session->remove(path); });
            });
        }
        content_ = section_;
    } else {
        auto* button = textButton("Add " + qs(toLowerCase(spec_.title())), "object-add", this);
        connect(button, &QPushButton::clicked, this, [this] {
            // Taken from `spec_` on the click, so the defaults are those of the latest `refresh`.
            const Json defaults = defaultsOf(spec_.fields);
            const JsonPath path = path_;
            services_.run([&] { services_.session->set(path, defaults); });
        });
        add_ = button;
        // Made without a parent: `LabeledField` adopts it, and the row layout moves the button
        // into it.
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(button);
        row->addStretch(1);
        addRow_ = new LabeledField(spec_, holder, false, this);
        content_ = addRow_;
    }
    layout_->addWidget(content_);
}

void ObjectEditor::refresh(const JsonPath& path, const FieldSpec& spec) {
    path_ = path;
    spec_ = spec;
    const Json* value = services_.session->document().get(path_);
    const bool present = value != nullptr && value->is_object();
    // Appearing or vanishing needs other widgets, so the content is built anew. `build` already
    // reads the new `path_` and `spec_`, which is why nothing is left to update after it.
    // Otherwise the existing widgets are kept and pointed at the new path.
    if (present != present_) {
        build(present);
        return;
    }
    if (present) {
        section_->setTitle(qs(spec_.title()));
        fields_->refresh(path_, spec_.fields);
        raw_->rebind(path_, keysOf(spec_.fields), true);
    } else {
        addRow_->setSpec(spec_);
    }
}

ListEditor::ListEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), path_(std::move(path)), spec_(std::move(spec)) {
    setObjectName("list-editor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    section_ = new FormSection(this);
    section_->setHelp(qs(spec_.help));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* items = new QWidget(body);
    itemsLayout_ = new QVBoxLayout(items);
    itemsLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(items);
    auto* add = textButton("Add " + qs(toLowerCase(spec_.title())) + " item", "list-add", body);
    connect(add, &QPushButton::clicked, this, [this] {
        const Json item = defaultsOf(spec_.fields);
        const JsonPath path = path_;
        services_.run([&] { services_.session->insert(path, item); });
    });
    add_ = add;
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(add);
    addRow->addStretch(1);
    column->addLayout(addRow);
    section_->setBody(body);
    layout->addWidget(section_);
    // The constructor makes only the frame and the add button; the rows come from the same
    // `refresh` that later updates them.
    refresh(path_, spec_);
}

// Matches sections to items by position, not by identity. When item 0 of 3 is removed, the last
// section goes and the first two are refreshed to show what were items 1 and 2. Afterwards
// `items_` has one entry for each array element.
void ListEditor::refresh(const JsonPath& path, const FieldSpec& spec) {
    path_ = path;
    spec_ = spec;
    const Json* value = services_.session->document().get(path_);
    // An absent value or one that is not an array counts as empty. The loop below then does not
    // run, so `value` is followed only when it is an array.
    const std::size_t count = value != nullptr && value->is_array() ? value->size() : 0;
    section_->setTitle(qs(spec_.title() + " (" + std::to_string(count) + ")"));
    // Surplus sections go from the end, which leaves the indexes of the others unchanged.
    while (items_.size() > count) {
        Item gone = items_.back();
        items_.pop_back();
        itemsLayout_->removeWidget(gone.section);
        gone.section->hide();
        gone.section->deleteLater();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const JsonPath itemPath = path_.child(static_cast<int64_t>(i));
        if (i >= items_.size()) {
            Item item;
            item.section = new FormSection(this);
            item.moves = makeMoveButtons(services_, path_, i, count, item.section);
            item.section->addTrailing(item.moves.first);
            item.section->addTrailing(item.moves.second);
            // Captures the section, not `i`: the index is read from its property on the click, and
            // `path_` is read then too.
            item.section->setOnRemove([this, section = item.section] {
                const auto index = section->property("index").toLongLong();
                const JsonPath target = path_.child(static_cast<int64_t>(index));
                services_.run([&] { services_.session->remove(target); });
            });
            // Made without a parent; `setBody` adopts it.
            item.fields = new FieldList(services_, itemPath, spec_.fields);
            item.section->setBody(item.fields);
            itemsLayout_->addWidget(item.section);
            items_.push_back(item);
        } else {
            items_[i].fields->refresh(itemPath, spec_.fields);
        }
        // Taken only after the possible `push_back`, which may move the vector's elements and
        // would leave an earlier reference dangling.
        Item& item = items_[i];
        // Set for new and reused sections alike, since the remove handler depends on it.
        item.section->setProperty("index", qint64(i));
        item.section->setTitle(qs(itemTitle((*value)[i], i)));
        updateMoveButtons(item.moves, i, count);
    }
}

RefListEditor::RefListEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), path_(std::move(path)), spec_(std::move(spec)) {
    setObjectName("reflist-editor");
    flow_ = new FlowLayout(this, 6);
    flow_->setContentsMargins(0, 0, 0, 0);
    add_ = iconButton(FormIcon::addCircle, "Add", "reflist-add", this);
    add_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(add_);
    add_->setMenu(menu);
    // Filled on each opening from `known_` and `current_` as they stand, so `refresh` need not
    // touch the menu.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const std::string& id : refListOffered(known_, current_)) {
            menu->addAction(qs(id), this, [this, id] {
                // The whole list is replaced by one `set`, not patched in place. The new value is
                // complete before the write starts.
                const Json next = refListWith(current_, id);
                services_.run([&] { services_.session->set(path_, next); });
            });
        }
    });
    refresh(path_, spec_);
}

void RefListEditor::refresh(const JsonPath& path, const FieldSpec& spec) {
    path_ = path;
    spec_ = spec;
    std::vector<std::string> current = refListCurrent(services_.session->document().get(path_));
    std::vector<std::string> known =
        refListKnown(spec_, spec_.ref ? services_.session->references().ids(*spec_.ref) : std::vector<std::string>{});
    // With the same ids the chips stay, and with them the keyboard focus. `built_` forces the
    // first pass: in a new editor both lists may be empty and equal to the members, and returning
    // then would leave `add_` out of the layout.
    if (built_ && current == current_ && known == known_) return;
    built_ = true;
    current_ = std::move(current);
    known_ = std::move(known);
    // Taken out before `clearLayout`, which would delete it with the chips; it goes back in last,
    // behind them.
    flow_->removeWidget(add_);
    clearLayout(flow_);
    for (std::size_t i = 0; i < current_.size(); ++i) {
        auto* chip = new QToolButton(this);
        chip->setObjectName(qs("chip-" + current_[i]));
        chip->setText(qs(current_[i]));
        chip->setIcon(formIcon(FormIcon::close, ink(this)));
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // With the icon beside the text, right-to-left order puts the cross on the right of the
        // id.
        chip->setLayoutDirection(Qt::RightToLeft);
        chip->setToolTip("Delete");
        showFocusRingInside(chip);
        // An id that is not among the known ones stays in the list but gets a faint red
        // background.
        if (std::find(known_.begin(), known_.end(), current_[i]) == known_.end()) {
            QColor red = errorColor();
            red.setAlphaF(0.25f);
            // `HexArgb` writes the alpha into the colour name, so 0.25 gives a name starting with
            // #40; the default form would drop it.
            chip->setStyleSheet(QString("QToolButton { background: %1; }").arg(red.name(QColor::HexArgb)));
            chip->setProperty("unknown", true);
        }
        // `i` stays right for as long as the chip exists, because a change of `current_` rebuilds
        // all the chips.
        connect(chip, &QToolButton::clicked, this, [this, i] {
            const Json next = refListWithout(current_, i);
            services_.run([&] { services_.session->set(path_, next); });
        });
        flow_->addWidget(chip);
    }
    flow_->addWidget(add_);
}

IntMapEditor::IntMapEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), path_(std::move(path)), spec_(std::move(spec)) {
    setObjectName("intmap-editor");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* rows = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(2);
    column->addWidget(rows);
    controls_ = new QHBoxLayout;
    controls_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(controls_);
    // The controls follow the spec given at construction; `refresh` updates the rows and leaves
    // the controls alone.
    rebuildControls();
    refresh(path_, spec_);
}

// The spec decides how keys are added. With a `ref` there is a menu of its ids and no free typing;
// otherwise there is a box for a new key, preceded by a menu when the spec lists options.
void IntMapEditor::rebuildControls() {
    const auto addMenu = [this](const QString& tooltip, std::function<void(QMenu*)> fill) {
        auto* button = new QToolButton(this);
        button->setObjectName("intmap-menu");
        button->setIcon(formIcon(FormIcon::add, ink(this)));
        button->setText(" Add");
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setToolTip(tooltip);
        button->setPopupMode(QToolButton::InstantPopup);
        showFocusRingInside(button);
        auto* menu = new QMenu(button);
        button->setMenu(menu);
        // The menu is emptied and filled again on each opening, so it reflects the document at
        // that moment. The connection owns `fill`, which outlives this call.
        connect(menu, &QMenu::aboutToShow, this, [menu, fill = std::move(fill)] {
            menu->clear();
            fill(menu);
        });
        controls_->addWidget(button);
        return button;
    };
    if (spec_.ref) {
        menu_ = addMenu("Add", [this](QMenu* menu) {
            const Json* stored = services_.session->document().get(path_);
            for (const std::string& id : services_.session->references().ids(*spec_.ref)) {
                // Ids that already have an entry are left out, so choosing one cannot reset its
                // number to 0.
                if (stored != nullptr && stored->is_object() && stored->contains(id)) continue;
                menu->addAction(qs(id), this, [this, id] { addKey(id, 0); });
            }
        });
    } else {
        if (!spec_.options.empty()) {
            menu_ = addMenu("Add a known key", [this](QMenu* menu) {
                for (const std::string& key : intMapKnownOffered(spec_, services_.session->document().get(path_))) {
                    menu->addAction(qs(key), this, [this, key] { addKey(key, intMapDefaultOf(spec_, key)); });
                    const auto hint = spec_.optionHints.find(key);
                    if (hint == spec_.optionHints.end()) continue;
                    // The hint beneath its key, in small text.
                    QAction* line = menu->addAction(qs(hint->second));
                    // Disabled, so the hint can be read but not chosen.
                    line->setEnabled(false);
                    QFont small = menu->font();
                    small.setPointSizeF(small.pointSizeF() - 1.5);
                    line->setFont(small);
                }
            });
        }
        newKey_ = new QLineEdit(this);
        newKey_->setObjectName("intmap-new-key");
        newKey_->setFixedWidth(160);
        newKey_->setPlaceholderText("new key");
        showFocusBorder(newKey_);
        connect(newKey_, &QLineEdit::returnPressed, this, [this] { addTyped(); });
        controls_->addWidget(newKey_);
        auto* add = iconButton(FormIcon::add, "Add", "intmap-add", this);
        connect(add, &QToolButton::clicked, this, [this] { addTyped(); });
        controls_->addWidget(add);
    }
    controls_->addStretch(1);
}

void IntMapEditor::addKey(const std::string& key, const Json& number) {
    // Starts from the document's present value and builds a complete new map, which one `set` then
    // stores.
    const Json next = intMapWith(services_.session->document().get(path_), key, number);
    services_.run([&] { services_.session->set(path_, next); });
}

void IntMapEditor::addTyped() {
    const auto key = intMapNewKey(services_.session->document().get(path_), newKey_->text().toStdString());
    // A text that yields no key stays in the box, where the user can correct it.
    if (!key) return;
    newKey_->clear();
    addKey(*key, 0);
}

// Looks through the rows in turn; null when no row has the key.
JsonTextField* IntMapEditor::numberBox(const std::string& key) const {
    for (const auto& [name, row] : rows_) {
        if (name == key) return row.number;
    }
    return nullptr;
}

// Matches rows by key, not by position, so a number box keeps its typing state when other keys
// come or go. With rows a, b, c and stored keys b, d, the row of b is kept, d gets a new row, and
// a and c are deleted.
void IntMapEditor::refresh(const JsonPath& path, const FieldSpec& spec) {
    path_ = path;
    spec_ = spec;
    const Json* stored = services_.session->document().get(path_);
    std::vector<std::string> keys;
    if (stored != nullptr && stored->is_object()) {
        for (const auto& [key, value] : stored->items()) keys.push_back(key);
    }
    const std::vector<std::string> kindIds =
        spec_.ref ? services_.session->references().ids(*spec_.ref) : std::vector<std::string>{};
    std::vector<std::pair<std::string, Row>> next;
    for (const std::string& key : keys) {
        const auto found = std::find_if(rows_.begin(), rows_.end(), [&key](const auto& row) { return row.first == key; });
        const JsonPath keyPath = path_.child(key);
        const FieldSpec numberSpec{.key = key, .kind = FieldKind::number, .required = true};
        if (found != rows_.end()) {
            // The box is kept and only bound again, which also reads its number from the document.
            found->second.number->rebind(keyPath, numberSpec);
            next.push_back(*found);
            // The row is copied into `next` first, since erasing invalidates `found`. What remains
            // in `rows_` after the loop are the rows whose keys are gone.
            rows_.erase(found);
            continue;
        }
        auto* row = new QWidget(this);
        row->setObjectName(qs("intmap-row-" + key));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(qs(key), row);
        name->setFixedWidth(spec_.options.empty() ? 160 : 200);
        const auto hint = spec_.optionHints.find(key);
        name->setToolTip(hint != spec_.optionHints.end() ? qs(hint->second) : QString());
        // With a `ref`, a key that is not among its ids is shown in red; keys of other maps are
        // not checked.
        if (spec_.ref && std::find(kindIds.begin(), kindIds.end(), key) == kindIds.end()) {
            QPalette red = name->palette();
            red.setColor(QPalette::WindowText, errorColor());
            name->setPalette(red);
        }
        line->addWidget(name);
        auto* number = new JsonTextField(services_, keyPath, numberSpec, row);
        number->setFixedWidth(120);
        line->addWidget(number);
        auto* remove = iconButton(FormIcon::close, "Remove", "intmap-remove", row);
        // Captures the key itself, which stays right because a row is reused only for the same
        // key.
        connect(remove, &QToolButton::clicked, this, [this, key] {
            const Json next = intMapWithout(services_.session->document().get(path_), key);
            services_.run([&] { services_.session->set(path_, next); });
        });
        line->addWidget(remove);
        if (hint != spec_.optionHints.end()) {
            auto* help = makeHelpLine(qs(hint->second), row);
            help->setWordWrap(false);
            // The hint takes up the spare width; without one, a stretch keeps the row's widgets to
            // the left.
            line->addWidget(help, 1);
        } else {
            line->addStretch(1);
        }
        next.push_back({key, Row{row, number}});
    }
    // Deleted later, as the press on one of these rows' own remove buttons may have led here.
    for (auto& [key, row] : rows_) {
        rowsLayout_->removeWidget(row.widget);
        row.widget->hide();
        row.widget->deleteLater();
    }
    rows_ = std::move(next);
    // All rows are taken out and added again in the order of `keys`. Merely appending the new ones
    // would put a key stored between two others at the end.
    for (const auto& [key, row] : rows_) rowsLayout_->removeWidget(row.widget);
    for (const auto& [key, row] : rows_) rowsLayout_->addWidget(row.widget);
}

} // namespace kestrune
