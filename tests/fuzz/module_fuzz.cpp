// The loader and validator over an in-memory module. The input is a list of
// pieces separated by NUL bytes (which no JSON text holds); the first byte
// of a piece picks a file of the base module and the rest replaces its text.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "tests/fuzz/fuzz_module.hpp"

using namespace kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto files = fuzz::baseModule();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\0');
        const std::string_view piece = input.substr(0, end);
        if (!piece.empty()) {
            auto file = files.begin();
            std::advance(file, static_cast<unsigned char>(piece[0]) % files.size());
            file->second = std::string(piece.substr(1));
        }
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    const MemoryModuleSource source =
        MemoryModuleSource(MemoryModuleSource::Table(files.begin(), files.end()));
    (void)source.loader().load();
    return 0;
}
