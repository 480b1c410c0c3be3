#pragma once

#include <cstddef>
#include <string>

#include "kestrune_engine/data/directory_module_source.hpp"
#include "kestrune_engine/data/module_source.hpp"

namespace kestrune {

// A module folder packed into a module package, ready to be written.
struct PackedModule {
    Bytes bytes;              // the ZIP archive
    std::string fileName;     // "<id>-<version>.zip", made safe for a file name
    std::size_t fileCount = 0;
};

// Packs the module folder as it is on disk. Refuses a module that does not
// load or has errors, leaves out clutter and the temporary files of an
// interrupted save, and proves that the archive loads again without errors
// before handing it back. Writes nothing. Fails with ModulePackageException
// (a message for the user) or, for a file that cannot be read, another error.
PackedModule packModule(const DirectoryModuleSource& source);

} // namespace kestrune
