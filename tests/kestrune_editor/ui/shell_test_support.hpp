#pragma once

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollArea>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/editor_settings.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/recent_store.hpp"
#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/editor_app.hpp"
#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/session_timer.hpp"
#include "kestrune_editor/ui/shell_services.hpp"
#include "tests/kestrune_editor/ui/shown_pixels.hpp"
#include "tests/support/temp_folder.hpp"

// Readable QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace kestrune::testing {

// Answers the window's questions from a script and remembers what was asked.
// A question without a scripted answer is dismissed.
class ScriptedAsker final : public Asker {
public:
    std::deque<std::optional<UnsavedAnswer>> unsavedAnswers;
    std::deque<bool> playAnswers;
    std::deque<std::optional<QString>> folders;
    std::deque<std::optional<QString>> executables;
    std::deque<std::optional<QString>> packageFiles;
    std::deque<std::optional<NewModuleRequest>> newModules;
    std::deque<bool> deleteAnswers;
    std::deque<std::optional<std::string>> renameAnswers;
    std::deque<std::optional<NewPlaceAnswer>> placeAnswers;
    // What the last rename and new-place questions were given.
    std::set<std::string> taken;
    int64_t referenceCount = -1;
    std::deque<QStringList> importPicks;
    // The portrait dialog's answers; with `onPortrait` set, it answers
    // instead (given what the dialog would open with).
    std::deque<std::optional<PortraitAnswers>> portraitAnswers;
    std::function<std::optional<PortraitAnswers>(const PortraitDialog&)> onPortrait;
    std::vector<PortraitDialog> portraitDialogs;
    std::deque<bool> replaceAnswers;
    // The wizard dialogs' answers; with `onWizard` set, it answers instead
    // (given what the dialog would open with). Each title and preset asked.
    std::deque<std::optional<WizardDialogResult>> wizardAnswers;
    std::function<std::optional<WizardDialogResult>(const Wizard&, const WizardContext&, const Json& preset)> onWizard;
    std::vector<std::pair<std::string, Json>> wizards;
    // Whether each wizard dialog offered "Empty entry".
    std::vector<bool> blankOffered;

    std::vector<QString> asked;
    QString packageFolder;
    QString packageName;
    QString importTitle;
    QStringList importExtensions;

    std::optional<UnsavedAnswer> unsavedChanges(QWidget*, const QString& text) override {
        asked.push_back("Unsaved changes: " + text);
        return take(unsavedAnswers).value_or(std::nullopt);
    }
    bool playAnyway(QWidget*, const QString& text) override {
        asked.push_back("The module has errors: " + text);
        return take(playAnswers).value_or(false);
    }
    std::optional<QString> moduleFolder(QWidget*, const QString& start) override {
        asked.push_back("Open a game module folder in " + start);
        return take(folders).value_or(std::nullopt);
    }
    std::optional<QString> gameExecutable(QWidget*) override {
        asked.push_back("Where is the engine?");
        return take(executables).value_or(std::nullopt);
    }
    std::optional<QString> packageFile(QWidget*, const QString& folder, const QString& fileName) override {
        asked.push_back("Save the module package");
        packageFolder = folder;
        packageName = fileName;
        return take(packageFiles).value_or(std::nullopt);
    }
    std::optional<NewModuleRequest> newModule(QWidget*, const std::optional<std::string>& initialParent,
                                              bool generate) override {
        asked.push_back(QString(generate ? "Generate adventure" : "New module") + " in " +
                        QString::fromStdString(initialParent.value_or("(none)")));
        return take(newModules).value_or(std::nullopt);
    }

