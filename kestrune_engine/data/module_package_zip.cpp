// The ZIP side of the module package format: building an archive from a
// table of module files and reading one back into a memory source, both
// entirely in memory.

#include "kestrune_engine/data/module_package.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <zip.h>

#include "kestrune_engine/data/module_package_exception.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

const char* const kNotAPackage = "Not a module package (zip).";
const char* const kTooLarge = "Package is too large.";

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;
using File = std::unique_ptr<zip_file_t, FileCloser>;

std::runtime_error zipFailure(const std::string& what, zip_error_t* error)
{
    return std::runtime_error(what + ": " + zip_error_strerror(error));
}

// The whole content of a finished in-memory archive.
Bytes readAll(zip_source_t* buffer)
{
    if (zip_source_open(buffer) < 0)
        throw zipFailure("cannot read the package", zip_source_error(buffer));
    struct Closer {
        zip_source_t* source;
        ~Closer() { zip_source_close(source); }
    } closer{buffer};
    if (zip_source_seek(buffer, 0, SEEK_END) < 0)
        throw zipFailure("cannot read the package", zip_source_error(buffer));
    const zip_int64_t size = zip_source_tell(buffer);
    if (size < 0 || zip_source_seek(buffer, 0, SEEK_SET) < 0)
        throw zipFailure("cannot read the package", zip_source_error(buffer));
    Bytes bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const zip_int64_t got = zip_source_read(buffer, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            throw zipFailure("cannot read the package", zip_source_error(buffer));
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Folders, links and other special entries carry no module file. A Unix
// tool records the file type in the upper half of the external attributes;
// other tools leave it 0.
bool isRegularFile(zip_t* archive, zip_uint64_t index, const std::string& name)
{
    if (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX) {
        const zip_uint32_t type = (attributes >> 16) & 0170000;
        return type == 0 || type == 0100000;
    }
    return true;
}

// Reads one entry, refusing to hold more than `budget` bytes of it however
// much its data inflates to, so that a directory that understates its sizes
// cannot make the reader allocate without bound. Memory grows with what has
// been read, never with what the directory declares, and an entry that
// inflates beyond its declared size is refused as soon as it does.
Bytes extract(zip_t* archive, zip_uint64_t index, std::optional<zip_uint64_t> declared, zip_uint64_t budget,
              const std::string& path)
{
    File file(zip_fopen_index(archive, index, 0));
    if (!file)
        throw ModulePackageException("Cannot read " + path + ".");
    const zip_uint64_t limit = declared ? std::min(*declared, budget) : budget;
    Bytes content;
    std::array<char, 64 * 1024> chunk;
    while (true) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0)
            throw std::runtime_error(zip_error_strerror(zip_file_get_error(file.get())));
        if (got == 0)
            return content;
        if (static_cast<zip_uint64_t>(got) > limit - content.size())
            throw ModulePackageException(kTooLarge);
        content.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

} // namespace

Bytes ModulePackage::encode(const std::map<std::string, Bytes>& files)
{
    if (!files.contains("module.json"))
        throw ModulePackageException("No module.json to pack.");
    std::vector<const std::pair<const std::string, Bytes>*> entries;
    for (const auto& entry : files)
        entries.push_back(&entry);
    // Code-unit order, as every other sorted list of module paths.
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return utf16Less(a->first, b->first); });
    for (const auto* entry : entries) {
        const auto normal = normalizePath(entry->first);
        if (!normal || *normal != entry->first)
            throw ModulePackageException("Bad file path: " + entry->first);
    }

    zip_error_t error;
    zip_error_init(&error);
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        std::runtime_error failure = zipFailure("cannot build the package", &error);
        zip_error_fini(&error);
        throw failure;
    }
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        std::runtime_error failure = zipFailure("cannot build the package", &error);
        zip_error_fini(&error);
        throw failure;
    }
    zip_error_fini(&error);
    // The archive takes the buffer over when it closes; keep our reference so
    // that the finished bytes can be read out of it afterwards.
    zip_source_keep(buffer.get());

    for (const auto* entry : entries) {
        zip_source_t* content =
            zip_source_buffer(archive.get(), entry->second.data(), entry->second.size(), 0);
        if (content == nullptr)
            throw zipFailure("cannot build the package", zip_get_error(archive.get()));
        if (zip_file_add(archive.get(), entry->first.c_str(), content, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(content);
            throw zipFailure("cannot build the package", zip_get_error(archive.get()));
        }
    }
    if (zip_close(archive.get()) < 0)
        throw zipFailure("cannot build the package", zip_get_error(archive.get()));
    archive.release(); // closed: nothing left to discard
    return readAll(buffer.get());
}

