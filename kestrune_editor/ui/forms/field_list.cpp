/*
 * Turns field specs into editors bound to paths in the document. FieldList works out which fields
 * are visible and keeps one FieldEditor for each, matched by path text so that an editor survives
 * a refresh. FieldEditor picks the widget for its spec's kind and stores in update_ how to bring
 * that widget up to date. Check boxes, dropdowns and chips write their edits through services_.run
 * and session->set, and show the document's value again when they are next refreshed.
 */
#include "kestrune_editor/ui/forms/field_list.hpp"

#include <algorithm>
#include <map>

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/schema/form_logic.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/action_list_editor.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_section.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"
#include "kestrune_editor/ui/forms/nested_editors.hpp"
#include "kestrune_editor/ui/forms/range_editor.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A check box whose clicks the form turns into values: it never changes
// its own state, the document does.
class FieldCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this on a click before it emits clicked. Doing nothing leaves the mark alone while
    // the handler still runs and computes the next value.
    void nextCheckState() override {}
};

// A missing value and one that is not a string both give none, so a stored number 5 shows in a
// dropdown as no choice.
std::optional<std::string> storedText(const Json* stored) {
    if (stored == nullptr || !stored->is_string()) return std::nullopt;
    return stored->get<std::string>();
}

// One chip per option and per chosen text besides, rebuilt when they change.
class ChipsEditor final : public QWidget {
public:
    ChipsEditor(FormServices services, JsonPath path, QWidget* parent)
        : QWidget(parent), services_(std::move(services)), path_(std::move(path)) {
        setObjectName("field-chips");
        flow_ = new FlowLayout(this, 6);
        flow_->setContentsMargins(0, 0, 0, 0);
    }

    void refresh(const FieldSpec& spec) {
        std::vector<Chip> chips = chipsOf(spec, services_.session->document().get(path_));
        // The sizes are compared first because this form of std::equal would read past the end of
        // chips_ if it were shorter. With no change the buttons stay, and so does the focus.
        const bool same = chips.size() == chips_.size() &&
                          std::equal(chips.begin(), chips.end(), chips_.begin(), [](const Chip& a, const Chip& b) {
                              return a.text == b.text && a.marked == b.marked;
                          });
        if (same) return;
        chips_ = std::move(chips);
        while (QLayoutItem* item = flow_->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                // The chip that was clicked may be among these, so it is deleted only after its
                // handler has returned.
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        for (std::size_t i = 0; i < chips_.size(); ++i) {
            auto* chip = new QToolButton(this);
            chip->setObjectName(qs("chip-" + chips_[i].text));
            chip->setText(qs(chips_[i].text));
            chip->setCheckable(true);
            chip->setChecked(chips_[i].marked);
            showFocusRingInside(chip);
            connect(chip, &QToolButton::clicked, this, [this, i] {
                // The index fits because the buttons and chips_ are replaced together. The new
                // value is worked out before the write, since a refresh that follows it may
                // replace chips_. The inner lambda refers to this local, so run has to call it
                // before returning.
                const Json next = toggledChips(chips_, i);
                services_.run([&] { services_.session->set(path_, next); });
            });
            flow_->addWidget(chip);
        }
    }

private:
    FormServices services_;
    JsonPath path_;
    FlowLayout* flow_;
    std::vector<Chip> chips_;
};

// Whether a field of this spec is shown by the same editor as before.
bool sameEditor(const FieldSpec& a, const FieldSpec& b) {
    return a.kind == b.kind && a.required == b.required && a.ref == b.ref;
}

} // namespace

