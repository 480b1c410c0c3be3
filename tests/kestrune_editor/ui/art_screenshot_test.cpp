#include <filesystem>
#include <fstream>

#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_app.hpp"
#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "tests/kestrune_editor/ui/art_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

// With KESTRUNE_SCREENSHOT_DIR naming a folder, saves the terms page and the
// art page of the fixture module there (terms.png, art.png), with the art of
// the asset bundle named by KESTRUNE_ASSET_BUNDLE when it is set. Run it on a
// real display server to see the pages as a user would.
TEST(Screenshot, TermsAndArtPages) {
    const QString folder = qEnvironmentVariable("KESTRUNE_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRUNE_SCREENSHOT_DIR is not set";

    EditorApp::applyColorScheme(*qApp);
    ShellFixture fixture;
    std::filesystem::create_directories(fixture.moduleRoot() / "sprites");
    std::ofstream(fixture.moduleRoot() / "sprites" / "guard.png", std::ios::binary) << pngOf(32, 32);
    HomeServices services = fixture.homeServices();
    if (const QString bundle = qEnvironmentVariable("KESTRUNE_ASSET_BUNDLE"); !bundle.isEmpty()) {
        services.assetRoot = bundle.toStdString();
    }
    EditorHome home(std::nullopt, services);
    home.resize(1280, 860);
    home.show();
    home.start();
    home.open(fixture.folder());
    ASSERT_NE(home.shell(), nullptr);
    EditorSession& session = *home.session();
    session.loadArt();
    session.set(JsonPath("module.json", {std::string("terms")}), Json::parse(R"({"vehicle.ship": "Shuttle"})"));
    fixture.validate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));

    const auto grab = [&](const std::string& key, const QString& name) {
        for (const TreeNode& node : session.tree()) {
            if (node.key() == key) session.select(&node);
        }
        QTest::qWait(200);
        const QPixmap picture = home.grab();
        ASSERT_FALSE(picture.isNull());
        ASSERT_TRUE(picture.save(folder + "/" + name)) << name.toStdString();
    };
    grab("page:terms", "terms.png");
    grab("page:art", "art.png");
}
