#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_app.hpp"
#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/forms/picker_button.hpp"
#include "kestrune_editor/ui/map/map_editor.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/names_dialog.hpp"
#include "kestrune_editor/ui/new_module_dialog.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/portrait_save_steps.hpp"
#include "kestrune_editor/ui/welcome_page.hpp"
#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "kestrune_editor/ui/wizard_run.hpp"
#include "tests/benchmarks/large_module.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

void grab(QWidget& widget, const std::filesystem::path& file) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(150);
    ASSERT_TRUE(widget.grab().save(QString::fromStdString(file.string()))) << file;
}

// Scrolls a wizard dialog's form to one of its rows.
void scrollTo(WizardDialog& dialog, const char* row) {
    auto* form = dialog.findChild<QScrollArea*>("wizard-scroll");
    QWidget* target = dialog.findChild<QWidget*>(row);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(target, nullptr) << row;
    form->ensureWidgetVisible(target);
}

// Moves the keyboard focus with Tab, as the user would, until the widget has
// it, and grabs the window: how it shows which control has the focus.
void grabFocused(QWidget& window, QWidget* target, const std::filesystem::path& file) {
    ASSERT_NE(target, nullptr) << file;
    QApplication::setActiveWindow(&window);
    for (int press = 0; press < 200 && QApplication::focusWidget() != target; ++press) {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), target) << file;
    grab(window, file);
}

// Hovers the cell of the map page shown whose status line is the longest,
// the one that holds the most entrances, events and people, and grabs the
// window: a long hover text must neither widen the window nor stay.
void hoverBusiestCell(QWidget& window, ShellPage* shown, const std::filesystem::path& file) {
    auto* page = dynamic_cast<MapEditor*>(shown);
    ASSERT_NE(page, nullptr) << file;
    const int width = window.width();
    const Json& map = page->model().map();
    Cell busiest{0, 0};
    std::size_t most = 0;
    for (const char* key : {"entrances", "events", "npcs", "objects"}) {
        if (!map.contains(key) || !map.at(key).is_array()) continue;
        for (const Json& entity : map.at(key)) {
            if (!entity.is_object() || !entity.value("x", Json()).is_number_integer() ||
                !entity.value("y", Json()).is_number_integer()) {
                continue;
            }
            const Cell cell{entity.at("x").get<int64_t>(), entity.at("y").get<int64_t>()};
            const std::size_t hits = entitiesAt(map, cell.x, cell.y).size();
            if (hits > most) {
                most = hits;
                busiest = cell;
            }
        }
    }
    ASSERT_GT(most, 0u) << file;
    const double s = page->model().cellSize();
    const QPoint centre(MapCanvas::margin + static_cast<int>((static_cast<double>(busiest.x) + 0.5) * s),
                        MapCanvas::margin + static_cast<int>((static_cast<double>(busiest.y) + 0.5) * s));
    auto* view = page->findChild<PanScrollView*>();
    ASSERT_NE(view, nullptr) << file;
    view->ensureVisible(centre.x(), centre.y());
    QTest::mouseMove(page->canvas(), centre);
    QTest::qWait(50);
    EXPECT_EQ(page->model().hover(), std::optional<Cell>(busiest)) << file;
    grab(window, file);
    EXPECT_LE(window.width(), width) << file;
}

} // namespace

