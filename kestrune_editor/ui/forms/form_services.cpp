#include "kestrune_editor/ui/forms/form_services.hpp"

#include <exception>

#include <QWidget>
#include <QtGlobal>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/condition_builder_dialog.hpp"

namespace kestrune {

void FormServices::run(const std::function<void()>& edit) const {
    QString failure;
    try {
        edit();
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = "Something went wrong.";
    }
    if (report) {
        report(failure);
    } else {
        qWarning("form edit failed: %s", qPrintable(failure));
    }
}

void FormServices::buildCondition(QWidget* from, const std::string& text,
                                  std::function<void(std::optional<std::string>)> done) const {
    if (conditionBuilder) {
        conditionBuilder(from, text, std::move(done));
    } else if (session != nullptr) {
        // Over the window, not the field: the form may rebuild without the
        // field while the dialog is open, and the dialog stays.
        showConditionBuilder(from != nullptr ? from->window() : nullptr, *session, text, std::move(done));
    }
}

} // namespace kestrune
