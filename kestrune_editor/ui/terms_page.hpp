#pragma once

#include <map>
#include <string>

#include "kestrune_editor/ui/shell_pages.hpp"
#include "kestrune_editor/ui/terms_page_model.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kestrune {

class EditorSession;

// The page of the module tree's "Terms" entry: every built-in word of the
// engine with a field for the module's own word, a filter, the eight
// setting presets and "Reset all". The decisions are the model's; the page
// maps fields and buttons to it and keeps the fields current.
class TermsPage final : public ShellPage {
    Q_OBJECT

public:
    // The session must outlive the page.
    explicit TermsPage(EditorSession& session, QWidget* parent = nullptr);

    void refresh() override;

    TermsPageModel& model() { return model_; }

private:
    struct Row {
        QWidget* widget = nullptr;
        QLineEdit* field = nullptr;
    };

    // The key of the field that has the keyboard focus, if any.
    std::optional<std::string> focusedKey() const;
    void build();
    // Runs a change of the user; a failure goes to the debug log.
    void guarded(const std::function<void()>& change);

    TermsPageModel model_;
    QLabel* smallPrint_ = nullptr;
    QPushButton* reset_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::map<std::string, Row> rows_;
    std::map<std::string, QWidget*> headings_;
};

} // namespace kestrune
