/*
 * Carries out the commands of tree rows and Add buttons on the session's document. Public commands
 * run inside guarded, which turns an exception into text for the message hook. Questions go out
 * through hooks before the first edit, and edits that belong together are wrapped in one session
 * group. The taken ids are collected once for a dialog and again just before the edit, so an
 * answer is checked against the document as it then stands. Deletions leave nothing selected,
 * while the other edits end by showing the path they affected.
 */
#include "kestrune_editor/ui/shell/entity_commands.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "kestrune_editor/doc/edit_history.hpp"
#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/doc/remove_value.hpp"
#include "kestrune_editor/doc/rename.hpp"
#include "kestrune_editor/doc/set_value.hpp"
#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/ui/editor_session.hpp"

namespace kestrune {

namespace {

// substr clamps the length, so a text shorter than the start compares unequal instead of failing.
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// A path whose last key is a list index.
bool namesEntry(const JsonPath& path) {
    // The root test comes first: a path to a file itself has no last key to look at.
    return !path.isRoot() && std::holds_alternative<int64_t>(path.last());
}

// A map or dungeon file itself.
bool namesPlaceFile(const JsonPath& path) {
    return path.isRoot() && (startsWith(path.file(), "maps/") || startsWith(path.file(), "dungeons/"));
}

// A room of a dungeon: exactly ("rooms", index) in a dungeon file.
bool namesRoom(const JsonPath& path) {
    const auto& keys = path.keys();
    if (!startsWith(path.file(), "dungeons/") || keys.size() != 2) return false;
    // The first key may be an index too; get_if then gives null and the path is no room. ("rooms",
    // 3) passes, while a field inside that room has three keys and was turned away above.
    const auto* list = std::get_if<std::string>(&keys[0]);
    return list != nullptr && *list == "rooms" && std::holds_alternative<int64_t>(keys[1]);
}

// The text "id" of every object entry of the list at the path.
std::vector<std::string> idsOf(const Json* list) {
    std::vector<std::string> ids;
    if (list == nullptr || !list->is_array()) return ids;
    for (const Json& entry : *list) {
        // Entries without a text id are skipped, so the result can be shorter than the list and
        // its positions do not match list indices.
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        if (id != entry.end() && id->is_string()) ids.push_back(id->get<std::string>());
    }
    return ids;
}

// A list that an insert can add to: a list, or nothing yet.
void requireList(const ModuleDocument& document, const JsonPath& list) {
    const Json* value = document.get(list);
    // A missing value and a null both pass. plainAdd then counts a length of 0 and shows the first
    // entry at index 0.
    if (value != nullptr && !value->is_array() && !value->is_null()) {
        throw std::runtime_error("Cannot add to " + list.toString() + ": it is not a list");
    }
}

// Compares the whole file name. A file that is not in the table gives none, and renameTarget then
// offers no rename for its entries.
std::optional<RefKind> listFileKind(std::string_view file) {
    struct Row {
        std::string_view file;
        RefKind kind;
    };
    static constexpr Row rows[] = {
        {"tiles.json", RefKind::tile},         {"items.json", RefKind::item},     {"spells.json", RefKind::spell},
        {"monsters.json", RefKind::monster},   {"classes.json", RefKind::klass},  {"arenas.json", RefKind::arena},
        {"variables.json", RefKind::variable}, {"shops.json", RefKind::shop},     {"cutscenes.json", RefKind::cutscene},
    };
    for (const Row& row : rows) {
        if (row.file == file) return row.kind;
    }
    return std::nullopt;
}

bool isPlaceKind(RefKind kind) { return kind == RefKind::map || kind == RefKind::dungeon; }

} // namespace

EntityCommands::EntityCommands(EditorSession& session, EntityCommandHooks hooks)
    : session_(session), hooks_(std::move(hooks)) {}

std::vector<EntityMenuItem> EntityCommands::entityMenu(const ModuleDocument& document, const JsonPath& path) {
    const bool entry = namesEntry(path);
    if (!entry && !namesPlaceFile(path)) return {};
    std::vector<EntityMenuItem> items;
    // The menu uses the same lookup as the rename command, so the item appears just where that
    // command would find a target.
    if (renameTarget(document, path)) items.push_back({"Rename id…", "rename"});
    if (entry) {
        // A room stands on a cell of its level, where a copy could not
        // stand beside it: rooms are made by painting, not by duplicating.
        if (!namesRoom(path)) items.push_back({"Duplicate", "dup"});
        // Both moves are offered at the ends of the list as well; act ignores a move that would
        // leave the list.
        items.push_back({"Move up", "up"});
        items.push_back({"Move down", "down"});
    }
    items.push_back({"Delete", "del"});
    return items;
}

// A file is named by its path and an entry by its text id. An entry path must be exactly a list
// key and an index: ("npcs", 2) in a map file gives the npc kind with that entry's id, while a
// deeper path, another list of the map or an entry without a text id gives none.
std::optional<RenameTarget> EntityCommands::renameTarget(const ModuleDocument& document, const JsonPath& path) {
    const std::string& file = path.file();
    if (path.isRoot()) {
        if (startsWith(file, "maps/")) return RenameTarget{RefKind::map, fileId(file)};
        if (startsWith(file, "dungeons/")) return RenameTarget{RefKind::dungeon, fileId(file)};
        return std::nullopt;
    }
    const auto& keys = path.keys();
    if (keys.size() != 2) return std::nullopt;
    const auto* list = std::get_if<std::string>(&keys[0]);
    if (list == nullptr || !std::holds_alternative<int64_t>(keys[1])) return std::nullopt;
    const Json* value = document.get(path);
    if (value == nullptr || !value->is_object()) return std::nullopt;
    const auto id = value->find("id");
    if (id == value->end() || !id->is_string()) return std::nullopt;
    std::optional<RefKind> kind;
    if (startsWith(file, "maps/")) {
        if (*list == "npcs") kind = RefKind::npc;
    } else {
        kind = listFileKind(file);
    }
    if (!kind) return std::nullopt;
    return RenameTarget{*kind, id->get<std::string>()};
}

std::string EntityCommands::freshCopyId(const ModuleDocument& document, const JsonPath& list, const std::string& id) {
    const std::vector<std::string> ids = idsOf(document.get(list));
    // The loop ends because the list is finite. With "guard" and "guard_2" in the list, a copy of
    // "guard" becomes "guard_3"; a copy of "guard_2" becomes "guard_2_2", since the suffix is
    // added to the whole id.
    for (int64_t n = 2;; ++n) {
        std::string candidate = id + "_" + std::to_string(n);
        if (std::find(ids.begin(), ids.end(), candidate) == ids.end()) return candidate;
    }
}

std::optional<CreationWizard> EntityCommands::wizardFor(const EntitySpec& spec, const JsonPath& list) {
    // One key means a list directly under the root of a map file. The npc and event wizards are
    // given only there, and those kinds get a plain entry elsewhere; the other three kinds do not
    // depend on the place of the list.
    const bool onMap = startsWith(list.file(), "maps/") && list.keys().size() == 1;
    const std::string& kind = spec.kind();
    if (kind == "monster") return CreationWizard::monster;
    if (kind == "shop") return CreationWizard::shop;
    if (kind == "variable") return CreationWizard::variable;
    if (kind == "npc" && onMap) return CreationWizard::npc;
    if (kind == "event" && onMap) return CreationWizard::event;
    return std::nullopt;
}

// The set mixes bare place ids with whole file paths such as "maps/town.json", unlike renameTaken,
// which reduces file names to ids.
std::set<std::string> EntityCommands::newPlaceTaken() const {
    std::set<std::string> taken;
    for (std::string& id : session_.references().ids(RefKind::place)) taken.insert(std::move(id));
    const auto& paths = session_.document().filePaths();
    taken.insert(paths.begin(), paths.end());
    // A file that did not parse still holds its name on disk.
    for (const auto& [path, message] : session_.document().parseErrors()) taken.insert(path);
    return taken;
}

// The result can hold the target's own current id, as the entry is still in its list. That is why
// applyRename passes the old id to the check along with this set.
std::set<std::string> EntityCommands::renameTaken(const JsonPath& path, const RenameTarget& target) const {
    std::set<std::string> taken;
    // A map and a dungeon never share an id.
    const RefKind kind = isPlaceKind(target.kind) ? RefKind::place : target.kind;
    for (std::string& id : session_.references().ids(kind)) taken.insert(std::move(id));
    const ModuleDocument& document = session_.document();
    if (isPlaceKind(target.kind)) {
        // The last loaded module lists only the places module.json names; a
        // file it does not list would be replaced by the renamed one.
        // Nor does it hold a file that did not parse, which the renamed one
        // could not be written over.
        const auto takeFile = [&taken](const std::string& file) {
            // Only files in the two place folders count, so a name such as items.json does not
            // block "items" as a place id.
            const bool place = startsWith(file, "maps/") || startsWith(file, "dungeons/");
            if (place && file.ends_with(".json")) taken.insert(fileId(file));
        };
        for (const std::string& file : document.filePaths()) takeFile(file);
        for (const auto& error : document.parseErrors()) takeFile(error.first);
    } else {
        // The entry's own list as it stands now, also before the next
        // validation has seen its latest entries.
        for (std::string& id : idsOf(document.get(path.parent()))) taken.insert(std::move(id));
    }
    return taken;
}

// Calls can nest, as when entityAction reaches rename. The inner call catches and reports the
// exception and the outer one sees a normal return, so one failure gives one message.
void EntityCommands::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        if (hooks_.message) hooks_.message(error.what());
    } catch (...) {
        if (hooks_.message) hooks_.message("Something went wrong.");
    }
}

