#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "kestrune_editor/schema/picker_model.hpp"

namespace kestrune {

class PickerButton;

// A picker over string ids with an empty entry at the top and a red marker
// for a chosen id that is not among the ids offered. It keeps no choice:
// the owner sets the value again after `onChanged`.
class IdDropdown final : public QWidget {
    Q_OBJECT

public:
    static constexpr int boundedWidth = 360;

    using Changed = std::function<void(const std::optional<std::string>& id)>;

    explicit IdDropdown(QWidget* parent = nullptr);

    void setState(const std::optional<std::string>& value, const std::vector<std::string>& ids, bool required,
                  const std::optional<std::string>& emptyLabel = std::nullopt);
    void setOnChanged(Changed changed) { changed_ = std::move(changed); }
    const IdDropdownModel& model() const { return model_; }
    PickerButton* button() const { return button_; }

    // Reports the choice of an item, as a click in the popup does.
    void choose(std::size_t item);

    QSize sizeHint() const override;

private:
    PickerButton* button_;
    IdDropdownModel model_;
    bool required_ = false;
    Changed changed_;
};

} // namespace kestrune
