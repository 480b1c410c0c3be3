#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_editor/ui/shell/creation_wizard.hpp"

class QWidget;

namespace kestrune {

class Asker;
class EditorSession;

// The creation wizard behind Add for a kind of entity.
const Wizard& creationWizard(CreationWizard kind);

// What the editor runs behind Add: the kind's wizard in its dialog, asked
// through the asker, then its result applied as one undo step.
CreationWizardRunner creationWizardRunner(std::shared_ptr<Asker> asker);

// The preset of a wizard started from the New… menu: {"map": id} when the
// selected node lies in a map file, else nothing.
Json creationPreset(const std::optional<JsonPath>& selected);

// The New… menu's command: runs the wizard over the page with the preset
// (no "Empty entry") and shows the new entity when the document holds it.
// A failure passes on, with nothing applied after the edit that failed.
void runCreationCommand(QWidget* page, EditorSession& session, Asker& asker, const Wizard& wizard,
                        const Json& preset, const std::function<void(const JsonPath&)>& show);

} // namespace kestrune
