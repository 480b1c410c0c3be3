/*
 * Fills the set of services with the real dialogs, launcher, wizards and name generator, leaving
 * the settings pointer empty.
 */
#include "kestrune_editor/ui/shell_services.hpp"

#include <QCoreApplication>
#include <QDir>

#include "kestrune_editor/ui/game_launcher.hpp"
#include "kestrune_editor/ui/shell/creation_command.hpp"
#include "kestrune_engine/gen/quick_names.hpp"

namespace kestrune {

ShellServices ShellServices::standard() {
    ShellServices services;
    services.asker = std::make_shared<DialogAsker>();
    services.editorExe = QDir::fromNativeSeparators(QCoreApplication::applicationFilePath()).toStdString();
    services.launch = launchGame;
    // The wizards get the same asker as the commands, so it must be created first.
    services.runWizard = creationWizardRunner(services.asker);
    // Adapts the optional theme to the generator's plain string: no theme is passed as an empty
    // one.
    services.quickName = [](const std::optional<std::string>& theme, const std::string& nameKind,
                            const std::string& current, const Json* holder) {
        return kestrune::quickName(theme.value_or(""), nameKind, current, holder);
    };
    return services;
}

} // namespace kestrune
