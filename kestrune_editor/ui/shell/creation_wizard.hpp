#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/data/json.hpp"

class QWidget;

namespace kestrune {

class EditorSession;

// The creation wizards that the Add button opens for five kinds of entity.
enum class CreationWizard { npc, monster, shop, event, variable };

// The file of the path a wizard gives back when the user chose "Empty
// entry": no edit was made, and the caller adds a plain entry itself.
inline constexpr std::string_view blankEntryFile = "<blank>";

inline bool isBlankEntry(const JsonPath& path) { return path.file() == blankEntryFile && path.isRoot(); }

// Runs one creation wizard over the session with preset answers (a JSON
// object; "map" is a map's file id for the npc and event wizards). With
// `allowBlank` the wizard offers "Empty entry". Gives none when cancelled or
// when the window is gone; otherwise the wizard has applied its edits as one
// undo group and gives the path to show, or the blank-entry marker.
//
// The editor fills it with `creationWizardRunner`; left empty, Add makes
// the plain entry at once.
using CreationWizardRunner = std::function<std::optional<JsonPath>(
    QWidget* window, EditorSession& session, CreationWizard wizard, const Json& preset, bool allowBlank)>;

} // namespace kestrune
