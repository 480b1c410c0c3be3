#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kestrune {

// The zlib stream (header, deflate data, Adler-32) of the bytes at level 6,
// window 15 bits, memory level 8 and the default strategy: the compressor a
// saved portrait is written with. Throws std::runtime_error when zlib fails.
std::vector<uint8_t> zlibLevel6(std::span<const uint8_t> bytes);

} // namespace kestrune