void EntityCommands::show(const JsonPath& path) const {
    if (hooks_.show) hooks_.show(path);
}

void EntityCommands::entityAction(const JsonPath& path, std::string_view action) {
    guarded([&] { act(path, action); });
}

// Works by the shape of the path. Rename comes first because it applies to files and entries
// alike; a root path then leaves only deletion, and the code after that relies on the last key
// being an index. An unknown action falls through and does nothing.
void EntityCommands::act(const JsonPath& path, std::string_view action) {
    if (action == "rename") {
        rename(path);
        return;
    }
    if (path.isRoot()) {
        if (action == "del" && namesPlaceFile(path)) deletePlace(path.file());
        return;
    }
    if (!namesEntry(path)) return;
    const JsonPath list = path.parent();
    const int64_t index = std::get<int64_t>(path.last());
    const Json* listValue = session_.document().get(list);
    // A missing or non-list value counts as 0, which stops both moves below: no index is under 0
    // for "up", nor under -1 for "down".
    const int64_t length = listValue != nullptr && listValue->is_array() ? static_cast<int64_t>(listValue->size()) : 0;
    if (namesRoom(path)) {
        // The menu offers no duplicate for a room; this holds the same rule for a caller that
        // passes the action directly.
        if (action == "dup") return;
        // A room goes through the dungeon model instead of a plain list removal, because deleting
        // it can change more than one key of the file. Moving a room falls through to the common
        // code.
        if (action == "del") {
            deleteRoom(path, index);
            return;
        }
    }
    if (action == "dup") {
        const Json* entry = session_.document().get(path);
        if (entry == nullptr) return;
        // The entry is copied in full before the insert, so the pointer into the document is not
        // used once the list has changed.
        Json copy = deepCopy(*entry);
        if (copy.is_object()) {
            const auto id = copy.find("id");
            if (id != copy.end() && id->is_string()) {
                *id = freshCopyId(session_.document(), list, id->get<std::string>());
            }
        }
        // The copy goes right behind its original: for index 3 it lands at 4, and the entries
        // after it shift by one.
        session_.insert(list, copy, index + 1, "Duplicate");
        show(list.child(index + 1));
    } else if (action == "up") {
        if (index <= 0 || index >= length) return;
        session_.move(list, index, index - 1);
        show(list.child(index - 1));
    } else if (action == "down") {
        // With 4 entries, index 3 is the last and returns here, while index 2 still moves to 3.
        if (index < 0 || index >= length - 1) return;
        session_.move(list, index, index + 1);
        show(list.child(index + 1));
    } else if (action == "del") {
        // After the removal the same path would name the entry that followed, so the selection is
        // cleared instead of kept.
        session_.remove(path);
        session_.select(nullptr);
    }
}

