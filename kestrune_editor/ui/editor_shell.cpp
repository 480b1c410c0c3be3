/*
 * Builds the editor's main window around one open session and keeps it in step with that session.
 * User actions arrive as signals or shortcuts, pass through `guarded`, and change the session or
 * the set of expanded rows. The session then calls the listener, and `rebuild` reads everything
 * afresh: title, undo buttons, tree rows, page, banner and problems panel. The page is chosen from
 * the selected node and is replaced when its identity string changes, otherwise just refreshed.
 * Which rows are expanded is known here and not to the session, so code that alters it calls
 * `rebuild` itself.
 */
#include "kestrune_editor/ui/editor_shell.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/doc/gen_marks.hpp"
#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/art_page.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/map/dungeon_editor.hpp"
#include "kestrune_editor/ui/map/map_editor.hpp"
#include "kestrune_editor/ui/map/resize_map_dialog.hpp"
#include "kestrune_editor/ui/forms/entity_form.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/map/arena_editor.hpp"
#include "kestrune_editor/ui/map/cutscene_editor.hpp"
#include "kestrune_editor/ui/module_commands.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "kestrune_editor/ui/names_dialog.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/portrait_save_steps.hpp"
#include "kestrune_editor/ui/problems_panel.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/shell/creation_command.hpp"
#include "kestrune_editor/ui/shell/generator_command.hpp"
#include "kestrune_editor/ui/shell/entity_commands.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"
#include "kestrune_editor/ui/terms_page.hpp"

namespace kestrune {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The room kept around a stop that Tab scrolls into view, so that some of
// what stands beside it shows too.
constexpr int kFocusContext = 24;

// A one-pixel line filled with the palette's Mid colour. The frame shape is off, so the line shows
// through its filled background, which is why auto-fill is turned on and the colour goes into the
// Window role.
QFrame* divider(QWidget* parent, bool vertical) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
    line->setPalette(palette);
    if (vertical) {
        line->setFixedWidth(1);
    } else {
        line->setFixedHeight(1);
    }
    return line;
}

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer leads into the given vector, so it must not be kept past a rebuild of the tree; code
// that runs later holds a key or a copied path instead.
const TreeNode* findByKey(const std::vector<TreeNode>& nodes, const std::string& key) {
    for (const TreeNode& node : nodes) {
        if (node.key() == key) return &node;
        if (const TreeNode* found = findByKey(node.children, key)) return found;
    }
    return nullptr;
}

// Searching backwards from position 0 can match at the very start and nowhere else: "maps/a.json"
// with "maps/" gives 0 and so true, while "old/maps/a.json" gives no match without scanning the
// rest.
bool startsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// The arrow that marks a menu button stands in the button's padding, clear
// of its text.
void makeRoomForMenuArrow(QToolButton* button) {
    button->setStyleSheet(button->styleSheet() + "QToolButton { padding-right: 8px; }");
}

} // namespace

// Holds the session by reference, so the session has to outlive this widget. The widgets are made
// first, then connected, and the first `rebuild` comes last.
EditorShell::EditorShell(EditorSession& session, ShellServices services, std::function<void()> onClose,
                         QWidget* parent)
    : QWidget(parent), session_(session), services_(std::move(services)), onClose_(std::move(onClose)) {
    setObjectName("editor-shell");
    // The window is no Tab stop of its own, which would show nothing: Tab
    // goes round its controls.
    setFocusPolicy(Qt::ClickFocus);
    // The default asker is put in place before the services are handed to the module commands and
    // before any dialog code dereferences `services_.asker`, which none of it checks for null.
    if (!services_.asker) services_.asker = std::make_shared<DialogAsker>();
    commands_ = std::make_unique<ModuleCommands>(session_, services_, this,
                                                 [this](const QString& text, int ms) { snack(text, ms); });
    makeEntityCommands();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTopBar(layout);
    layout->addWidget(divider(this, false));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    tree_ = new ModuleTreeView(this);
    tree_->setFixedWidth(treeWidth);
    body->addWidget(tree_);
    body->addWidget(divider(this, true));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    pageArea_ = new QWidget(this);
    pageArea_->setObjectName("page-area");
    pageLayout_ = new QVBoxLayout(pageArea_);
    pageLayout_->setContentsMargins(0, 0, 0, 0);
    pageLayout_->setSpacing(0);
    right->addWidget(pageArea_, 1);
    right->addWidget(divider(this, false));
    problems_ = new ProblemsPanel(this);
    right->addWidget(problems_);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    message_ = new MessageLine(this);

    // The handlers capture `key` by reference inside a second lambda. That holds because `guarded`
    // runs its command before it returns.
    connect(tree_, &ModuleTreeView::toggleRequested, this,
            [this](const QString& key) { guarded([&] { toggle(key.toStdString()); }); });
    connect(tree_, &ModuleTreeView::selectRequested, this,
            [this](const QString& key) { guarded([&] { clickRow(key.toStdString()); }); });
    // The key is not needed: the page on show belongs to the selected node, and opening a row just
    // moves the keyboard into that page.
    connect(tree_, &ModuleTreeView::openRequested, this, [this](const QString&) { focusPage(); });
    connect(tree_, &ModuleTreeView::addRequested, this,
            [this](const QString& key) { guarded([&] { addTo(key.toStdString()); }); });
    connect(tree_, &ModuleTreeView::moreRequested, this, [this](const QString& key, const QPoint& at) {
        guarded([&] { openEntityMenu(key.toStdString(), at); });
    });
    connect(problems_, &ProblemsPanel::problemClicked, this,
            [this](const Problem& problem) { guarded([&] { clickProblem(problem); }); });
    bindShortcuts();

    // Registered after every widget exists, because `rebuild` dereferences the title, the tool
    // buttons, the tree and the problems panel without checks. The session calls listeners on
    // changes, so the first fill needs the direct call that follows.
    listener_ = session_.addListener([this] { rebuild(); });
    rebuild();
}

