#pragma once

#include <optional>
#include <string>

#include <QApplication>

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

private:
    std::optional<std::string> folder_;
};

} // namespace kestrune