void EntityCommands::deleteRoom(const JsonPath& path, int64_t index) {
    const std::string& file = path.file();
    const Json* dungeon = session_.document().file(file);
    if (dungeon == nullptr) return;
    // The qualifier is needed: inside the class, the plain name finds this member function and
    // hides the free one.
    const Json after = kestrune::deleteRoom(*dungeon, index);
    // Worked out before the first edit, so the group below needs no pointer into the document.
    // Each key is a top-level key of the dungeon file, and the keys that did not change are not
    // set.
    const auto changes = changedKeys(*dungeon, after);
    session_.select(nullptr);
    session_.group(
        "Delete room", [&] {
            for (const auto& [key, value] : changes) session_.set(JsonPath(file, {key}), value);
        },
        GroupLabel::ofGroup);
}

void EntityCommands::deletePlace(const std::string& file) {
    guarded([&] {
        const std::string id = fileId(file);
        const std::string title = "Delete " + file + "?";
        const std::string text =
            "The file is deleted on save and the id is removed from module.json. Entrances and actions pointing "
            "here will show up as problems.";
        // A missing hook counts as a refusal, so a file is never deleted here without a yes.
        if (!hooks_.confirmDelete || !hooks_.confirmDelete(title, text)) return;
        const JsonPath listed("module.json", {std::string(startsWith(file, "maps/") ? "maps" : "dungeons")});
        // Looked up after the question, so that the index fits the list at the moment of deletion.
        // It stays empty when module.json does not name the id, and then only the file is removed.
        std::optional<int64_t> at;
        if (const Json* ids = session_.document().get(listed); ids != nullptr && ids->is_array()) {
            for (std::size_t i = 0; i < ids->size(); ++i) {
                if ((*ids)[i].is_string() && (*ids)[i].get_ref<const std::string&>() == id) {
                    at = static_cast<int64_t>(i);
                    break;
                }
            }
        }
        session_.select(nullptr);
        session_.group(
            "Delete " + file, [&] {
                if (at) session_.remove(listed.child(*at));
                session_.remove(JsonPath(file));
            },
            GroupLabel::ofGroup);
    });
}