// The listener captures this widget, so it has to be gone before the widget is, or the next change
// would call into a destroyed object.
EditorShell::~EditorShell() { session_.removeListener(listener_); }

// Keeps a pointer to the wizard, not a copy, so the wizard must live until the dialog has run. A
// window not yet visible leaves it pending for `showEvent`; a second call before it has started
// replaces both the wizard and its preset.
void EditorShell::setWizard(const Wizard& wizard, Json preset) {
    wizard_ = &wizard;
    wizardPreset_ = std::move(preset);
    if (isVisible()) scheduleWizard();
}

void EditorShell::scheduleWizard() {
    // Once the first frame is up, so that the dialog opens over the window.
    QTimer::singleShot(0, this, [this] {
        // Two timers may be waiting, for example after `setWizard` is called twice on a visible
        // window. The first to fire takes the wizard and clears the field, and the second finds
        // null and stops.
        if (wizard_ == nullptr) return;
        // Cleared before the dialog opens, so that a show event arriving while the dialog is up
        // does not schedule the same wizard again.
        const Wizard* wizard = std::exchange(wizard_, nullptr);
        const Json preset = std::move(wizardPreset_);
        guarded([this, wizard, &preset] { generate(*wizard, preset); });
    });
}

// Shared by the Generate menu, Regenerate and a wizard set from outside. The hooks are how the
// command reaches back into the window: one reveals a path and opens the tree down to it, the
// other shows a message.
void EditorShell::generate(const Wizard& wizard, const Json& preset) {
    GeneratorCommandHooks hooks;
    hooks.show = [this](const JsonPath& path) { showPath(path); };
    hooks.message = [this](const std::string& text, int ms) { snack(qs(text), ms); };
    runGeneratorCommand(this, session_, *services_.asker, wizard, preset, hooks);
}

// Runs the generator behind the selected root node again, starting from the answers of its
// recorded run. It repeats the tests that `rebuildBanner` makes before offering the button, and
// returns silently if one fails: no selection, a path below the root, no recorded run, or a tool
// without a generator.
void EditorShell::regenerate() {
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path || !node->path->isRoot()) return;
    const auto mark = marks().at(*node->path);
    if (!mark || mark->run == nullptr) return;
    const Wizard* generator = generatorForTool(mark->run->tool);
    if (generator == nullptr) return;
    // Copied: the run lives in the marks, which the run's result replaces.
    const Json preset = regeneratePreset(*mark->run);
    generate(*generator, preset);
}

void EditorShell::create(const Wizard& wizard) {
    // A map's own group rows (its people, its events) lie in the map too.
    const TreeNode* selected = session_.selected();
    std::optional<JsonPath> at;
    // With nothing selected, `at` stays empty and the preset is built without a place. A row that
    // has its own path uses it, and a row without one falls back to the list it adds to.
    if (selected != nullptr) at = selected->path ? selected->path : selected->addTo;
    const Json preset = creationPreset(at);
    runCreationCommand(this, session_, *services_.asker, wizard, preset, [this](const JsonPath& path) { showPath(path); });
}

void EditorShell::portrait() {
    // The dialog can outlive the window, so the guarded pointer is checked before `snack` touches
    // a member. An empty answer shows no message.
    const QPointer<EditorShell> self(this);
    const auto message = makePortrait(this, session_, *services_.asker);
    if (self && message) snack(qs(*message), resultMessageMs);
}

