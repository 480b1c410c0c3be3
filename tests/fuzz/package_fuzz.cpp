// Module packages: any bytes are refused with ModulePackageException (or the
// ZIP reader's failure for damaged data), or give a module source that the
// loader and validator read.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"

using namespace kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const MemoryModuleSource source =
            ModulePackage::decode(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)source.loader().load();
    } catch (const ModulePackageException&) {
    } catch (const std::runtime_error&) {
        // Damaged entry data: the ZIP reader's own message.
    }
    return 0;
}
