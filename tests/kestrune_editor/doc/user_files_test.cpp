/*
 * Checks what the editor keeps or looks for on the user's disk: the list of recent modules, its
 * settings, the engine program it starts and names fit for files. The tests work with real files
 * in temporary folders, often writing a file by hand and then reading it through the class under
 * test. Both stores also accept no path at all and then keep their data in memory. The search for
 * the engine asks the settings first and then tries folders around the editor, passing over
 * programs that other users could change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kestrune_editor/doc/editor_settings.hpp"
#include "kestrune_editor/doc/game_exe.hpp"
#include "kestrune_editor/doc/recent_store.hpp"
#include "kestrune_editor/doc/safe_file_name.hpp"
#include "tests/support/temp_folder.hpp"

using kestrune::testing::TempFolder;

namespace {

// Creates missing parent folders and replaces earlier content. Binary mode keeps the bytes exactly
// as given, and the temporary stream is flushed and closed at the end of its statement, so the
// file is complete when the function returns.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that can't be opened reads as an empty string, so a comparison with the expected text
// fails instead of throwing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using List = std::vector<std::string>;

} // namespace

TEST(RecentStore, KeepsEightNewestFirstAndDeduplicatesIgnoringCase) {
    TempFolder temp;
    // The cfg folder does not exist yet. Loading has to cope with that, and the first add has to
    // create it.
    const auto file = temp.path() / "cfg" / "recent.json";
    kestrune::RecentStore store(file.generic_string());
    EXPECT_TRUE(store.load().empty());
    for (int i = 1; i <= 9; ++i) store.add("/m/f" + std::to_string(i));
    // Nine paths were added and eight fit, so the oldest, /m/f1, has dropped out.
    EXPECT_EQ(store.load(), (List{"/m/f9", "/m/f8", "/m/f7", "/m/f6", "/m/f5", "/m/f4", "/m/f3", "/m/f2"}));
    // The new spelling replaces /m/f5 and moves to the front. The list stays at eight, so /m/f2 is
    // not pushed out.
    EXPECT_EQ(store.add("/M/F5"), (List{"/M/F5", "/m/f9", "/m/f8", "/m/f7", "/m/f6", "/m/f4", "/m/f3", "/m/f2"}));
    EXPECT_EQ(store.remove("/m/F9").size(), 8u);  // only an exact match is removed
    EXPECT_EQ(store.remove("/m/f9").front(), "/M/F5");
    EXPECT_EQ(readFile(file), R"(["/M/F5","/m/f8","/m/f7","/m/f6","/m/f4","/m/f3","/m/f2"])");
}

TEST(RecentStore, ReadsOnlyStringsOfAnArray) {
    TempFolder temp;
    const auto file = temp.path() / "recent.json";
    struct Case {
        const char* text;
        List expected;
    };
    // Entries that aren't strings are skipped one by one, while a root that isn't an array, or
    // text that isn't JSON, gives an empty list. The last row starts with a UTF-8 byte order mark,
    // which must not spoil the parsing.
    const Case cases[] = {
        {R"(["a", 1, null, "b"])", {"a", "b"}},
        {R"({"a": "b"})", {}},
        {"not json", {}},
        {"\xEF\xBB\xBF[\"c\"]", {"c"}},
    };
    for (const auto& c : cases) {
        writeFile(file, c.text);
        EXPECT_EQ(kestrune::RecentStore(file.generic_string()).load(), c.expected) << c.text;
    }
}

TEST(RecentStore, WithoutAUserFolderKeepsTheListInMemory) {
    kestrune::RecentStore store(std::nullopt);
    store.add("/a");
    EXPECT_EQ(store.add("/b"), (List{"/b", "/a"}));
    EXPECT_EQ(store.load(), (List{"/b", "/a"}));
}

TEST(EditorSettings, RemembersTheEngineAndKeepsUnknownKeys) {
    TempFolder temp;
    const auto file = temp.path() / "kestrune_editor" / "settings.json";
    kestrune::EditorSettings settings(file.generic_string());
    EXPECT_FALSE(settings.gameExe());
    // A root that isn't an object can't hold settings, so the next write starts from a fresh
    // object instead of failing.
    writeFile(file, "[1,2]");
    settings.setGameExe("/opt/engine");
    EXPECT_EQ(readFile(file), R"({"gameExe":"/opt/engine"})");
    writeFile(file, R"({"other":{"x":1},"gameExe":"/a"})");
    // The file was rewritten behind the back of the same settings object, and the new value is
    // seen, so reading goes to the disk and not to a remembered copy.
    EXPECT_EQ(settings.gameExe(), "/a");
    // Setting nothing removes the key itself rather than storing null, and leaves the unknown key
    // in place.
    settings.setGameExe(std::nullopt);
    EXPECT_EQ(readFile(file), R"({"other":{"x":1}})");
    writeFile(file, R"({"gameExe":5})");
    EXPECT_FALSE(settings.gameExe());
}

TEST(GameExe, CandidatesNeverIncludeTheCurrentFolder) {
    const auto name = kestrune::gameExeName();
    const auto plain = kestrune::gameExeCandidates("/opt/ed/bin/kestrune_editor", std::nullopt);
    // The folder of the editor comes first, followed by three build folders at each of three
    // places: six levels up, one level up and beside the editor. That makes 1 + 3 * 3 = 10, with
    // Release first in each group.
    ASSERT_EQ(plain.size(), 10u);
    EXPECT_EQ(plain[0], "/opt/ed/bin/" + name);
    EXPECT_EQ(plain[1], "/opt/ed/bin/../../../../../../build/Release/" + name);
    EXPECT_EQ(plain[4], "/opt/ed/bin/../build/Release/" + name);
    EXPECT_EQ(plain[7], "/opt/ed/bin/build/Release/" + name);
    EXPECT_EQ(plain[9], "/opt/ed/bin/build/Profile/" + name);
    const auto saved = kestrune::gameExeCandidates("C:\\ed\\editor.exe", std::string("D:/game.exe"));
    // A saved choice goes before the ten others, which gives 11. The backslashes of the editor's
    // path are turned into slashes.
    ASSERT_EQ(saved.size(), 11u);
    EXPECT_EQ(saved[0], "D:/game.exe");
    EXPECT_EQ(saved[1], "C:/ed/" + name);
}

TEST(GameExe, FindsTheFirstExistingFileAsAnAbsolutePath) {
    TempFolder temp;
    const auto editor = (temp.path() / "bin" / "kestrune_editor").generic_string();
    kestrune::EditorSettings settings(std::nullopt);
    EXPECT_FALSE(kestrune::findGameExe(settings, editor));
    // A folder of the engine's name does not count.
    std::filesystem::create_directories(temp.path() / "bin" / kestrune::gameExeName());
    EXPECT_FALSE(kestrune::findGameExe(settings, editor));
    writeFile(temp.path() / "bin" / "build" / "Debug" / kestrune::gameExeName(), "x");
    EXPECT_EQ(kestrune::findGameExe(settings, editor),
              (temp.path() / "bin" / "build" / "Debug" / kestrune::gameExeName()).generic_string());
    writeFile(temp.path() / "picked", "x");
    // The program in build/Debug still exists at this point, so the next check shows that the
    // saved choice wins over a candidate that was found before.
    settings.setGameExe((temp.path() / "picked").generic_string());
    EXPECT_EQ(kestrune::findGameExe(settings, editor), (temp.path() / "picked").generic_string());
}

// The build-folder candidates reach six levels above the editor, into
// folders other users may be able to write: a program found there is never
// started unless only the user (or root) can change it.
TEST(GameExe, PassesOverProgramsOthersCanChange) {
    namespace fs = std::filesystem;
    TempFolder temp;
    const auto editor = (temp.path() / "bin" / "kestrune_editor").generic_string();
    const fs::path build = temp.path() / "bin" / "build";
    const fs::path engine = build / "Debug" / kestrune::gameExeName();
    writeFile(engine, "x");
    // Whatever the umask, only the owner may write anywhere in the tree.
    for (const fs::path& path : {temp.path(), temp.path() / "bin", build, build / "Debug"})
        fs::permissions(path, fs::perms(0755));
    fs::permissions(engine, fs::perms(0755));
    const kestrune::EditorSettings settings(std::nullopt);
    // The starting point has to be accepted. Otherwise the refusals below could have some other
    // cause than the one mode each row changes.
    ASSERT_EQ(kestrune::findGameExe(settings, editor), engine.generic_string());

    struct Case {
        const char* name;
        fs::path path;
        fs::perms mode;
        fs::perms safe;
    };
    // The write bits for group and others decide, on the program as well as on a folder above it:
    // 0775 has the group's, 0757 that of others, 0777 both. The sticky bit does not excuse a
    // folder that belongs to the user.
    const Case cases[] = {
        {"folder everyone may write", build, fs::perms(0777), fs::perms(0755)},
        {"folder its group may write", build / "Debug", fs::perms(0775), fs::perms(0755)},
        {"sticky folder of the user's own", build, fs::perms(01777), fs::perms(0755)},
        {"program everyone may write", engine, fs::perms(0757), fs::perms(0755)},
        {"program its group may write", engine, fs::perms(0775), fs::perms(0755)},
    };
    for (const Case& c : cases) {
        // A sticky folder of root's is the shared kind, which root's own is.
        if ((c.mode & fs::perms::sticky_bit) != fs::perms::none && ::geteuid() == 0) continue;
        fs::permissions(c.path, c.mode);
        // No other candidate exists in the temporary tree, so refusing this one leaves the search
        // with nothing to return.
        EXPECT_FALSE(kestrune::findGameExe(settings, editor)) << c.name;
        EXPECT_FALSE(kestrune::isTrustedExecutable(engine.generic_string())) << c.name;
        // Puts the strict mode back, so that each row differs from the accepted state in one place
        // only.
        fs::permissions(c.path, c.safe);
    }
    // A link to the program from a folder others may write is refused too.
    const fs::path open = temp.path() / "open";
    fs::create_directories(open);
    fs::permissions(open, fs::perms(0777));
    fs::create_symlink(engine, open / "engine");
    EXPECT_FALSE(kestrune::isTrustedExecutable((open / "engine").generic_string()));
    // The same program passes when reached directly, which shows that it was the link's own folder
    // that made the link fail.
    EXPECT_TRUE(kestrune::isTrustedExecutable(engine.generic_string()));

    if (::geteuid() != 0) return; // only root can give the program away
    // The mode is still 0755, so no write bit for others is set. The refusal has to come from the
    // owner, who could change the file at will.
    ASSERT_EQ(::chown(engine.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(kestrune::findGameExe(settings, editor)) << "owned by another user";
}

TEST(GameExe, ArgumentsAndWorkingFolder) {
    EXPECT_EQ(kestrune::gameArguments("/m/town", std::nullopt).size(), 1u);
    const auto withScene = kestrune::gameArguments("/m/town", std::string("intro"));
    ASSERT_EQ(withScene.size(), 3u);
    EXPECT_EQ(withScene[1], "--cutscene");
    EXPECT_EQ(withScene[2], "intro");
    // Everything before the last separator is the folder. Backslashes count as separators too but
    // are kept as written, unlike in the candidate paths.
    EXPECT_EQ(kestrune::gameWorkingFolder("/opt/game/kestrune_engine"), "/opt/game");
    EXPECT_EQ(kestrune::gameWorkingFolder("C:\\g\\kestrune_engine.exe"), "C:\\g");
}

TEST(SafeFileName, ReplacesEveryOtherCodeUnit) {
    // Letters, digits, dots, hyphens and underscores stay, and an empty name becomes "x". The last
    // row gives four underscores because units of UTF-16 are counted: one for é, two for the die
    // and one for the slash. Counting UTF-8 bytes would give seven.
    const std::pair<const char*, const char*> cases[] = {
        {"my module", "my_module"}, {"", "x"}, {"v1.0-b_2", "v1.0-b_2"}, {"é🎲/", "____"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(kestrune::safeFileName(in), out) << in;
}
