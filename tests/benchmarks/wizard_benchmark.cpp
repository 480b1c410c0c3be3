// How long the steps around a generator run take on a module of the size
// the adventure generator makes, grown by the largest world the generators
// offer (256 x 256, 12 towns, 12 dungeons): the copy of the module's files a
// run works on, applying the run's result as one undo step, its undo and its
// redo, each with the session's tree rebuild. And one keystroke in the
// adventure dialog, which rebuilds the form from its answers while the field
// being typed in stays as it is.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::millisecondsOf;

namespace {

void typeKey(QWidget* box, char c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(box, &press);
}

std::string runs(const std::vector<double>& times) { return " (" + std::to_string(times.size()) + " runs)"; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::function<void()> pending;
    EditorSession session(ModuleDocument::fromJson(testing::largeModule(), DirectoryFileStore("unused")),
                          EditorSession::PathSet{}, std::make_unique<HandTimer>(&pending));
    const SessionWizardContext context(session);

    Json values = worldGenerator().initial(context, Json{{"replace", true}});
    values["width"] = 256;
    values["height"] = 256;
    values["towns"] = 12;
    values["dungeons"] = 12;
    values["maxLevels"] = 8;
    values["seed"] = 4242;
    WizardResult result;
    const double generating = millisecondsOf([&] { result = worldGenerator().build(context, values); });
    std::printf("%zu files in the module, %zu files in the world's result; generating it took %.0f ms\n",
                session.document().filePaths().size(), result.edits.size(), generating);

    std::vector<double> apply;
    std::vector<double> undo;
    std::vector<double> redo;
    for (int round = 0; round < 6; ++round) {
        apply.push_back(millisecondsOf([&] { applyWizardResult(session, result); }));
        undo.push_back(millisecondsOf([&] { session.undo(); }));
        redo.push_back(millisecondsOf([&] { session.redo(); }));
        session.undo();
    }
    session.redo();
    std::printf("undo label: %s; %zu files now\n", session.history().undoLabel().value_or("none").c_str(),
                session.document().filePaths().size());

    std::vector<double> snapshot;
    std::size_t copied = 0;
    for (int round = 0; round < 10; ++round) {
        snapshot.push_back(millisecondsOf([&] { copied = baseFiles(context)->size(); }));
    }
    std::printf("the snapshot holds %zu files\n", copied);

    WizardDialog dialog(adventureGenerator(), context, Json::object(), false);
    dialog.show();
    QApplication::processEvents();
    auto* name = dialog.findChild<QLineEdit*>("text:name");
    if (name == nullptr) {
        std::printf("no region name field in the adventure dialog\n");
        return 1;
    }
    name->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(name, &in);
    std::vector<double> keystrokes;
    const std::string word = "The Sunken Marches of the North";
    for (int round = 0; round < 3; ++round) {
        for (const char c : word) keystrokes.push_back(millisecondsOf([&] { typeKey(name, c); }));
    }
    const bool same = dialog.findChild<QLineEdit*>("text:name") == name;
    const Json* stored = dialog.state().value("name");
    std::printf("stored: %s; the same field throughout: %s\n", stored ? stored->dump().substr(0, 40).c_str() : "none",
                same ? "yes" : "no");

    benchmark::report("snapshot of the module's files", snapshot, 1, 1, runs(snapshot));
    benchmark::report("applying the world as one undo step", apply, 1, 1, runs(apply));
    benchmark::report("undo", undo, 1, 1, runs(undo));
    benchmark::report("redo", redo, 1, 1, runs(redo));
    benchmark::report("keystroke in the adventure dialog", keystrokes, 2, 1, runs(keystrokes));
    return 0;
}
