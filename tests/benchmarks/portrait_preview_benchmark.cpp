// How long the portrait dialog takes to rebuild after a change. Every
// change (a picker, the seed, a reading) resolves the answers, draws the
// portrait and encodes it as a PNG of stored blocks on the user-interface
// thread, with no cache; the rebuild then refills the pickers and shows the
// preview. It must stay well below what the eye notices (about 50 ms).
//
// Timed: the preview alone (resolve, draw, stored PNG), what the dialog's
// model computes per rebuild (the preview plus the pickers' and chips'
// contents), and the whole rebuild of the real dialog, offscreen, driven
// through its seed field.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QLineEdit>

#include "kestrune_editor/doc/portrait_dialog_state.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"

using namespace kestrune;

namespace {

constexpr int kSeeds = 200;

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.3f ms, fastest %.3f ms, slowest %.3f ms (per rebuild)\n", what,
                times[times.size() / 2] / kSeeds, times.front() / kSeeds, times.back() / kSeeds);
}

PortraitDialog dialogFor(const std::string& theme) {
    PortraitDialog dialog;
    dialog.start.id = "portrait";
    dialog.start.theme = theme;
    dialog.start.spec.role = "smith";
    return dialog;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PortraitDialogState state(dialogFor("fantasy"));
    std::vector<double> preview;
    std::vector<double> model;
    std::vector<double> widget;
    std::size_t sink = 0;
    for (int run = 0; run < 7; ++run) {
        preview.push_back(millisecondsOf([&] {
            for (int seed = 1; seed <= kSeeds; ++seed) {
                state.setSeedText(std::to_string(seed * 37 + run));
                sink += state.previewPng(state.look()).size();
            }
        }));
        model.push_back(millisecondsOf([&] {
            for (int seed = 1; seed <= kSeeds; ++seed) {
                state.setSeedText(std::to_string(seed * 37 + run));
                const Look look = state.look();
                sink += state.previewPng(look).size();
                sink += state.sections(look).size() + state.marks(look).addable.size();
            }
        }));
    }

    MakePortraitDialog dialog(dialogFor("fantasy"));
    auto* seed = dialog.findChild<QLineEdit*>("portrait-seed");
    for (int run = 0; run < 7; ++run) {
        widget.push_back(millisecondsOf([&] {
            for (int i = 1; i <= kSeeds; ++i) emit seed->textEdited(QString::number(i * 37 + run));
        }));
    }

    report("preview (resolve, draw, stored PNG)", preview);
    report("dialog model per rebuild", model);
    report("whole dialog rebuild (offscreen)", widget);
    return sink == 0 ? 1 : 0;
}
