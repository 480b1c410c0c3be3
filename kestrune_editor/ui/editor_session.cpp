#include "kestrune_editor/ui/editor_session.hpp"

#include <exception>
#include <iostream>
#include <utility>

#include "kestrune_editor/doc/insert_item.hpp"
#include "kestrune_editor/doc/move_item.hpp"
#include "kestrune_editor/doc/remove_value.hpp"
#include "kestrune_editor/doc/set_value.hpp"
#include "kestrune_editor/doc/store_module_source.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"
#include "kestrune_engine/render/image_store.hpp"

namespace kestrune {

namespace {

std::optional<std::string> textMember(const Json* file, const char* key) {
    if (file == nullptr || !file->is_object()) return std::nullopt;
    const auto found = file->find(key);
    if (found == file->end() || !found->is_string()) return std::nullopt;
    std::string text = found->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

const TreeNode* findByKey(const std::vector<TreeNode>& nodes, const std::string& key) {
    for (const auto& node : nodes) {
        if (node.key() == key) return &node;
        if (const TreeNode* found = findByKey(node.children, key)) return found;
    }
    return nullptr;
}

} // namespace

struct EditorSession::State {
    State(ModuleDocument doc, PathSet builtin, std::unique_ptr<SessionTimer> t, std::shared_ptr<const AssetSource> a,
          Validator v)
        : document(std::move(doc)),
          history(document),
          builtinFiles(std::move(builtin)),
          timer(std::move(t)),
          assets(std::move(a)),
          validator(std::move(v)) {
        if (!validator) validator = [](const ModuleDocument& document) { return document.validate(); };
    }

    ModuleDocument document;
    EditHistory history;
    PathSet builtinFiles;
    std::unique_ptr<SessionTimer> timer;
    std::shared_ptr<const AssetSource> assets;
    Validator validator;

    std::shared_ptr<const ModuleLoadResult> loadResult;
    References references;
    std::vector<Problem> problems;
    // The problems of the latest run that finished without failing.
    std::vector<Problem> runProblems;
    std::vector<TreeNode> tree;
    // The document's entity revision the tree was built at.
    int64_t treeRevision = -1;
    std::optional<std::string> selectedKey;
    bool validating = false;
    int64_t validatedRevision = -1;
    std::shared_ptr<ImageStore> images;
    std::optional<std::string> artTheme;
    bool disposed = false;

