/*
 * Sets up the application's look and opens its first window. run() fixes the style and palette,
 * then builds the home view, shows it, and only then calls start(), so that a folder given to it
 * opens from the event loop with the window already shown. The light or dark choice is made once
 * per applyColorScheme() call; nothing here watches for a later change of the system setting.
 */
#include "kestrune_editor/ui/editor_app.hpp"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>
#include <QWidget>

#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/enter_presses_button.hpp"
#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

// On Windows the registry value decides, 0 meaning dark. Where it is absent, and on other systems,
// the current window colour is judged instead: lightness runs from 0 to 255, and below 128 counts
// as dark.
bool systemPrefersDark(const QApplication& app) {
#ifdef _WIN32
    const QSettings personalize("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                QSettings::NativeFormat);
    if (personalize.contains("AppsUseLightTheme")) return personalize.value("AppsUseLightTheme").toInt() == 0;
#endif
    return app.palette().color(QPalette::Window).lightness() < 128;
}

QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xf7, 0xf7, 0xf9));
    p.setColor(QPalette::WindowText, QColor(0x1d, 0x1f, 0x24));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xec, 0xef, 0xf4));
    p.setColor(QPalette::Text, QColor(0x1d, 0x1f, 0x24));
    p.setColor(QPalette::Button, QColor(0xf0, 0xf1, 0xf4));
    p.setColor(QPalette::ButtonText, QColor(0x1d, 0x1f, 0x24));
    p.setColor(QPalette::Mid, QColor(0xc9, 0xcc, 0xd3));
    p.setColor(QPalette::Highlight, accentColor());
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x30, 0x33, 0x3a));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x84, 0x8c));
    // Setting a role without a group fills the disabled group too, so these three overrides must
    // come after the plain settings above or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x84, 0x8c));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x84, 0x8c));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa0, 0xa4, 0xac));
    return p;
}

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x23, 0x25, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe7, 0xea));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1d, 0x22));
    p.setColor(QPalette::AlternateBase, QColor(0x2d, 0x30, 0x37));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe7, 0xea));
    p.setColor(QPalette::Button, QColor(0x2d, 0x30, 0x37));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe7, 0xea));
    p.setColor(QPalette::Mid, QColor(0x45, 0x49, 0x52));
    // A factor of 120 makes the accent 20 percent brighter than in the light scheme.
    p.setColor(QPalette::Highlight, accentColor().lighter(120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xe6, 0xe7, 0xea));
    p.setColor(QPalette::ToolTipText, QColor(0x1d, 0x1f, 0x24));
    p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8e, 0x96));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x8e, 0x96));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x8e, 0x96));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6a, 0x6e, 0x76));
    return p;
}

} // namespace

void EditorApp::applyColorScheme(QApplication& app) {
    // Read before the style and palette are replaced: the fallback looks at the application's
    // palette, which would otherwise already hold colours set here.
    const bool dark = systemPrefersDark(app);
    // create() returns null for a style it lacks, and the current style then stays; setStyle()
    // takes ownership of the new one.
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
    app.setPalette(colorScheme(dark));
}

QPalette EditorApp::colorScheme(bool dark) { return dark ? darkPalette() : lightPalette(); }

QSize EditorApp::firstWindowSize(const QSize& available) {
    if (available.isEmpty()) return windowSize;
    // Each direction is cut separately: 1366 x 728 available gives 1280 x 728, which differs from
    // windowSize and makes showFirstWindow() maximise.
    return windowSize.boundedTo(available);
}

void EditorApp::showFirstWindow(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window.resize(windowSize);
        window.show();
        return;
    }
    const QSize size = firstWindowSize(screen->availableSize());
    window.resize(size);
    if (size == windowSize) {
        window.show();
    } else {
        window.showMaximized();
    }
}

int EditorApp::run(QApplication& app) const {
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    applyColorScheme(app);
    enterPressesButtons(app);
    // Lives on this stack frame, so it is destroyed after the event loop ends and while the
    // application object still exists.
    EditorHome home(folder_, HomeServices::standard());
    showFirstWindow(home);
    home.start();
    return QApplication::exec();
}

} // namespace kestrune
