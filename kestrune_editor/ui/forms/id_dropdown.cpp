#include "kestrune_editor/ui/forms/id_dropdown.hpp"

#include <QHBoxLayout>

#include "kestrune_editor/ui/forms/picker_button.hpp"

namespace kestrune {

IdDropdown::IdDropdown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new PickerButton(this);
    button_->setPopupMinWidth(320);
    button_->setOnChosen([this](std::size_t item) { choose(item); });
    layout->addWidget(button_);
    // As wide as the space offered up to a bound; the layout keeps it at the
    // left of that space.
    setMaximumWidth(boundedWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void IdDropdown::setState(const std::optional<std::string>& value, const std::vector<std::string>& ids, bool required,
                          const std::optional<std::string>& emptyLabel) {
    model_ = IdDropdownModel::build(value, ids, required, emptyLabel);
    required_ = required;
    button_->setItems(model_.items, model_.selectedIndex());
}

void IdDropdown::choose(std::size_t item) {
    if (item >= model_.items.size() || !changed_) return;
    // Copied: the owner may set a new state while it hears of the choice.
    const std::string value = model_.items[item].value;
    Changed changed = changed_;
    changed(IdDropdownModel::choice(value, required_));
}

// Layouts always offer a bounded space here: the drop-down asks for its
// bound and takes less where there is less.
QSize IdDropdown::sizeHint() const { return {boundedWidth, button_->sizeHint().height()}; }

} // namespace kestrune
