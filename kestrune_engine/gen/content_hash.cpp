/*
 * Turns JSON values and raw bytes into short hash texts. JSON is first checked for non-finite
 * numbers, then encoded compactly and hashed like any other bytes.
 */
#include "kestrune_engine/gen/content_hash.hpp"

#include <cmath>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"

namespace kestrune {

namespace {

void requireFinite(const Json& value) {
    // An explicit stack replaces recursion, so deep nesting cannot exhaust the call stack here.
    std::vector<const Json*> pending = {&value};
    while (!pending.empty()) {
        const Json* v = pending.back();
        pending.pop_back();
        if (v->is_number_float() && !std::isfinite(v->get<double>())) {
            throw GenError("cannot encode a number that is not finite");
        }
        if (v->is_structured()) {
            for (const auto& child : *v) pending.push_back(&child);
        }
    }
}

} // namespace

uint32_t fnv32(std::string_view bytes, uint32_t start) {
    uint32_t h = start;
    for (const char c : bytes) {
        // Without the cast, a signed char such as 0xE9 would sign-extend and flip the upper 24
        // bits too, giving a different hash from the other overload.
        h ^= static_cast<unsigned char>(c);
        h *= kFnvPrime;
    }
    return h;
}

uint32_t fnv32(std::span<const std::uint8_t> bytes, uint32_t start) {
    uint32_t h = start;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= kFnvPrime;
    }
    return h;
}

std::string hashText(uint32_t hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(8, '0');
    // Fills from the right, lowest four bits first, so 0x1A becomes "0000001a".
    for (int i = 7; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[hash & 0xFu];
        hash >>= 4;
    }
    return out;
}

std::string jsonHash(const Json& value) {
    requireFinite(value);
    return hashText(fnv32(compactText(value)));
}

std::string bytesHash(std::string_view bytes) {
    return hashText(fnv32(bytes));
}

std::string bytesHash(std::span<const std::uint8_t> bytes) {
    return hashText(fnv32(bytes));
}

} // namespace kestrune