    bool confirmDelete(QWidget*, const QString& title, const QString& text) override {
        asked.push_back(title + " " + text);
        return take(deleteAnswers).value_or(false);
    }
    std::optional<std::string> renameId(QWidget*, const std::string& id, const std::set<std::string>& ids,
                                        int64_t count) override {
        asked.push_back(QString::fromStdString("Rename \"" + id + "\""));
        taken = ids;
        referenceCount = count;
        return take(renameAnswers).value_or(std::nullopt);
    }
    std::optional<NewPlaceAnswer> newPlace(QWidget*, bool isMap, const std::set<std::string>& ids) override {
        asked.push_back(isMap ? "New map" : "New dungeon");
        taken = ids;
        return take(placeAnswers).value_or(std::nullopt);
    }
    std::optional<PortraitAnswers> portrait(QWidget*, const PortraitDialog& dialog) override {
        asked.push_back("Make a portrait");
        portraitDialogs.push_back(dialog);
        if (onPortrait) return onPortrait(dialog);
        return take(portraitAnswers).value_or(std::nullopt);
    }
    bool replacePicture(QWidget*, const QString& text) override {
        asked.push_back("Replace the picture? " + text);
        return take(replaceAnswers).value_or(false);
    }
    std::optional<WizardDialogResult> wizard(QWidget*, const Wizard& wizard, const WizardContext& context,
                                             const Json& preset, bool allowBlank) override {
        asked.push_back(QString::fromStdString(wizard.title));
        wizards.emplace_back(wizard.title, preset);
        blankOffered.push_back(allowBlank);
        if (onWizard) return onWizard(wizard, context, preset);
        return take(wizardAnswers).value_or(std::nullopt);
    }
    QStringList importFiles(QWidget*, const QString& title, const QStringList& extensions) override {
        asked.push_back(title);
        importTitle = title;
        importExtensions = extensions;
        return take(importPicks).value_or(QStringList());
    }

private:
    template <class T>
    static std::optional<T> take(std::deque<T>& answers) {
        if (answers.empty()) return std::nullopt;
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

// The validation delay, fired by the test.
class HandFiredTimer final : public SessionTimer {
public:
    void start(int, std::function<void()> callback) override { *pending_ = std::move(callback); }
    void cancel() override { *pending_ = nullptr; }

    // A handle that outlives the timer the session owns.
    std::shared_ptr<std::function<void()>> pending() const { return pending_; }

private:
    std::shared_ptr<std::function<void()>> pending_ = std::make_shared<std::function<void()>>();
};

inline void fire(const std::shared_ptr<std::function<void()>>& pending) {
    if (pending && *pending) {
        auto callback = std::exchange(*pending, nullptr);
        callback();
    }
}

// One start of the engine as the window asked for it.
struct Launch {
    std::string executable;
    std::string folder;
    std::optional<std::string> cutscene;
};

// A copy of a fixture module in a folder of its own, and everything a window
// needs around it: scripted dialogs, a settings and a recent file in the
// test's folder, a recorded engine start and hand-fired timers.
class ShellFixture {
public:
    explicit ShellFixture(const std::string& fixture = "harbor") {
        std::filesystem::create_directories(moduleRoot());
        std::filesystem::copy(std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "modules" / fixture, moduleRoot(),
                              std::filesystem::copy_options::recursive);
        asker = std::make_shared<ScriptedAsker>();
        settings = std::make_shared<EditorSettings>((temp_.path() / "config" / "settings.json").generic_string());
        recent = std::make_shared<RecentStore>((temp_.path() / "config" / "recent.json").generic_string());
    }

    std::filesystem::path moduleRoot() const { return temp_.path() / "module"; }
    std::string folder() const { return moduleRoot().generic_string(); }
    std::filesystem::path scratch() const { return temp_.path(); }

    ShellServices shellServices() {
        ShellServices services;
        services.asker = asker;
        services.settings = settings;
        services.editorExe = (temp_.path() / "bin" / "kestrune_editor").generic_string();
        services.launch = [this](const std::string& exe, const std::string& folder,
                                 const std::optional<std::string>& cutscene) {
            if (launchError) throw std::runtime_error(*launchError);
            launches.push_back({exe, folder, cutscene});
        };
        return services;
    }

    HomeServices homeServices() {
        HomeServices services;
        services.shell = shellServices();
        services.recent = recent;
        services.assetRoot = std::filesystem::path(KESTRUNE_FIXTURES_DIR) / "asset_bundle";
        services.makeTimer = [this] {
            auto timer = std::make_unique<HandFiredTimer>();
            timers.push_back(timer->pending());
            return timer;
        };
        return services;
    }

    std::unique_ptr<EditorSession> makeSession() {
        auto timer = std::make_unique<HandFiredTimer>();
        timers.push_back(timer->pending());
        return std::make_unique<EditorSession>(ModuleDocument::open(DirectoryFileStore(folder())),
                                               EditorSession::PathSet{}, std::move(timer));
    }

    // Runs every pending validation.
    void validate() {
        for (const auto& pending : timers) fire(pending);
    }

    std::shared_ptr<ScriptedAsker> asker;
    std::shared_ptr<EditorSettings> settings;
    std::shared_ptr<RecentStore> recent;
    std::vector<Launch> launches;
    std::optional<std::string> launchError;
    std::vector<std::shared_ptr<std::function<void()>>> timers;

private:
    TempFolder temp_;
};

// Whether a text box, as the window shows it, draws its border thick and in
// the focus mark's colour, as it does while it has the keyboard focus:
// otherwise the second column of pixels, inside its thin border, shows the
// box's background. A box not wholly in view shows no border.
inline bool bordersInHighlight(QWidget& box) {
    const QImage image = shownPixels(box);
    if (image.size() != box.size()) return false;
    const QColor seen = image.pixelColor(1, image.height() / 2);
    const QColor highlight = focusMarkColor(&box);
    return std::abs(seen.red() - highlight.red()) + std::abs(seen.green() - highlight.green()) +
               std::abs(seen.blue() - highlight.blue()) <
           60;
}

// A text box marks the focus by its border and keeps its size: scrolled into
// view, without the focus (given to `away`, or taken away when that is null)
// no highlight, with it the highlight.
inline void expectFocusBorder(QWidget& box, QWidget* away) {
    if (away != nullptr) {
        away->setFocus(Qt::TabFocusReason);
    } else {
        box.clearFocus();
    }
    scrollIntoView(box);
    ASSERT_EQ(shownPixels(box).size(), box.size()) << "the box is in view";
    EXPECT_FALSE(bordersInHighlight(box));
    const QSize size = box.size();
    box.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box.hasFocus());
    EXPECT_TRUE(bordersInHighlight(box));
    EXPECT_EQ(box.size(), size);
}

// The stops Tab goes through from `first`, which is given the keyboard,
// until it comes back to it: `first` and every stop after it, in order. A
// cycle that does not come back within `most` presses fails the test.
inline std::vector<QWidget*> tabCycle(QWidget& first, int most = 300) {
    first.setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> cycle;
    for (int press = 0; press < most; ++press) {
        cycle.push_back(QApplication::focusWidget());
        QTest::keyClick(cycle.back(), Qt::Key_Tab);
        if (QApplication::focusWidget() == &first) return cycle;
    }
    ADD_FAILURE() << "Tab does not come round";
    return cycle;
}

// The stops Tab goes round in a window, from the one the first Tab reaches
// (from the window itself when nothing has the keyboard).
inline std::vector<QWidget*> tabCycleOf(QWidget& window) {
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) {
        ADD_FAILURE() << "Tab reaches no stop";
        return {};
    }
    return tabCycle(*first);
}