void EntityCommands::rename(const JsonPath& path) {
    guarded([&] {
        const std::optional<RenameTarget> target = renameTarget(session_.document(), path);
        if (!target || !hooks_.askRename) return;
        // The set and the count only inform the dialog; applyRename collects the taken ids afresh.
        const std::set<std::string> taken = renameTaken(path, *target);
        const int64_t count = countReferences(renameFilesOf(session_.document()), target->kind, target->id);
        const std::optional<std::string> answer = hooks_.askRename(target->id, taken, count);
        // Dismissing the dialog and confirming the old id both end here, without an empty undo
        // step.
        if (!answer || *answer == target->id) return;
        applyRename(path, *target, *answer);
    });
}

void EntityCommands::renameTo(const JsonPath& path, const std::string& newId) {
    guarded([&] {
        const std::optional<RenameTarget> target = renameTarget(session_.document(), path);
        // A missing target is reported here through guarded, whereas rename returns silently.
        if (!target) throw std::runtime_error("Nothing to rename at " + path.toString());
        if (newId == target->id) return;
        applyRename(path, *target, newId);
    });
}

void EntityCommands::applyRename(const JsonPath& path, const RenameTarget& target, const std::string& wanted) {
    // The checks of the dialog, again: the rename must never take an id
    // that is in use, nor put a renamed file over another.
    const RenameCheck check = checkRenameId(wanted, target.id, renameTaken(path, target));
    if (!check.answer) throw std::runtime_error(check.error);
    const std::string& oldId = target.id;
    // From here on the id is the one the check gave back, not the text that was passed in.
    const std::string newId = *check.answer;
    // The whole pass is computed before the group opens, so an exception in it comes before any
    // edit.
    RenameResult result = renameId(renameFilesOf(session_.document()), target.kind, oldId, newId);
    session_.select(nullptr);
    EditHistory& history = session_.history();
    session_.group(
        "Rename " + oldId + " → " + newId, [&] {
            // Whole files, set even where equal: the step must hold every
            // file the pass wrote, so that undo restores them all.
            for (const std::string& removed : result.removed) {
                // Removals run ahead of the writes, so a path found in both lists would end up
                // written.
                history.execute(std::make_unique<RemoveValue>(JsonPath(removed)));
            }
            for (auto& [file, content] : result.files) {
                history.execute(std::make_unique<SetValue>(JsonPath(file), std::move(content)));
            }
        },
        GroupLabel::ofGroup);
    // A renamed file has a new path, built from its old folder: for "maps/town.json" and the new
    // id "harbor" the slash is at 4, which gives "maps/harbor.json". A renamed entry keeps its
    // index, so its old path still finds it.
    if (path.isRoot()) {
        const std::string& file = path.file();
        const auto slash = file.rfind('/');
        show(JsonPath(file.substr(0, slash == std::string::npos ? 0 : slash) + "/" + newId + ".json"));
    } else {
        show(path);
    }
    if (hooks_.message) {
        hooks_.message("Renamed " + oldId + " → " + newId + " (" + std::to_string(result.count) + " place(s))");
    }
}

