#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <QString>
#include <QWidget>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/shell_services.hpp"

class QLabel;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

namespace kestrune {

class EntityCommands;
class GenMarks;
class MessageLine;
class ModuleCommands;
class ModuleTreeView;
class ProblemsPanel;
class ShellPage;
struct Problem;
struct Wizard;
struct TreeNode;

// The main window of one open module: the top bar with the module's title
// and the toolbar, the module tree on the left, and on the right the page of
// the selected tree node above the problems panel. It is made for one
// session and rebuilt from it whenever the session notifies; it keeps only
// view state of its own (which tree groups are open, the generation marks of
// the present revision). The module commands run from its toolbar and
// shortcuts.
class EditorShell final : public QWidget {
    Q_OBJECT

public:
    static constexpr int treeWidth = 300;
    static constexpr int problemsHeight = 190;
    static constexpr int problemsHeightBesideGrid = 120;
    // How long message lines stay.
    static constexpr int messageMs = 3000;
    static constexpr int resultMessageMs = 8000;
    static constexpr int errorMessageMs = 12000;

    // `onClose` closes the module: the owner disposes the session. The
    // session must outlive the window.
    EditorShell(EditorSession& session, ShellServices services, std::function<void()> onClose,
                QWidget* parent = nullptr);
    ~EditorShell() override;

    // Runs the generator once, with the preset, after the window first shows
    // (the adventure generated over a new module).
    void setWizard(const Wizard& wizard, Json preset);

    // The application was asked to quit: asks about unsaved changes; true
    // when it may quit.
    bool onExitRequested();

    // What the window shows, for its owner and for tests.
    QString title() const;
    QString pageIdentity() const { return pageIdentity_; }
    ShellPage* page() const { return page_; }
    const std::set<std::string>& expanded() const { return expanded_; }
    MessageLine* messageLine() const { return message_; }
    EditorSession& session() const { return session_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildTopBar(QVBoxLayout* layout);
    QToolButton* addTool(QHBoxLayout* bar, const char* name, int icon, const QString& tooltip);
    void bindShortcuts();

    void rebuild();
    void rebuildPage();
    // The form of a tree node with fields: the page of an entity, and the
    // inspector of the grid pages.
    ShellPage* makeEntityForm(const TreeNode& node, QWidget* parent);
    void rebuildBanner();
    bool mapOpen() const;
    bool isArena(const JsonPath& path) const;
    bool isScene(const JsonPath& path) const;

    void snack(const QString& text, int milliseconds = messageMs);
    // Selects the node that holds the path and opens the tree down to it.
    void showPath(const JsonPath& path);
    void expandTo(const JsonPath& path, bool openSelf = false);
    GenMarks& marks();

    void toggle(const std::string& key);
    void clickRow(const std::string& key);
    // Gives the keyboard to the page shown.
    void focusPage();
    void clickProblem(const Problem& problem);
    void closeModule();
    // The tree rows' Add button and "More" menu.
    void addTo(const std::string& key);
    void openEntityMenu(const std::string& key, const QPoint& at);
    void makeEntityCommands();
    // "Portrait…": the portrait maker, whose result stays on the message
    // line as long as a generator's.
    void portrait();
    // The generator command: the generator's dialog, its run, and its result
    // revealed and noted on the message line.
    void generate(const Wizard& wizard, const Json& preset);
    // Runs a creation wizard of the New… menu.
    void create(const Wizard& wizard);
    // "Regenerate…" on the banner: the selected file's run again.
    void regenerate();
    void scheduleWizard();
    // Runs a user command; a failure becomes the message line.
    void guarded(const std::function<void()>& command);

    EditorSession& session_;
    ShellServices services_;
    std::function<void()> onClose_;
    std::unique_ptr<ModuleCommands> commands_;
    std::unique_ptr<EntityCommands> entities_;
    EditorSession::ListenerId listener_ = 0;

    std::set<std::string> expanded_{"group:maps/"};
    std::unique_ptr<GenMarks> marksCache_;
    bool focused_ = false;
    const Wizard* wizard_ = nullptr;
    Json wizardPreset_;

    QLabel* title_ = nullptr;
    QToolButton* undo_ = nullptr;
    QToolButton* redo_ = nullptr;
    QToolButton* save_ = nullptr;
    ModuleTreeView* tree_ = nullptr;
    QWidget* pageArea_ = nullptr;
    QVBoxLayout* pageLayout_ = nullptr;
    QWidget* banner_ = nullptr;
    QString bannerText_;
    ShellPage* page_ = nullptr;
    QString pageIdentity_;
    ProblemsPanel* problems_ = nullptr;
    MessageLine* message_ = nullptr;
};

} // namespace kestrune
