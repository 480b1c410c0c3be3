#include <filesystem>
#include <fstream>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_app.hpp"
#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

// With KESTRUNE_SCREENSHOT naming a file, grabs the main window on the
// fixture module, with an unsaved edit, a few problems and a class selected,
// and saves the picture there. Run it on a real display server (xcb) to see
// the window as a user would.
TEST(Screenshot, MainWindowOnAFixtureModule) {
    const QString target = qEnvironmentVariable("KESTRUNE_SCREENSHOT");
    if (target.isEmpty()) GTEST_SKIP() << "KESTRUNE_SCREENSHOT is not set";

    EditorApp::applyColorScheme(*qApp);
    ShellFixture fixture;
    std::ofstream(fixture.moduleRoot() / "shops.json") << "{\"shops\": [";
    std::ofstream(fixture.moduleRoot() / "spells.json") << R"({"spells": [{"id": "spark", "name": "Spark", "sparkle": 1}]})";

    EditorHome home(std::nullopt, fixture.homeServices());
    home.resize(1280, 800);
    home.show();
    home.start();
    home.open(fixture.folder());
    ASSERT_NE(home.shell(), nullptr);
    EditorSession& session = *home.session();
    session.set(JsonPath("maps/town.json", {std::string("name")}), "Old Harbor");
    fixture.validate();

    auto* tree = home.shell()->findChild<ModuleTreeView*>("module-tree");
    const auto clickRow = [tree](const std::string& key) {
        const auto& rows = tree->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key != key) continue;
            const QRect rect = tree->partRect(static_cast<int>(i), ModuleTreeView::Part::label);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
            return;
        }
        ADD_FAILURE() << "no row " << key;
    };
    clickRow("group:classes.json: classes");
    clickRow("classes.json: classes[0]");

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    QTest::qWait(200);
    const QPixmap picture = home.grab();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(target)) << target.toStdString();
}