// Fills the top bar from left to right; the title takes the stretch, which pushes the tools to the
// right edge. The undo, redo and save buttons are kept as members because `rebuild` enables and
// disables them, while the others stay enabled.
void EditorShell::buildTopBar(QVBoxLayout* layout) {
    auto* top = new QWidget(this);
    top->setObjectName("top-bar");
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(16, 6, 10, 6);
    bar->setSpacing(2);
    title_ = makeHeading(QString(), top, 2);
    title_->setObjectName("module-title");
    bar->addWidget(title_, 1);

    QToolButton* create = addTool(bar, "new-menu", static_cast<int>(IconKind::wand), "Create with a wizard");
    create->setText(" New…");
    create->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    create->setPopupMode(QToolButton::InstantPopup);
    auto* createMenu = new QMenu(create);
    for (const Wizard* wizard : allWizards()) {
        const QString label = QString::fromStdString(wizard->title);
        QAction* item = createMenu->addAction(label);
        item->setObjectName("wizard:" + label.toLower());
        // `this->` is required: the local button named `create` hides the method. The lambda keeps
        // the wizard's pointer for as long as the menu exists, so the listed wizards must live at
        // least that long.
        connect(item, &QAction::triggered, this, [this, wizard] { guarded([this, wizard] { this->create(*wizard); }); });
    }
    create->setMenu(createMenu);
    makeRoomForMenuArrow(create);
    QToolButton* generate =
        addTool(bar, "generate-menu", static_cast<int>(IconKind::sparkle), "Let the editor generate content");
    generate->setText(" Generate…");
    generate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    generate->setPopupMode(QToolButton::InstantPopup);
    auto* generateMenu = new QMenu(generate);
    for (const Wizard* generator : allGenerators()) {
        const QString label = QString::fromStdString(generatorMenuLabel(*generator));
        QAction* item = generateMenu->addAction(label);
        // The last character of the label is dropped, so that a label such as "Cave…" gives the
        // object name "generator:cave" without the ellipsis.
        item->setObjectName("generator:" + label.chopped(1).toLower());
        connect(item, &QAction::triggered, this,
                [this, generator] {
                    guarded([this, generator] {
                        // The selection is read when the item is chosen, not when the menu is
                        // built, so the preset fits the node selected at that moment. With no
                        // selection the generator gets no path.
                        const TreeNode* node = session_.selected();
                        this->generate(*generator, menuPreset(*generator, node != nullptr ? node->path : std::nullopt));
                    });
                });
    }
    generateMenu->addSeparator();
    QAction* portraitItem = generateMenu->addAction(QString::fromUtf8("Portrait…"));
    portraitItem->setObjectName("portrait");
    connect(portraitItem, &QAction::triggered, this, [this] { guarded([this] { portrait(); }); });
    QAction* names = generateMenu->addAction("Names…");
    names->setObjectName("names");
    connect(names, &QAction::triggered, this, [this] {
        // The module file is looked up at the click, so the dialog gets the document's current
        // content and not what it held when the bar was built.
        guarded([this] { NamesDialog::showFor(this, session_.document().file("module.json")); });
    });
    generate->setMenu(generateMenu);
    makeRoomForMenuArrow(generate);
    bar->addSpacing(8);

    undo_ = addTool(bar, "undo", static_cast<int>(IconKind::undo), "Undo");
    connect(undo_, &QToolButton::clicked, this, [this] { guarded([this] { session_.undo(); }); });
    redo_ = addTool(bar, "redo", static_cast<int>(IconKind::redo), "Redo");
    connect(redo_, &QToolButton::clicked, this, [this] { guarded([this] { session_.redo(); }); });
    save_ = addTool(bar, "save", static_cast<int>(IconKind::save), "Save (Ctrl+S)");
    connect(save_, &QToolButton::clicked, this, [this] { guarded([this] { commands_->save(); }); });
    QToolButton* play = addTool(bar, "play-test", static_cast<int>(IconKind::play),
                                "Play-test (saves, then starts the game with this module)");
    connect(play, &QToolButton::clicked, this, [this] { guarded([this] { commands_->playTest(); }); });
    QToolButton* pack =
        addTool(bar, "pack", static_cast<int>(IconKind::package), "Pack into a module package (.zip)");
    connect(pack, &QToolButton::clicked, this, [this] { guarded([this] { commands_->pack(); }); });
    QToolButton* close = addTool(bar, "close-module", static_cast<int>(IconKind::close), "Close module");
    connect(close, &QToolButton::clicked, this, [this] { guarded([this] { closeModule(); }); });
    layout->addWidget(top);
}

