/*
 * Connects the menu command and the Add runner to the creation wizards. A kind picks the wizard, a
 * preset carries the map id taken from the selected path, and both routes end in runWizard. The
 * Add runner hands the resulting path back to its caller, while the menu command shows the new
 * entity itself.
 */
#include "kestrune_editor/ui/shell/creation_command.hpp"

#include <QPointer>
#include <QWidget>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/wizard_run.hpp"

namespace kestrune {

const Wizard& creationWizard(CreationWizard kind) {
    switch (kind) {
    case CreationWizard::npc: return npcWizard();
    case CreationWizard::monster: return monsterWizard();
    case CreationWizard::shop: return shopWizard();
    case CreationWizard::event: return eventWizard();
    case CreationWizard::variable: return variableWizard();
    }
    return npcWizard();
}

CreationWizardRunner creationWizardRunner(std::shared_ptr<Asker> asker) {
    // The function holds a share of the asker, so the asker lives as long as any copy of the
    // runner does.
    return [asker = std::move(asker)](QWidget* window, EditorSession& session, CreationWizard kind,
                                      const Json& preset, bool allowBlank) {
        return runWizard(window, session, creationWizard(kind), preset, *asker, allowBlank);
    };
}

Json creationPreset(const std::optional<JsonPath>& selected) {
    if (!selected) return Json::object();
    const std::string& file = selected->file();
    if (!file.starts_with("maps/") || !file.ends_with(".json")) return Json::object();
    return Json{{"map", fileId(file)}};
}

void runCreationCommand(QWidget* page, EditorSession& session, Asker& asker, const Wizard& wizard,
                        const Json& preset, const std::function<void(const JsonPath&)>& show) {
    // Page and session can both go away while the wizard is open. The QPointer turns null when the
    // widget is destroyed, so the checks after the run can tell.
    const QPointer<QWidget> opener(page);
    const std::optional<JsonPath> shown = runWizard(page, session, wizard, preset, asker);
    if (!shown || opener.isNull() || session.disposed()) return;
    if (session.document().get(*shown) != nullptr && show) show(*shown);
}

} // namespace kestrune
