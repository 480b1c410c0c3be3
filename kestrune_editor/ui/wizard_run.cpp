#include "kestrune_editor/ui/wizard_run.hpp"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include <QCloseEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/busy_spinner.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/shell/creation_wizard.hpp"

namespace kestrune {

namespace {

// What a run on the worker thread hands back; guarded, since the worker
// writes it and the user-interface thread reads it.
struct RunOutcome {
    std::mutex mutex;
    bool done = false;
    std::optional<WizardResult> result;
    std::exception_ptr error;
};

// Runs the job on the application's thread pool while the busy dialog turns
// the event loop, so the window keeps painting. The outcome is left undone
// when the loop ended first (the application is quitting): the run then
// finishes by itself, before the application's pool lets the program end,
// and what it made is dropped. The job owns everything it reads.
std::shared_ptr<RunOutcome> runBehindBusyDialog(QWidget* parent, Wizard::Job job) {
    auto outcome = std::make_shared<RunOutcome>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([job = std::move(job), outcome, promise] {
        std::optional<WizardResult> result;
        std::exception_ptr error;
        try {
            result = job();
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(outcome->mutex);
            outcome->result = std::move(result);
            outcome->error = error;
            outcome->done = true;
        }
        promise->finish();
    });

    // On the heap: the page, and the dialog with it, may go while it shows.
    const QPointer<GenerationBusyDialog> busy(new GenerationBusyDialog(parent));
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, busy.data(), &GenerationBusyDialog::finish);
    watcher.setFuture(future);
    if (!future.isFinished()) busy->exec();
    delete busy.data();
    return outcome;
}

template <class Present>
std::optional<Json> answersOf(const std::optional<WizardDialogResult>& answer, const Present& present) {
    if (!answer || !present()) return std::nullopt;
    const Json* values = std::get_if<Json>(&*answer);
    if (values == nullptr) return std::nullopt;
    return *values;
}

} // namespace

GenerationBusyDialog::GenerationBusyDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("generation-busy");
    setWindowTitle("Generating");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 28, 20);
    layout->setSpacing(16);
    auto* spinner = new BusySpinner(this, 28);
    spinner->setObjectName("generation-busy-spinner");
    spinner->setSpinning(true);
    layout->addWidget(spinner);
    auto* text = new QLabel(QString::fromUtf8("Generating, then play-testing it…"), this);
    text->setObjectName("generation-busy-text");
    layout->addWidget(text);
}

void GenerationBusyDialog::finish() {
    finishing_ = true;
    accept();
}

void GenerationBusyDialog::reject() {
    // Escape and the window's own close requests end here: the run cannot be
    // stopped, so the dialog stays until it ends.
    if (finishing_) QDialog::reject();
}

void GenerationBusyDialog::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

std::optional<WizardResult> runGenerator(QWidget* page, EditorSession& session, const Wizard& wizard,
                                         const Json& preset, Asker& asker) {
    const QPointer<QWidget> opener(page);
    // The page goes first when a module closes, so the session is asked only
    // while the page is there.
    const auto present = [&opener, &session] { return !opener.isNull() && opener->isVisible() && !session.disposed(); };
    std::optional<WizardDialogResult> answer;
    {
        const SessionWizardContext context(session);
        answer = asker.wizard(page, wizard, context, preset, false);
    }
    const std::optional<Json> values = answersOf(answer, present);
    if (!values) return std::nullopt;

    const SessionWizardContext context(session);
    WizardResult result;
    if (!wizard.runAsync) {
        result = wizard.build(context, *values);
    } else {
        const std::shared_ptr<RunOutcome> outcome = runBehindBusyDialog(page, wizard.runAsync(context, *values));
        if (!present()) return std::nullopt;
        const std::lock_guard lock(outcome->mutex);
        if (!outcome->done) return std::nullopt;
        if (outcome->error) std::rethrow_exception(outcome->error);
        result = std::move(*outcome->result);
    }
    applyWizardResult(session, result);
    return result;
}

std::optional<JsonPath> runWizard(QWidget* page, EditorSession& session, const Wizard& wizard, const Json& preset,
                                  Asker& asker, bool allowBlank) {
    const QPointer<QWidget> opener(page);
    const auto present = [&opener, &session] { return !opener.isNull() && !session.disposed(); };
    std::optional<WizardDialogResult> answer;
    {
        const SessionWizardContext context(session);
        answer = asker.wizard(page, wizard, context, preset, allowBlank);
    }
    if (!answer || !present()) return std::nullopt;
    if (std::holds_alternative<BlankEntry>(*answer)) return JsonPath(std::string(blankEntryFile));
    return applyWizard(session, wizard, std::get<Json>(*answer));
}

} // namespace kestrune
