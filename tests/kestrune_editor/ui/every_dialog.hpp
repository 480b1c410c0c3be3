/*
 * Gives tests one list of the editor's dialogs, so that a check can be run over all of them in a
 * loop. Each entry pairs a name for failure messages with a function that builds the dialog in a
 * state worth looking at. Nothing is opened while the list is built; that happens when a test
 * calls an entry. Some entries keep references to the session and the wizard context, so both must
 * outlive the list.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QPushButton>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/condition_builder_dialog.hpp"
#include "kestrune_editor/ui/map/dungeon_size_dialog.hpp"
#include "kestrune_editor/ui/map/resize_map_dialog.hpp"
#include "kestrune_editor/ui/names_dialog.hpp"
#include "kestrune_editor/ui/new_module_dialog.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/rename_dialog.hpp"
#include "kestrune_editor/ui/shell/new_place_dialog.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"

namespace kestrune::testing {

// Every dialog of the editor, as a name and a way to make it.
struct NamedDialog {
    std::string name;
    // Makes a new dialog at each call. It has no parent to delete it, so the caller must take
    // ownership.
    std::function<QDialog*()> make;
};

// The dialogs for a module open in `session` (the harbor fixture's, with
// its town map), with `context` over it.
inline std::vector<NamedDialog> everyDialog(EditorSession& session, const WizardContext& context) {
    std::vector<NamedDialog> dialogs;
    // A copy, so that the generators can be appended without changing the wizards' own list.
    std::vector<const Wizard*> wizards = allWizards();
    wizards.insert(wizards.end(), allGenerators().begin(), allGenerators().end());
    for (const Wizard* wizard : wizards) {
        // The wizard pointer is captured by value, as the loop variable is gone when the entry is
        // called; the context is captured by reference.
        dialogs.push_back({wizard->title, [wizard, &context] {
                               return new WizardDialog(*wizard, context, Json{{"map", "town"}}, true);
                           }});
    }
    PortraitDialog portrait;
    portrait.start.id = "portrait";
    portrait.start.description = "old dwarf smith";
    // Captures a copy of the start values, since the local `portrait` ends with this function. The
    // entry for a person does the same with `forNpc`.
    dialogs.push_back({"Make a portrait", [portrait] { return new MakePortraitDialog(portrait); }});
    PortraitDialog forNpc = portrait;
    forNpc.npcs.push_back(PortraitNpc{"town/mayor", "mayor", "Mayor", "stout"});
    dialogs.push_back({"Make a portrait for a person", [forNpc] { return new MakePortraitDialog(forNpc); }});
    dialogs.push_back({"Names", [] { return new NamesDialog("fantasy"); }});
    dialogs.push_back({"New module", [] { return new NewModuleDialog(std::nullopt, false); }});
    dialogs.push_back({"Rename", [] { return new RenameDialog("fighter", {"mage"}, 1); }});
    dialogs.push_back({"New map", [] { return new NewPlaceDialog(true, {"town"}); }});
    dialogs.push_back({"New dungeon", [] { return new NewPlaceDialog(false, {}); }});
    // An empty condition and a callback that drops the answer: only the dialog itself matters
    // here.
    dialogs.push_back({"Condition", [&session] {
                           return showConditionBuilder(nullptr, session, "", [](std::optional<std::string>) {});
                       }});
    // Kept and with two tests: the keep row, and a remove button for each.
    dialogs.push_back({"Condition added to", [&session] {
                           QDialog* dialog =
                               showConditionBuilder(nullptr, session, "rescue == 0", [](std::optional<std::string>) {});
                           // The text "rescue == 0" gives the first test and this click adds the
                           // second.
                           dialog->findChild<QPushButton*>("condition-add")->click();
                           return dialog;
                       }});
    dialogs.push_back({"Dungeon size", [] { return new DungeonSizeDialog(16); }});
    dialogs.push_back({"Resize map", [] {
                           return new ResizeMapDialog(ResizeMapForm(6, 4, "grass"), {"grass", "water"});
                       }});
    return dialogs;
}

} // namespace kestrune::testing
