/*
 * Lays out the two containers that form editors sit in, along with the help line and title style
 * they use. `LabeledField` holds a label, an editor and a help line in one grid and moves them
 * between two arrangements as its width changes. `FormSection` stacks a title row, a help line and
 * a replaceable body, and keeps the remove button last in the title row. Both take over the
 * widgets given to them by making themselves the parent.
 */
#include "kestrune_editor/ui/forms/form_section.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/schema/form_logic.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"

namespace kestrune {

QLabel* makeHelpLine(const QString& text, QWidget* parent) {
    auto* line = new QLabel(text, parent);
    line->setObjectName("field-help");
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    QFont small = line->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    line->setFont(small);
    QPalette grey = line->palette();
    // The grey is the palette's placeholder colour, so it follows the theme in force when the line
    // is made.
    grey.setColor(QPalette::WindowText, grey.color(QPalette::PlaceholderText));
    line->setPalette(grey);
    // A hidden widget takes no room in a layout, so an empty help line leaves no gap.
    line->setVisible(!text.isEmpty());
    return line;
}

void makeSmallTitle(QLabel* label) {
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
}

LabeledField::LabeledField(const FieldSpec& spec, QWidget* child, bool alignTop, QWidget* parent)
    : QWidget(parent), child_(child), alignTop_(alignTop) {
    setObjectName("labeled-field");
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 4, 0, 4);
    grid_->setHorizontalSpacing(0);
    grid_->setVerticalSpacing(2);
    label_ = new QLabel(this);
    label_->setObjectName("field-label");
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    help_ = makeHelpLine(QString(), this);
    child_->setParent(this);
    setSpec(spec);
    // Starts side by side; `resizeEvent` changes to the stacked form once a real width is known.
    arrange(false);
}

void LabeledField::setSpec(const FieldSpec& spec) {
    label_->setText(QString::fromStdString(fieldLabel(spec)));
    help_->setText(QString::fromStdString(spec.help));
    help_->setVisible(!spec.help.empty());
}

void LabeledField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stack = event->size().width() < stackBelow;
    // Rearranges only when the bound is crossed: 379 px stacks, 380 px does not. Resizes that stay
    // on one side leave the grid alone.
    if (stack != stacked_) arrange(stack);
}

void LabeledField::arrange(bool stacked) {
    stacked_ = stacked;
    // An editor with a width bound (a drop-down) sits at the left of its
    // space instead of in its middle.
    const bool bounded = child_->maximumWidth() < QWIDGETSIZE_MAX;
    // All three leave their cells first, as the two arrangements use different rows, columns and
    // spans.
    grid_->removeWidget(label_);
    grid_->removeWidget(child_);
    grid_->removeWidget(help_);
    if (stacked) {
        // Undoes `setFixedWidth` of the other arrangement, which had set both the minimum and the
        // maximum.
        label_->setMinimumWidth(0);
        label_->setMaximumWidth(QWIDGETSIZE_MAX);
        label_->setContentsMargins(0, 0, 0, 0);
        grid_->addWidget(label_, 0, 0, 1, 2);
        grid_->addWidget(child_, 1, 0, 1, 2, bounded ? Qt::AlignLeft : Qt::Alignment());
        grid_->addWidget(help_, 2, 0, 1, 2);
        // Stretch and minimum width belong to the grid's columns and outlive the widgets in them,
        // so each arrangement sets both again.
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 0);
        grid_->setColumnMinimumWidth(0, 0);
    } else {
        label_->setFixedWidth(labelColumn);
        // 8 px clear of the editor, and level with the first line of a tall
        // editor.
        label_->setContentsMargins(0, alignTop_ ? 8 : 0, 8, 0);
        const Qt::Alignment vertical = alignTop_ ? Qt::AlignTop : Qt::AlignVCenter;
        grid_->addWidget(label_, 0, 0, vertical);
        // With no alignment the editor fills its cell; with one it keeps to its size hint in that
        // direction.
        Qt::Alignment place = alignTop_ ? Qt::AlignTop : Qt::Alignment();
        if (bounded) place |= Qt::AlignLeft;
        grid_->addWidget(child_, 0, 1, place);
        grid_->addWidget(help_, 1, 1);
        grid_->setColumnStretch(0, 0);
        grid_->setColumnStretch(1, 1);
        grid_->setColumnMinimumWidth(0, labelColumn);
    }
}

FormSection::FormSection(QWidget* parent) : QFrame(parent) {
    setObjectName("form-section");
    setFrameShape(QFrame::StyledPanel);
    // Selected by object name because a `QLabel` is a `QFrame` too: a plain `QFrame` rule would
    // draw the border around the title and help line as well.
    setStyleSheet("QFrame#form-section { border: 1px solid palette(mid); border-radius: 6px; }");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(10, 2, 4, 8);
    column_->setSpacing(0);
    top_ = new QHBoxLayout;
    top_->setContentsMargins(0, 0, 0, 0);
    top_->setSpacing(0);
    title_ = new QLabel(this);
    title_->setObjectName("section-title");
    title_->setTextFormat(Qt::PlainText);
    makeSmallTitle(title_);
    top_->addWidget(title_, 1);
    remove_ = new QToolButton(this);
    remove_->setObjectName("section-remove");
    remove_->setIcon(formIcon(FormIcon::remove, palette().color(QPalette::ButtonText)));
    remove_->setIconSize(QSize(18, 18));
    remove_->setToolTip("Remove");
    remove_->setAutoRaise(true);
    showFocusRing(remove_);
    remove_->hide();
    connect(remove_, &QToolButton::clicked, this, [this] {
        if (onRemove_) {
            // Runs a copy, since the callback may lead to `setOnRemove` and replace the function
            // while it is still running.
            auto run = onRemove_;
            run();
        }
    });
    top_->addWidget(remove_);
    column_->addLayout(top_);
    help_ = makeHelpLine(QString(), this);
    column_->addWidget(help_);
}

void FormSection::setTitle(const QString& title) { title_->setText(title); }

void FormSection::setTitleView(QWidget* view) {
    title_->hide();
    view->setParent(this);
    top_->insertWidget(0, view, 1);
}

void FormSection::addTrailing(QWidget* button) {
    button->setParent(this);
    // Each button goes in directly before the remove button, so buttons stand in the order of the
    // calls.
    top_->insertWidget(top_->indexOf(remove_), button);
}

void FormSection::setOnRemove(std::function<void()> onRemove) {
    onRemove_ = std::move(onRemove);
    remove_->setVisible(static_cast<bool>(onRemove_));
}

void FormSection::setHelp(const QString& help) {
    help_->setText(help);
    help_->setVisible(!help.isEmpty());
}

// Takes a new body or null for none. It must not be the body already set, which would be scheduled
// for deletion here. The old one is deleted later because a signal from one of its own widgets may
// have led to this call.
void FormSection::setBody(QWidget* body) {
    if (body_ != nullptr) {
        column_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    if (body_ == nullptr) return;
    body_->setParent(this);
    body_->setContentsMargins(0, 0, 6, 0);
    column_->addWidget(body_);
    // `setParent` hides a widget, so the body has to be shown again.
    body_->show();
}

} // namespace kestrune