// With KESTRUNE_TOUR naming a folder, opens every page and dialog of the
// editor on the small fixture module and on a large generated one, with the
// built-in art, and saves a picture of each there. Run it on a real display
// server (xcb) to look at the editor as a user would.
TEST(Screenshot, PageTour) {
    const QString folder = qEnvironmentVariable("KESTRUNE_TOUR");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTRUNE_TOUR is not set";
    const std::filesystem::path out(folder.toStdString());
    std::filesystem::create_directories(out);

    for (const bool large : {false, true}) {
        ShellFixture fixture;
        if (large) {
            std::filesystem::remove_all(fixture.moduleRoot());
            for (const auto& [path, value] : largeModule(4, 3)) {
                const auto file = fixture.moduleRoot() / path;
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file) << value.dump(2) << "\n";
            }
        }
        HomeServices services = fixture.homeServices();
        services.assetRoot =
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "kestrune_assets";
        EditorHome home(std::nullopt, services);
        // The first window as the editor opens it, so a tour on a small
        // screen shows what does not fit.
        EditorApp::showFirstWindow(home);
        home.start();
        home.open(fixture.folder());
        ASSERT_NE(home.shell(), nullptr) << home.error().value_or("");
        EditorSession& session = *home.session();
        session.loadArt();
        const std::string tag = large ? "large_" : "small_";
        const auto show = [&](const JsonPath& path, const std::string& name) {
            ASSERT_TRUE(session.reveal(path)) << name;
            grab(home, out / (tag + name + ".png"));
        };
        show(JsonPath("module.json"), "settings");
        show(JsonPath(large ? "maps/world.json" : "maps/town.json"), "map");
        hoverBusiestCell(home, home.shell()->page(), out / (tag + "map_hover.png"));
        show(JsonPath("arenas.json", {std::string("arenas"), int64_t{0}}), "arena");
        if (large) {
            show(JsonPath("dungeons/dungeon_0.json"), "dungeon");
            show(JsonPath("dungeons/dungeon_0.json", {std::string("rooms"), int64_t{0}}), "dungeon_room");
        }
        if (!large) {
            session.set(JsonPath("cutscenes.json"),
                        Json::parse(R"({"cutscenes": [{"id": "intro", "stage": {"map": "town", "x": 3, "y": 2},
                            "actors": [{"id": "hero", "sprite": "party", "x": 1, "y": 1}],
                            "steps": [{"say": "hero", "text": "Once upon a time..."},
                                      {"move": "hero", "path": "EES"}]}]})"));
            fixture.validate();
            EXPECT_EQ(session.errorCount(), 0u) << "the tour shows a module without errors";
            show(JsonPath("cutscenes.json", {std::string("cutscenes"), int64_t{0}}), "cutscene");
            // A generated world, with its banner's "Regenerate…".
            generate(session, worldGenerator(), Json{{"id", "vale"}}, Json{{"width", 48}, {"height", 40}, {"seed", 7}});
            fixture.validate();
            show(JsonPath("maps/vale.json"), "generated_world");
            // A town generated onto it, which "Regenerate…" makes again.
            const WizardResult made =
                generate(session, townGenerator(), Json{{"map", "vale"}, {"x", 20}, {"y", 20}}, Json{{"seed", 11}});
            fixture.validate();
            show(made.show, "generated_town");
            // A dungeon generated onto it, as Generate → Dungeon… makes one.
            const WizardResult dug =
                generate(session, dungeonGenerator(), Json{{"map", "vale"}, {"x", 30}, {"y", 20}}, Json{{"seed", 5}});
            fixture.validate();
            show(dug.show, "generated_dungeon");
            // Its form with the keyboard in the name field.
            const QString name = QString::fromStdString(dug.show.child("name").toString());
            QWidget* field = home.findChild<QWidget*>(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            QWidget* box = field->findChild<QWidget*>("field-box");
            ASSERT_NE(box, nullptr) << name.toStdString();
            QApplication::setActiveWindow(&home);
            box->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(box->hasFocus());
            grab(home, out / (tag + "generated_dungeon_focus_name.png"));
        }
        if (large) {
            // Hundreds of NPCs to choose side quest givers from.
            fixture.validate();
            const SessionWizardContext validated(session);
            WizardDialog finish(finishGenerator(), validated, Json{{"fixes", Json::array({"story"})}}, false);
            finish.show();
            grab(finish, out / "large_finish_dialog.png");
            scrollTo(finish, "wizard:sideGivers");
            grab(finish, out / "large_finish_dialog_givers.png");
        }
        ASSERT_TRUE(session.reveal(JsonPath("module.json")));
        for (const auto& node : session.tree()) {
            if (node.page == "terms" || node.page == "art") {
                session.select(&node);
                grab(home, out / (tag + *node.page + ".png"));
            }
        }
    }

    {
        // The longest notes a generator gives, an adventure's, on the message
        // line as the generate command shows them.
        ShellFixture fixture;
        EditorHome home(std::nullopt, fixture.homeServices());
        EditorApp::showFirstWindow(home);
        home.start();
        home.open(fixture.folder());
        ASSERT_NE(home.shell(), nullptr) << home.error().value_or("");
        EditorSession& session = *home.session();
        const SessionWizardContext context(session);
        const Json values = adventureGenerator().initial(context, Json{{"replace", true}});
        const WizardResult made = applyWizardResult(session, adventureGenerator().run(context, values).get());
        ASSERT_TRUE(session.reveal(made.show));
        home.shell()->messageLine()->showMessage(QString::fromStdString(made.notes), EditorShell::resultMessageMs);
        grab(home, out / "adventure_notes.png");
        // Its world, whose gates hold an entrance and the events that open
        // them on one cell.
        home.shell()->messageLine()->hideMessage();
        std::string world;
        for (const std::string& path : session.document().filePaths()) {
            const Json* map = session.document().file(path);
            if (path.starts_with("maps/") && map && map->is_object() && map->value("kind", "") == "world") world = path;
        }
        ASSERT_FALSE(world.empty());
        ASSERT_TRUE(session.reveal(JsonPath(world)));
        hoverBusiestCell(home, home.shell()->page(), out / "adventure_world_hover.png");
    }

    {
        // The welcome page with recent folders, and which of its buttons
        // and rows has the keyboard.
        ShellFixture fixture;
        fixture.recent->add("/home/me/modules/old_keep");
        fixture.recent->add(fixture.folder());
        EditorHome home(std::nullopt, fixture.homeServices());
        EditorApp::showFirstWindow(home);
        home.start();
        grab(home, out / "welcome.png");
        for (const char* name : {"open-folder", "new-module", "generate-adventure", "recent-open"}) {
            grabFocused(home, home.welcomePage()->findChild<QWidget*>(name),
                        out / (std::string("welcome_focus_") + name + ".png"));
        }
    }

    NewModuleDialog created(std::string("/home/me/modules"), false);
    created.show();
    grab(created, out / "new_module_dialog.png");
    // The template with the longest description, which wraps the most.
    auto* templates = created.findChild<QComboBox*>("new-module:template");
    ASSERT_NE(templates, nullptr);
    int longest = 0;
    for (int i = 0; i < templates->count(); ++i) {
        const auto t = static_cast<ModuleTemplate>(templates->itemData(i).toInt());
        const auto best = static_cast<ModuleTemplate>(templates->itemData(longest).toInt());
        if (moduleTemplateDescription(t).size() > moduleTemplateDescription(best).size()) longest = i;
    }
    templates->setCurrentIndex(longest);
    grab(created, out / "new_module_dialog_long.png");
    NamesDialog names("pirate");
    names.show();
    grab(names, out / "names_dialog.png");

    ShellFixture fixture;
    auto session = fixture.makeSession();
    MakePortraitDialog portrait(portraitDialogFor(*session, std::nullopt, {}, std::nullopt));
    portrait.show();
    grab(portrait, out / "portrait_dialog.png");

    const SessionWizardContext context(*session);
    WizardDialog world(worldGenerator(), context, Json::object(), false);
    world.show();
    grab(world, out / "world_dialog.png");
    grabFocused(world, world.findChild<QWidget*>("check:moveStart"), out / "world_dialog_focus_check.png");
    grabFocused(world, world.findChild<QWidget*>("text:width"), out / "world_dialog_focus_text.png");
    // The adventure's dialog with a refused id, to show the error line.
    WizardDialog adventure(adventureGenerator(), context, Json{{"id", "My World"}}, false);
    adventure.show();
    adventure.create();
    EXPECT_TRUE(adventure.state().error().has_value()) << "the error line shows";
    grab(adventure, out / "adventure_dialog.png");
    // Finish my adventure over the harbor: what it lacks above the form.
    WizardDialog finish(finishGenerator(), context, Json::object(), false);
    finish.show();
    grab(finish, out / "finish_dialog.png");
    scrollTo(finish, "wizard:sideGivers");
    grab(finish, out / "finish_dialog_givers.png");
    {
        // A module without NPCs: nothing to choose as side quest givers.
        ShellFixture bareFixture;
        auto bare = bareFixture.makeSession();
        bare->set(JsonPath("maps/town.json", {std::string("npcs")}), Json::array());
        bareFixture.validate();
        const SessionWizardContext none(*bare);
        WizardDialog empty(finishGenerator(), none, Json{{"fixes", Json::array({"story"})}}, false);
        empty.show();
        scrollTo(empty, "wizard:sideGivers");
        grab(empty, out / "finish_dialog_no_givers.png");
    }
    // Which control has the keyboard focus: a chip, a drop-down, a dice, the
    // buttons.
    for (const char* name : {"chip:fixes:targets", "chip:fixes:world", "pick:names", "list-add:holds", "wizard-dice",
                             "wizard-cancel", "wizard-create"}) {
        QWidget* target = finish.findChild<QWidget*>(name);
        if (auto* picker = qobject_cast<IdDropdown*>(target)) target = picker->button();
        std::string file = name;
        std::replace(file.begin(), file.end(), ':', '_');
        grabFocused(finish, target, out / ("finish_dialog_focus_" + file + ".png"));
    }
    WizardDialog town(townGenerator(), context, Json{{"map", "town"}, {"x", 4}, {"y", 3}}, false);
    town.show();
    grab(town, out / "town_dialog.png");
    // An entrance off the map, to show the error line.
    WizardDialog dungeon(dungeonGenerator(), context, Json{{"map", "town"}, {"x", 99}, {"y", 0}}, false);
    dungeon.show();
    dungeon.create();
    EXPECT_TRUE(dungeon.state().error().has_value()) << "the error line shows";
    grab(dungeon, out / "dungeon_dialog.png");
    WizardDialog folk(folkGenerator(), context, Json{{"map", "town"}}, false);
    folk.show();
    grab(folk, out / "townsfolk_dialog.png");
    GenerationBusyDialog busy;
    busy.show();
    grab(busy, out / "generation_busy_dialog.png");
    busy.finish();

    // The creation wizards over the validated module, as the tree's Add opens
    // them (with "Empty entry" and the town preset where they go on a map);
    // the event's with a refused confirm.
    fixture.validate();
    const SessionWizardContext validated(*session);
    for (const Wizard* wizard : allWizards()) {
        const bool onMap = wizard == &npcWizard() || wizard == &eventWizard();
        WizardDialog dialog(*wizard, validated, onMap ? Json{{"map", "town"}} : Json::object(), wizard != &questWizard());
        dialog.show();
        if (wizard == &eventWizard()) {
            dialog.create();
            EXPECT_TRUE(dialog.state().error().has_value()) << "the error line shows";
        }
        std::string name = wizard->title;
        std::replace(name.begin(), name.end(), ' ', '_');
        grab(dialog, out / (toLowerCase(name) + "_dialog.png"));
    }
    WizardDialog keeper(shopWizard(), validated, Json{{"map", "town"}, {"kind", "healer"}}, false);
    keeper.show();
    grab(keeper, out / "new_shop_keeper_dialog.png");
}