MemoryModuleSource ModulePackage::decode(std::string_view bytes)
{
    return decode(bytes, packageLimits);
}

MemoryModuleSource ModulePackage::decode(std::string_view bytes, const Limits& limits)
{
    if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'K')
        throw ModulePackageException(kNotAPackage);

    zip_error_t error;
    zip_error_init(&error);
    Source buffer(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    Archive archive;
    if (buffer)
        archive.reset(zip_open_from_source(buffer.get(), ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive)
        throw ModulePackageException(kNotAPackage);
    buffer.release(); // the archive owns it now

    // First the directory alone: every path is checked and the declared
    // sizes are added up before any content is inflated.
    struct Kept {
        std::string path;
        zip_uint64_t index;
        std::optional<zip_uint64_t> size;
    };
    std::vector<Kept> kept;
    std::unordered_map<std::string, std::size_t> keptAt;
    zip_uint64_t declared = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0)
        throw ModulePackageException(kNotAPackage);
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (rawName == nullptr)
            throw ModulePackageException(kNotAPackage);
        const std::string name = rawName;
        if (!isRegularFile(archive.get(), index, name))
            continue;
        const auto path = normalizePath(name);
        if (!path)
            throw ModulePackageException("Unsafe path in package: " + name);
        if (ignored(*path))
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) < 0)
            throw ModulePackageException(kNotAPackage);
        const std::optional<zip_uint64_t> size =
            (stat.valid & ZIP_STAT_SIZE) ? std::optional<zip_uint64_t>(stat.size) : std::nullopt;
        const zip_uint64_t counted = size.value_or(0);
        declared = counted > limits.maxBytes ? limits.maxBytes + 1 : declared + counted;
        if (kept.size() >= limits.maxEntries || declared > limits.maxBytes)
            throw ModulePackageException(kTooLarge);
        if (auto found = keptAt.find(*path); found != keptAt.end()) {
            kept[found->second] = {*path, index, size};
        } else {
            keptAt.emplace(*path, kept.size());
            kept.push_back({*path, index, size});
        }
    }

    std::vector<std::string> paths;
    paths.reserve(kept.size());
    for (const Kept& entry : kept)
        paths.push_back(entry.path);
    const auto prefix = rootPrefix(paths);
    if (!prefix)
        throw ModulePackageException("No module.json in the package.");

    // Then the content, each entry capped by what is left of the budget.
    MemoryModuleSource::Table files;
    zip_uint64_t extracted = 0;
    for (const Kept& entry : kept) {
        if (!entry.path.starts_with(*prefix))
            continue; // beside the module's top folder: not part of it
        Bytes content =
            extract(archive.get(), entry.index, entry.size, limits.maxBytes - extracted, entry.path);
        extracted += content.size();
        files.emplace_back(entry.path.substr(prefix->size()), std::move(content));
    }
    return MemoryModuleSource(std::move(files));
}

std::optional<std::string> ModulePackage::rootPrefix(const std::vector<std::string>& paths)
{
    if (std::find(paths.begin(), paths.end(), "module.json") != paths.end())
        return std::string();
    std::optional<std::string> found;
    int matches = 0;
    for (const std::string& path : paths) {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos || path.find('/', slash + 1) != std::string::npos)
            continue;
        if (path.compare(slash + 1, std::string::npos, "module.json") == 0) {
            ++matches;
            found = path.substr(0, slash + 1);
        }
    }
    if (matches != 1)
        return std::nullopt;
    return found;
}

} // namespace kestrune