// Makes one flat icon button and appends it to the bar. The icon kind travels as an int and is
// cast back here, so callers must pass a value of `IconKind`. The icon takes its colour from the
// palette once, when the button is made.
QToolButton* EditorShell::addTool(QHBoxLayout* bar, const char* name, int icon, const QString& tooltip) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(makeIcon(static_cast<IconKind>(icon), palette().color(QPalette::ButtonText)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    // A Tab stop (which Space and Enter press, a menu button dropping its
    // menu) that only Tab reaches, so that a click leaves no focus ring.
    button->setFocusPolicy(Qt::TabFocus);
    // As plain as the other controls' marks: the style's own is faint here.
    showFocusRing(button);
    bar->addWidget(button);
    return button;
}

void EditorShell::bindShortcuts() {
    // Bound for the whole window; a held key repeats its action.
    const auto bind = [this](const char* keys, std::function<void()> action) {
        // The shortcut is a child of this widget and goes away with it. The action is moved into
        // the connection, since `bind` returns long before the keys are pressed.
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this, [this, action = std::move(action)] { guarded(action); });
    };
    // A shortcut does not follow the enabled state of the undo button, so the history is asked
    // here. Without the test, a held Ctrl+Z would keep calling undo after the last step. The two
    // redo shortcuts do the same.
    bind("Ctrl+Z", [this] {
        if (session_.history().canUndo()) session_.undo();
    });
    bind("Ctrl+Y", [this] {
        if (session_.history().canRedo()) session_.redo();
    });
    bind("Ctrl+Shift+Z", [this] {
        if (session_.history().canRedo()) session_.redo();
    });
    // Also with nothing changed, so that the user hears "Nothing to save.".
    bind("Ctrl+S", [this] { commands_->save(); });
}

// The base class moves the focus first, because the scrolling needs the widget that has just
// received it. When it finds no next stop, the result is false and nothing scrolls.
bool EditorShell::focusNextPrevChild(bool next) {
    if (!QWidget::focusNextPrevChild(next)) return false;
    // The stop Tab reached is shown: the form or list it lies in scrolls to it.
    scrollFocusIntoView(QApplication::focusWidget(), this, [](const QScrollArea*) { return kFocusContext; });
    return true;
}

// Runs on each show, but takes the focus on the first one alone: a window hidden and shown again
// leaves the keyboard where it was. A wizard set while the window was hidden is scheduled here.
void EditorShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (wizard_ != nullptr) scheduleWizard();
    if (!focused_) {
        // The tree takes the keyboard on its current or first row, so that
        // the first arrow key moves through the module and the shortcuts
        // work at once.
        focused_ = true;
        tree_->setFocus(Qt::OtherFocusReason);
    }
}

// Written out instead of going through `guarded` because the caller needs an answer: a command
// that throws counts as false.
bool EditorShell::onExitRequested() {
    try {
        return commands_->onExitRequested();
    } catch (const std::exception& error) {
        snack(QString::fromUtf8(error.what()));
    } catch (...) {
    }
    return false;
}

// Puts a bullet before the title while the document has unsaved changes, so "Old Mill" becomes "•
// Old Mill". `rebuild` uses the result for both the heading and the window title.
QString EditorShell::title() const {
    const QString title = qs(session_.title());
    return session_.document().isDirty() ? "• " + title : title;
}

// The barrier between commands and Qt, whose event loop is not made for exceptions passing through
// it from a slot. A failure becomes a message and the window carries on. It calls the command
// directly, so lambdas given to it may capture locals by reference.
void EditorShell::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        snack(QString::fromUtf8(error.what()));
    } catch (...) {
        snack("Something went wrong.");
    }
}

void EditorShell::snack(const QString& text, int milliseconds) {
    // The command objects receive callbacks to this method before the message line is made; a text
    // that comes while there is none is dropped.
    if (message_ != nullptr) message_->showMessage(text, milliseconds);
}

// Called by the session after changes, and directly when the expanded rows change. It may run many
// times in a row, so the page and banner steps keep their widgets when they still fit. An
// exception is logged, not shown, and the steps after the failing one wait for the next call.
void EditorShell::rebuild() {
    // A disposed session has nothing further to show, so the widgets keep their last state.
    if (session_.disposed()) return;
    try {
        const QString title = this->title();
        title_->setText(title);
        window()->setWindowTitle(title);

        const EditHistory& history = session_.history();
        undo_->setEnabled(history.canUndo());
        const auto undoLabel = history.undoLabel();
        // The label and the shortcut appear when there is a step to undo and it has a label, as in
        // "Undo Set … (Ctrl+Z)"; in other cases the tooltip is the bare word. Redo follows the
        // same rule.
        undo_->setToolTip(history.canUndo() && undoLabel ? "Undo " + qs(*undoLabel) + " (Ctrl+Z)" : "Undo");
        redo_->setEnabled(history.canRedo());
        const auto redoLabel = history.redoLabel();
        redo_->setToolTip(history.canRedo() && redoLabel ? "Redo " + qs(*redoLabel) + " (Ctrl+Y)" : "Redo");
        save_->setEnabled(session_.document().isDirty());

        const TreeNode* selected = session_.selected();
        // The selected node is null once its key has left the tree, and then no row is marked as
        // selected. The dirty files and the generation marks are passed along so that rows can
        // reflect them.
        tree_->setRows(treeRows(session_.tree(), expanded_, selected ? std::optional(selected->key()) : std::nullopt,
                                session_.document().dirtyFiles(), &marks()));
        // The page comes before the banner: the banner is inserted at position 0 of the same
        // layout and the page is added at the end, so the banner stands above the page whichever
        // of them was replaced.
        rebuildPage();
        rebuildBanner();
        problems_->refresh(session_);
        // Set on every rebuild because a new selection can switch between a grid page and an
        // ordinary one, and the two give the panel different heights.
        problems_->setFixedHeight(mapOpen() ? problemsHeightBesideGrid : problemsHeight);
    } catch (const std::exception& error) {
        qWarning("main window rebuild failed: %s", error.what());
    }
}

