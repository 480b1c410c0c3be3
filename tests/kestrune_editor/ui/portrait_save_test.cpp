/*
 * Checks the way from a module's files to a saved portrait: listing the NPCs, choosing the
 * dialog's starting values, and makePortrait, which shows the dialog, may ask about replacing a
 * picture, writes the PNG and records the run in generator.json. ScriptedAsker plays the user:
 * answers are queued before a call, and it keeps the questions and dialogs it was given. The
 * picture goes straight to disk and survives an undo, while the record is a session document and
 * follows the undo history. Expected pictures are redrawn from spec, theme and seed, so drawing
 * must be deterministic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "kestrune_editor/ui/art_page.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/portrait_save_steps.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"
#include "kestrune_engine/gen/portrait/portrait_save.hpp"
#include "tests/kestrune_editor/ui/art_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Each NPC covers one case: look and job together, a number as name, a null name, and an empty
// name with a look of spaces. The last three must be left out of the list: one has no id, one has
// a number as id, and one is not an object.
const char* const kTown = R"({"id": "town", "name": "Town", "legend": {".": "grass"}, "rows": ["...", "...", "..."],
    "npcs": [{"id": "tom", "name": "Tom", "x": 0, "y": 0, "look": "old man with a grey beard", "job": "baker"},
             {"id": "n42", "name": 42, "x": 1, "y": 0},
             {"id": "anon", "x": 2, "y": 0, "name": null},
             {"id": "blank", "name": "", "x": 0, "y": 1, "look": "  ", "job": "baker"},
             {"name": "No id", "x": 1, "y": 1}, {"id": 7}, "gus"]})";

PortraitAnswers answersFor(const std::string& id, int64_t seed = 321) {
    PortraitAnswers answers;
    answers.id = id;
    answers.seed = seed;
    answers.theme = "fantasy";
    return answers;
}

std::string bytesOf(const PortraitAnswers& answers) {
    // Only the spec, theme and seed take part in the drawing; the id, NPC and description do not
    // change the bytes.
    const auto bytes = portraitFileBytes(resolvePortrait(answers.spec, answers.theme, answers.seed));
    return std::string(bytes.begin(), bytes.end());
}

uint32_t big32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    // The most significant byte comes first: 00 00 00 78 gives 120. Without the cast, a byte from
    // 0x80 up could be sign-extended where char is signed and would set all the higher bits.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string fileText(const std::filesystem::path& path) {
    // Text mode could translate line endings on some platforms and change the PNG bytes. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes a portrait with the scripted answers, from a widget that stays.
struct Maker {
    explicit Maker(ArtFixture& f) : fixture(f) {}

    ArtFixture& fixture;
    // The asker lives as long as the Maker, so its questions and dialogs add up over several calls
    // to make.
    ScriptedAsker asker;
    QWidget page;

    std::optional<std::string> make(std::optional<PortraitAnswers> answers,
                                    const std::optional<PortraitAnswers>& start = std::nullopt) {
        // One answer is queued for the one dialog the call opens; nullopt stands for Cancel.
        asker.portraitAnswers.push_back(std::move(answers));
        return makePortrait(&page, *fixture.session, asker, start);
    }
};

} // namespace

TEST(PortraitNpcs, ListsEveryNpcOfTheTopLevelMapsInPathOrder) {
    // Only town.json and farm.json count. The others fail in one way each: a map in a subfolder, a
    // file name that is no valid id, npcs that is not an array, a root that is not an object, and
    // a file outside maps.
    ArtFixture f({{"maps/town.json", kTown},
                  {"maps/farm.json", R"({"npcs": [{"id": "tom", "name": "Farmer Tom"}]})"},
                  {"maps/sub/deep.json", R"({"npcs": [{"id": "deep"}]})"},
                  {"maps/Bad-Name.json", R"({"npcs": [{"id": "bad"}]})"},
                  {"maps/list.json", R"({"npcs": {"id": "x"}})"},
                  {"maps/array.json", R"([{"id": "x"}])"},
                  {"dungeons/cave.json", R"({"npcs": [{"id": "cave"}]})"}});
    const std::vector<PortraitNpc> npcs = portraitNpcs(*f.session);
    std::vector<std::string> rows;
    for (const PortraitNpc& npc : npcs) {
        rows.push_back(npc.key + "|" + npc.id + "|" + npc.label + "|" + npc.description);
    }
    // The maps come in path order, farm before town, and the NPCs within a map in file order. A
    // null name falls back to the id, but an empty name stays empty. Look and job are joined with
    // a space, and a look of spaces adds nothing, which leaves just "baker".
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "farm/tom|tom|Farmer Tom|",
                        "town/tom|tom|Tom|old man with a grey beard baker",
                        "town/n42|n42|42|",
                        "town/anon|anon|anon|",
                        "town/blank|blank||baker",
                    }));
}

TEST(PortraitDialogFor, FreshAnswersTakeTheFirstFreeIdAndTheModulesStyle) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string id;
        std::string theme;
    };
    const std::string png = pngOf(4, 4);
    // The plain name is tried first and numbering starts at 2, so a taken portrait_2 does not
    // matter while "portrait" itself is free.
    const std::vector<Case> cases = {
        {"nothing taken", {}, "portrait", "fantasy"},
        {"portrait and portrait_2 taken",
         {{"pictures/portrait.png", png}, {"pictures/portrait_2.png", png}},
         "portrait_3",
         "fantasy"},
        {"only portrait_2 taken", {{"pictures/portrait_2.png", png}}, "portrait", "fantasy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtFixture f(ArtFixture::Files(c.files));
        const PortraitDialog dialog = portraitDialogFor(*f.session, std::nullopt, {}, std::nullopt);
        EXPECT_EQ(dialog.start.id, c.id);
        EXPECT_EQ(dialog.start.theme, c.theme);
        // The seed differs from run to run, so only its range can be checked.
        EXPECT_GE(dialog.start.seed, 1);
        EXPECT_LE(dialog.start.seed, 999999);
        EXPECT_TRUE(dialog.start.description.empty());
        EXPECT_EQ(dialog.start.spec, PortraitSpec());
        EXPECT_EQ(dialog.start.npc, std::nullopt);
    }

    // Only castle.png counts as a picture id: the others have a capital letter, lie in a subfolder
    // or are not PNG files.
    ArtFixture f({{"pictures/castle.png", png}, {"pictures/Big.png", png}, {"pictures/sub/x.png", png},
                  {"pictures/note.txt", "x"}});
    EXPECT_EQ(portraitDialogFor(*f.session, std::nullopt, {}, std::string("cyberpunk")).start.theme, "cyberpunk");
    // A style that is not known falls back to fantasy.
    EXPECT_EQ(portraitDialogFor(*f.session, std::nullopt, {}, std::string("noir")).start.theme, "fantasy");
    EXPECT_EQ(portraitDialogFor(*f.session, std::nullopt, {}, std::nullopt).pictureIds,
              (std::set<std::string, std::less<>>{"castle"}));
    // Start answers are taken as they are, theme included.
    PortraitAnswers start = answersFor("again");
    // The fallback above would turn this style into fantasy, so keeping it shows that start
    // answers skip that check. They also win over the "scifi" passed as the last argument.
    start.theme = "noir";
    EXPECT_EQ(portraitDialogFor(*f.session, start, {}, std::string("scifi")).start.theme, "noir");
}

TEST(MakePortrait, SavesThePictureAndRecordsItsRunAsOneUndoStep) {
    ArtFixture f({{"maps/town.json", kTown}});
    Maker maker(f);
    PortraitAnswers answers = answersFor("tom_portrait", 4242);
    answers.description = "old man with a grey beard baker";
    answers.npc = "town/tom";
    answers.spec = readDescription(answers.description, "fantasy").spec;

    const auto message = maker.make(answers);
    EXPECT_EQ(message, "Saved pictures/tom_portrait.png (seed 4242): use it as a cut-scene portrait, or in a "
                       "\"Show long text or a picture\" action.");
    EXPECT_EQ(maker.asker.asked, std::vector<QString>{"Make a portrait"});
    ASSERT_EQ(maker.asker.portraitDialogs.size(), 1u);
    // The town map has seven entries under npcs, and four of them have a usable id.
    EXPECT_EQ(maker.asker.portraitDialogs[0].npcs.size(), 4u);

    const std::string file = f.folder.read("pictures/tom_portrait.png");
    EXPECT_EQ(file, bytesOf(answers));
    // A PNG opens with an 8-byte signature, then the 4-byte length and 4-byte type of its header
    // chunk, so the width is at offset 16 and the height at 20.
    EXPECT_EQ(big32(file, 16), 120u);
    EXPECT_EQ(big32(file, 20), 64u);
    EXPECT_EQ(file[24], 8);  // bit depth
    EXPECT_EQ(file[25], 2);  // RGB
    EXPECT_TRUE(f.assets().contains("pictures/tom_portrait.png"));

    const Json* record = f.session->document().file("generator.json");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ((*record)["runs"].size(), 1u);
    const Json& run = (*record)["runs"][0];
    EXPECT_EQ(run["tool"], "portrait");
    EXPECT_EQ(run["seed"], 4242);
    EXPECT_EQ(run["date"], today());
    EXPECT_EQ(run["main"], "pictures/tom_portrait.png");
    EXPECT_EQ(run["params"]["npc"], "town/tom");
    EXPECT_EQ(run["params"], answers.toParams());
    // The hash ties the run to these exact bytes, so a later change to the file can be noticed.
    EXPECT_EQ(run["items"],
              Json::parse(R"([{"path": "pictures/tom_portrait.png", "hash": ")" + bytesHash(file) + "\"}]"));

    EXPECT_EQ(f.session->history().undoLabel(), "Make portrait tom_portrait");
    f.session->undo();
    // The module had no generator.json before, so undoing the first run removes the whole document
    // and not just its entry. The picture is not part of the undo step and stays on disk.
    EXPECT_EQ(f.session->document().file("generator.json"), nullptr);
    EXPECT_TRUE(f.folder.has("pictures/tom_portrait.png"));
    EXPECT_TRUE(f.assets().contains("pictures/tom_portrait.png"));
    f.session->redo();
    // The record is looked up again, because the earlier pointer and reference led into the
    // document as it was before the undo.
    ASSERT_NE(f.session->document().file("generator.json"), nullptr);
    EXPECT_EQ((*f.session->document().file("generator.json"))["runs"][0]["params"], answers.toParams());
}

TEST(MakePortrait, CancelWritesNothing) {
    ArtFixture f;
    Maker maker(f);
    EXPECT_EQ(maker.make(std::nullopt), std::nullopt);
    // Not even the folder may appear, so it must not be created before the answers are in.
    EXPECT_FALSE(f.folder.has("pictures"));
    EXPECT_EQ(f.session->document().file("generator.json"), nullptr);
    EXPECT_FALSE(f.session->history().canUndo());
}

TEST(MakePortrait, AsksBeforeReplacingAPictureImportedByHand) {
    const std::string handMade = pngOf(30, 30);
    // No run in a generator.json lists this picture, which is what makes it count as imported by
    // hand.
    ArtFixture f({{"pictures/portrait.png", handMade}});
    Maker maker(f);
    maker.asker.replaceAnswers.push_back(false);
    EXPECT_EQ(maker.make(answersFor("portrait")), std::nullopt);
    EXPECT_EQ(maker.asker.asked.back(), "Replace the picture? pictures/portrait.png was imported by hand. Saving the "
                                        "portrait replaces it.");
    EXPECT_EQ(f.folder.read("pictures/portrait.png"), handMade);
    EXPECT_EQ(f.session->document().file("generator.json"), nullptr);

    // A question closed without an answer counts as Cancel.
    EXPECT_EQ(maker.make(answersFor("portrait")), std::nullopt);
    EXPECT_EQ(f.folder.read("pictures/portrait.png"), handMade);

    // The two refusals recorded nothing, so the picture still counts as imported by hand and the
    // question comes a third time.
    maker.asker.replaceAnswers.push_back(true);
    EXPECT_TRUE(maker.make(answersFor("portrait")));
    EXPECT_EQ(f.folder.read("pictures/portrait.png"), bytesOf(answersFor("portrait")));
}

TEST(MakePortrait, AGeneratedPictureIsReplacedWithoutAskingUnlessItWasChanged) {
    ArtFixture f({{"pictures/portrait_2.png", pngOf(8, 8)}});
    Maker maker(f);
    ASSERT_TRUE(maker.make(answersFor("portrait", 1)));
    ASSERT_TRUE(maker.make(answersFor("portrait", 2)));
    // Two entries for two saves: the dialogs were shown, but no replace question came between
    // them.
    EXPECT_EQ(maker.asker.asked, (std::vector<QString>{"Make a portrait", "Make a portrait"}));
    const Json& record = *f.session->document().file("generator.json");
    // The second run takes the place of the first, since both made the same picture. Its id still
    // moves on to run_2 instead of reusing the old number.
    ASSERT_EQ(record["runs"].size(), 1u);
    EXPECT_EQ(record["runs"][0]["id"], "run_2");
    EXPECT_EQ(record["runs"][0]["seed"], 2);
    // The numbered picture beside it is a picture of its own and stays.
    EXPECT_TRUE(f.folder.has("pictures/portrait_2.png"));
    EXPECT_TRUE(f.assets().contains("pictures/portrait_2.png"));

    // The new file has the size of a generated portrait, 120 by 64, so its dimensions alone could
    // not give the change away.
    f.folder.write("pictures/portrait.png", pngOf(120, 64));
    // No replace answer is queued, so the question counts as cancelled and nothing is saved.
    EXPECT_EQ(maker.make(answersFor("portrait", 3)), std::nullopt);
    EXPECT_EQ(maker.asker.asked.back(), "Replace the picture? pictures/portrait.png was changed since it was "
                                        "generated. Saving the portrait replaces it.");
}

TEST(MakePortrait, ABrokenRecordStopsTheSaveBeforeThePictureIsWritten) {
    // The file is valid JSON, but runs is a number where a list is needed.
    ArtFixture f({{"generator.json", R"({"version": 1, "runs": 5})"}});
    Maker maker(f);
    // Catching the exception by hand, and not with EXPECT_THROW, lets the test look at its message
    // too.
    try {
        maker.make(answersFor("portrait"));
        FAIL() << "the save went through";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("The portrait was not saved: generator.json cannot be read"))
            << error.what();
    }
    // The record has to be read before the picture is written. In the other order a picture
    // without a run would be left behind, and the next save would take it for one imported by
    // hand.
    EXPECT_FALSE(f.folder.has("pictures/portrait.png"));
    EXPECT_FALSE(f.assets().contains("pictures/portrait.png"));
    EXPECT_FALSE(f.session->history().canUndo());
}

TEST(MakePortrait, AClosedPageEndsTheFlowWithoutWriting) {
    ArtFixture f;
    ScriptedAsker asker;
    auto* page = new QWidget;
    // The page is deleted while the dialog is open, and usable answers still come back.
    // makePortrait must therefore notice that its page is gone before it uses the answers or the
    // pointer.
    asker.onPortrait = [&](const PortraitDialog& dialog) {
        delete page;
        return std::optional(dialog.start);
    };
    EXPECT_EQ(makePortrait(page, *f.session, asker), std::nullopt);
    EXPECT_FALSE(f.folder.has("pictures"));
}

TEST(MakePortrait, TheArtPageRemakesAPictureFromTheAnswersOfItsRun) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    EditorShell shell(*session, fixture.shellServices(), {});
    PortraitAnswers first = answersFor("hero_portrait", 777);
    first.description = "young elf archer";
    first.spec = readDescription(first.description, "fantasy").spec;
    // Night is set by hand and is not in the description. A remake that only read the description
    // again would lose it, and the comparison of params below would fail.
    first.spec.night = true;

    // "Portrait…" in the Generate menu saves and shows the message.
    fixture.asker->portraitAnswers.push_back(first);
    QAction* item = shell.findChild<QAction*>("portrait");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(shell.messageLine()->text().toStdString(),
              "Saved pictures/hero_portrait.png (seed 777): use it as a cut-scene portrait, or in a "
              "\"Show long text or a picture\" action.");
    const std::string saved = fileText(fixture.moduleRoot() / "pictures" / "hero_portrait.png");
    ASSERT_FALSE(saved.empty());

    fixture.validate();
    // The Art page is opened by selecting its tree node, found by key, just as the shell would
    // open it for a user.
    for (const TreeNode& node : session->tree()) {
        if (node.key() == "page:art") session->select(&node);
    }
    auto* art = qobject_cast<ArtPage*>(shell.page());
    ASSERT_NE(art, nullptr);
    flushDeletes();
    EXPECT_TRUE(art->findChild<QPushButton*>("art-make-portrait")->isEnabled());
    auto* edit = art->findChild<QToolButton*>("art-edit-portrait:hero_portrait");
    ASSERT_NE(edit, nullptr);
    // Returning the start answers unchanged plays a user who opens the dialog and saves at once.
    fixture.asker->onPortrait = [](const PortraitDialog& dialog) { return std::optional(dialog.start); };
    // Only the questions are cleared. The dialogs stay, so the remake is the second one, at index
    // 1.
    fixture.asker->asked.clear();
    edit->click();
    ASSERT_EQ(fixture.asker->portraitDialogs.size(), 2u);
    const PortraitAnswers& start = fixture.asker->portraitDialogs[1].start;
    EXPECT_EQ(start.toParams(), first.toParams());
    // A run stores its seed beside its params, so the seed is compared separately.
    EXPECT_EQ(start.seed, 777);
    // Saved again unchanged: no question, the same pixels.
    EXPECT_EQ(fixture.asker->asked, std::vector<QString>{"Make a portrait"});
    EXPECT_EQ(fileText(fixture.moduleRoot() / "pictures" / "hero_portrait.png"), saved);
    EXPECT_TRUE(shell.messageLine()->text().startsWith("Saved pictures/hero_portrait.png (seed 777)"));
}