void EntityCommands::add(const TreeNode& group) {
    // The tree is rebuilt by every change: take what is needed first.
    const std::string key = group.key();
    const EntitySpec* spec = group.spec;
    if (!group.addTo) return;
    // Copied, because expanding the tree or editing may free the node that the group refers to.
    // The spec stays a plain pointer and is used after that, so it must outlive the node.
    const JsonPath list = *group.addTo;
    guarded([&] {
        if (hooks_.expand) hooks_.expand(key);
        if (spec == nullptr) {
            // A group without a spec can only make places. Its target is the bare folder, "maps/"
            // or "dungeons/", as a root path; anything else is ignored.
            const bool places = list.isRoot() && (list.file() == "maps/" || list.file() == "dungeons/");
            if (places) newPlace(list.file() == "maps/");
            return;
        }
        // Said before a wizard asks anything: its answers could not be kept.
        if (auto refusal = session_.document().changeRefusal(list.file())) throw std::runtime_error(*refusal);
        const std::optional<CreationWizard> wizard = wizardFor(*spec, list);
        if (wizard && hooks_.runWizard) {
            const bool onMap = startsWith(list.file(), "maps/") && list.keys().size() == 1;
            Json preset = Json::object();
            if (onMap) preset["map"] = fileId(list.file());
            // None means the wizard was cancelled, so nothing is added. The blank marker falls
            // through to plainAdd. Another path names an entity the wizard has already put in, and
            // plainAdd must not run then or there would be two.
            const std::optional<JsonPath> shown = hooks_.runWizard(*wizard, preset);
            if (!shown) return;
            if (!isBlankEntry(*shown)) {
                show(*shown);
                return;
            }
        }
        plainAdd(*spec, list);
    });
}

void EntityCommands::plainAdd(const EntitySpec& spec, const JsonPath& list) {
    // Must come first: past this check the value is a list, null or missing, and the length below
    // is right for each of them.
    requireList(session_.document(), list);
    const Json* value = session_.document().get(list);
    // Taken before the insert. With 3 entries the length is 3, which is the index of the appended
    // entry shown at the end.
    const int64_t length = value != nullptr && value->is_array() ? static_cast<int64_t>(value->size()) : 0;
    const Json entity = spec.create(spec.freshId(idsOf(value)));
    session_.insert(list, entity, std::nullopt, "Add " + spec.kind());
    show(list.child(length));
}

void EntityCommands::newPlace(bool isMap) {
    guarded([&] {
        if (!hooks_.askNewPlace) return;
        const std::optional<NewPlaceAnswer> answer = hooks_.askNewPlace(isMap, newPlaceTaken());
        if (answer) createPlace(isMap, *answer);
    });
}

void EntityCommands::createPlace(bool isMap, const NewPlaceAnswer& answer) {
    guarded([&] {
        // The numbers are turned back into text because the check takes them in that form. Running
        // it again covers a direct call and names taken since the dialog was filled.
        const NewPlaceCheck check = checkNewPlace(isMap, answer.id, answer.kind, std::to_string(answer.first),
                                                  std::to_string(answer.second), newPlaceTaken());
        if (!check.answer) throw std::runtime_error(check.error);
        const NewPlaceAnswer& place = *check.answer;
        const JsonPath file(newPlaceFile(isMap, place.id));
        const JsonPath listed("module.json", {std::string(isMap ? "maps" : "dungeons")});
        // Checked before the group opens, so a "maps" or "dungeons" value that is not a list stops
        // the command before the file is created.
        requireList(session_.document(), listed);
        Json content = isMap ? ModuleTemplates::map(place.id, place.kind, place.first, place.second,
                                                    newMapFillTile(session_.references().ids(RefKind::tile)))
                             : ModuleTemplates::dungeon(place.id, place.first, place.second);
        EditHistory& history = session_.history();
        // The file and its listing share one group, so a single undo takes back both and leaves no
        // listed id without its file.
        session_.group((isMap ? "New map " : "New dungeon ") + place.id, [&] {
            history.execute(std::make_unique<SetValue>(file, std::move(content)));
            session_.insert(listed, Json(place.id));
        });
        show(file);
    });
}

} // namespace kestrune
