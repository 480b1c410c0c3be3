// The game built from a small module, fed the input bytes as key presses:
// the first eight bytes are the seed, then each byte is an arrow, Enter,
// Escape or a typed character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/engine/core/game_input.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/fuzz/fuzz_module.hpp"

using namespace kestrune;

namespace {

std::shared_ptr<const GameModule> loadOnce() {
    auto files = fuzz::baseModule();
    const MemoryModuleSource source(MemoryModuleSource::Table(files.begin(), files.end()));
    ModuleLoadResult result = source.loader().load();
    if (!result.module) std::abort();
    return std::make_shared<const GameModule>(std::move(*result.module));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::shared_ptr<const GameModule> module = loadOnce();
    static const std::string keys = "abcdefghijklmnopqrstuvwxyz0123456789 -+YN?";
    int64_t seed = 0;
    std::size_t at = 0;
    for (; at < size && at < 8; ++at) seed = static_cast<int64_t>((static_cast<uint64_t>(seed) << 8) | data[at]);
    Game game(module, seed);
    for (; at < size; ++at) {
        const unsigned byte = data[at];
        if (byte < 4) {
            game.handle(DirectionInput(static_cast<Direction>(byte)));
        } else if (byte == 4) {
            game.handle(ConfirmInput::instance());
        } else if (byte == 5) {
            game.handle(CancelInput::instance());
        } else {
            game.handle(CharInput(std::string(1, keys[byte % keys.size()])));
        }
    }
    return 0;
}
