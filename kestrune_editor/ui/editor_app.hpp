#pragma once

#include <optional>
#include <string>

#include <QApplication>
#include <QPalette>
#include <QSize>

class QWidget;

namespace kestrune {

// The application root: the look of the whole application, and the home
// view over the module folder named on the command line, if any.
class EditorApp {
public:
    static constexpr const char* title = "Kestrune Module Editor";

    explicit EditorApp(std::optional<std::string> folder) : folder_(std::move(folder)) {}

    const std::optional<std::string>& folder() const { return folder_; }

    // Sets the application's name, style and light or dark colours (as the
    // operating system prefers), then shows the home view and runs the
    // event loop until the window closes.
    int run(QApplication& app) const;

    // The light or dark colour scheme; follows the operating system.
    static void applyColorScheme(QApplication& app);
    // The colours of the light or the dark scheme.
    static QPalette colorScheme(bool dark);

    // The first window's own size, kept wherever the screen has room for it.
    static constexpr QSize windowSize{1280, 800};
    // The first window's size on a screen whose free area (less task bars
    // and docks) is `available`: its own size, cut down to the screen's in
    // each direction where the screen is smaller.
    static QSize firstWindowSize(const QSize& available);
    // Sizes the first window for the screen it opens on and shows it. Where
    // the screen is smaller than the window's own size the window opens
    // maximised, so that the window manager fits its frame in as well and
    // the message line at its lower edge stays on the screen.
    static void showFirstWindow(QWidget& window);

private:
    std::optional<std::string> folder_;
};

} // namespace kestrune
