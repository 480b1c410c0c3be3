#include "kestrune_engine/gen/gen_rng.hpp"

#include <chrono>
#include <string>

#include "kestrune_engine/gen/content_hash.hpp"

namespace kestrune {

Rng genRng(int64_t seed, std::string_view stream) {
    std::string text = std::to_string(seed);
    text += '/';
    text += stream;
    uint32_t h = fnv32(text);
    if (h == 0) h = 1;
    Rng rng(static_cast<int64_t>(h));
    // The first values of a state taken from a hash are poorly mixed.
    for (int i = 0; i < 4; ++i) rng.nextInt(int64_t{1} << 32);
    return rng;
}

int64_t randomSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    int64_t rest = micros % 999999;
    if (rest < 0) rest += 999999;
    return rest + 1;
}

} // namespace kestrune