// True for an entry directly in the "arenas" list that exists and is an object. In arenas.json the
// keys ["arenas", 3] pass, ["arenas"] and ["arenas", 3, "name"] fail on their count, and an entry
// that has since been removed fails the lookup.
bool EditorShell::isArena(const JsonPath& path) const {
    const auto& keys = path.keys();
    if (path.file() != "arenas.json" || keys.size() != 2) return false;
    // A path key may be a text or an index, so the variant is tested before it is compared; an
    // index in first place yields null.
    const auto* first = std::get_if<std::string>(&keys[0]);
    if (first == nullptr || *first != "arenas") return false;
    const Json* value = session_.document().get(path);
    return value != nullptr && value->is_object();
}

// The same test as `isArena`, for the "cutscenes" list of cutscenes.json.
bool EditorShell::isScene(const JsonPath& path) const {
    const auto& keys = path.keys();
    if (path.file() != "cutscenes.json" || keys.size() != 2) return false;
    const auto* first = std::get_if<std::string>(&keys[0]);
    if (first == nullptr || *first != "cutscenes") return false;
    const Json* value = session_.document().get(path);
    return value != nullptr && value->is_object();
}

// Tells whether the selection opens one of the grid editors: map, dungeon, arena or cutscene. The
// tests mirror those in `rebuildPage`, so a new grid page has to be added in both places or the
// problems panel gets the wrong height.
bool EditorShell::mapOpen() const {
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path) return false;
    const JsonPath& path = *node->path;
    const std::string& file = path.file();
    if (startsWith(file, "maps/") || startsWith(file, "dungeons/")) {
        const Json* content = session_.document().file(file);
        if (content != nullptr && content->is_object()) return true;
    }
    return isArena(path) || isScene(path);
}

// The node must have a path, which is dereferenced unchecked. Besides serving as a page, the form
// is handed to the map and dungeon editors as their inspector. The hidden keys are copied, an
// absent set counting as empty, and the heading falls back to the node's label when it has no
// title.
ShellPage* EditorShell::makeEntityForm(const TreeNode& node, QWidget* parent) {
    FormServices forms;
    forms.session = &session_;
    forms.report = [this](const QString& text) { snack(text); };
    forms.quickName = services_.quickName;
    std::set<std::string> hidden = node.hiddenKeys != nullptr ? *node.hiddenKeys : std::set<std::string>{};
    return new EntityForm(std::move(forms), *node.path, node.fields, std::move(hidden),
                          qs(node.title.value_or(node.label)), parent);
}

