#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_editor/doc/module_template.hpp"

namespace kestrune {

// What the new-module dialog answers: where to create the module and from
// which template.
struct NewModuleRequest {
    std::string parent;
    std::string id;
    std::string title;
    ModuleTemplate moduleTemplate = ModuleTemplate::fantasy;

    // parent + "/" + id; a parent that already ends in "/" (a file-system
    // root) is not given a second one.
    std::string folder() const;
};

// Whether a folder exists and holds at least one entry, hidden ones included.
bool folderHasEntries(const std::string& path);

// The new-module dialog without its widgets: the fields, the id that follows
// the title until the author types an id, the template, the chosen folder
// and the checks of the main button.
class NewModuleDialogState {
public:
    using FolderCheck = std::function<bool(const std::string&)>;

    NewModuleDialogState(std::optional<std::string> initialParent, bool generate);

    bool generate() const { return generate_; }
    const std::string& title() const { return title_; }
    const std::string& id() const { return id_; }
    bool idEdited() const { return idEdited_; }
    ModuleTemplate moduleTemplate() const { return template_; }
    const std::optional<std::string>& parent() const { return parent_; }
    const std::optional<std::string>& error() const { return error_; }

    std::string dialogTitle() const;
    std::string introduction() const;
    std::string okLabel() const;
    // "No folder chosen", or "In: " and the folder.
    std::string folderText() const;

    // The author changed the title field; the id follows it until the author
    // has typed into the id field.
    void typeTitle(std::string text);
    // The author changed the id field.
    void typeId(std::string text);
    // A choice of the template drop-down; none counts as fantasy.
    void chooseTemplate(std::optional<ModuleTemplate> t);
    // The folder picker's answer; "\" separators become "/".
    void chooseFolder(std::string_view path);

    // The main button: the request, or none with `error` set to the first
    // failed check. The check of the folder's entries is injected so that
    // tests need no disk.
    std::optional<NewModuleRequest> ok(const FolderCheck& hasEntries = folderHasEntries);

private:
    bool generate_;
    std::string title_ = "My Adventure";
    std::string id_;
    bool idEdited_ = false;
    ModuleTemplate template_ = ModuleTemplate::fantasy;
    std::optional<std::string> parent_;
    std::optional<std::string> error_;
};

// Writes the template's files into parent/id and returns the folder's
// absolute path with "/" separators. The module is built whole in a hidden
// folder beside it and renamed into place, so that an interrupted creation
// leaves no partial folder behind. Refuses an id that is not a plain id
// (with the dialog's message), and fails with "The folder <p>/<id> is not
// empty" when the folder has gained entries since the dialog checked it;
// nothing is left at the folder then.
std::string createModuleFolder(const NewModuleRequest& request);

} // namespace kestrune
