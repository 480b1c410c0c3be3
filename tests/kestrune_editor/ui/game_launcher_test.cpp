/*
 * Runs launchGame against real processes; on Windows the tests are left out. A generated shell
 * script stands in for the program and records its working folder and arguments, and waitForFile
 * picks the record up, since the child may still be writing when launchGame returns. The second
 * test expects a std::runtime_error with a text when the program is missing.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/game_launcher.hpp"
#include "tests/support/temp_folder.hpp"

#ifndef _WIN32

using kestrune::launchGame;
using kestrune::testing::TempFolder;

namespace {

// Existing is not enough: the shell creates the report before the script has filled it, so only
// text with the closing end line counts. After 100 tries 50 ms apart, about five seconds, the
// fallback text makes the caller's comparison fail.
std::string waitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 100; ++i) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.ends_with("end\n")) return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "timed out";
}

} // namespace

// The engine stands in as a script that writes down where it runs and what
// it was given, one argument a line.
TEST(LaunchGame, StartsTheProgramInItsOwnFolderWithTheArgumentList) {
    TempFolder temp;
    const auto engineFolder = temp.path() / "engine dir";
    std::filesystem::create_directories(engineFolder);
    const auto engine = engineFolder / "kestrune_engine";
    const auto report = temp.path() / "report.txt";
    std::ofstream(engine) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; echo end; } > '"
                          << report.string() << "'\n";
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);

    // The spaces and the semicolon must arrive inside one argument; a shell in between would split
    // there.
    launchGame(engine.generic_string(), "/modules/my module; rm -rf x", std::string("intro"));

    EXPECT_EQ(waitForFile(report),
              engineFolder.string() + "\n/modules/my module; rm -rf x\n--cutscene\nintro\nend\n");
}

TEST(LaunchGame, FailsWhenTheProgramCannotStart) {
    TempFolder temp;
    try {
        launchGame((temp.path() / "missing").generic_string(), "/modules/m", std::nullopt);
        ADD_FAILURE() << "started a program that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_FALSE(std::string(error.what()).empty());
    }
}

#endif
