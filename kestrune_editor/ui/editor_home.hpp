#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "kestrune_editor/doc/recent_store.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/shell_services.hpp"

class QVBoxLayout;

namespace kestrune {

class AssetSource;
class EditorShell;
class SessionTimer;
class WelcomePage;

// What the home view reaches outside the module: the main window's
// services, the recent-folder list, where the built-in assets are, and the
// timer each session validates with. `standard()` gives the application's.
struct HomeServices {
    ShellServices shell;
    std::shared_ptr<RecentStore> recent;
    // The built-in asset bundle's folder; none when there is no bundle.
    std::optional<std::filesystem::path> assetRoot;
    std::function<std::unique_ptr<SessionTimer>()> makeTimer;

    // Needs the application object: the bundle is looked for beside the
    // running executable.
    static HomeServices standard();
};

// The application's window: the welcome page until a module is open, then
// the main window over that module's session. It owns the session; the main
// window is made anew for every module and dropped when it closes.
class EditorHome final : public QWidget {
    Q_OBJECT

public:
    EditorHome(std::optional<std::string> folder, HomeServices services, QWidget* parent = nullptr);
    ~EditorHome() override;

    // Reads the recent list and, when a folder was given, starts opening it
    // while the welcome page shows its progress.
    void start();

    // Asks for a new module with the new-module dialog, creates its folder
    // from the template and opens it; a failure shows under the welcome
    // page's buttons.
    void createModule() { newModule(false); }
    // The same in the dialog's generating form: once the new module's window
    // shows, the adventure generator opens over it with "Replace it" ticked.
    void generateModule() { newModule(true); }

    // Opens a module folder; a failure shows under the welcome page's
    // buttons. Does nothing while a module is open.
    void open(const std::string& path);

    const std::vector<std::string>& recent() const { return recent_; }
    const std::optional<std::string>& error() const { return error_; }
    bool loading() const { return loading_; }
    EditorSession* session() const { return session_.get(); }
    EditorShell* shell() const { return shell_; }
    WelcomePage* welcomePage() const { return welcome_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pickFolder();
    // The folder that holds the newest recent module.
    std::optional<std::string> recentParent() const;
    void newModule(bool generate);
    void forget(const std::string& path);
    const EditorSession::PathSet& builtinFiles();
    void closeSession();
    void refreshWelcome();
    RecentStore& recentStore();

    std::optional<std::string> folder_;
    HomeServices services_;
    std::vector<std::string> recent_;
    std::unique_ptr<EditorSession> session_;
    std::optional<std::string> error_;
    bool loading_ = false;
    std::optional<EditorSession::PathSet> builtinFilesCache_;
    std::shared_ptr<const AssetSource> assets_;

    QVBoxLayout* layout_;
    WelcomePage* welcome_;
    EditorShell* shell_ = nullptr;
};

} // namespace kestrune
