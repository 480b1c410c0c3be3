/*
 * Plays a generated module with thousands of random inputs and checks that nothing throws and that
 * the same seed gives the same game again. What is compared is the log, the random generator's
 * state, the party as JSON and the turn count.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;

namespace {

std::shared_ptr<const GameModule> generatedSizeModule() {
    std::vector<std::pair<std::string, std::string>> texts;
    // The generated JSON is written out as text so that it passes through the loader, whose errors
    // stop the test below.
    for (const auto& [path, json] : kestrune::testing::largeModule(2, 1)) texts.emplace_back(path, canonicalText(json));
    ModuleLoadResult loaded = MemoryModuleSource::text(std::move(texts)).loader().load();
    if (!loaded.module || !loaded.report.errors.empty()) throw std::runtime_error(loaded.report.toString());
    return std::make_shared<const GameModule>(std::move(*loaded.module));
}

// Every kind of input, drawn from its own generator: letters, digits,
// directions, Enter and Escape.
std::tuple<std::vector<std::string>, uint32_t, std::string, int64_t> play(const std::shared_ptr<const GameModule>& module,
                                                                         int64_t seed, int inputs) {
    Game game(module, seed);
    game.teleport("town_0", 24, 8);
    // A generator of its own, so drawing keys doesn't advance the game's; the offset gives the two
    // different seeds.
    Rng keys(seed + 17);
    for (int i = 0; i < inputs; ++i) {
        // 0..39 splits into 26 letters, 4 directions, the digits 0 to 3, 4 parts Enter and 2 parts
        // Escape; a roll of 31 types "1".
        const int64_t roll = keys.nextInt(40);
        if (roll < 26) {
            game.handle(CharInput(std::string(1, static_cast<char>('a' + roll))));
        } else if (roll < 30) {
            game.handle(DirectionInput(directionAt(static_cast<int>(roll - 26))));
        } else if (roll < 34) {
            game.handle(CharInput(std::string(1, static_cast<char>('0' + roll - 30))));
        } else if (roll < 38) {
            game.handle(ConfirmInput::instance());
        } else {
            game.handle(CancelInput::instance());
        }
    }
    return {game.log.lines(), game.rng.state(), game.party.toJson().dump(), game.turn};
}

} // namespace

TEST(GameReplay, RandomInputsNeverThrowAndReplayTheSameGame) {
    const auto module = generatedSizeModule();
    // decltype names the tuple type without running play.
    decltype(play(module, 1, 0)) first;
    ASSERT_NO_THROW(first = play(module, 5, 20000));
    EXPECT_EQ(play(module, 5, 20000), first);
    // Two games that got nowhere would also match, so turns must have passed.
    EXPECT_GT(std::get<3>(first), 0);
}
