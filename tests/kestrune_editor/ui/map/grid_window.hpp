#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

namespace kestrune::testing {

inline void writeJson(const std::filesystem::path& path, const Json& value) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << value.dump(2) << "\n";
}

// Rows of `width` cells, all `cell` but a border of `border`.
inline Json boxedRows(int width, int height, char cell, char border) {
    Json rows = Json::array();
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += (y == 0 || x == 0 || y == height - 1 || x == width - 1) ? border : cell;
        rows.push_back(row);
    }
    return rows;
}

// The harbor module with a map and a dungeon larger than their views, and a
// cut-scene on the arena, in a laptop-wide main window that is shown and
// active, so that Tab and the arrow keys answer. `extend` may add to the
// module's files before it opens.
struct GridWindow {
    explicit GridWindow(const std::function<void(const std::filesystem::path&)>& extend = nullptr) {
        writeJson(fixture.moduleRoot() / "maps" / "wide.json",
                  Json{{"id", "wide"}, {"name", "Wide"}, {"width", 64}, {"height", 48},
                       {"legend", {{".", "grass"}, {"~", "water"}}}, {"rows", boxedRows(64, 48, '.', '~')}});
        Json room = Json::parse(R"({"id": "deep_room_1", "level": 0, "x": 2, "y": 1, "legend": {".": "grass"},
            "rows": [], "monsters": [], "party": {"north": [{"x": 5, "y": 1}]}, "events": []})");
        Json level = Json{{"rows", boxedRows(24, 24, '.', '#')}};
        writeJson(fixture.moduleRoot() / "dungeons" / "deep.json",
                  Json{{"id", "deep"}, {"name", "Deep"}, {"size", 24},
                       {"legend", {{"#", "wall"}, {".", "floor"}, {"R", "room"}}},
                       {"levels", Json::array({level, level})}, {"rooms", Json::array({room})},
                       {"start", {{"x", 1}, {"y", 1}}}});
        writeJson(fixture.moduleRoot() / "cutscenes.json", Json::parse(R"({"cutscenes": [
            {"id": "intro", "stage": {"arena": "field"}, "actors": [{"id": "hero", "party": "leader", "x": 2, "y": 2}],
             "steps": [{"move": "hero", "path": "N"}, {"say": "hero", "text": "Hi"}]}]})"));
        if (extend) extend(fixture.moduleRoot());
        session = fixture.makeSession();
        // Names come as in the editor, so that a name field shows its dice.
        ShellServices services = fixture.shellServices();
        services.quickName = ShellServices::standard().quickName;
        shell = std::make_unique<EditorShell>(*session, std::move(services), [] {});
        fixture.validate();
        shell->resize(1280, 768);
        shell->show();
        QApplication::setActiveWindow(shell.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }

    ShellPage* page() const { return shell->page(); }
    void show(const JsonPath& path) {
        ASSERT_TRUE(session->reveal(path)) << path.toString();
        flushDeletes();
        settleLayouts();
    }
    QWidget* far() const { return shell->findChild<QToolButton*>("close-module"); }

    // Tab, as the user presses it, until the control has the keyboard.
    bool tabTo(QWidget* control) {
        // A menu or question that closed may leave no window active here.
        QApplication::setActiveWindow(shell.get());
        for (int press = 0; press < 300 && QApplication::focusWidget() != control; ++press) {
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : shell.get(),
                            Qt::Key_Tab);
        }
        return QApplication::focusWidget() == control;
    }

    ShellFixture fixture;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<EditorShell> shell;
};

struct GridPage {
    const char* name;
    JsonPath path;
};

// The grid pages of the window's module: the map, the dungeon's level and
// its room, the arena and the cut-scene.
inline const std::vector<GridPage>& gridPages() {
    static const std::vector<GridPage> pages = {
        {"map", JsonPath("maps/wide.json")},
        {"dungeon level", JsonPath("dungeons/deep.json")},
        {"dungeon room", JsonPath("dungeons/deep.json", {std::string("rooms"), int64_t{0}})},
        {"arena", JsonPath("arenas.json", {std::string("arenas"), int64_t{0}})},
        {"scene", JsonPath("cutscenes.json", {std::string("cutscenes"), int64_t{0}})},
    };
    return pages;
}

} // namespace kestrune::testing