void EditorShell::rebuildPage() {
    const TreeNode* node = session_.selected();
    // The branches below fill in two things: a string that says which page belongs to the
    // selection, and a function that builds it. Nothing is built until the string has been
    // compared with that of the page on show.
    QString identity;
    std::function<ShellPage*()> make;
    // The two named pages are tested before the path, so a node that carries such a page name gets
    // that page whether or not it has a path.
    if (node != nullptr && node->page == "terms") {
        identity = "page:terms";
        make = [this] { return new TermsPage(session_, pageArea_); };
    } else if (node != nullptr && node->page == "art") {
        identity = "page:art";
        make = [this] {
            auto* page =
                new ArtPage(session_, services_.asker, [this](const QString& text) { snack(text); }, pageArea_);
            page->setPortraitMaker([this](QWidget* opener, const std::optional<std::string>& id) {
                // Re-making a picture opens with the answers of its own run.
                std::optional<PortraitAnswers> start;
                if (id) start = portraitStartFor(session_, *id);
                const auto message = makePortrait(opener, session_, *services_.asker, start);
                // Passes the message back to the art page instead of showing it here. No `this` is
                // touched after the dialog closes, so this lambda needs no guarded pointer.
                return message ? std::optional<QString>(qs(*message)) : std::nullopt;
            });
            return page;
        };
    } else if (node == nullptr || !node->path) {
        identity = "none";
        make = [this] { return new MessagePage("Select an entry in the tree.", pageArea_); };
    } else {
        const JsonPath path = *node->path;
        const Json* content = session_.document().file(path.file());
        // A map or dungeon file that is missing or does not hold an object cannot feed a grid
        // editor, so such a node falls through to the entity form.
        const bool objectFile = content != nullptr && content->is_object();
        if (startsWith(path.file(), "maps/") && objectFile) {
            // The identity names the file and not the node. Moving from one node to another inside
            // maps/a.json gives "map:maps/a.json" both times, so the map editor stays open and is
            // refreshed.
            identity = "map:" + qs(path.file());
            make = [this, path] {
                return new MapEditor(
                    session_, path.file(), [this](const JsonPath& shown) { showPath(shown); },
                    [this](const std::string& text) { snack(qs(text)); },
                    [this](const TreeNode& shown, QWidget* parent) { return makeEntityForm(shown, parent); },
                    [](QWidget* parent, ResizeMapForm form, const std::vector<std::string>& tiles) {
                        return ResizeMapDialog::ask(parent, std::move(form), tiles);
                    },
                    pageArea_);
            };
        } else if (startsWith(path.file(), "dungeons/") && objectFile) {
            identity = "dungeon:" + qs(path.file());
            make = [this, file = path.file()] {
                DungeonEditorHooks hooks;
                hooks.show = [this](const JsonPath& shown) { showPath(shown); };
                hooks.message = [this](const QString& text) { snack(text); };
                hooks.inspector = [this](const TreeNode& shown, QWidget* parent) { return makeEntityForm(shown, parent); };
                return new DungeonEditor(session_, file, std::move(hooks), pageArea_);
            };
        } else if (isArena(path)) {
            // Here the identity is the whole path, because all arenas share one file: going from
            // one arena to the next must build a new editor.
            identity = "arena:" + qs(path.toString());
            make = [this, path] {
                FormServices forms;
                forms.session = &session_;
                forms.report = [this](const QString& text) { snack(text); };
                forms.quickName = services_.quickName;
                return new ArenaEditor(
                    session_, path, std::move(forms),
                    [this](const std::string& text, int ms) { snack(qs(text), ms); }, pageArea_);
            };
        } else if (isScene(path)) {
            identity = "scene:" + qs(path.toString());
            make = [this, path] {
                FormServices forms;
                forms.session = &session_;
                forms.report = [this](const QString& text) { snack(text); };
                forms.quickName = services_.quickName;
                // The play test runs on its own; the page neither waits for
                // it nor hears of its outcome.
                return new CutsceneEditor(
                    session_, path, std::move(forms),
                    [this](const std::string& id) { guarded([&] { commands_->playTest(id); }); }, pageArea_);
            };
        } else {
            identity = qs(node->key());
            // Captures the raw node pointer. This works because `make` is called before this
            // method returns, while the tree is unchanged; the function must not be stored for
            // later.
            make = [this, node] { return makeEntityForm(*node, pageArea_); };
        }
    }
    // The same page is still wanted, so it is told to read the session again. Keeping the widget
    // keeps what lives in it, such as the keyboard focus, while the user edits.
    if (page_ != nullptr && identity == pageIdentity_) {
        page_->refresh();
        return;
    }
    // Built before the old page is touched. If a constructor throws, the old page and its identity
    // stay as they were, and the next rebuild tries again.
    ShellPage* next = make();
    next->setObjectName("page");
    next->setProperty("identity", identity);
    if (page_ != nullptr) {
        pageLayout_->removeWidget(page_);
        page_->hide();
        // Deleted later, not at once, because this rebuild may have been set off by a signal from
        // the old page, whose code is then still running. Hiding it first takes it out of sight in
        // the meantime.
        page_->deleteLater();
    }
    page_ = next;
    pageIdentity_ = identity;
    pageLayout_->addWidget(page_, 1);
    page_->show();
}

