// How long opening "Finish my adventure" takes on a module of the size the
// adventure generator makes: the gap report above the form, the initial
// answers (which tick the kinds of gap found) and the whole dialog with
// both. The dialog makes the report once per opening, so it must stay well
// under 50 ms. The gaps are read from the document in place, never copied.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::millisecondsOf;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::function<void()> pending;
    EditorSession session(ModuleDocument::fromJson(testing::largeModule(), DirectoryFileStore("unused")),
                          EditorSession::PathSet{}, std::make_unique<HandTimer>(&pending));
    const SessionWizardContext context(session);

    std::string report;
    std::vector<double> reports;
    std::vector<double> initials;
    std::vector<double> openings;
    for (int round = 0; round < 10; ++round) {
        reports.push_back(millisecondsOf([&] { report = finishReport(context); }));
        initials.push_back(millisecondsOf([&] { finishGenerator().initial(context, Json::object()); }));
        openings.push_back(millisecondsOf([&] {
            WizardDialog dialog(finishGenerator(), context, Json::object(), false);
            dialog.show();
            QApplication::processEvents();
        }));
    }
    std::vector<double> hidden;
    for (int round = 0; round < 5; ++round) {
        hidden.push_back(millisecondsOf([&] {
            WizardDialog dialog(finishGenerator(), context, Json{{"fixes", Json::array({"levels"})}}, false);
            dialog.show();
            QApplication::processEvents();
        }));
    }
    std::printf("%zu files in the module; the report:\n%.300s\n", session.document().filePaths().size(),
                report.c_str());
    benchmark::report("the gap report", reports, 2);
    benchmark::report("the initial answers", initials, 2);
    benchmark::report("opening the dialog (report, answers and form)", openings, 1);
    // The story's fields offer every NPC of the module as a side quest giver.
    std::printf("with \"story\" ticked the form shows %zu NPC chips; opened with only \"levels\" ticked:\n",
                context.ids(RefKind::npc).size());
    benchmark::report("opening the dialog, story fields hidden", hidden, 1);
    return 0;
}
