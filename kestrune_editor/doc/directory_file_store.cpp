#include "kestrune_editor/doc/directory_file_store.hpp"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kestrune_engine/data/file_path.hpp"
#include "kestrune_engine/data/module_folder_listing.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace fs = std::filesystem;

namespace {

// The lenient decoder changes nothing but malformed sequences and one leading
// byte-order mark, so a text is valid UTF-8 exactly when decoding keeps it.
bool isValidUtf8(std::string_view bytes) {
    std::string_view body = bytes;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    return decodeUtf8Lenient(bytes) == body;
}

// "cannot write <path>: <reason>", the reason in the system's words.
std::runtime_error writeFailure(std::string_view path, const std::error_code& error) {
    return std::runtime_error("cannot write " + std::string(path) + ": " + error.message());
}

std::runtime_error writeFailure(std::string_view path, int error) {
    return writeFailure(path, std::error_code(error, std::generic_category()));
}

// The longest file name, in bytes, that the common file systems take.
constexpr std::size_t kMaxNameBytes = 255;

// How many temporary names a write tries before it gives up: each one that
// something other than a file stands at (a folder, say) is passed over.
constexpr int kTemporaryNames = 8;

// The temporary file's name for a target name: "." + name + ".tmp" (then
// "." + name + ".N.tmp" for later tries), hidden so that a copy left behind
// by a crash is never listed as part of the module. When that would pass the
// file-system limit (target names of 251 bytes and more) a short name made
// from a hash of the target name is used, so that every target name that
// fits can be saved.
std::string temporaryName(const std::string& name, int attempt) {
    std::string tail;
    if (attempt > 0) tail.append(".").append(std::to_string(attempt));
    tail.append(".tmp");
    std::string temp = "." + name + tail;
    if (temp.size() <= kMaxNameBytes) return temp;
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char* const hex = "0123456789abcdef";
    temp = ".save-";
    for (int shift = 60; shift >= 0; shift -= 4) temp.push_back(hex[(hash >> shift) & 0xF]);
    return temp + tail;
}

// Makes a fresh temporary file in the folder for the target name and gives
// its descriptor, or -1 with errno set. Whatever stands at a temporary name
// (a copy left by a crash, or something placed there on purpose) is removed
// without following it, and the file is then made afresh: a link there
// cannot lead the write outside the module or onto another of its files, a
// hard link cannot overwrite the file it shares, and a FIFO cannot stall the
// save. What cannot be removed (a folder) only costs that name.
int makeTemporaryFile(const fs::path& folder, const std::string& name, mode_t mode, fs::path& temp) {
    int error = 0;
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        temp = folder / toFsPath(temporaryName(name, attempt));
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            error = errno;
            continue;
        }
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        error = errno;
        // Only a name taken meanwhile is worth another try; a full disk or a
        // folder that cannot be written fails every name alike.
        if (error != EEXIST) break;
    }
    errno = error;
    return -1;
}

bool isInside(const fs::path& base, const fs::path& target) {
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

} // namespace

int syncFolder(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int synced = ::fsync(dir);
    const int error = errno;
    ::close(dir);
    return synced != 0 && error != EINVAL ? error : 0;
}

DirectoryFileStore::DirectoryFileStore(std::string_view folder) : folder_(fs::absolute(toFsPath(folder))) {
    root_ = withForwardSlashes(fromFsPath(folder_));
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool DirectoryFileStore::isStorablePath(std::string_view path) {
    const auto normal = ModulePackage::normalizePath(path);
    return normal && *normal == path && !hasHiddenSegment(path) && !ModulePackage::ignored(path);
}

std::optional<std::string> DirectoryFileStore::pathRefusal(std::string_view path) {
    if (isStorablePath(path)) return std::nullopt;
    return "not a module path: " + std::string(path);
}

fs::path DirectoryFileStore::diskPath(std::string_view path, std::string_view failure) const {
    if (auto refusal = pathRefusal(path)) throw std::runtime_error(*refusal);
    const fs::path target = folder_ / toFsPath(path);
    // The path itself cannot climb out, but a link inside the folder could
    // still lead elsewhere: compare the paths with links resolved. A name the
    // file system cannot take fails here, in the module path's words.
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder_, ec);
    const fs::path resolved = ec ? fs::path() : fs::weakly_canonical(target, ec);
    if (ec) throw std::runtime_error(std::string(failure) + " " + std::string(path) + ": " + ec.message());
    if (!isInside(base, resolved)) {
        throw std::runtime_error("path leads outside the module folder: " + std::string(path));
    }
    return target;
}

