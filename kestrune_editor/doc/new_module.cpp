#include "kestrune_editor/doc/new_module.hpp"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/schema/slug_id.hpp"
#include "kestrune_engine/data/file_path.hpp"

namespace kestrune {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIdRule = "Id: lowercase letters, digits and _ (starting with a letter)";

std::string trimmed(std::string_view text) { return std::string(trimBlanks(text)); }

// A new hidden folder beside the module's folder-to-be: "." + id + ".new-"
// and a number no entry of the parent has, made with the usual permissions.
fs::path makeSibling(const fs::path& parent, const std::string& id) {
    const std::string stem = "." + id + ".new-" + std::to_string(::getpid()) + "-";
    for (int n = 0;; ++n) {
        const fs::path candidate = parent / toFsPath(stem + std::to_string(n));
        if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
        const int error = errno;
        if (error != EEXIST) {
            throw std::runtime_error("cannot create " + fromFsPath(parent / toFsPath(id)) + ": " +
                                     std::generic_category().message(error));
        }
    }
}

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
        error_ = kIdRule;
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
    // The id is the folder's name: any other caller than the dialog could
    // pass one that names a folder elsewhere ("..", "a/../../b", "/abs").
    if (!isValidId(request.id)) throw std::runtime_error(kIdRule);
    const std::string folder = request.folder();
    if (folderHasEntries(folder)) {
        throw std::runtime_error("The folder " + folder + " is not empty");
    }
    const fs::path target = fs::absolute(toFsPath(folder));
    const fs::path parent = target.parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) throw std::runtime_error("cannot create " + folder + ": " + ec.message());

    // Built whole in a hidden sibling and renamed into place, so that a kill
    // or a full disk half-way leaves no partial module where the retry
    // would find the folder "not empty".
    const fs::path building = makeSibling(parent, request.id);
    try {
        ModuleFileSet files = newModuleFiles(request.id, request.moduleTemplate, request.title);
        ModuleDocument document = ModuleDocument::fromJson(files, DirectoryFileStore(fromFsPath(building)));
        document.save();
        // An empty folder at the target (the dialog allows one) is replaced;
        // one that gained entries meanwhile is not.
        if (::rename(building.c_str(), target.c_str()) != 0) {
            const int error = errno;
            if (error == ENOTEMPTY || error == EEXIST) {
                throw std::runtime_error("The folder " + folder + " is not empty");
            }
            throw std::runtime_error("cannot create " + folder + ": " + std::generic_category().message(error));
        }
    } catch (...) {
        fs::remove_all(building, ec);
        throw;
    }
    // So that the renamed module survives a crash; a failure here does not
    // undo a module that is already in place.
    syncFolder(parent);
    return DirectoryFileStore(folder).root();
}

} // namespace kestrune
