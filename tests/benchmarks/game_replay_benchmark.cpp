// How fast the game replays inputs: the adventure generator's automatic
// player types thousands of keys per candidate adventure, so random walking
// and talking on a town of the generated size must run at 100,000 inputs a
// second or more.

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

// A fixed script of inputs: mostly steps, and now and then a talk towards a
// side with a few words and Enter, or an Escape.
struct Script {
    std::vector<std::unique_ptr<GameInput>> owned;
    std::vector<const GameInput*> inputs;

    template <class Input, class... Args>
    void add(Args&&... args) {
        owned.push_back(std::make_unique<Input>(std::forward<Args>(args)...));
        inputs.push_back(owned.back().get());
    }
};

Script script(std::size_t count) {
    Script out;
    std::vector<const GameInput*>& inputs = out.inputs;
    Rng rng(2024);
    static const char* words[] = {"name", "job", "work", "news", "gold", "bye", "road", "king"};
    while (inputs.size() < count) {
        const int64_t roll = rng.nextInt(100);
        if (roll < 75) {
            out.add<DirectionInput>(directionAt(static_cast<int>(rng.nextInt(4))));
            continue;
        }
        if (roll < 95) {
            out.add<CharInput>("t");
            out.add<DirectionInput>(directionAt(static_cast<int>(rng.nextInt(4))));
            for (int w = static_cast<int>(rng.range(1, 3)); w > 0; --w) {
                for (const char* c = words[rng.nextInt(8)]; *c; ++c) out.add<CharInput>(std::string(1, *c));
                inputs.push_back(&ConfirmInput::instance());
            }
            inputs.push_back(&ConfirmInput::instance());
            continue;
        }
        inputs.push_back(&CancelInput::instance());
    }
    inputs.resize(count);
    return out;
}

} // namespace

int main() {
    const auto module = townModule();
    constexpr std::size_t kInputs = 400000;
    const Script inputs = script(kInputs);
    std::vector<double> rates;
    std::size_t lines = 0;
    for (int round = 0; round < 7; ++round) {
        Game game(module, 1000 + round);
        game.teleport("town_0", 24, 46);
        const auto start = std::chrono::steady_clock::now();
        for (const GameInput* input : inputs.inputs) game.handle(*input);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rates.push_back(static_cast<double>(kInputs) / seconds);
        lines += game.log.lineCount();
    }
    std::sort(rates.begin(), rates.end());
    std::printf("replay on a 48 x 48 town with 14 people: median %.0f inputs/s, slowest %.0f, fastest %.0f (%zu)\n",
                rates[rates.size() / 2], rates.front(), rates.back(), lines);
    return 0;
}
