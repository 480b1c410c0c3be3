// Painting on the large module's 256 × 256 world map: the time of one
// stroke (paint, writes, undo step), of one repaint of a window-sized view,
// of the two together as one drag costs them before the next frame, and the
// memory 500 strokes keep in the undo history.
//
//   build/bin/map_stroke_benchmark

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/map/map_editor_model.hpp"
#include "kestrune_editor/ui/map/map_painter.hpp"
#include "kestrune_editor/ui/session_timer.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps fractions of a millisecond; a cast to whole milliseconds would turn a short stroke into 0.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts its own copy, so the caller's samples keep their order. The list must not be empty; with
// an even count it takes the upper middle value, index 250 of 500, without averaging.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Bytes in blocks handed out by malloc and not yet freed, as glibc counts them. Memory that was
// freed but is kept by the allocator is left out.
std::size_t heapInUse() { return mallinfo2().uordblks; }

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "kestrune_map_stroke_benchmark";
    EditorSession session(ModuleDocument::fromJson(testing::largeModule(), DirectoryFileStore(folder.generic_string())),
                          EditorSession::PathSet{}, std::make_unique<benchmark::IdleTimer>());
    MapEditorModel model(session, "maps/world.json", nullptr);
    model.build();
    std::printf("world map %lld x %lld\n", static_cast<long long>(model.grid().width()),
                static_cast<long long>(model.grid().height()));

    const char* tiles[] = {"forest", "water", "grass", "mountain"};
    std::vector<double> strokes;
    // Read after the model is built, so that loading the module and the first grid don't count as
    // growth. The sample list does count, but 500 doubles are only about 4 KB.
    const std::size_t before = heapInUse();
    for (int i = 0; i < 500; ++i) {
        model.chooseTile(tiles[i % 4]);
        // The limits leave room for the whole drag: at most x = 239 + 12 and y = 249 + 2, both
        // inside 256. Stroke 7 runs from (19, 121) to (31, 123).
        const int64_t x = (i * 37) % 240;
        const int64_t y = (i * 53) % 250;
        // The clock starts after the tile is chosen, so only the stroke itself is timed.
        const auto start = Clock::now();
        model.press({x, y}, kPrimaryButton);
        model.move({x + 8, y + 1});
        model.move({x + 12, y + 2});
        model.release();
        strokes.push_back(ms(Clock::now() - start));
    }
    const std::size_t after = heapInUse();
    std::printf("stroke of 3 rows: median %.3f ms, slowest %.3f ms\n", median(strokes),
                *std::max_element(strokes.begin(), strokes.end()));
    // Both values become double before the subtraction, because an unsigned difference would wrap
    // if the heap had shrunk.
    std::printf("heap growth over 500 strokes (undo history included): %.2f MB\n",
                (static_cast<double>(after) - static_cast<double>(before)) / (1024.0 * 1024.0));

    QImage view(1000, 700, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> paints;
    for (int i = 0; i < 60; ++i) {
        // Made anew each round, since an image takes only one active painter at a time and the
        // destructor ends this one.
        QPainter painter(&view);
        MapPainter paint(model.grid(), model.map());
        paint.cellSize = 24;
        // Even rounds draw the model's layers, odd rounds none; the split into two lists below
        // relies on this parity.
        paint.layers = (i % 2 == 0) ? model.layers() : std::set<MapLayer>{};
        const QRectF clip(24.0 * (i % 50), 24.0 * (i % 40), 1000, 700);
        // Moves the clip's top left corner to the image's (0, 0), so the painter can work in map
        // pixels.
        painter.translate(-clip.topLeft());
        const auto start = Clock::now();
        paint.paint(painter, clip);
        paints.push_back(ms(Clock::now() - start));
    }
    std::vector<double> withGrid, without;
    for (std::size_t i = 0; i < paints.size(); ++i) (i % 2 == 0 ? withGrid : without).push_back(paints[i]);
    std::printf("repaint of a 1000 x 700 view at 24 px: median %.3f ms with the grid lines, %.3f ms without\n",
                median(withGrid), median(without));

    // A stroke and the repaint the canvas makes after it, grid lines on: a
    // fresh painter over the model's grid, as the canvas builds it.
    std::vector<double> frames;
    for (int i = 0; i < 200; ++i) {
        model.chooseTile(tiles[i % 4]);
        const int64_t x = (i * 41) % 240;
        const int64_t y = (i * 29) % 250;
        // Integer division keeps the view on whole cells: x = 41 starts it at cell 20, 480 pixels
        // in.
        const QRectF clip(24.0 * static_cast<double>(x / 2), 24.0 * static_cast<double>(y / 2), 1000, 700);
        const auto start = Clock::now();
        model.press({x, y}, kPrimaryButton);
        model.move({x + 8, y + 1});
        model.move({x + 12, y + 2});
        model.release();
        // Setting up both painters falls inside the timed span here, unlike in the repaint loop
        // above.
        QPainter painter(&view);
        painter.translate(-clip.topLeft());
        MapPainter paint(model.grid(), model.map());
        paint.cellSize = 24;
        paint.layers = model.layers();
        paint.paint(painter, clip);
        frames.push_back(ms(Clock::now() - start));
    }
    std::printf("stroke plus repaint with the grid lines: median %.3f ms, slowest %.3f ms\n", median(frames),
                *std::max_element(frames.begin(), frames.end()));
    return 0;
}
