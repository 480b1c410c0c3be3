#pragma once

#include <memory>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/forms/raw_json_model.hpp"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestrune {

// The keys of an object that no field edits, as JSON text with Revert and
// Apply while it is being edited.
class RawJsonSection final : public QWidget {
    Q_OBJECT

public:
    RawJsonSection(FormServices services, JsonPath path, RawJsonModel::KeySet managedKeys, bool hideWhenEmpty,
                   QWidget* parent = nullptr);

    const RawJsonModel& model() const { return *model_; }
    void rebind(const JsonPath& path, RawJsonModel::KeySet managedKeys, bool hideWhenEmpty);
    QPlainTextEdit* editor() const { return text_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* revertButton() const { return revert_; }
    QLabel* errorLabel() const { return error_; }

private:
    void display();

    FormServices services_;
    std::unique_ptr<RawJsonModel> model_;
    QLabel* heading_;
    QPushButton* revert_;
    QPushButton* apply_;
    QPlainTextEdit* text_;
    QLabel* error_;
    bool loading_ = false;
};

} // namespace kestrune
