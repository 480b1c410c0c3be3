#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_app.hpp"
#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

TEST(EditorApp, TheFirstWindowTakesAtMostTheScreensFreeArea) {
    struct Case {
        QSize available;
        QSize window;
    };
    const Case cases[] = {
        {{1920, 1080}, {1280, 800}},
        {{1280, 800}, {1280, 800}},
        {{1366, 768}, {1280, 768}},
        {{1366, 728}, {1280, 728}},
        {{1024, 600}, {1024, 600}},
        {{0, 0}, {1280, 800}}, // no screen known: the window's own size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorApp::firstWindowSize(c.available), c.window)
            << c.available.width() << "x" << c.available.height();
    }
}

// The offscreen platform's screen is narrower than the window's own size, as
// a small laptop's is: the window with an open module fits in the screen's free
// area, and so does a long message line at its lower edge.
TEST(EditorApp, OnASmallScreenTheWindowAndItsMessageLineFit) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(available.size().expandedTo(EditorApp::windowSize) == available.size())
        << "the test needs a screen smaller than the window";
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    EditorApp::showFirstWindow(home);
    home.start();
    home.open(fixture.folder());
    ASSERT_NE(home.shell(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    QCoreApplication::processEvents();
    EXPECT_TRUE(available.contains(home.frameGeometry())) << home.width() << "x" << home.height();

    QString notes = "Generated the adventure.";
    for (int line = 0; line < 8; ++line) notes += "\nNote " + QString::number(line) + ": a place to look at again.";
    MessageLine* message = home.shell()->messageLine();
    message->showMessage(notes, EditorShell::resultMessageMs);
    const QRect onWindow(message->mapTo(&home, QPoint(0, 0)), message->size());
    EXPECT_TRUE(home.rect().contains(onWindow));
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
}
