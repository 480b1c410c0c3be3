#include "kestrune_editor/doc/new_module.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/schema/slug_id.hpp"
#include "kestrune_engine/data/file_path.hpp"

namespace kestrune {

namespace {

std::string trimmed(std::string_view text) { return std::string(trimBlanks(text)); }

} // namespace

std::string NewModuleRequest::folder() const {
    if (!parent.empty() && parent.back() == '/') return parent + id;
    return parent + "/" + id;
}

bool folderHasEntries(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path folder = toFsPath(path);
    if (!std::filesystem::is_directory(folder, ec)) return std::filesystem::exists(folder, ec);
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return true; // unreadable: never write into it
    return it != std::filesystem::directory_iterator();
}

NewModuleDialogState::NewModuleDialogState(std::optional<std::string> initialParent, bool generate)
    : generate_(generate), parent_(std::move(initialParent)) {
    id_ = slugId(title_);
}

std::string NewModuleDialogState::dialogTitle() const { return generate_ ? "Generate adventure" : "New module"; }

std::string NewModuleDialogState::introduction() const {
    if (generate_) {
        return "Creates a module from a template (theme, classes, items, monsters), then generates a world, towns, "
               "dungeons and a story over it. Choose the settings and the seed next.";
    }
    return "Starts from a small template: an island world, two classes, basic tiles, items, monsters and arenas. Add "
           "towns, NPCs and quests in the editor.";
}

std::string NewModuleDialogState::okLabel() const { return generate_ ? "Next" : "Create"; }

std::string NewModuleDialogState::folderText() const { return parent_ ? "In: " + *parent_ : "No folder chosen"; }

void NewModuleDialogState::typeTitle(std::string text) {
    title_ = std::move(text);
    if (!idEdited_) id_ = slugId(title_);
}

void NewModuleDialogState::typeId(std::string text) {
    id_ = std::move(text);
    idEdited_ = true;
}

void NewModuleDialogState::chooseTemplate(std::optional<ModuleTemplate> t) {
    template_ = t.value_or(ModuleTemplate::fantasy);
}

void NewModuleDialogState::chooseFolder(std::string_view path) { parent_ = withForwardSlashes(std::string(path)); }

std::optional<NewModuleRequest> NewModuleDialogState::ok(const FolderCheck& hasEntries) {
    NewModuleRequest request;
    request.id = trimmed(id_);
    request.title = trimmed(title_);
    request.moduleTemplate = template_;
    if (request.title.empty()) {
        error_ = "Type a title";
        return std::nullopt;
    }
    if (!isValidId(request.id)) {
        error_ = "Id: lowercase letters, digits and _ (starting with a letter)";
        return std::nullopt;
    }
    if (!parent_) {
        error_ = "Choose a folder";
        return std::nullopt;
    }
    request.parent = *parent_;
    if (hasEntries(request.folder())) {
        error_ = "The folder " + request.folder() + " already has files";
        return std::nullopt;
    }
    return request;
}

std::string createModuleFolder(const NewModuleRequest& request) {
    const std::string folder = request.folder();
    if (folderHasEntries(folder)) {
        throw std::runtime_error("The folder " + folder + " is not empty");
    }
    DirectoryFileStore store(folder);
    ModuleFileSet files = newModuleFiles(request.id, request.moduleTemplate, request.title);
    ModuleDocument document = ModuleDocument::fromJson(files, store);
    document.save();
    return store.root();
}

} // namespace kestrune
