#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_editor/doc/art_catalog.hpp"
#include "kestrune_editor/doc/edit_history.hpp"
#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/ui/problem.hpp"
#include "kestrune_editor/ui/session_timer.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/module_load_result.hpp"

namespace kestrune {

class AssetSource;
class ImageStore;

// The one object behind an open module. It owns the document and its undo
// history, and keeps the module tree, the problems and loaded module of the
// latest validation run, the reference index the pickers read, the selected
// tree node and the module's art.
//
// Every page edits the module through it, and listens to it: a listener is
// called with no arguments whenever something it shows may have changed,
// and then reads what it needs. The module is validated when the session is
// made and again 300 ms after the latest change.
//
// Everything runs on the user-interface thread. The session includes no
// window code: the delay comes from the timer it is given.
class EditorSession {
public:
    using PathSet = std::set<std::string, std::less<>>;
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    // Milliseconds without a change before the module is validated again.
    static constexpr int validationDelayMs = 300;

    // One validation run over the document: by default the engine's loader
    // and validator (`ModuleDocument::validate`).
    using Validator = std::function<ModuleLoadResult(const ModuleDocument&)>;

    // Builds the tree and validates the module at once. `builtinFiles` are
    // the built-in asset paths beginning "assets/"; `assets` is the built-in
    // art that `loadArt` reads (none: the module's own art only).
    EditorSession(ModuleDocument document, PathSet builtinFiles, std::unique_ptr<SessionTimer> timer,
                  std::shared_ptr<const AssetSource> assets = nullptr, Validator validator = nullptr);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    ModuleDocument& document();
    const ModuleDocument& document() const;
    // For callers whose edits the session does not wrap: they build the
    // command and run it through `execute` here.
    EditHistory& history();
    const PathSet& builtinFiles() const;

    // --- Editing: each change is one undo step unless it merges or is grouped.

    // Sets the value at a path; null removes the key. Nothing at all (no
    // step, no notification) when the value equals what is there, or when
    // null is set at a path that does not exist. Settings of one path with
    // the same merge key in a row become one step. The step's label is "Set "
    // and the path unless one is given.
    void set(const JsonPath& path, const Json& value, std::optional<std::string> mergeKey = std::nullopt,
             std::optional<std::string> label = std::nullopt);
    // Inserts into the list at the path, before the index or at the end.
    void insert(const JsonPath& list, const Json& value, std::optional<int64_t> index = std::nullopt,
                std::optional<std::string> label = std::nullopt);
    // Removes the value at the path; a path that does not exist still makes
    // a step, one that changes nothing.
    void remove(const JsonPath& path);
    // Moves a list element so that it ends up at index `to`.
    void move(const JsonPath& list, int64_t from, int64_t to);
    // Runs the body as one undo step with the label. Groups do not nest. A
    // body that fails keeps what it did as one step and the failure passes
    // on; otherwise listeners hear once more at the end. A single command
    // keeps its own label unless `single` says the group's.
    void group(const std::string& label, const std::function<void()>& body,
               GroupLabel single = GroupLabel::ofCommand);
    void undo();
    void redo();

    // --- Other operations.

    // Writes every changed file, then notifies; the paths written or deleted,
    // sorted. A failure passes on without a notification.
    std::vector<std::string> save();
    // Selects a node of the tree by its key (null clears), then notifies.
    void select(const TreeNode* node);
    // Selects the node that holds the path; false, changing nothing, when no
    // node holds it.
    bool reveal(const JsonPath& path);
    // The selected node in the current tree; null when none is selected or
    // its key is gone.
    const TreeNode* selected() const;
    const std::optional<std::string>& selectedKey() const;

    // module.json's "theme" and "font" when they are non-empty texts.
    std::optional<std::string> theme() const;
    std::optional<std::string> font() const;
    // The title of the module the latest run loaded, else the folder's name.
    std::string title() const;
    // The image of the tile in the last loaded module; the id itself when
    // there is no such tile.
    std::string tileImage(std::string_view tileId) const;
    std::size_t errorCount() const;
    std::size_t warningCount() const;

    // Loads the module's art (a fresh listing of the folder, the art theme
    // and the built-in art), then notifies. Decoding runs on worker threads;
    // the call returns once the store is filled. Failures pass on and keep
    // the previous art.
    void loadArt();

    // --- Art files: written and deleted at once, outside the undo history.

    // Checks and writes the files of one art or sound item, then deletes the
    // item's files that the new ones replace, and reports the change; returns
    // the warnings (sizes that do not suit the kind). Nothing is written when
    // a file is refused (ArtFormatError) or the name leads outside the kind's
    // folder; no files, no change.
    std::vector<std::string> importArt(const std::string& kind, const std::string& name,
                                       const std::vector<ImportedFile>& files);
    // Deletes the module's own files of one item and drops them from
    // generator.json (that change is one undo step), then reports the change.
    void removeArt(const std::string& kind, const std::string& name);

    // The built-in assets the art and the font sheets are read from; null
    // when the editor runs without them.
    const std::shared_ptr<const AssetSource>& assetSource() const;

    // Stops the timer and releases every listener; nothing is notified
    // afterwards.
    void dispose();

    // --- State.

    const std::vector<TreeNode>& tree() const;
    // Errors first, then warnings, of the latest finished run.
    const std::vector<Problem>& problems() const;
    // The latest finished run; null before the first run ends.
    const ModuleLoadResult* loadResult() const;
    const References& references() const;
    bool validating() const;
    // Document revision of the latest finished run; -1 before the first.
    int64_t validatedRevision() const;
    // The loaded art; null until the first load has finished.
    const std::shared_ptr<ImageStore>& images() const;
    // The theme the latest art load was started for.
    const std::optional<std::string>& artTheme() const;
    bool disposed() const;

    // --- Listeners.

    ListenerId addListener(Listener listener);
    // Also safe while listeners are being called; a removed listener is not
    // called again.
    void removeListener(ListenerId id);

private:
    struct State;

    // Loads the art for the theme already stored in `artTheme`.
    void loadArtForTheme();
    void changed();
    void rebuildTree();
    void restartTimer();
    void validateStep();
    void publish(int64_t revision, const PathSet& knownFiles, ModuleLoadResult result);
    void failed(const std::string& error);
    void notify();
    // Art files were written or deleted: listeners hear of it, and loaded
    // art is loaded again so that pages draw the new files.
    void assetsChanged();
    // The names of the other items of a kind in the catalogue of the last
    // module that loaded.
    ArtPathSet otherArtItems(const std::string& kind, const std::string& name) const;

    std::unique_ptr<State> s_;
};

} // namespace kestrune
