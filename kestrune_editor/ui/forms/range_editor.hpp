/*
 * Declares the range widget, which owns its RangeModel and shows the model's two texts and message
 * in child widgets.
 */
#pragma once

#include <memory>

#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/forms/form_services.hpp"
#include "kestrune_editor/ui/forms/range_model.hpp"

class QLabel;
class QLineEdit;

namespace kestrune {

// The Min and Max boxes of a range field, written as the user types.
class RangeEditor final : public QWidget {
    Q_OBJECT

public:
    static constexpr int boxWidth = 110;

    RangeEditor(FormServices services, JsonPath path, FieldSpec spec, QWidget* parent = nullptr);

    const RangeModel& model() const { return *model_; }
    void rebind(const JsonPath& path, const FieldSpec& spec);
    void refresh();
    QLineEdit* minBox() const { return min_; }
    QLineEdit* maxBox() const { return max_; }
    QLabel* errorLabel() const { return error_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited();
    void display();

    FormServices services_;
    // Holds a reference to the session that services_ points to, so that session must outlive this
    // widget.
    std::unique_ptr<RangeModel> model_;
    // The boxes and the error label are children of this widget, so Qt deletes them and these
    // pointers own nothing.
    QLineEdit* min_;
    QLineEdit* max_;
    QLabel* error_;
};

} // namespace kestrune
