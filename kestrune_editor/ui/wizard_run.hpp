#pragma once

#include <optional>

#include <QDialog>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/wizard.hpp"

class QWidget;

namespace kestrune {

class Asker;
class EditorSession;

// The modal dialog that covers a play-tested run: a moving indicator and
// "Generating, then play-testing it…". The user cannot close it: it has no
// close button and ignores Escape; it closes itself when the run ends.
class GenerationBusyDialog final : public QDialog {
    Q_OBJECT

public:
    explicit GenerationBusyDialog(QWidget* parent = nullptr);

    // Closes the dialog: the run has ended.
    void finish();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool finishing_ = false;
};

// Runs a generator: opens its dialog over the page with the preset, runs it
// once the answers are in (a play-tested run on a worker thread behind the
// busy dialog, any other at once) and applies the result as one undo step.
// None when the dialog was cancelled, or when the page or the session went
// away meanwhile: then nothing is applied and a failure of the run is
// dropped. Otherwise a failure of the run passes on, with nothing applied.
std::optional<WizardResult> runGenerator(QWidget* page, EditorSession& session, const Wizard& wizard,
                                         const Json& preset, Asker& asker);

// Runs a creation wizard: its dialog (with "Empty entry" when allowed), then
// its result applied. Gives the path to show, the blank-entry marker path
// for "Empty entry" (nothing applied), or none when cancelled or when the
// page or the session went away.
std::optional<JsonPath> runWizard(QWidget* page, EditorSession& session, const Wizard& wizard, const Json& preset,
                                  Asker& asker, bool allowBlank = false);

} // namespace kestrune
