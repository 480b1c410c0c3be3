#include "kestrune_editor/ui/shell_services.hpp"

#include <QCoreApplication>
#include <QDir>

#include "kestrune_editor/ui/game_launcher.hpp"

namespace kestrune {

ShellServices ShellServices::standard() {
    ShellServices services;
    services.asker = std::make_shared<DialogAsker>();
    services.editorExe = QDir::fromNativeSeparators(QCoreApplication::applicationFilePath()).toStdString();
    services.launch = launchGame;
    return services;
}

} // namespace kestrune
