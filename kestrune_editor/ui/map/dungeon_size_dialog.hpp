#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>

class QLineEdit;

namespace kestrune {

// "Dungeon size": one field for the side of every level, 2 to 32. "Resize"
// closes the dialog only for such a number; anything else leaves it open.
class DungeonSizeDialog final : public QDialog {
    Q_OBJECT

public:
    DungeonSizeDialog(int64_t present, QWidget* parent = nullptr);

    // Shows the dialog and waits; the size chosen, or none.
    static std::optional<int64_t> ask(QWidget* parent, int64_t present);

    std::optional<int64_t> result() const { return result_; }
    QLineEdit* field() const { return field_; }

private:
    void resizeClicked();

    QLineEdit* field_;
    std::optional<int64_t> result_;
};

} // namespace kestrune
