/*
 * Tests the Art page in layers: the model that turns the session's document and asset list into
 * rows, chips, choices and messages, the page that shows them, the font preview, and the page
 * inside the main window. Picked files come from a map in memory and the picker's answers from a
 * scripted asker; the main window test writes a real file instead. Where a page must follow the
 * session, the test adds a listener that refreshes it. A refresh can replace the rows, so the
 * tests flush pending deletions and find widgets again by object name.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "kestrune_editor/ui/art_page.hpp"
#include "kestrune_editor/ui/art_page_model.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/font_preview.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/terms_page.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"
#include "kestrune_engine/render/bitmap_font.hpp"
#include "kestrune_engine/render/image_store.hpp"
#include "tests/kestrune_editor/ui/art_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Paths alone stand for the shipped art here. The folders below assets/themes give the three
// themes on offer, and the grass tile exists just in scifi, so it is missing without a theme and
// found with that one.
const EditorSession::PathSet kBuiltin = {"assets/sprites/hero.png",
                                         "assets/themes/scifi/tiles/grass.png",
                                         "assets/themes/horror/sprites/x.png",
                                         "assets/themes/cyberpunk/ui/frame.png",
                                         "assets/audio/sfx/step.wav",
                                         "assets/fonts/font_8x8.png"};

// Picked files: the path is the key, the bytes the value.
struct PickedFiles {
    std::map<std::string, std::string> files;
    // Every path asked for, in order and with repeats, whether or not it was found; tests use it
    // to check the order of reading.
    std::vector<std::string> read;

    // The reader refers to this object, so the object must stay in place for as long as a model or
    // page uses the reader. An unknown path throws, which stands for a file that cannot be read.
    ArtPageModel::FileReader reader() {
        return [this](const std::string& path) {
            read.push_back(path);
            const auto found = files.find(path);
            if (found == files.end()) throw std::runtime_error("cannot read " + path);
            return found->second;
        };
    }
};

// Null when there is no such row. The result points into the model's rows, so look it up again
// after a reload.
const ArtPageModel::Row* rowOf(const ArtPageModel& model, const std::string& kind, const std::string& name) {
    for (const auto& row : model.rows()) {
        if (row.entry.kind == kind && row.entry.name == name) return &row;
    }
    return nullptr;
}

// Keeps the order, so a comparison also checks the sorting of the choices.
std::vector<std::string> labels(const std::vector<ArtPageModel::Choice>& choices) {
    std::vector<std::string> all;
    for (const auto& choice : choices) all.push_back(choice.label);
    return all;
}

// A glyph sheet whose every glyph is a full 8 × 8 block of ink.
std::string inkSheet() {
    // 128 / 8 = 16, so the sheet holds 16 × 16 glyphs, the one for the space included.
    RgbaImage sheet(128, 128, Rgba{255, 255, 255, 255});
    return encodePng(sheet);
}

} // namespace

TEST(ArtPageModel, WithoutALoadedModuleThereIsNoCatalogue) {
    // The session exists even though its module does not load, and the page has to cope with that.
    ArtFixture f({{"module.json", "{ not json"}});
    ArtPageModel model(*f.session);
    EXPECT_FALSE(model.loaded());
    EXPECT_TRUE(model.rows().empty());

    ArtPage page(*f.session, std::make_shared<ScriptedAsker>(), nullptr);
    // The page is never shown, so isVisible() would be false for every child. isVisibleTo asks
    // whether the widget would appear once the page does.
    EXPECT_TRUE(page.findChild<QLabel*>("page-message")->isVisibleTo(&page));
    EXPECT_EQ(page.findChild<QLabel*>("page-message")->text(), ArtPageModel::notLoadedText);
    EXPECT_FALSE(page.findChild<QWidget*>("art-scroll")->isVisibleTo(&page));
}

TEST(ArtPageModel, ChipsCountOriginsAndFilterTheGroups) {
    ArtFixture f({{"sprites/guard.png", "g"}, {"pictures/extra.png", "e"}});
    f.open(kBuiltin);
    ArtPageModel model(*f.session);
    ASSERT_TRUE(model.loaded());
    EXPECT_EQ(rowOf(model, "sprites", "guard")->origin, ArtOrigin::module);
    EXPECT_EQ(rowOf(model, "sprites", "hero")->origin, ArtOrigin::builtIn);
    EXPECT_EQ(rowOf(model, "sfx", "step")->origin, ArtOrigin::builtIn);
    EXPECT_EQ(rowOf(model, "tiles", "grass")->origin, ArtOrigin::missing);

    // Kept from before any filter is set, to compare the counts later.
    const auto chips = model.chips();
    ASSERT_EQ(chips.size(), 5u);
    EXPECT_EQ(chips[0].label, "All (" + std::to_string(model.rows().size()) + ")");
    EXPECT_TRUE(chips[0].selected);
    // The guard sprite and the extra picture.
    EXPECT_EQ(chips[1].label, "module file (2)");
    EXPECT_EQ(chips[2].label, "theme (0)");
    EXPECT_EQ(chips[3].label, "built-in (3)"); // hero, the step sound and the font sheet

    model.chooseChip(ArtOrigin::module);
    // Groups without a matching row are left out instead of being shown empty.
    ASSERT_EQ(model.groups().size(), 2u);
    EXPECT_EQ(model.groups()[0].name, "NPCs");
    EXPECT_EQ(model.groups()[1].name, "Pictures");
    EXPECT_TRUE(model.chips()[1].selected);
    // The counts cover all rows, not just those that pass the filter.
    EXPECT_EQ(model.chips()[0].label, chips[0].label);
    // Choosing the active chip a second time clears the filter.
    model.chooseChip(ArtOrigin::module);
    EXPECT_EQ(model.filter(), std::nullopt);
    model.chooseChip(ArtOrigin::theme);
    EXPECT_TRUE(model.groups().empty());
    // All has no such toggle: choosing it twice leaves the filter empty.
    model.chooseChip(std::nullopt);
    model.chooseChip(std::nullopt);
    EXPECT_EQ(model.filter(), std::nullopt);
    EXPECT_EQ(model.groups().front().name, "Tiles");

    // With the theme, the theme's own art is found first.
    f.session->set(JsonPath("module.json", {std::string("theme")}), "scifi");
    // The rows are built from the session's state, so they are rebuilt here after the theme was
    // set.
    model.reload();
    EXPECT_EQ(rowOf(model, "tiles", "grass")->origin, ArtOrigin::theme);
}

TEST(ArtPageModel, UsagesShowThreeThenACount) {
    EXPECT_EQ(ArtPageModel::usageText({"a", "b", "c"}), "a, b, c");
    // Three names are written out and the rest are counted: 4 - 3 = 1.
    EXPECT_EQ(ArtPageModel::usageText({"a", "b", "c", "d"}), "a, b, c +1");
    EXPECT_EQ(ArtPageModel::usageText({"a", "b", "c", "d", "e"}), "a, b, c +2");
    // The path has no extension, and music lies below audio/.
    EXPECT_EQ(ArtPageModel::itemPath({"music", "town", "Music", {}}), "audio/music/town");
    // The title offers several frames just for kinds that can be animated; a sound keeps one file.
    EXPECT_EQ(ArtPageModel::importTitle({"sprites", "hero", "", {}}), "Import one image, or several frames for hero");
    EXPECT_EQ(ArtPageModel::importTitle({"sfx", "step", "", {}}), "Import a file for step");
}

TEST(ArtPageModel, ThemeAndFontChoicesAreUndoableEdits) {
    ArtFixture f;
    f.open(kBuiltin);
    ArtPageModel model(*f.session);
    // The themes are sorted by name after the entry for no theme, which is index 0.
    EXPECT_EQ(labels(model.themeChoices()),
              (std::vector<std::string>{"(default fantasy art)", "cyberpunk", "horror", "scifi"}));
    EXPECT_EQ(model.themeIndex(), 0u);
    f.session->loadArt();
    model.chooseTheme("horror");
    EXPECT_EQ(f.session->theme(), "horror");
    // The art is loaded again for the new theme.
    ASSERT_NE(f.session->images(), nullptr);
    EXPECT_EQ(f.session->images()->theme(), "horror");
    EXPECT_EQ(model.themeIndex(), 2u);
    // The empty choice removes the key instead of storing an empty string.
    model.chooseTheme("");
    EXPECT_FALSE(f.session->document().file("module.json")->contains("theme"));
    // The first undo brings horror back, the second takes it away again. Each choice is one step,
    // so the history is then empty.
    f.session->undo();
    EXPECT_EQ(f.session->theme(), "horror");
    f.session->undo();
    EXPECT_FALSE(f.session->history().canUndo());
    // A theme that is not among the known ones is added at the end, so the box can still show what
    // module.json says: four entries at 0 to 3, the new one at 4.
    f.session->set(JsonPath("module.json", {std::string("theme")}), "space_opera");
    EXPECT_EQ(model.themeChoices().back().label, "space_opera");
    EXPECT_EQ(model.themeIndex(), 4u);

    EXPECT_EQ(labels(model.fontChoices()),
              (std::vector<std::string>{"(theme font, else Classic)", "Classic", "Fantasy", "Sci-fi", "Wasteland",
                                        "Typewriter", "Frontier", "Cyber"}));
    // The setting is absent, yet the preview needs a definite font.
    EXPECT_EQ(model.previewFont(), "classic");
    EXPECT_EQ(model.fontNote(), "the theme's font if it has one, else Classic");
    // The setting holds the font's id, not its label: spy is the entry labelled Typewriter.
    model.chooseFont("spy");
    EXPECT_EQ(model.fontIndex(), 5u);
    EXPECT_EQ(model.fontNote(), "thin slab-serif typewriter of a case file: spy, thriller, mystery");
    model.chooseFont("comic");
    EXPECT_EQ(model.fontChoices().back().label, "comic (unknown)");
    // Eight fixed entries take 0 to 7, so the unknown font comes at 8.
    EXPECT_EQ(model.fontIndex(), 8u);
    EXPECT_EQ(model.previewFont(), "comic");
    EXPECT_EQ(model.fontNote(), "the theme's font if it has one, else Classic");
    model.chooseFont("");
    EXPECT_EQ(f.session->font(), std::nullopt);
    EXPECT_FALSE(f.session->document().file("module.json")->contains("font"));

    // A font sheet in the module wins over the chosen font. The choice is still stored, so the
    // note has to say why it has no effect.
    f.session->importArt("fonts", "font_8x8", {{"f.png", pngOf(128, 128)}});
    model.chooseFont("cyber");
    EXPECT_EQ(model.fontNote(),
              "the module's own fonts/font_8x8.png is used instead (remove it below to use this font)");
}

TEST(ArtPageModel, ImportMessages) {
    ArtFixture f;
    PickedFiles picked;
    // The paths are of both Unix and Windows form, and the last part of either must be found as
    // the file name on any platform.
    picked.files = {{"/p/c.png", pngOf(32, 32)},
                    {"/p/a.png", pngOf(32, 32)},
                    {"C:\\p\\b.png", pngOf(16, 16)},
                    {"/p/notes.txt", "x"},
                    {"/p/t.ogg", "o"},
                    {"/p/u.wav", "w"},
                    {"/p/v.mp3", "m"}};
    ArtPageModel model(*f.session, picked.reader());

    // No files means that the picker was cancelled, which gives no message at all.
    EXPECT_EQ(model.importFiles("sprites", "hero", {}), std::nullopt);
    EXPECT_EQ(model.importFiles("sprites", "hero", {"/p/c.png", "/p/a.png", "C:\\p\\b.png"}),
              "Imported with warnings (saved now): b.png: should be 32×32 (is 16×16); it is scaled to fit");
    // Frames follow the sorted paths.
    EXPECT_EQ(picked.read, (std::vector<std::string>{"/p/a.png", "/p/c.png", "C:\\p\\b.png"}));
    // "/" sorts before "C", so the Windows path comes last and becomes frame 2, while a.png
    // becomes frame 0 although it was picked second.
    EXPECT_EQ(f.folder.read("sprites/hero_0.png"), picked.files["/p/a.png"]);
    EXPECT_EQ(f.folder.read("sprites/hero_2.png"), picked.files["C:\\p\\b.png"]);
    picked.files["/p/d.png"] = pngOf(32, 32);
    EXPECT_EQ(model.importFiles("sprites", "hero", {"/p/d.png", "/p/c.png", "/p/a.png"}),
              "Imported 3 frames as hero (saved now).");
    EXPECT_EQ(model.importFiles("tiles", "grass", {"/p/a.png"}), "Imported 1 file as grass (saved now).");
    EXPECT_EQ(model.importFiles("tiles", "grass", {"C:\\p\\b.png"}),
              "Imported with warnings (saved now): b.png: should be 32×32 (is 16×16); it is scaled to fit");
    // Sorting puts t.ogg first, so it is the one kept even though v.mp3 was picked first; 3 - 1 =
    // 2 files are left over.
    EXPECT_EQ(model.importFiles("music", "town_theme", {"/p/v.mp3", "/p/t.ogg", "/p/u.wav"}),
              "Imported 1 file as town_theme (saved now); the other 2 picked files were not used: this item keeps "
              "one file.");
    EXPECT_TRUE(f.folder.has("audio/music/town_theme.ogg"));
    // Both sheets are measured and warned about, though just the first is stored. One file left
    // over gives the singular wording.
    EXPECT_EQ(model.importFiles("ui", "frame", {"/p/a.png", "C:\\p\\b.png"}),
              "Imported with warnings (saved now): a.png: frame sheet should be 128×48: 8×3 cells of 16 px (is "
              "32×32); b.png: frame sheet should be 128×48: 8×3 cells of 16 px (is 16×16); the other picked file was "
              "not used: this item keeps one file.");
    // Here the session throws; the model turns that into a message, so callers need no handler of
    // their own.
    EXPECT_EQ(model.importFiles("sprites", "hero", {"/p/notes.txt"}), "Import failed: notes.txt is not a PNG file");
    // The same holds for an exception from the reader.
    EXPECT_EQ(model.importFiles("sprites", "hero", {"/p/gone.png"}), "Import failed: cannot read /p/gone.png");
    // The busy state has to end after a failure too.
    EXPECT_FALSE(model.busy());
}

TEST(ArtPageModel, PicturesImportOneByOneUnderTheirOwnIds) {
    ArtFixture f;
    PickedFiles picked;
    picked.files = {
        {"/p/Old Map.png", pngOf(200, 100)}, {"/p/Huge.png", pngOf(300, 100)}, {"/p/sign.png", pngOf(8, 8)}};
    ArtPageModel model(*f.session, picked.reader());
    EXPECT_EQ(model.importPictures({"/p/sign.png"}),
              "Imported picture sign (pick it in a \"Show long text or a picture\" action).");
    // The ids come from the file names: "Old Map.png" becomes old_map. A refused picture does not
    // stop those after it, so one message reports both outcomes.
    EXPECT_EQ(model.importPictures({"/p/Old Map.png", "/p/Huge.png", "/p/sign.png"}),
              "Imported pictures old_map, sign (pick them in a \"Show long text or a picture\" action). Not "
              "imported: Huge.png: a picture must be at most 256×128 (is 300×100)");
    // The first entry is from the call before. The other three keep the order of picking; sorted,
    // Huge.png would come before "Old Map.png".
    EXPECT_EQ(picked.read, (std::vector<std::string>{"/p/sign.png", "/p/Old Map.png", "/p/Huge.png", "/p/sign.png"}));
    EXPECT_EQ(model.importPictures({"/p/Huge.png"}),
              "Not imported: Huge.png: a picture must be at most 256×128 (is 300×100)");
    EXPECT_TRUE(f.folder.has("pictures/old_map.png"));

    EXPECT_EQ(model.remove("pictures", "old_map"),
              "Removed the module file(s) of old_map (deleted now; Undo does not bring them back).");
    EXPECT_FALSE(f.folder.has("pictures/old_map.png"));
    // The session throws for this name, and the model answers with no message.
    EXPECT_EQ(model.remove("sprites", "../../evil"), std::nullopt);
}

TEST(ArtPageModel, PicturesOfThePortraitMakerShowTheirSeed) {
    // sign.png comes from a portrait run alone. old.png is named by a portrait run and then by a
    // later town run, so it no longer counts as a portrait and shows no seed.
    const std::string record = R"({"version": 1, "runs": [
        {"id": "run_1", "tool": "portrait", "seed": 4711, "params": {}, "items": [{"path": "pictures/sign.png", "hash": "1"}]},
        {"id": "run_2", "tool": "portrait", "seed": 5, "params": {}, "items": [{"path": "pictures/old.png", "hash": "2"}]},
        {"id": "run_3", "tool": "town", "seed": 6, "params": {}, "items": [{"path": "pictures/old.png", "hash": "3"}]}]})";
    ArtFixture f({{"pictures/sign.png", "s"}, {"pictures/old.png", "o"}, {"generator.json", record}});
    ArtPageModel model(*f.session);
    EXPECT_EQ(rowOf(model, "pictures", "sign")->portraitSeed, 4711);
    EXPECT_EQ(rowOf(model, "pictures", "old")->portraitSeed, std::nullopt);
    EXPECT_EQ(ArtPageModel::portraitTooltip(4711), "Made by the portrait maker (seed 4711)");
}

TEST(ArtPage, RowsImportAndRemoveThroughTheirButtons) {
    ArtFixture f({{"sprites/guard.png", "g"}});
    f.open(kBuiltin);
    auto asker = std::make_shared<ScriptedAsker>();
    PickedFiles picked;
    picked.files = {{"/p/b.png", pngOf(32, 32)}, {"/p/a.png", pngOf(32, 32)}};
    std::vector<QString> messages;
    // The callback collects what the page reports, so the test can also tell when it says nothing.
    ArtPage page(
        *f.session, asker, [&messages](const QString& text) { messages.push_back(text); }, nullptr, picked.reader());
    // Imports and removals reach the page's rows through this listener.
    f.session->addListener([&page] { page.refresh(); });
    page.resize(1000, 800);
    page.show();

    auto* hero = page.findChild<QWidget*>("art:sprites/hero");
    ASSERT_NE(hero, nullptr);
    // Built-in art has no module file to remove.
    EXPECT_FALSE(hero->findChild<QToolButton*>("art-remove")->isEnabled());
    EXPECT_EQ(hero->findChild<QLabel*>("art-origin")->text(), "built-in");
    EXPECT_EQ(hero->findChild<QLabel*>("art-usages")->text(), "class fighter");
    auto* guard = page.findChild<QWidget*>("art:sprites/guard");
    EXPECT_TRUE(guard->findChild<QToolButton*>("art-remove")->isEnabled());

    // Cancelling the picker changes nothing and says nothing.
    hero->findChild<QToolButton*>("art-import")->click();
    EXPECT_EQ(asker->importTitle, "Import one image, or several frames for hero");
    EXPECT_EQ(asker->importExtensions, QStringList{"png"});
    EXPECT_TRUE(messages.empty());

    asker->importPicks.push_back({"/p/b.png", "/p/a.png"});
    hero->findChild<QToolButton*>("art-import")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), "Imported 2 frames as hero (saved now).");
    // The refresh after the import replaced the rows. Until the old ones are deleted, a search by
    // name could find one of them.
    flushDeletes();
    // The old pointer must not be used past this point.
    hero = page.findChild<QWidget*>("art:sprites/hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->findChild<QLabel*>("art-origin")->text(), "module file");
    EXPECT_TRUE(hero->findChild<QToolButton*>("art-remove")->isEnabled());

    hero->findChild<QToolButton*>("art-remove")->click();
    EXPECT_EQ(messages.back(), "Removed the module file(s) of hero (deleted now; Undo does not bring them back).");
    flushDeletes();
    // With the module's files gone, the built-in sprite is found again, so the row stays and just
    // changes its origin.
    EXPECT_EQ(page.findChild<QWidget*>("art:sprites/hero")->findChild<QLabel*>("art-origin")->text(), "built-in");

    // The chips filter the rows.
    page.findChild<QPushButton*>("art-filter:module")->click();
    flushDeletes();
    // hero is built-in again, so the filter hides it and guard is the one file counted.
    EXPECT_EQ(page.findChild<QWidget*>("art:sprites/hero"), nullptr);
    EXPECT_NE(page.findChild<QWidget*>("art:sprites/guard"), nullptr);
    EXPECT_EQ(page.findChild<QPushButton*>("art-filter:module")->text(), "module file (1)");
    EXPECT_TRUE(page.findChild<QPushButton*>("art-filter:module")->isChecked());

    // The portrait maker is not wired in: its buttons stay disabled.
    EXPECT_FALSE(page.findChild<QPushButton*>("art-make-portrait")->isEnabled());
    EXPECT_TRUE(page.findChild<QPushButton*>("art-import-pictures")->isEnabled());
}

TEST(ArtPage, KeepsItsScrollPlaceAndShowsTheImportedItem) {
    ArtFixture f({{"sprites/guard.png", "g"}});
    f.open(kBuiltin);
    auto asker = std::make_shared<ScriptedAsker>();
    PickedFiles picked;
    picked.files = {{"/p/a.png", pngOf(32, 32)}};
    ArtPage page(*f.session, asker, nullptr, nullptr, picked.reader());
    f.session->addListener([&page] { page.refresh(); });
    // A low window, so that the rows need far more height than there is.
    page.resize(900, 300);
    page.show();
    // The scroll bar has no settled range before the window is laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* scroll = page.findChild<QScrollArea*>("art-scroll");
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 300) << "the fixture needs a page that scrolls";

    // The middle leaves room both ways, so a jump up or down would show.
    bar->setValue(bar->maximum() / 2);
    const int kept = bar->value();
    page.findChild<QWidget*>("art:sprites/guard")->findChild<QToolButton*>("art-remove")->click();
    flushDeletes();
    EXPECT_EQ(bar->value(), kept) << "a removal keeps the place";

    // An import far above the place scrolls to the imported row.
    bar->setValue(bar->maximum());
    QWidget* first = nullptr;
    // The order of findChildren need not be the order on screen, so the topmost row is found by
    // its position on the page.
    for (QWidget* row : page.findChildren<QWidget*>()) {
        if (!row->objectName().startsWith("art:")) continue;
        if (first == nullptr || row->mapTo(&page, QPoint()).y() < first->mapTo(&page, QPoint()).y()) first = row;
    }
    ASSERT_NE(first, nullptr);
    // The row itself may be deleted by the refresh; its name finds the new one.
    const QString name = first->objectName();
    asker->importPicks.push_back({"/p/a.png"});
    first->findChild<QToolButton*>("art-import")->click();
    flushDeletes();
    QWidget* imported = page.findChild<QWidget*>(name);
    ASSERT_NE(imported, nullptr);
    // Measured from the top of the visible area: the row is fully in view when its top is at least
    // 0 and its bottom is within the viewport's height.
    const int top = imported->mapTo(scroll->viewport(), QPoint()).y();
    EXPECT_GE(top, 0) << name.toStdString();
    EXPECT_LE(top + imported->height(), scroll->viewport()->height()) << name.toStdString();
}

TEST(ArtPage, TheThemeAndFontDropDownsEditModuleJson) {
    ArtFixture f;
    // One sheet that is all ink and one that does not decode. The source's keys carry the package
    // folder in front, while the preview names its asset without it.
    auto sheets = std::make_shared<MemoryAssetSource>(
        std::map<std::string, std::string>{{"packages/kestrune_engine/assets/fonts/font_8x8.png", inkSheet()},
                                           {"packages/kestrune_engine/assets/fonts/font_scifi.png", "not a png"}});
    f.open(kBuiltin, sheets);
    ArtPage page(*f.session, std::make_shared<ScriptedAsker>(), nullptr);
    f.session->addListener([&page] { page.refresh(); });

    auto* theme = page.findChild<QComboBox*>("art-theme");
    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->count(), 4);
    theme->setCurrentIndex(3);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so the test sends it
    // itself. Index 3 is scifi, after the default, cyberpunk and horror.
    emit theme->activated(3);
    EXPECT_EQ(f.session->theme(), "scifi");
    emit theme->activated(0);
    EXPECT_EQ(f.session->theme(), std::nullopt);

    auto* preview = page.findChild<FontPreview*>("art-font-preview");
    ASSERT_NE(preview, nullptr);
    // 264 × 12 game pixels at twice the size.
    EXPECT_EQ(preview->size(), QSize(528, 24));
    EXPECT_EQ(preview->asset(), "assets/fonts/font_8x8.png");
    ASSERT_FALSE(preview->picture().isNull());
    // "T" is drawn in light grey from x = 4, y = 2 (game pixels, twice
    // the size on screen); the space after "The" stays dark blue.
    EXPECT_EQ(preview->picture().pixelColor(8, 4), QColor(232, 232, 232));
    // Inside the margin, left of and above the first letter.
    EXPECT_EQ(preview->picture().pixelColor(2, 2), QColor(0x10, 0x18, 0x30));
    // The space is the fourth character: (4 + 3 × 8) × 2 = 56 is its left edge, and 4 more lies
    // inside its cell. The sheet has ink for the space too, so the dark pixel shows that the space
    // is not drawn.
    EXPECT_EQ(preview->picture().pixelColor((4 + 3 * 8) * 2 + 4, 8), QColor(0x10, 0x18, 0x30));

    auto* font = page.findChild<QComboBox*>("art-font");
    emit font->activated(3);
    EXPECT_EQ(f.session->font(), "scifi");
    // A sheet that does not load leaves the box empty.
    EXPECT_EQ(preview->asset(), "assets/fonts/font_scifi.png");
    EXPECT_TRUE(preview->picture().isNull());
    // The box shows the unknown name as it stands, while the preview falls back to the Classic
    // sheet.
    f.session->set(JsonPath("module.json", {std::string("font")}), "comic");
    EXPECT_EQ(font->currentText(), "comic (unknown)");
    EXPECT_EQ(preview->asset(), "assets/fonts/font_8x8.png");
    EXPECT_FALSE(preview->picture().isNull());
    EXPECT_EQ(page.findChild<QLabel*>("art-font-note")->text(), "the theme's font if it has one, else Classic");
}

TEST(ArtPage, TheMainWindowShowsTheTermsAndArtPages) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    EditorShell shell(*session, fixture.shellServices(), {});
    // An unknown key selects nothing, and the cast that follows each call then finds the wrong
    // page.
    const auto select = [&](const std::string& key) {
        for (const TreeNode& node : session->tree()) {
            if (node.key() == key) session->select(&node);
        }
    };
    select("page:terms");
    // qobject_cast gives null for another type of page, so this checks which page is open.
    EXPECT_NE(qobject_cast<TermsPage*>(shell.page()), nullptr);
    select("page:art");
    auto* art = qobject_cast<ArtPage*>(shell.page());
    ASSERT_NE(art, nullptr);
    // An import's message goes to the window's message line.
    fixture.asker->importPicks.push_back({(fixture.scratch() / "pic.png").generic_string().c_str()});
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the click reads them.
    std::ofstream(fixture.scratch() / "pic.png", std::ios::binary) << pngOf(20, 20);
    art->findChild<QPushButton*>("art-import-pictures")->click();
    EXPECT_EQ(shell.messageLine()->text(),
              "Imported picture pic (pick it in a \"Show long text or a picture\" action).");
    EXPECT_TRUE(std::filesystem::exists(fixture.moduleRoot() / "pictures" / "pic.png"));
}

TEST(FontPreview, EachSheetIsLoadedOnceARun) {
    // Counts the reads of a sheet that does not decode.
    class CountingSource final : public AssetSource {
    public:
        // The list stays empty, so the preview has to ask for the sheet's bytes without looking it
        // up here first.
        const std::vector<std::string>& manifest() const override { return keys_; }
        std::optional<std::string> readBytes(std::string_view) const override {
            ++reads;
            return std::string("broken");
        }
        // Mutable because readBytes is const in the interface but has to count.
        mutable int reads = 0;

    private:
        std::vector<std::string> keys_;
    };
    auto source = std::make_shared<CountingSource>();
    FontPreview first(source, "fantasy", ArtPageModel::previewText);
    FontPreview second(source, "fantasy", ArtPageModel::previewText);
    EXPECT_EQ(first.asset(), "assets/fonts/font_fantasy.png");
    // Two previews, one read: the result is shared between widgets, and a sheet that failed to
    // decode is remembered as well.
    EXPECT_EQ(source->reads, 1);
    EXPECT_TRUE(second.picture().isNull());
    second.setFont("spy");
    // Setting the same font again reads nothing: one read for fantasy and one for spy make 2.
    second.setFont("spy");
    EXPECT_EQ(source->reads, 2);
    EXPECT_EQ(second.asset(), "assets/fonts/font_spy.png");
}
