#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

inline constexpr uint32_t kFnvOffsetBasis = 0x811c9dc5u;
inline constexpr uint32_t kFnvPrime = 0x01000193u;

// 32-bit FNV-1a over bytes.
uint32_t fnv32(std::string_view bytes, uint32_t start = kFnvOffsetBasis);
uint32_t fnv32(std::span<const std::uint8_t> bytes, uint32_t start = kFnvOffsetBasis);

// A hash as exactly 8 lower-case hexadecimal digits.
std::string hashText(uint32_t hash);

// The hash text of a value's compact JSON encoding (null for a missing
// thing). Member order counts. Throws GenError for a number that is not
// finite, which JSON cannot encode.
std::string jsonHash(const Json& value);

// The hash text of raw bytes, such as an art file.
std::string bytesHash(std::string_view bytes);
std::string bytesHash(std::span<const std::uint8_t> bytes);

} // namespace kestrune
