#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;

namespace kestrune {

// Asks for the new id of a renamed entity, map or dungeon: one field that
// starts with the old id, the number of references that change with it,
// and Cancel and Rename. Rename (or Enter in the field) closes the dialog
// only with an id the rename may take; a refusal shows under the field.
class RenameDialog final : public QDialog {
    Q_OBJECT

public:
    // `taken`: the ids already used by that kind (for maps and dungeons the
    // ids of both); `count`: the places that name the id, its definition
    // included.
    RenameDialog(const std::string& id, std::set<std::string> taken, int64_t count, QWidget* parent = nullptr);

    // The accepted new id (trimmed); none before one is accepted.
    const std::optional<std::string>& answer() const { return answer_; }

    // Shows the dialog modally: the new id, or none when it was cancelled.
    static std::optional<std::string> ask(QWidget* parent, const std::string& id, std::set<std::string> taken,
                                          int64_t count);

private:
    void check();

    std::string id_;
    std::set<std::string> taken_;
    std::optional<std::string> answer_;
    QLineEdit* field_ = nullptr;
    QLabel* error_ = nullptr;
};

} // namespace kestrune