// A control as a failure names it: its class, its name and a button's text.
inline std::string stopName(const QWidget* widget) {
    QString name = QString(widget->metaObject()->className()) + " \"" + widget->objectName() + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) name += " " + button->text();
    return name.toStdString();
}

// The application in one of the editor's colour schemes while it lives, the
// test run's colours after. Controls read their marks' colours when they
// are made: make them while it lives.
class EditorColours {
public:
    explicit EditorColours(bool dark) : before_(QApplication::palette()) {
        QApplication::setPalette(EditorApp::colorScheme(dark));
    }
    ~EditorColours() { QApplication::setPalette(before_); }
    EditorColours(const EditorColours&) = delete;
    EditorColours& operator=(const EditorColours&) = delete;

private:
    QPalette before_;
};

// The stops of a window's Tab cycle that do not show plainly that they
// have the keyboard, one line each, naming the stop and what is wrong:
// reached by Tab from the stop before it, as the user reaches it, a stop is
// in view, and what the window shows around it differs from what it shows
// with the keyboard on `far` (a stop away from it, which scrolls nothing;
// with none, or on `far` itself, nowhere) by a contrast of at least
// kFocusMarkContrast (focusMarkContrast), and nothing moves. A view that only
// scrolls, which shows nothing, is no stop. Empty when every stop is plain.
inline std::string faintFocusMarks(QWidget& window, const std::vector<QWidget*>& cycle, QWidget* far = nullptr) {
    std::string faint;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        QWidget* stop = cycle[i];
        const std::string name = "\n  " + stopName(stop);
        if (qobject_cast<const QScrollArea*>(stop) != nullptr || stop == &window) {
            faint += name + ": shows nothing, a view that only scrolls or the window";
            continue;
        }
        QWidget* before = cycle[i == 0 ? cycle.size() - 1 : i - 1];
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        if (QApplication::focusWidget() != stop) {
            faint += name + ": Tab from the stop before does not reach it";
            continue;
        }
        QCoreApplication::processEvents();
        const QRect seen = inView(*stop);
        if (seen.isEmpty()) {
            faint += name + ": out of view";
            continue;
        }
        const QRect around = QRect(stop->mapTo(&window, seen.topLeft()), seen.size()).adjusted(-4, -4, 4, 4);
        const QSize size = stop->size();
        const QImage focused = shownPixels(window, around);
        if (focused.isNull()) {
            faint += name + ": the window shows nothing of it";
            continue;
        }
        if (far != nullptr && far != stop) {
            far->setFocus(Qt::TabFocusReason);
        } else {
            stop->clearFocus();
        }
        const double contrast = focusMarkContrast(shownPixels(window, around), focused);
        if (contrast < kFocusMarkContrast) faint += name + ": " + QString::number(contrast, 'f', 2).toStdString();
        if (stop->size() != size) faint += name + ": changes its size";
    }
    return faint;
}

// Runs a generator as its dialog does, opened with `preset` and with the
// answers given in place of its first ones (a seed, a size), and applies what
// it builds to the session.
inline WizardResult generate(EditorSession& session, const Wizard& generator, const Json& preset,
                             const Json& answers) {
    const SessionWizardContext context(session);
    Json values = generator.initial(context, preset);
    for (const auto& answer : answers.items()) values[answer.key()] = answer.value();
    return applyWizardResult(session, generator.build(context, values));
}

// Delivers the deletions that widgets asked for.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Lets a change of a control's size reach the window: the layouts pass it
// up one level per round of events.
inline void settleLayouts() {
    for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
}

} // namespace kestrune::testing
