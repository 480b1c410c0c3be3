// How long one keystroke in an NPC's name field takes on a module of the
// size the adventure generator makes, with the whole window listening: the
// write, the module tree's rebuild, the window's rebuild and the form's
// refresh (which finds every editor again by path). The delayed validation
// runs 300 ms later and is timed by the validation benchmark.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"
#include "kestrune_editor/ui/forms/text_field_model.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::IdleTimer;
using benchmark::millisecondsOf;

namespace {

void typeKey(QWidget* box, char c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(box, &press);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::function<void()> pending;
    EditorSession session(ModuleDocument::fromJson(testing::largeModule(), DirectoryFileStore("unused")),
                          EditorSession::PathSet{}, std::make_unique<HandTimer>(&pending));
    const JsonPath npc("maps/town_3.json", {"npcs", 2});
    const JsonPath name = npc.child("name");

    // The session alone: the write and the tree's rebuild.
    std::vector<double> bare;
    for (int i = 0; i < 20; ++i) {
        bare.push_back(millisecondsOf([&] { session.set(name, "Bare " + std::to_string(i), "bare"); }));
    }

    EditorShell shell(session, ShellServices{}, [] {});
    shell.resize(1400, 900);
    shell.show();
    session.reveal(npc);
    QApplication::processEvents();
    auto* field = shell.findChild<JsonTextField*>(QString::fromStdString(name.toString()));
    if (field == nullptr) {
        std::printf("no name field on the NPC's form\n");
        return 1;
    }
    QWidget* box = field->box();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);

    std::vector<double> keystrokes;
    const std::string word = "Wandering Merchant of the Eastern Roads";
    for (int round = 0; round < 3; ++round) {
        for (const char c : word) keystrokes.push_back(millisecondsOf([&] { typeKey(box, c); }));
        if (pending) std::exchange(pending, nullptr)();
    }
    const Json* stored = session.document().get(name);
    std::printf("stored name: %s\n", stored ? stored->dump().c_str() : "none");
    std::printf("undo label: %s\n", session.history().undoLabel().value_or("none").c_str());
    benchmark::report("session set with tree rebuild, no window", bare, 2, 1, " (" + std::to_string(bare.size()) + " runs)");
    benchmark::report("keystroke with window and form rebuild", keystrokes, 2, 1, " (" + std::to_string(keystrokes.size()) + " runs)");
    return 0;
}
