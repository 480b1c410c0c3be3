#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kestrune_editor/ui/forms/quick_name.hpp"
#include "kestrune_editor/doc/editor_settings.hpp"
#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/shell/creation_wizard.hpp"

namespace kestrune {

// What the main window's commands reach outside the module: the dialogs, the
// per-user settings, the running editor's own path and the start of the
// engine. The application uses the real ones; tests put in their own so that
// no dialog opens and no process starts.
struct ShellServices {
    using Launch = std::function<void(const std::string& executable, const std::string& moduleFolder,
                                      const std::optional<std::string>& cutscene)>;

    std::shared_ptr<Asker> asker;
    // The names behind the forms' dice buttons; none offers no dice.
    QuickName quickName;
    // The per-user settings; made over the default file on first use when
    // not given.
    std::shared_ptr<EditorSettings> settings;
    // The editor's own executable; the engine is looked for beside it.
    std::string editorExe;
    Launch launch;
    // The creation wizards behind Add; empty makes Add add plain entries.
    CreationWizardRunner runWizard;

    // The platform's dialogs, the default settings file, the running
    // executable and `launchGame`. Needs the application object.
    static ShellServices standard();
};

} // namespace kestrune
