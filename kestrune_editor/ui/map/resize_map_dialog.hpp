#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "kestrune_editor/map/resize_map_form.hpp"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kestrune {

// "Resize map": width, height, the offsets of the content and the tile of
// new cells. The checks are the form's; the dialog stays open until they
// pass or it is cancelled.
class ResizeMapDialog final : public QDialog {
    Q_OBJECT

public:
    ResizeMapDialog(ResizeMapForm form, const std::vector<std::string>& tiles, QWidget* parent = nullptr);

    static std::optional<ResizeAnswer> ask(QWidget* parent, ResizeMapForm form, const std::vector<std::string>& tiles);

    const std::optional<ResizeAnswer>& answer() const { return answer_; }
    // The "Resize" button: reads the fields and closes when they pass.
    void confirm();

private:
    ResizeMapForm form_;
    std::optional<ResizeAnswer> answer_;
    QLineEdit* width_;
    QLineEdit* height_;
    QLineEdit* dx_;
    QLineEdit* dy_;
    QComboBox* fill_;
    QLabel* error_;
};

} // namespace kestrune