std::set<std::string, std::less<>> DirectoryFileStore::list() const {
    // Temporary files of an interrupted write are hidden files, so they are
    // left out with every other hidden file.
    return listModuleFolder(folder_);
}

std::optional<Bytes> DirectoryFileStore::readBytes(std::string_view path) const {
    const fs::path file = diskPath(path, "cannot read");
    if (!fs::exists(fs::symlink_status(file))) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + std::string(path));
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + std::string(path));
    return bytes;
}

std::optional<std::string> DirectoryFileStore::readText(std::string_view path) const {
    auto bytes = readBytes(path);
    if (bytes && !isValidUtf8(*bytes)) throw std::runtime_error("not valid UTF-8: " + std::string(path));
    return bytes;
}

void DirectoryFileStore::writeText(std::string_view path, std::string_view text) const { write(path, text); }

void DirectoryFileStore::writeBytes(std::string_view path, std::string_view bytes) const { write(path, bytes); }

void DirectoryFileStore::write(std::string_view path, std::string_view content) const {
    const fs::path target = diskPath(path, "cannot write");
    // Folders made for the file: their own entries must reach the disk too.
    fs::path firstMade;
    std::error_code ec;
    for (fs::path folder = target.parent_path();
         folder.has_relative_path() && !fs::exists(fs::symlink_status(folder, ec)); folder = folder.parent_path()) {
        firstMade = folder;
    }
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw writeFailure(path, ec);

    // The temporary file sits beside the target, so that the rename stays on
    // one file system and replaces the target atomically.
    const fs::path folder = target.parent_path();

    // A save keeps the permission bits of the file it replaces.
    struct stat existing {};
    const bool replacing = ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    fs::path temp;
    const int fd = makeTemporaryFile(folder, fromFsPath(target.filename()), replacing ? S_IRUSR | S_IWUSR : 0666, temp);
    if (fd < 0) throw writeFailure(path, errno);
    const auto fail = [&](int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return writeFailure(path, error);
    };
    if (replacing && ::fchmod(fd, existing.st_mode & 07777) != 0) throw fail(errno, true);
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            throw fail(errno, true);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // On disk before it replaces the target, so that a crash or power loss
    // after the save cannot leave an empty or half-written file in its place.
    if (::fsync(fd) != 0) throw fail(errno, true);
    if (::close(fd) != 0) throw fail(errno, false);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno, false);

    // And the folder, which holds the new name: without it the old file
    // could come back after a crash. So do the folders above any folder
    // made for the file.
    if (const int error = syncFolder(folder)) throw writeFailure(path, error);
    if (!firstMade.empty()) {
        for (fs::path made = folder; made != firstMade.parent_path(); made = made.parent_path()) {
            if (const int error = syncFolder(made.parent_path())) throw writeFailure(path, error);
        }
    }
}

void DirectoryFileStore::deleteFile(std::string_view path) const {
    // Removing a file is a change of the module on disk like any write, and
    // a failed save reads the same whichever it was.
    const fs::path file = diskPath(path, "cannot write");
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) throw writeFailure(path, ec);
    if (!fs::exists(status)) return;
    if (fs::is_directory(status)) throw writeFailure(path, EISDIR);
    if (!fs::remove(file, ec) && ec) throw writeFailure(path, ec);
}

} // namespace kestrune