void EditorShell::rebuildBanner() {
    QString text;
    bool again = false;
    const TreeNode* node = session_.selected();
    if (node != nullptr && node->path) {
        if (const auto mark = marks().at(*node->path)) {
            text = "Generated (" + qs(mark->summary()) + ").";
            if (mark->edited) text += " Your edits make it yours: Regenerate asks first.";
            // Regenerating is offered at the root of a file, not on a single generated entry, and
            // then only when the run is recorded and its tool still has a generator.
            again = node->path->isRoot() && mark->run != nullptr && generatorForTool(mark->run->tool) != nullptr;
        }
    }
    // The banner's identity is its text plus a mark for the button, so a banner that gains or
    // loses Regenerate is rebuilt even when the words are the same. An unchanged one is left
    // alone, which keeps the focus on its button through a rebuild.
    const QString identity = again ? text + "\nregenerate" : text;
    if (identity == bannerText_) return;
    bannerText_ = identity;
    if (banner_ != nullptr) {
        pageLayout_->removeWidget(banner_);
        // Out of sight and out of the Tab cycle at once, not only when it goes.
        banner_->hide();
        banner_->deleteLater();
        banner_ = nullptr;
    }
    // With no mark on the selected node the old banner has been taken down above and no new one is
    // made.
    if (text.isEmpty()) return;
    banner_ = new QWidget(pageArea_);
    banner_->setObjectName("gen-banner");
    banner_->setAutoFillBackground(true);
    QPalette tinted = banner_->palette();
    QColor tint = accentColor();
    tint.setAlphaF(0.14f);
    tinted.setColor(QPalette::Window, tint);
    banner_->setPalette(tinted);
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(14, 8, 14, 8);
    auto* icon = new QLabel(banner_);
    icon->setPixmap(iconPixmap(IconKind::sparkle, 16, accentColor(), devicePixelRatioF()));
    row->addWidget(icon);
    auto* label = new QLabel(text, banner_);
    label->setObjectName("gen-banner-text");
    // Plain text keeps Qt from reading characters in the summary as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    if (again) {
        auto* button = new QPushButton(QString::fromUtf8("Regenerate…"), banner_);
        button->setObjectName("gen-regenerate");
        button->setFlat(true);
        showFocusRing(button);
        connect(button, &QPushButton::clicked, this, [this] { guarded([this] { regenerate(); }); });
        row->addWidget(button);
        // Tab reaches the banner where it stands: after the tree, before the page.
        setTabOrder(tree_, button);
    }
    pageLayout_->insertWidget(0, banner_);
}

// The reference, and run pointers taken from it, hold until this is called after the document's
// revision has changed, because the cache is then replaced. Copy what must outlast an edit.
GenMarks& EditorShell::marks() {
    // Built at most once per revision, however many rows and banners ask.
    if (!marksCache_ || marksCache_->revision() != session_.document().revision()) {
        marksCache_ = std::make_unique<GenMarks>(session_.document());
    }
    return *marksCache_;
}

// Used after something was created or generated. The result of `reveal` is ignored, so a path
// without a node leaves the selection as it is and shows no message. The target itself is opened
// too, so that its children are in view.
void EditorShell::showPath(const JsonPath& path) {
    session_.reveal(path);
    expandTo(path, true);
}

// Opens the rows above the node that holds the path, and that node too if `openSelf` is set and it
// has children. For the keys ["npcs", 2, "name"], the nodes at [], ["npcs"] and ["npcs", 2] all
// hold the path; the last is the target, so the first two are expanded. Rows already open stay
// open.
void EditorShell::expandTo(const JsonPath& path, bool openSelf) {
    // A node is the target when its path holds the path and nothing below
    // it holds the path more closely: the node the path would reveal.
    const auto holds = [&path](const TreeNode& node) {
        if (!node.path || node.path->file() != path.file()) return false;
        const auto& keys = node.path->keys();
        const auto& wanted = path.keys();
        // The node's keys must be a leading part of the wanted ones. The length is compared first,
        // since `std::equal` would otherwise read past the end of the shorter list.
        return keys.size() <= wanted.size() && std::equal(keys.begin(), keys.end(), wanted.begin());
    };
    const auto isTarget = [&holds](const TreeNode& node) {
        if (!holds(node)) return false;
        for (const TreeNode* below : node.descendants()) {
            if (holds(*below) && below->path->keys().size() > node.path->keys().size()) return false;
        }
        return true;
    };
    const std::function<bool(const TreeNode&)> visit = [&](const TreeNode& node) {
        const bool target = isTarget(node);
        bool below = false;
        // The visit stands before `||` so that it runs for each child; the other way round, the
        // children after the first hit would be skipped.
        for (const TreeNode& child : node.children) below = visit(child) || below;
        if (below || (target && openSelf && !node.children.empty())) expanded_.insert(node.key());
        return target || below;
    };
    for (const TreeNode& node : session_.tree()) visit(node);
    // Needed even after `reveal` has notified, because the rows drawn then did not yet include the
    // keys added here.
    rebuild();
}

void EditorShell::toggle(const std::string& key) {
    // Erasing reports how many keys were removed: 1 closes an open row, and 0 means it was closed,
    // so the key is added.
    if (!expanded_.erase(key)) expanded_.insert(key);
    rebuild();
}

