// How fast the game replays inputs: the adventure generator's automatic
// player types thousands of keys per candidate adventure, so random walking
// and talking on a town of the generated size must run at 100,000 inputs a
// second or more.
//
// Two replays are timed. "player" walks at random and, now and then, is put
// beside a person (as the automatic player puts the party where a step
// happens), types T and the side, and then words and Enter while the person
// asks for them. "keys" replays a fixed stream of the same keys blindly, so
// that words typed at nobody become command letters: attacks make the
// town's people hostile, and they chase the party every turn.
//
// Usage: game_replay_benchmark [inputs per replay] [replays]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;

namespace {

std::shared_ptr<const GameModule> townModule() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [path, json] : testing::largeModule(1, 0)) texts.emplace_back(path, canonicalText(json));
    ModuleLoadResult loaded = MemoryModuleSource::text(std::move(texts)).loader().load();
    if (!loaded.module || !loaded.report.errors.empty()) {
        std::fprintf(stderr, "the module did not load:\n%s\n", loaded.report.toString().c_str());
        std::exit(1);
    }
    return std::make_shared<const GameModule>(std::move(*loaded.module));
}

const char* const kWords[] = {"name", "job", "work", "news", "gold", "bye", "road", "king"};

// One replay: feeds inputs until `count` have been handled.
class Replay {
public:
    Replay(const std::shared_ptr<const GameModule>& module, int64_t seed, bool blind)
        : game_(module, seed), town_(*module->maps().find("town_0")), rng_(seed * 7 + 1), blind_(blind) {
        game_.teleport("town_0", 24, 8);
    }

    double run(std::size_t count) {
        const auto start = std::chrono::steady_clock::now();
        while (handled_ < count) {
            const int64_t roll = rng_.nextInt(100);
            if (roll < 75) {
                feed(DirectionInput(directionAt(static_cast<int>(rng_.nextInt(4)))));
            } else if (roll < 95) {
                talk();
            } else {
                feed(CancelInput::instance());
            }
        }
        return static_cast<double>(handled_) /
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    const Game& game() const { return game_; }

private:
    void feed(const GameInput& input) {
        game_.handle(input);
        ++handled_;
    }

    void talk() {
        const bool visit = rng_.chance(50);
        if (visit) {
            const NpcDef& person = town_.npcs[static_cast<std::size_t>(rng_.nextInt(14))];
            game_.teleport("town_0", person.at.x - 1, person.at.y);
        }
        feed(CharInput("t"));
        feed(DirectionInput(visit ? Direction::east : directionAt(static_cast<int>(rng_.nextInt(4)))));
        for (int w = static_cast<int>(rng_.range(1, 3)); w > 0; --w) {
            if (!blind_ && game_.pendingKind() != PromptKind::text) return;
            for (const char* c = kWords[rng_.nextInt(8)]; *c; ++c) feed(CharInput(std::string(1, *c)));
            feed(ConfirmInput::instance());
        }
        if (blind_ || game_.pendingKind() == PromptKind::text) feed(ConfirmInput::instance());
    }

    Game game_;
    const MapDef& town_;
    Rng rng_;
    bool blind_;
    std::size_t handled_ = 0;
};

void measure(const std::shared_ptr<const GameModule>& module, bool blind, std::size_t count, int rounds) {
    std::vector<double> rates;
    int64_t turns = 0;
    int64_t hostile = 0;
    for (int round = 0; round < rounds; ++round) {
        Replay replay(module, 1000 + round, blind);
        rates.push_back(replay.run(count));
        turns += replay.game().turn;
        for (const auto& npc : replay.game().npcs) hostile += npc->hostile ? 1 : 0;
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%-6s median %8.0f inputs/s, slowest %8.0f, fastest %8.0f (%lld turns, %lld hostile people at the end)\n",
                blind ? "keys" : "player", rates[rates.size() / 2], rates.front(), rates.back(),
                static_cast<long long>(turns), static_cast<long long>(hostile));
}

} // namespace

int main(int argc, char** argv) {
    const auto module = townModule();
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 400000;
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 7;
    std::printf("replays of %zu inputs on a 48 x 48 town with 14 people\n", count);
    measure(module, false, count, rounds);
    measure(module, true, count, rounds);
    return 0;
}
