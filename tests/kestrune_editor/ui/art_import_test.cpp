/*
 * Imports and removes art through an editor session on a module folder, then compares the folder,
 * the session's asset list, the returned warnings and the count of notifications. Art files are
 * written and deleted at once and stay out of the undo history; pruning generator.json is the
 * exception, being an edit of the document. Tests that count notifications set f.notified to 0
 * after the setup. Where a test writes module files by hand midway, it opens the fixture again
 * before the next session call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kestrune_editor/doc/art_catalog.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"
#include "kestrune_engine/render/image_store.hpp"
#include "tests/kestrune_editor/ui/art_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// A copy, so that a list taken before an import can be compared with the one after it. The two
// iterators come from separate calls, which works because assets() hands out the same container
// both times.
std::vector<std::string> assetList(const ArtFixture& f) { return {f.assets().begin(), f.assets().end()}; }

bool assetListed(const ArtFixture& f, const std::string& path) { return f.assets().contains(path); }

} // namespace

TEST(ArtImport, OnePngReplacesAnAnimationAndAWarningNamesTheSize) {
    // Files numbered from 0 form an animation, here of two frames.
    ArtFixture f({{"tiles/grass_0.png", pngOf(32, 32)}, {"tiles/grass_1.png", pngOf(32, 32)}});
    ASSERT_NE(f.session->loadResult(), nullptr);
    const auto revision = f.session->document().revision();
    f.notified = 0;

    // The picked file's name serves the warning; the target path comes from the kind and the item,
    // so small.png lands in tiles/grass.png.
    const auto warnings = f.session->importArt("tiles", "grass", {{"small.png", pngOf(16, 16)}});

    // A wrong size is a warning for tiles, not a refusal: the file is written all the same.
    EXPECT_EQ(warnings, std::vector<std::string>{"small.png: should be 32×32 (is 16×16); it is scaled to fit"});
    EXPECT_TRUE(f.folder.has("tiles/grass.png"));
    EXPECT_FALSE(f.folder.has("tiles/grass_0.png"));
    EXPECT_FALSE(f.folder.has("tiles/grass_1.png"));
    EXPECT_TRUE(assetListed(f, "tiles/grass.png"));
    EXPECT_FALSE(assetListed(f, "tiles/grass_0.png"));
    // Outside the undo history: no revision, no step, nothing to save.
    EXPECT_EQ(f.session->document().revision(), revision);
    EXPECT_FALSE(f.session->history().canUndo());
    EXPECT_FALSE(f.session->document().isDirty());
    // One file was written and two were deleted, yet the listeners hear of the import once.
    EXPECT_EQ(f.notified, 1);
}

TEST(ArtImport, SeveralSpriteFilesBecomeFramesAndOlderFilesGo) {
    ArtFixture f({{"sprites/hero.png", pngOf(32, 32)}, {"sprites/hero_3.png", pngOf(32, 32)}});
    // b and c differ in colour, so frames written in the wrong order would show.
    const std::string a = pngOf(32, 32), b = solidPng(32, 32, Rgba{1, 2, 3, 255}), c = solidPng(32, 32, {4, 5, 6, 255});

    EXPECT_TRUE(f.session->importArt("sprites", "hero", {{"a.png", a}, {"b.png", b}, {"c.png", c}}).empty());

    // Frames are numbered from 0 in the order of the list, and the bytes are stored unchanged.
    EXPECT_EQ(f.folder.read("sprites/hero_0.png"), a);
    EXPECT_EQ(f.folder.read("sprites/hero_1.png"), b);
    EXPECT_EQ(f.folder.read("sprites/hero_2.png"), c);
    // hero.png would hide the frames; hero_3.png would join them as a
    // fourth frame once frame 0 exists.
    EXPECT_FALSE(f.folder.has("sprites/hero.png"));
    EXPECT_FALSE(f.folder.has("sprites/hero_3.png"));
}

TEST(ArtImport, KindsThatKeepOneFileCheckEveryFileButWriteTheFirst) {
    ArtFixture f;
    // 8 × 16 = 128 and 3 × 16 = 48, so a.png fits. b.png is measured and warned about although it
    // is not written.
    const auto warnings = f.session->importArt("ui", "frame", {{"a.png", pngOf(128, 48)}, {"b.png", pngOf(10, 10)}});
    EXPECT_EQ(warnings, std::vector<std::string>{"b.png: frame sheet should be 128×48: 8×3 cells of 16 px (is 10×10)"});
    EXPECT_TRUE(f.folder.has("ui/frame.png"));
    EXPECT_FALSE(f.folder.has("ui/frame_0.png"));

    // The old track has another extension, so writing the new one does not overwrite it; the
    // import has to delete it.
    f.folder.write("audio/music/town_theme.mp3", "old");
    f.open();
    // The kind of sound file is told by the extension in any letter case, and the stored name gets
    // it in lower case. The bytes are not checked, or "ogg bytes" would be refused.
    EXPECT_TRUE(f.session->importArt("music", "town_theme", {{"Theme.OGG", "ogg bytes"}, {"b.wav", "x"}}).empty());
    EXPECT_EQ(f.folder.read("audio/music/town_theme.ogg"), "ogg bytes");
    EXPECT_FALSE(f.folder.has("audio/music/town_theme.mp3"));
    EXPECT_FALSE(f.folder.has("audio/music/town_theme.wav"));
}

TEST(ArtImport, RefusedFilesChangeNothing) {
    ArtFixture f({{"pictures/sign.png", "old sign"}, {"sprites/hero.png", "old hero"}});
    f.notified = 0;
    const auto before = assetList(f);
    struct Case {
        std::string kind, name;
        std::vector<ImportedFile> files;
        std::string message;
    };
    // The first case puts a good file before the bad one: every file must be checked before the
    // first is written. The picture cases exceed one limit by a single pixel and keep the other
    // side at its limit, so each proves one bound.
    const std::vector<Case> cases = {
        {"sprites", "hero", {{"ok.png", pngOf(32, 32)}, {"notes.txt", "hello"}}, "notes.txt is not a PNG file"},
        {"pictures",
         "sign",
         {{"wide.png", pngOf(257, 128)}},
         "wide.png: a picture must be at most 256×128 (is 257×128)"},
        {"pictures",
         "sign",
         {{"tall.png", pngOf(256, 129)}},
         "tall.png: a picture must be at most 256×128 (is 256×129)"},
        {"music", "town_theme", {{"theme.txt", "x"}}, "theme.txt is not an MP3, OGG or WAV file"},
    };
    for (const Case& c : cases) {
        try {
            f.session->importArt(c.kind, c.name, c.files);
            // Reached when the import did not throw; the message tells which case it was.
            ADD_FAILURE() << c.message;
        } catch (const ArtFormatError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(assetList(f), before);
    EXPECT_EQ(f.folder.read("pictures/sign.png"), "old sign");
    EXPECT_EQ(f.folder.read("sprites/hero.png"), "old hero");
    EXPECT_EQ(f.notified, 0);
    // The largest picture is accepted.
    EXPECT_TRUE(f.session->importArt("pictures", "sign", {{"big.png", pngOf(256, 128)}}).empty());
    // An empty list of files is no error and gives no warnings.
    EXPECT_EQ(f.session->importArt("pictures", "sign", {}), std::vector<std::string>{});
}

TEST(ArtImport, AFailedWriteKeepsTheOldArt) {
    // A folder where the second frame would go makes that write fail: the
    // single image the frames were to replace must still be there.
    ArtFixture f(std::vector<std::pair<std::string, std::string>>{{"sprites/hero.png", "old hero"}});
    // A file cannot be written where a folder of that name stands.
    std::filesystem::create_directories(f.folder.at("sprites/hero_1.png"));
    f.notified = 0;
    // hero_0.png is already on disk when the write of hero_1.png throws, so old files may be
    // deleted only after all new ones are written.
    EXPECT_ANY_THROW(f.session->importArt("sprites", "hero", {{"a.png", pngOf(32, 32)}, {"b.png", pngOf(32, 32)}}));
    EXPECT_EQ(f.folder.read("sprites/hero.png"), "old hero");
    EXPECT_TRUE(assetListed(f, "sprites/hero.png"));
    // The first frame was written: the pages hear of it.
    EXPECT_TRUE(assetListed(f, "sprites/hero_0.png"));
    // The notification has to go out even though the call ends in an exception, or the pages would
    // miss hero_0.png.
    EXPECT_EQ(f.notified, 1);
}

TEST(ArtImport, NamesFromTheModuleNeverReachOutsideItsFolder) {
    ArtFixture f;
    // The folder around the module, which a name that climbs too far would reach.
    const std::filesystem::path scratch = f.folder.root().parent_path();
    f.folder.write("../evil.png", "outside");
    const auto outsideBefore = ModuleFolder::entries(scratch);
    // From sprites, "../../evil" leads exactly to the file written above. "../evil" would stay
    // inside the module but leaves the kind's folder, and is refused too.
    for (const std::string name : {"../../evil", "../evil", "a/../../evil", "..", "/abs", "a\\b", ""}) {
        EXPECT_ANY_THROW(f.session->importArt("sprites", name, {{"x.png", pngOf(32, 32)}})) << name;
        EXPECT_ANY_THROW(f.session->removeArt("sprites", name)) << name;
    }
    EXPECT_EQ(ModuleFolder::entries(scratch), outsideBefore);
    EXPECT_EQ(f.folder.read("../evil.png"), "outside");

    // The monster's sprite is listed like any other item, and a sub-folder
    // of the kind's folder stays usable.
    EXPECT_NO_THROW(f.session->importArt("sprites", "npc/guard", {{"x.png", pngOf(32, 32)}}));
    EXPECT_TRUE(f.folder.has("sprites/npc/guard.png"));
}

TEST(ArtRemove, DeletesTheItemsFilesAndLeavesOtherItemsAlone) {
    ArtFixture f({{"sprites/guard.png", "g"},
                  {"sprites/guard_2.png", "g2"},
                  {"sprites/ship_north.png", "n"},
                  {"sprites/ship_0.png", "0"},
                  {"sprites/ship_1.png", "1"},
                  {"sprites/ship_2.png", "2"},
                  {"pictures/sign.png", "s"},
                  {"pictures/sign_0.png", "s0"}});
    f.notified = 0;
    // With guard.png a single image and no guard_0.png, guard_2.png is not a frame of guard but
    // another item.
    f.session->removeArt("sprites", "guard");
    EXPECT_FALSE(f.folder.has("sprites/guard.png"));
    EXPECT_EQ(f.folder.read("sprites/guard_2.png"), "g2");

    f.session->removeArt("sprites", "ship");
    EXPECT_FALSE(f.folder.has("sprites/ship_0.png"));
    EXPECT_FALSE(f.folder.has("sprites/ship_2.png"));
    // A suffix that is not a number does not make a frame.
    EXPECT_TRUE(f.folder.has("sprites/ship_north.png"));

    // A picture's only file is pictures/<id>.png.
    f.session->removeArt("pictures", "sign");
    EXPECT_FALSE(f.folder.has("pictures/sign.png"));
    EXPECT_TRUE(f.folder.has("pictures/sign_0.png"));
    // One notification for each of the three removals.
    EXPECT_EQ(f.notified, 3);
    EXPECT_FALSE(f.session->history().canUndo());
}

TEST(ArtRemove, AnAnimationDoesNotSwallowAnotherItemNamedLikeItsFrame) {
    // guard_0 and guard_1 make guard an animation whose third frame would
    // be guard_2.png, the file of the NPC sprite guard_2.
    ArtFixture f({{"sprites/guard_0.png", "0"}, {"sprites/guard_1.png", "1"}, {"sprites/guard_2.png", "g2"}});
    f.session->removeArt("sprites", "guard");
    EXPECT_FALSE(f.folder.has("sprites/guard_0.png"));
    EXPECT_EQ(f.folder.read("sprites/guard_2.png"), "g2");

    // The new frames take numbers 0 and 1. The kept guard_2.png follows on from them, which is why
    // the import warns.
    const auto warnings =
        f.session->importArt("sprites", "guard", {{"a.png", pngOf(32, 32)}, {"b.png", pngOf(32, 32)}});
    EXPECT_EQ(f.folder.read("sprites/guard_2.png"), "g2");
    EXPECT_EQ(warnings, std::vector<std::string>{"sprites/guard_2.png is kept: it is the item guard_2, which the game "
                                                 "also shows as a frame of guard"});
}

TEST(ArtRemove, PrunesTheGenerationRecordAsOneUndoStep) {
    const std::string record = R"({"version": 1, "runs": [
        {"id": "run_1", "tool": "portrait", "seed": 7, "params": {}, "items": [{"path": "pictures/sign.png", "hash": "00000001"}]},
        {"id": "run_2", "tool": "town", "seed": 9, "params": {}, "items": [{"path": "maps/town.json", "hash": "00000002"},
            {"path": "pictures/other.png", "hash": "00000003"}]}]})";
    ArtFixture f({{"pictures/sign.png", "s"}, {"pictures/other.png", "o"}, {"generator.json", record}});
    const JsonPath root("generator.json", {});
    // A copy, because the removal changes the document's own value.
    const Json before = *f.session->document().file("generator.json");

    f.session->removeArt("pictures", "sign");

    const Json* after = f.session->document().file("generator.json");
    ASSERT_NE(after, nullptr);
    // run_1 listed nothing but the removed picture, so the whole run goes instead of staying with
    // an empty list.
    ASSERT_EQ((*after)["runs"].size(), 1u);
    EXPECT_EQ((*after)["runs"][0]["id"], "run_2");
    EXPECT_EQ((*after)["runs"][0]["items"].size(), 2u);
    ASSERT_TRUE(f.session->history().canUndo());
    // A single undo restores the record and leaves the history empty, so the removal made exactly
    // one step.
    f.session->undo();
    EXPECT_EQ(f.session->document().file("generator.json")->dump(), before.dump());
    EXPECT_FALSE(f.session->history().canUndo());
    // Undo restores the record, never the file.
    EXPECT_FALSE(f.folder.has("pictures/sign.png"));

    // Removing an item when the record names only files that exist adds no
    // step.
    f.folder.write("generator.json", R"({"version": 1, "runs": [{"id": "run_2", "tool": "town", "seed": 9,
        "params": {}, "items": [{"path": "pictures/other.png", "hash": "00000003"}]}]})");
    f.folder.write("sprites/hero.png", "h");
    f.open();
    // The record does not name hero, so there is nothing to prune and no edit is made.
    f.session->removeArt("sprites", "hero");
    EXPECT_FALSE(f.session->history().canUndo());
}

TEST(ArtImport, LoadedArtIsLoadedAgainWithTheNewFiles) {
    ArtFixture f;
    // There is no image store to compare until the art has been loaded once.
    f.session->loadArt();
    ASSERT_NE(f.session->images(), nullptr);
    EXPECT_EQ(f.session->images()->loaded("sprites", "hero"), nullptr);
    f.session->importArt("sprites", "hero", {{"hero.png", pngOf(32, 32)}});
    // The store is asked for again after each change, since a reload may replace it.
    ASSERT_NE(f.session->images()->loaded("sprites", "hero"), nullptr);
    EXPECT_EQ(f.session->images()->loaded("sprites", "hero")->width(), 32);
    f.session->removeArt("sprites", "hero");
    EXPECT_EQ(f.session->images()->loaded("sprites", "hero"), nullptr);
}