// Members are initialised in the order they are declared, so holder_ must be declared before
// path_, which is made from it, and path_ before spec_, which moves the spec away after its key
// was read.
FieldEditor::FieldEditor(FormServices services, JsonPath holder, FieldSpec spec, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      holder_(std::move(holder)),
      path_(holder_.child(spec.key)),
      spec_(std::move(spec)) {
    setObjectName("field:" + qs(path_.toString()));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    build();
}

// The old spec is compared before it is overwritten, and path and spec are stored before update_
// runs, because the update functions read them through this.
void FieldEditor::refresh(const JsonPath& holder, const FieldSpec& spec) {
    const bool rebuild = !sameEditor(spec, spec_);
    holder_ = holder;
    path_ = holder_.child(spec.key);
    spec_ = spec;
    if (rebuild) {
        build();
        return;
    }
    if (labeled_ != nullptr) labeled_->setSpec(spec_);
    if (update_) update_();
}

// Makes the widget for the current kind. update_ is cleared with the old widget because it holds a
// pointer to it. Fields with a label get a LabeledField around the editor; objects and lists are
// placed as they are.
void FieldEditor::build() {
    if (content_ != nullptr) {
        layout_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = nullptr;
    labeled_ = nullptr;
    editor_ = nullptr;
    update_ = nullptr;
    bool labelled = true;
    bool alignTop = false;

    switch (spec_.kind) {
    case FieldKind::object:
    case FieldKind::position: {
        auto* editor = new ObjectEditor(services_, path_, spec_, this);
        update_ = [this, editor] { editor->refresh(path_, spec_); };
        editor_ = editor;
        labelled = false;
        break;
    }
    case FieldKind::list: {
        auto* editor = new ListEditor(services_, path_, spec_, this);
        update_ = [this, editor] { editor->refresh(path_, spec_); };
        editor_ = editor;
        labelled = false;
        break;
    }
    case FieldKind::actions:
    case FieldKind::steps: {
        const bool steps = spec_.kind == FieldKind::steps;
        // The last flag needs both conditions: a list of actions under the key "together" does not
        // set it.
        auto* editor = new ActionListEditor(services_, path_, steps, steps && spec_.key == "together", this);
        update_ = [this, editor] { editor->refresh(path_); };
        editor_ = editor;
        alignTop = true;
        break;
    }
    case FieldKind::boolean: {
        auto* box = new FieldCheckBox(this);
        box->setObjectName("field-check");
        showFocusRing(box);
        // As wide as the box and its ring, at the left of the row, where
        // the ring hugs the box.
        box->setMaximumWidth(box->sizeHint().width());
        box->setTristate(!spec_.required);
        connect(box, &QCheckBox::clicked, this, [this] {
            // Starts from the document's value, not from the box, whose state a click does not
            // change.
            const Json next = nextBooleanValue(services_.session->document().get(path_), spec_.required);
            services_.run([&] { services_.session->set(path_, next); });
        });
        update_ = [this, box] {
            box->setTristate(!spec_.required);
            // setCheckState does not emit clicked, so showing a value here never writes it back.
            switch (checkStateOf(services_.session->document().get(path_), spec_.required)) {
            case CheckState::ticked: box->setCheckState(Qt::Checked); break;
            case CheckState::unticked: box->setCheckState(Qt::Unchecked); break;
            case CheckState::undecided: box->setCheckState(Qt::PartiallyChecked); break;
            }
        };
        editor_ = box;
        break;
    }
    case FieldKind::choice:
    case FieldKind::ref: {
        auto* dropdown = new IdDropdown(this);
        dropdown->setObjectName("field-dropdown");
        dropdown->setOnChanged([this](const std::optional<std::string>& id) {
            // Clearing the dropdown writes a JSON null.
            const Json value = id ? Json(*id) : Json();
            services_.run([&] { services_.session->set(path_, value); });
        });
        update_ = [this, dropdown] {
            // The choices are gathered anew on each update, as the ids can change with the
            // document. Actors are tested before other references because their ids are looked up
            // from this field's path, not taken from the session's references. A ref field without
            // a RefKind gets an empty list.
            EditorSession& session = *services_.session;
            std::vector<std::string> ids;
            std::optional<std::string> emptyLabel;
            if (spec_.kind == FieldKind::choice) {
                ids = spec_.options;
            } else if (spec_.ref == RefKind::actor) {
                ids = sceneActorIds(session.document(), path_);
                if (spec_.key == "say") emptyLabel = "(narration)";
            } else if (spec_.ref) {
                ids = session.references().ids(*spec_.ref, spec_.key == "add");
            }
            dropdown->setState(storedText(session.document().get(path_)), ids, spec_.required, emptyLabel);
        };
        editor_ = dropdown;
        break;
    }
    case FieldKind::flags: {
        auto* chips = new ChipsEditor(services_, path_, this);
        update_ = [this, chips] { chips->refresh(spec_); };
        editor_ = chips;
        break;
    }
    case FieldKind::refList: {
        auto* editor = new RefListEditor(services_, path_, spec_, this);
        update_ = [this, editor] { editor->refresh(path_, spec_); };
        editor_ = editor;
        break;
    }
    case FieldKind::range: {
        auto* editor = new RangeEditor(services_, path_, spec_, this);
        update_ = [this, editor] { editor->rebind(path_, spec_); };
        editor_ = editor;
        break;
    }
    case FieldKind::intMap: {
        auto* editor = new IntMapEditor(services_, path_, spec_, this);
        update_ = [this, editor] { editor->refresh(path_, spec_); };
        editor_ = editor;
        break;
    }
    // Kinds without a case of their own are edited as text.
    default: {
        auto* editor = new JsonTextField(services_, path_, spec_, this);
        update_ = [this, editor] { editor->rebind(path_, spec_); };
        editor_ = editor;
        break;
    }
    }
    if (labelled) {
        labeled_ = new LabeledField(spec_, editor_, alignTop, this);
        content_ = labeled_;
    } else {
        content_ = editor_;
    }
    layout_->addWidget(content_);
    // The editors made themselves from the document; the ones that only
    // read it on an update do so now.
    if (update_) update_();
}

FieldList::FieldList(FormServices services, JsonPath path, std::vector<FieldSpec> fields, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), path_(std::move(path)), fields_(std::move(fields)) {
    setObjectName("field-list");
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    refresh();
}

// Editors are matched by full path, so with another holder none of the old ones fit and all are
// made again; with the same path only the changed fields are.
void FieldList::refresh(const JsonPath& path, std::vector<FieldSpec> fields) {
    path_ = path;
    fields_ = std::move(fields);
    refresh();
}

// Reconciles the editors with the fields now visible. A reused editor is taken out of old, so
// whatever is left there after the loop belongs to a field that is gone.
void FieldList::refresh() {
    const Json* holder = services_.session->document().get(path_);
    const std::vector<const FieldSpec*> shown = visibleFields(fields_, holder);
    std::map<std::string, FieldEditor*> old(editors_.begin(), editors_.end());
    std::vector<std::pair<std::string, FieldEditor*>> next;
    next.reserve(shown.size());
    for (const FieldSpec* spec : shown) {
        std::string key = path_.child(spec->key).toString();
        const auto found = old.find(key);
        FieldEditor* editor = nullptr;
        if (found != old.end()) {
            editor = found->second;
            old.erase(found);
            editor->refresh(path_, *spec);
        } else {
            editor = new FieldEditor(services_, path_, *spec, this);
        }
        next.emplace_back(std::move(key), editor);
    }
    // Editors of fields that went away are deleted later: one of them may
    // be the one whose edit led here.
    for (auto& [key, editor] : old) {
        layout_->removeWidget(editor);
        editor->hide();
        editor->deleteLater();
    }
    // This form of std::equal also compares the lengths. Going from fields a, b, c to a, c gives 3
    // against 2 and lays out again; an ordinary value edit keeps the same editors in the same
    // order and leaves the layout untouched.
    const bool sameOrder = std::equal(next.begin(), next.end(), editors_.begin(), editors_.end(),
                                      [](const auto& a, const auto& b) { return a.second == b.second; });
    if (!sameOrder) {
        // addWidget appends, so all editors come out before they go back in the new order.
        // Removing one that was just made and is not in the layout yet does nothing.
        for (const auto& [key, editor] : next) layout_->removeWidget(editor);
        for (const auto& [key, editor] : next) {
            layout_->addWidget(editor);
            editor->show();
        }
    }
    editors_ = std::move(next);
}

// Needs the exact path text of the field; null when that field is not shown at the moment.
FieldEditor* FieldList::editorFor(const std::string& pathText) const {
    for (const auto& [key, editor] : editors_) {
        if (key == pathText) return editor;
    }
    return nullptr;
}

// In the order shown. The pointers hold only until a refresh drops the field.
std::vector<FieldEditor*> FieldList::editors() const {
    std::vector<FieldEditor*> all;
    for (const auto& [key, editor] : editors_) all.push_back(editor);
    return all;
}

} // namespace kestrune
