/*
 * Switches one window between the welcome page and the editor for a single open module. Picking,
 * creating and the starting folder all end in open(), which builds document, session and shell in
 * that order and turns a failure into error_ for the welcome page; closeSession() takes them down
 * and brings the page back. The shell works on a session it does not own, so in both teardown
 * paths the session must outlive it. refreshWelcome() pushes recent_, error_ and loading_ to the
 * page and has to follow a change to them.
 */
#include "kestrune_editor/ui/editor_home.hpp"

#include <exception>
#include <iostream>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/new_module.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/qt_session_timer.hpp"
#include "kestrune_editor/ui/welcome_page.hpp"
#include "kestrune_engine/data/file_path.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"

namespace kestrune {

namespace {

// Cut off manifest keys in builtinFiles(): packages/kestrune_engine/a/b.png becomes a/b.png.
constexpr std::string_view kEnginePrefix = "packages/kestrune_engine/";
const char* const kAppTitle = "Kestrune Module Editor";

} // namespace

HomeServices HomeServices::standard() {
    HomeServices services;
    services.shell = ShellServices::standard();
    services.recent = std::make_shared<RecentStore>();
    services.assetRoot = findAssetRoot(toFsPath(QCoreApplication::applicationDirPath().toStdString()));
    services.makeTimer = [] { return std::make_unique<QtSessionTimer>(); };
    return services;
}

EditorHome::EditorHome(std::optional<std::string> folder, HomeServices services, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), services_(std::move(services)) {
    setObjectName("editor-home");
    setWindowTitle(kAppTitle);
    // pickFolder(), newModule() and open() use these two services without testing them, so gaps
    // are filled here; a missing recent store is made later, by recentStore().
    if (!services_.shell.asker) services_.shell.asker = std::make_shared<DialogAsker>();
    if (!services_.makeTimer) services_.makeTimer = [] { return std::make_unique<QtSessionTimer>(); };
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    welcome_ = new WelcomePage(this);
    layout_->addWidget(welcome_);
    welcome_->onPickFolder = [this] { pickFolder(); };
    welcome_->onNew = [this] { newModule(false); };
    welcome_->onGenerate = [this] { newModule(true); };
    welcome_->onOpen = [this](const std::string& path) { open(path); };
    welcome_->onForget = [this](const std::string& path) { forget(path); };
    refreshWelcome();
}

// The default order would be the reverse: session_, a member, is destroyed before QWidget's
// destructor deletes the child shell.
EditorHome::~EditorHome() {
    // The main window listens to the session, so it goes first.
    delete shell_;
    shell_ = nullptr;
    session_.reset();
}

RecentStore& EditorHome::recentStore() {
    if (!services_.recent) services_.recent = std::make_shared<RecentStore>();
    return *services_.recent;
}

void EditorHome::start() {
    recent_ = recentStore().load();
    if (folder_) {
        // The folder opens once the window is up; meanwhile the welcome
        // page shows its progress bar.
        loading_ = true;
        refreshWelcome();
        QPointer<EditorHome> self(this);
        const std::string folder = *folder_;
        // While this call is pending, loading_ makes newModule() return at once; open() itself
        // tests only session_, so the delayed call gets through.
        QTimer::singleShot(0, this, [self, folder] {
            if (self) self->open(folder);
        });
        return;
    }
    refreshWelcome();
}

void EditorHome::refreshWelcome() { welcome_->showState(recent_, error_, loading_); }

void EditorHome::open(const std::string& path) {
    if (session_) return;
    loading_ = true;
    error_.reset();
    refreshWelcome();
    try {
        DirectoryFileStore store(path);
        const auto files = store.list();
        if (!files.contains("module.json")) throw std::runtime_error("No module.json in " + path);
        ModuleDocument document = ModuleDocument::open(store);
        // Must run before the session is made: the first call also fills assets_, which the next
        // line passes on, and the order in which arguments are evaluated is not fixed.
        const EditorSession::PathSet& builtin = builtinFiles();
        auto session = std::make_unique<EditorSession>(std::move(document), builtin, services_.makeTimer(), assets_);
        auto* shell = new EditorShell(*session, services_.shell, [this] { closeSession(); }, this);
        recent_ = recentStore().add(store.root());
        session_ = std::move(session);
        shell_ = shell;
        welcome_->hide();
        layout_->addWidget(shell_);
        shell_->show();

        // The art loads after the window shows, and only for this window's
        // session: a module closed before then loads nothing.
        QPointer<EditorShell> window(shell_);
        QTimer::singleShot(0, shell_, [window] {
            if (!window) return;
            // This runs from the event loop, outside the try block of open(), so it needs its own
            // handler; art that fails to load leaves the module open.
            try {
                window->session().loadArt();
            } catch (const std::exception& failure) {
                std::cerr << "art loading failed: " << failure.what() << '\n';
            }
        });
    } catch (const std::exception& failure) {
        error_ = failure.what();
    } catch (...) {
        error_ = "The folder could not be opened.";
    }
    loading_ = false;
    refreshWelcome();
}

std::optional<std::string> EditorHome::recentParent() const {
    if (recent_.empty()) return std::nullopt;
    // "/games/mods/cave" has its last slash at index 11 and gives "/games/mods"; an entry without
    // a slash has no parent to offer.
    const std::size_t slash = recent_.front().rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return recent_.front().substr(0, slash);
}

void EditorHome::pickFolder() {
    // The window may be destroyed while the dialog is up, so self is tested before any member is
    // touched, and this local shared_ptr keeps the asker alive until its call returns.
    const std::shared_ptr<Asker> asker = services_.shell.asker;
    QPointer<EditorHome> self(this);
    const auto folder = asker->moduleFolder(this, pickerStart(recentParent()));
    if (!self || !folder) return;
    open(folder->toStdString());
}

void EditorHome::newModule(bool generate) {
    if (session_ || loading_) return;
    // The dialog proposes the folder that holds the newest recent module.
    const std::optional<std::string> initialParent = recentParent();
    const std::shared_ptr<Asker> asker = services_.shell.asker;
    QPointer<EditorHome> self(this);
    std::optional<NewModuleRequest> request;
    try {
        request = asker->newModule(this, initialParent, generate);
    } catch (const std::exception& failure) {
        if (!self) return;
        error_ = failure.what();
        refreshWelcome();
        return;
    }
    if (!self || !request) return;
    std::string folder;
    try {
        folder = createModuleFolder(*request);
    } catch (const std::exception& failure) {
        error_ = failure.what();
        refreshWelcome();
        return;
    }
    open(folder);
    // open() reports a failure through error_ rather than by throwing, so a null shell_ is the
    // sign that no window came up.
    if (generate && shell_ != nullptr) shell_->setWizard(adventureGenerator(), Json{{"replace", true}});
}

void EditorHome::forget(const std::string& path) {
    recent_ = recentStore().remove(path);
    refreshWelcome();
}

const EditorSession::PathSet& EditorHome::builtinFiles() {
    // An empty set is cached as well, so a missing or failed bundle is not tried again. The cache
    // is never reset, so the returned reference lasts as long as this object.
    if (builtinFilesCache_) return *builtinFilesCache_;
    EditorSession::PathSet files;
    try {
        if (services_.assetRoot) {
            auto bundle = std::make_shared<AssetBundle>(*services_.assetRoot);
            for (const std::string& key : bundle->manifest()) {
                if (key.starts_with(kEnginePrefix)) files.insert(key.substr(kEnginePrefix.size()));
            }
            assets_ = std::move(bundle);
        }
    } catch (const std::exception& failure) {
        // Without a manifest the built-in set stays empty for the whole run.
        std::cerr << "built-in assets unavailable: " << failure.what() << '\n';
        files.clear();
        assets_.reset();
    }
    builtinFilesCache_ = std::move(files);
    return *builtinFilesCache_;
}

void EditorHome::closeSession() {
    if (!shell_ || !session_) return;
    EditorShell* shell = shell_;
    // With shell_ and session_ both emptied, a repeated call returns at the test above, and open()
    // can build the next module while the old window still awaits deletion.
    shell_ = nullptr;
    std::shared_ptr<EditorSession> session(std::move(session_));
    // Cancels the validation timer and drops the listeners, so the hidden window is told of
    // nothing more while it waits to be deleted.
    session->dispose();
    layout_->removeWidget(shell);
    shell->hide();
    // The window may be closing from one of its own buttons: it is deleted
    // once that click is over, and the session is released only after it.
    connect(shell, &QObject::destroyed, [session] {});
    shell->deleteLater();
    setWindowTitle(kAppTitle);
    welcome_->show();
    refreshWelcome();
    // The keyboard was in the main window: it comes back where the page's
    // Tab order starts, not nowhere.
    welcome_->takeKeyboard();
}

// A refusal from onExitRequested() keeps the window open. On acceptance the shell and session stay
// in place until the destructor removes them.
void EditorHome::closeEvent(QCloseEvent* event) {
    if (shell_ != nullptr && !shell_->onExitRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kestrune
