#pragma once

#include <optional>
#include <set>
#include <string>

#include <QDialog>

#include "kestrune_editor/ui/shell/new_place_form.hpp"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kestrune {

// Asks for a new map (id, kind, width and height) or a new dungeon (id,
// size and number of levels). Create closes it only when the fields pass
// `checkNewPlace`; otherwise the first problem shows under the fields.
// Enter in a field does not submit.
class NewPlaceDialog final : public QDialog {
    Q_OBJECT

public:
    // `taken`: the ids and file paths the new place must not take.
    NewPlaceDialog(bool isMap, std::set<std::string> taken, QWidget* parent = nullptr);

    const std::optional<NewPlaceAnswer>& answer() const { return answer_; }

    // Shows the dialog modally: the answer, or none when it was cancelled.
    static std::optional<NewPlaceAnswer> ask(QWidget* parent, bool isMap, std::set<std::string> taken);

private:
    void check();

    bool isMap_;
    std::set<std::string> taken_;
    std::optional<NewPlaceAnswer> answer_;
    QLineEdit* id_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
    QLabel* error_ = nullptr;
};

} // namespace kestrune
