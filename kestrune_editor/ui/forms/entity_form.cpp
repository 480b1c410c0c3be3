/*
 * Shows one object of the document as a scrolling page of fields with a raw JSON section below, or
 * a message when the path holds no object. The refresh method reads the document and decides: it
 * calls build when the page must switch between those two forms, and otherwise updates the
 * existing editors in place, which keeps them alive across edits.
 */
#include "kestrune_editor/ui/forms/entity_form.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/field_list.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_section.hpp"
#include "kestrune_editor/ui/forms/raw_json_section.hpp"

namespace kestrune {

EntityForm::EntityForm(FormServices services, JsonPath path, std::span<const FieldSpec> fields,
                       std::set<std::string> hiddenKeys, const QString& title, QWidget* parent)
    : ShellPage(parent),
      services_(std::move(services)),
      path_(std::move(path)),
      specs_(fields.begin(), fields.end()),
      title_(title) {
    setObjectName("entity-form");
    // The raw section gets this set in order to leave these keys out: those with a field here, and
    // the hidden ones that the caller names.
    for (const FieldSpec& field : specs_) managed_.insert(field.key);
    managed_.insert(hiddenKeys.begin(), hiddenKeys.end());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout must exist by now, since the first refresh calls build, which adds the content to
    // it.
    refresh();
}

// Swaps the whole content. fields_ and raw_ live inside the old content, so they are cleared with
// it and stay null on the message page; callers of the accessors must expect that.
void EntityForm::build(bool object) {
    if (content_ != nullptr) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    fields_ = nullptr;
    raw_ = nullptr;
    object_ = object;
    built_ = true;
    if (!object) {
        auto* label = new QLabel("Nothing to edit at " + QString::fromStdString(path_.toString()), this);
        label->setObjectName("page-message");
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        content_ = label;
        layout()->addWidget(content_);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("form-scroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    leaveTabToControls(scroll);
    auto* outer = new QWidget(scroll);
    auto* row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(outer);
    column->setMaximumWidth(maxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 12, 16, 32);
    layout->setSpacing(0);
    QLabel* heading = makeHeading(title_, column);
    heading->setObjectName("page-heading");
    layout->addWidget(heading);
    auto* pathText = makeHelpLine(QString::fromStdString(path_.toString()), column);
    pathText->setObjectName("form-path");
    layout->addWidget(pathText);
    // A file's title and path grow with its id: they wrap, and never make the
    // form wider than a page's inspector, where it would need scrolling
    // sideways to reach its fields.
    for (QLabel* label : {heading, pathText}) {
        label->setWordWrap(true);
        label->setMinimumWidth(1);
    }
    layout->addSpacing(12);
    fields_ = new FieldList(services_, path_, specs_, column);
    layout->addWidget(fields_);
    raw_ = new RawJsonSection(services_, path_, managed_, false, column);
    layout->addWidget(raw_);
    layout->addStretch(1);
    row->addWidget(column, 1);
    // Takes the width beyond the column's maximum, so that on a wide page the column stays at the
    // left.
    row->addStretch(0);
    scroll->setWidget(outer);
    content_ = scroll;
    this->layout()->addWidget(content_);
}

void EntityForm::refresh() {
    services_.run([this] {
        const Json* value = services_.session->document().get(path_);
        const bool object = value != nullptr && value->is_object();
        // built_ is needed for the first call: object_ starts false, so a path without an object
        // would look unchanged and the message would never be made.
        if (!built_ || object != object_) {
            build(object);
            // A new FieldList has already read the document in its constructor, so there is
            // nothing left to update.
            return;
        }
        if (!object) return;
        fields_->refresh();
        raw_->rebind(path_, managed_, false);
    });
}

} // namespace kestrune
