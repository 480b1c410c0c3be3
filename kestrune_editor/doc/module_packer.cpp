#include "kestrune_editor/doc/module_packer.hpp"

#include <algorithm>
#include <map>
#include <vector>
#include <stdexcept>

#include "kestrune_editor/doc/safe_file_name.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

PackedModule packModule(const DirectoryModuleSource& source) {
    const ModuleLoadResult loaded = source.loader().load();
    if (!loaded.module) throw ModulePackageException("module.json is missing or unreadable");
    if (const auto errors = loaded.report.errors.size(); errors > 0) {
        throw ModulePackageException(std::to_string(errors) + " error(s) — fix them before packing");
    }

    // Files are read in code-unit order, so the first unreadable one is the
    // same on every platform.
    std::vector<std::string> paths(source.files().begin(), source.files().end());
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
    std::map<std::string, Bytes> files;
    for (const std::string& path : paths) {
        // A name ending in ".tmp" is what an interrupted save leaves behind.
        if (ModulePackage::ignored(path) || endsWith(path, ".tmp")) continue;
        std::optional<Bytes> bytes = source.readBytes(path);
        if (!bytes) throw std::runtime_error("cannot read " + path);
        files.emplace(path, std::move(*bytes));
    }

    PackedModule packed;
    packed.bytes = ModulePackage::encode(files);

    // The archive must give the same module back: a package that loads with
    // errors where the folder did not is never handed out.
    const MemoryModuleSource unpacked = ModulePackage::decode(packed.bytes);
    if (!unpacked.loader().load().report.errors.empty()) {
        throw ModulePackageException("the package does not load like the folder (internal error)");
    }

    const ModuleInfo& info = loaded.module->info();
    packed.fileName = safeFileName(info.id) + "-" + safeFileName(info.version) + ".zip";
    packed.fileCount = files.size();
    return packed;
}

} // namespace kestrune