void EditorShell::clickRow(const std::string& key) {
    const TreeNode* node = findByKey(session_.tree(), key);
    if (node == nullptr) return;
    // A row with neither a path nor a page is a pure group with nothing to edit, so a click folds
    // or unfolds it and the selection stays. Other rows are selected, and the session's
    // notification does the redrawing.
    if (!node->path && !node->page) {
        toggle(key);
        return;
    }
    session_.select(node);
}

// Moves the keyboard into the page: to the widget the page names, else to the first visible,
// enabled Tab stop inside it. If there is none, the focus stays where it was.
void EditorShell::focusPage() {
    if (page_ == nullptr) return;
    if (QWidget* target = page_->keyboardTarget()) {
        target->setFocus(Qt::TabFocusReason);
        return;
    }
    // The focus chain is a ring through the whole window, not just the page. Hence the ancestor
    // test, and the walk ends when it comes back round to the page.
    for (QWidget* w = page_->nextInFocusChain(); w != page_ && w != nullptr; w = w->nextInFocusChain()) {
        if (page_->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EditorShell::clickProblem(const Problem& problem) {
    if (!problem.path) return;
    // Copied because `reveal` notifies, and the rebuild that follows refreshes the panel the
    // problem came from, while the path is still needed afterwards.
    const JsonPath path = *problem.path;
    if (!session_.reveal(path)) snack("No editor for " + qs(path.toString()));
    // Opens the rows leading to the node but leaves the node itself folded. It runs even when
    // nothing could be selected.
    expandTo(path, false);
}

void EditorShell::closeModule() {
    // Asks about unsaved changes first, and a refusal ends it there. The callback is the last
    // step, so nothing here touches the window after it.
    if (commands_->confirmDiscard() && onClose_) onClose_();
}

void EditorShell::makeEntityCommands() {
    // Each question answers "dismissed" when the window went away while it
    // was open, so that the command stops there.
    EntityCommandHooks hooks;
    hooks.show = [this](const JsonPath& path) { showPath(path); };
    hooks.message = [this](const std::string& text) { snack(QString::fromStdString(text)); };
    hooks.expand = [this](const std::string& key) {
        expanded_.insert(key);
        rebuild();
    };
    hooks.confirmDelete = [this](const std::string& title, const std::string& text) {
        QPointer<EditorShell> self(this);
        const bool yes =
            services_.asker->confirmDelete(this, QString::fromStdString(title), QString::fromStdString(text));
        return !self.isNull() && yes;
    };
    hooks.askRename = [this](const std::string& id, const std::set<std::string>& taken, int64_t count) {
        QPointer<EditorShell> self(this);
        std::optional<std::string> answer = services_.asker->renameId(this, id, taken, count);
        return self.isNull() ? std::nullopt : answer;
    };
    hooks.askNewPlace = [this](bool isMap, const std::set<std::string>& taken) {
        QPointer<EditorShell> self(this);
        std::optional<NewPlaceAnswer> answer = services_.asker->newPlace(this, isMap, taken);
        return self.isNull() ? std::nullopt : answer;
    };
    // The hook is set only if the services can run wizards; otherwise it stays empty.
    if (services_.runWizard) {
        hooks.runWizard = [this](CreationWizard wizard, const Json& preset) -> std::optional<JsonPath> {
            QPointer<EditorShell> self(this);
            std::optional<JsonPath> shown = services_.runWizard(this, session_, wizard, preset, true);
            return self.isNull() ? std::nullopt : shown;
        };
    }
    entities_ = std::make_unique<EntityCommands>(session_, std::move(hooks));
}

// A key that is no longer in the tree is ignored.
void EditorShell::addTo(const std::string& key) {
    if (const TreeNode* node = findByKey(session_.tree(), key)) entities_->add(*node);
}

void EditorShell::openEntityMenu(const std::string& key, const QPoint& at) {
    const TreeNode* node = findByKey(session_.tree(), key);
    if (node == nullptr || !node->path) return;
    // The path is copied out of the node because `popup` returns at once and the choice comes
    // later, when the tree may have been rebuilt and the node's pointer be stale. The menu deletes
    // itself when it closes.
    const JsonPath path = *node->path;
    const auto items = EntityCommands::entityMenu(session_.document(), path);
    if (items.empty()) return;
    auto* menu = new QMenu(this);
    menu->setObjectName("entity-menu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const EntityMenuItem& item : items) {
        QAction* action = menu->addAction(QString::fromStdString(item.label));
        action->setObjectName(QString::fromStdString("entity-menu:" + item.action));
        connect(action, &QAction::triggered, this,
                [this, path, choice = item.action] { guarded([&] { entities_->entityAction(path, choice); }); });
    }
    menu->popup(at);
}

} // namespace kestrune