    std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners;
    ListenerId nextListener = 1;
};

EditorSession::EditorSession(ModuleDocument document, PathSet builtinFiles, std::unique_ptr<SessionTimer> timer,
                             std::shared_ptr<const AssetSource> assets, Validator validator)
    : s_(std::make_unique<State>(std::move(document), std::move(builtinFiles), std::move(timer), std::move(assets),
                                 std::move(validator))) {
    s_->history.setOnChanged([this] { changed(); });
    rebuildTree();
    // The first run starts at once, not after the delay.
    validateStep();
}

EditorSession::~EditorSession() {
    if (s_->timer) s_->timer->cancel();
}

ModuleDocument& EditorSession::document() { return s_->document; }
const ModuleDocument& EditorSession::document() const { return s_->document; }
EditHistory& EditorSession::history() { return s_->history; }
const EditorSession::PathSet& EditorSession::builtinFiles() const { return s_->builtinFiles; }

void EditorSession::set(const JsonPath& path, const Json& value, std::optional<std::string> mergeKey,
                        std::optional<std::string> label) {
    const ModuleDocument& doc = s_->document;
    if (value.is_null()) {
        if (doc.exists(path)) s_->history.execute(std::make_unique<RemoveValue>(path));
        return;
    }
    if (doc.exists(path)) {
        const Json* present = doc.get(path);
        if (present != nullptr && jsonEquals(*present, value)) return;
    }
    s_->history.execute(std::make_unique<SetValue>(path, value, std::move(label)), std::move(mergeKey));
}

void EditorSession::insert(const JsonPath& list, const Json& value, std::optional<int64_t> index,
                           std::optional<std::string> label) {
    s_->history.execute(std::make_unique<InsertItem>(list, value, index, std::move(label)));
}

void EditorSession::remove(const JsonPath& path) { s_->history.execute(std::make_unique<RemoveValue>(path)); }

void EditorSession::move(const JsonPath& list, int64_t from, int64_t to) {
    s_->history.execute(std::make_unique<MoveItem>(list, from, to));
}

void EditorSession::group(const std::string& label, const std::function<void()>& body, GroupLabel single) {
    s_->history.beginGroup(label, single);
    try {
        body();
    } catch (...) {
        // A body that fails half-way is taken back whole: a multi-file edit
        // is never left half applied. Nothing was recorded, so nobody is
        // notified; the failure goes to the caller.
        s_->history.cancelGroup();
        throw;
    }
    s_->history.endGroup();
    notify();
}

void EditorSession::undo() { s_->history.undo(); }
void EditorSession::redo() { s_->history.redo(); }

std::vector<std::string> EditorSession::save() {
    auto paths = s_->document.save();
    notify();
    return paths;
}

void EditorSession::select(const TreeNode* node) {
    if (node != nullptr) {
        s_->selectedKey = node->key();
    } else {
        s_->selectedKey.reset();
    }
    notify();
}

bool EditorSession::reveal(const JsonPath& path) {
    const TreeNode* node = nodeForPath(s_->tree, path);
    if (node == nullptr) return false;
    select(node);
    return true;
}

const TreeNode* EditorSession::selected() const {
    if (!s_->selectedKey) return nullptr;
    return findByKey(s_->tree, *s_->selectedKey);
}

const std::optional<std::string>& EditorSession::selectedKey() const { return s_->selectedKey; }

std::optional<std::string> EditorSession::theme() const { return textMember(s_->document.file("module.json"), "theme"); }

std::optional<std::string> EditorSession::font() const { return textMember(s_->document.file("module.json"), "font"); }

std::string EditorSession::title() const {
    if (s_->loadResult && s_->loadResult->module) return s_->loadResult->module->info().title;
    const std::string& root = s_->document.store().root();
    const auto slash = root.find_last_of('/');
    return slash == std::string::npos ? root : root.substr(slash + 1);
}

std::string EditorSession::tileImage(std::string_view tileId) const {
    if (const GameModule* module = s_->references.module()) {
        if (const TileDef* tile = module->tiles().find(tileId)) return tile->image;
    }
    return std::string(tileId);
}

std::size_t EditorSession::errorCount() const {
    std::size_t count = 0;
    for (const auto& problem : s_->problems) count += problem.isError ? 1 : 0;
    return count;
}

std::size_t EditorSession::warningCount() const { return s_->problems.size() - errorCount(); }

void EditorSession::loadArt() {
    s_->artTheme = theme();
    loadArtForTheme();
}

void EditorSession::loadArtForTheme() {
    auto source = std::make_shared<const StoreModuleSource>(StoreModuleSource::open(s_->document.store()));
    std::vector<std::string> files(source->files().begin(), source->files().end());
    std::shared_ptr<const AssetSource> assets = s_->assets;
    if (!assets) assets = std::make_shared<const MemoryAssetSource>(std::map<std::string, std::string>{});
    auto store = std::make_shared<ImageStore>(source, std::move(files), std::move(assets), s_->artTheme);
    store->init();
    store->preloadAll();
    if (s_->disposed) return;
    s_->images = std::move(store);
    notify();
}

std::vector<std::string> EditorSession::importArt(const std::string& kind, const std::string& name,
                                                 const std::vector<ImportedFile>& files) {
    if (files.empty()) return {};
    ModuleDocument& doc = s_->document;
    const ArtImportPlan plan = planArtImport(kind, name, files, doc.assets(), otherArtItems(kind, name));
    // The new files are written first, each through a temporary file, and
    // only then are the ones they replace deleted: a write that fails leaves
    // the item's old art in place.
    bool touched = false;
    try {
        for (std::size_t i = 0; i < plan.targets.size(); ++i) {
            doc.writeAsset(plan.targets[i], files[i].bytes);
            touched = true;
        }
        for (const std::string& path : plan.stale) {
            doc.deleteAsset(path);
            touched = true;
        }
    } catch (...) {
        // What was written or deleted stays so; the pages are told, so they
        // do not show files that are gone.
        if (touched) assetsChanged();
        throw;
    }
    assetsChanged();
    return plan.warnings;
}

void EditorSession::removeArt(const std::string& kind, const std::string& name) {
    ModuleDocument& doc = s_->document;
    const auto files = artRemovalFiles(kind, name, doc.assets(), otherArtItems(kind, name));
    bool touched = false;
    try {
        for (const std::string& path : files) {
            doc.deleteAsset(path);
            touched = true;
        }
    } catch (...) {
        if (touched) assetsChanged();
        throw;
    }

    if (const Json* record = doc.file("generator.json"); record != nullptr) {
        std::optional<GenRecord> before;
        try {
            before = GenRecord::fromJson(*record);
        } catch (const GenTypeError&) {
            // A record that does not read is left as it is: rewriting it
            // would drop the runs that failed to read.
        }
        if (before) {
            GenRecord pruned = *before;
            pruned.pruneAssets(std::set<std::string>(doc.assets().begin(), doc.assets().end()));
            // Only a record that lost items is written back, so a removal
            // that concerns no generated file never rewrites the record.
            if (pruned.toJson().dump() != before->toJson().dump()) set(JsonPath("generator.json", {}), pruned.toJson());
        }
    }
    assetsChanged();
}

const std::shared_ptr<const AssetSource>& EditorSession::assetSource() const { return s_->assets; }

void EditorSession::assetsChanged() {
    if (s_->disposed) return;
    notify();
    if (s_->images == nullptr || s_->disposed) return;
    try {
        loadArt();
    } catch (const std::exception& error) {
        // The files are written; art that fails to load again shows the old
        // pictures, as any failed load does.
        std::cerr << "art loading failed: " << error.what() << '\n';
    }
}

ArtPathSet EditorSession::otherArtItems(const std::string& kind, const std::string& name) const {
    ArtPathSet names;
    const GameModule* module = s_->references.module();
    if (module == nullptr) return names;
    for (const ArtEntry& entry : artCatalog(*module, s_->document.assets())) {
        if (entry.kind == kind && entry.name != name) names.insert(entry.name);
    }
    return names;
}

void EditorSession::dispose() {
    s_->disposed = true;
    if (s_->timer) s_->timer->cancel();
    s_->listeners.clear();
}

const std::vector<TreeNode>& EditorSession::tree() const { return s_->tree; }
const std::vector<Problem>& EditorSession::problems() const { return s_->problems; }
const ModuleLoadResult* EditorSession::loadResult() const { return s_->loadResult.get(); }
const References& EditorSession::references() const { return s_->references; }
bool EditorSession::validating() const { return s_->validating; }
int64_t EditorSession::validatedRevision() const { return s_->validatedRevision; }
const std::shared_ptr<ImageStore>& EditorSession::images() const { return s_->images; }
const std::optional<std::string>& EditorSession::artTheme() const { return s_->artTheme; }
bool EditorSession::disposed() const { return s_->disposed; }

EditorSession::ListenerId EditorSession::addListener(Listener listener) {
    const ListenerId id = s_->nextListener++;
    s_->listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void EditorSession::removeListener(ListenerId id) {
    std::erase_if(s_->listeners, [id](const auto& entry) { return entry.first == id; });
}

void EditorSession::notify() {
    // A listener may add or remove listeners (a page rebuilt by the window)
    // or dispose the session: each one is called from a copy of the list,
    // and only while it is still registered.
    const auto listeners = s_->listeners;
    for (const auto& [id, listener] : listeners) {
        const bool registered = std::any_of(s_->listeners.begin(), s_->listeners.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (registered) (*listener)();
    }
}

void EditorSession::rebuildTree() {
    s_->tree = buildModuleTree(s_->document);
    s_->treeRevision = s_->document.entityRevision();
}

void EditorSession::changed() {
    // A stroke changes only cells, which the tree does not show: rebuilding
    // it after every stroke would cost more than the stroke itself.
    if (s_->document.entityRevision() != s_->treeRevision) rebuildTree();
    // The art is reloaded only once it has been loaded at all. A load in
    // the background takes note of its theme at once, before listeners hear
    // of the change (so one that changes the module again does not start a
    // second load for the same theme); the loading itself runs after them,
    // as a background load that finishes later would.
    const bool reloadArt = s_->images != nullptr && theme() != s_->artTheme;
    if (reloadArt) s_->artTheme = theme();
    try {
        notify();
    } catch (...) {
        if (!s_->disposed) restartTimer();
        throw;
    }
    if (!s_->disposed) restartTimer();
    if (reloadArt) {
        try {
            loadArtForTheme();
        } catch (const std::exception& error) {
            std::cerr << "art loading failed: " << error.what() << '\n';
        } catch (...) {
            std::cerr << "art loading failed: unknown error\n";
        }
    }
}

void EditorSession::restartTimer() {
    if (!s_->timer) return;
    s_->timer->cancel();
    s_->timer->start(validationDelayMs, [this] { validateStep(); });
}

void EditorSession::validateStep() {
    State& s = *s_;
    if (s.validating) {
        // One run at a time: try again after another pause.
        restartTimer();
        return;
    }
    const int64_t revision = s.document.revision();
    if (revision == s.validatedRevision) return;

    // The whole run happens before anyone hears that it started, so that it
    // checks exactly the revision read above, whatever a listener does when
    // told of the start. A run that throws is reported as a problem instead
    // of ending the program.
    // The files a problem may name: those the run reads and those that did
    // not parse.
    PathSet knownFiles(s.document.filePaths().begin(), s.document.filePaths().end());
    for (const auto& [path, message] : s.document.parseErrors()) knownFiles.insert(path);

    s.validating = true;
    std::optional<ModuleLoadResult> result;
    std::string failure;
    try {
        result = s.validator(s.document);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }

    const auto finish = [&] {
        if (result) {
            publish(revision, knownFiles, std::move(*result));
        } else {
            failed(failure);
        }
    };
    try {
        notify();
    } catch (...) {
        // A listener that fails must not leave the session validating for
        // ever, which would keep every later run waiting.
        finish();
        throw;
    }
    finish();
}

void EditorSession::publish(int64_t revision, const PathSet& knownFiles, ModuleLoadResult result) {
    State& s = *s_;
    s.loadResult = std::make_shared<const ModuleLoadResult>(std::move(result));
    const ValidationReport& report = s.loadResult->report;

    std::vector<Problem> problems;
    problems.reserve(report.errors.size() + report.warnings.size());
    const auto add = [&](const std::string& message, bool isError) {
        Problem problem{message, isError, std::nullopt};
        if (auto path = JsonPath::fromMessage(message, knownFiles)) problem.path = s.document.resolve(*path);
        problems.push_back(std::move(problem));
    };
    for (const auto& message : report.errors) add(message, true);
    for (const auto& message : report.warnings) add(message, false);
    s.runProblems = problems;
    s.problems = std::move(problems);

    if (s.loadResult->module) {
        // The index shares the loaded module with the result it came from.
        std::shared_ptr<const GameModule> module(s.loadResult, &*s.loadResult->module);
        PathSet jsonFiles(s.document.filePaths().begin(), s.document.filePaths().end());
        s.references = References(std::move(module), &s.document.assets(), &s.builtinFiles, std::move(jsonFiles));
    }

    s.validatedRevision = revision;
    s.validating = false;
    if (!s.disposed) notify();
}

void EditorSession::failed(const std::string& error) {
    // A run that breaks must not take the editor down. The result, the index
    // and the validated revision stay as they were, so the next change tries
    // again; the failure is shown in front of the last run's problems.
    State& s = *s_;
    s.problems.clear();
    s.problems.push_back(Problem{"validation failed: " + error, true, std::nullopt});
    s.problems.insert(s.problems.end(), s.runProblems.begin(), s.runProblems.end());
    s.validating = false;
    if (!s.disposed) notify();
}

} // namespace kestrune
