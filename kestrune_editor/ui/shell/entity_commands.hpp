#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/entity_spec.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_editor/ui/shell/creation_wizard.hpp"
#include "kestrune_editor/ui/shell/new_place_form.hpp"

namespace kestrune {

class EditorSession;
class ModuleDocument;
struct TreeNode;

// The kind and id that "Rename id…" renames for a tree row.
struct RenameTarget {
    RefKind kind;
    std::string id;

    bool operator==(const RenameTarget&) const = default;
};

// One item of a row's "More" menu: its label and the action it carries
// ("rename", "dup", "up", "down" or "del").
struct EntityMenuItem {
    std::string label;
    std::string action;

    bool operator==(const EntityMenuItem&) const = default;
};

// What the row commands need of the window around them. Every question
// answers none (or false) when it is dismissed or when the window is gone,
// and the command then stops without changing anything.
struct EntityCommandHooks {
    // Selects the node that holds the path and opens the tree down to it.
    std::function<void(const JsonPath&)> show;
    // The message line.
    std::function<void(const std::string&)> message;
    // Opens a tree node by its key.
    std::function<void(const std::string&)> expand;
    // Asks before a map or dungeon file is deleted: title, text; true for
    // "Delete".
    std::function<bool(const std::string& title, const std::string& text)> confirmDelete;
    // The rename dialog: old id, taken ids, reference count; the new id.
    std::function<std::optional<std::string>(const std::string& id, const std::set<std::string>& taken,
                                             int64_t count)>
        askRename;
    // The new map or new dungeon dialog.
    std::function<std::optional<NewPlaceAnswer>(bool isMap, const std::set<std::string>& taken)> askNewPlace;
    // A creation wizard (see `CreationWizardRunner`); empty while there are
    // none, and Add then makes the plain entry.
    std::function<std::optional<JsonPath>(CreationWizard wizard, const Json& preset)> runWizard;
};

// The commands on single rows of the module tree: the "More" menu of an
// entry or of a map or dungeon file (rename, duplicate, move, delete) and
// the Add button of a group (a new entity, map or dungeon). Each change is
// one undo step through the session; afterwards the affected node is shown.
// A command whose precondition fails changes nothing and puts its reason on
// the message line; none throws.
class EntityCommands {
public:
    EntityCommands(EditorSession& session, EntityCommandHooks hooks);

    // The menu of a row with this path, in order; empty when the row has no
    // menu (neither a list entry nor a map or dungeon file).
    static std::vector<EntityMenuItem> entityMenu(const ModuleDocument& document, const JsonPath& path);
    // What "Rename id…" renames for a path: a map or dungeon file, or an
    // entry with a text "id" of a top-level list whose ids other files name.
    static std::optional<RenameTarget> renameTarget(const ModuleDocument& document, const JsonPath& path);
    // A free id for a copy: the id, "_" and the first n from 2 that no entry
    // of the list has.
    static std::string freshCopyId(const ModuleDocument& document, const JsonPath& list, const std::string& id);
    // The wizard Add opens for a kind of entity going into a list.
    static std::optional<CreationWizard> wizardFor(const EntitySpec& spec, const JsonPath& list);

    // The ids and files a new map or dungeon must not take: the places of the
    // last loaded module and every file of the document.
    std::set<std::string> newPlaceTaken() const;
    // The ids a rename must not take.
    std::set<std::string> renameTaken(const JsonPath& path, const RenameTarget& target) const;

    // Runs one menu action on the row with this path.
    void entityAction(const JsonPath& path, std::string_view action);
    // Asks, then deletes a map or dungeon file and unlists it.
    void deletePlace(const std::string& file);
    // "Rename id…": asks for the new id, then renames.
    void rename(const JsonPath& path);
    // Renames the target of the path to the new id everywhere.
    void renameTo(const JsonPath& path, const std::string& newId);
    // The Add button of a group node.
    void add(const TreeNode& group);
    // Asks for a new map or dungeon, then creates it.
    void newPlace(bool isMap);
    // Creates the map or dungeon the dialog answered.
    void createPlace(bool isMap, const NewPlaceAnswer& answer);

private:
    void guarded(const std::function<void()>& command);
    void act(const JsonPath& path, std::string_view action);
    void deleteRoom(const JsonPath& path, int64_t index);
    void plainAdd(const EntitySpec& spec, const JsonPath& list);
    void applyRename(const JsonPath& path, const RenameTarget& target, const std::string& newId);
    void show(const JsonPath& path) const;

    EditorSession& session_;
    EntityCommandHooks hooks_;
};

} // namespace kestrune
