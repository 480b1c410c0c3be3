#include "kestrune_editor/doc/directory_file_store.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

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

bool isInside(const fs::path& base, const fs::path& target) {
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty() || relative == ".") return false;
    return *relative.begin() != "..";
}

} // namespace

DirectoryFileStore::DirectoryFileStore(std::string_view folder) : folder_(fs::absolute(toFsPath(folder))) {
    root_ = withForwardSlashes(fromFsPath(folder_));
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool DirectoryFileStore::isStorablePath(std::string_view path) {
    const auto normal = ModulePackage::normalizePath(path);
    return normal && *normal == path && !hasHiddenSegment(path) && !ModulePackage::ignored(path);
}

fs::path DirectoryFileStore::diskPath(std::string_view path) const {
    if (!isStorablePath(path)) throw std::runtime_error("not a module path: " + std::string(path));
    const fs::path target = folder_ / toFsPath(path);
    // The path itself cannot climb out, but a link inside the folder could
    // still lead elsewhere: compare the paths with links resolved.
    if (!isInside(fs::weakly_canonical(folder_), fs::weakly_canonical(target))) {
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
    const fs::path file = diskPath(path);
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
    const fs::path target = diskPath(path);
    fs::create_directories(target.parent_path());

    // The temporary file sits beside the target, so that the rename stays on
    // one file system and replaces the target atomically. Its name begins
    // with ".", so a copy left behind by a crash is never listed as part of
    // the module.
    std::string tempName = ".";
    tempName += fromFsPath(target.filename());
    tempName += ".tmp";
    const fs::path temp = target.parent_path() / toFsPath(tempName);
    std::error_code ignored;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (out.fail()) {
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot write " + std::string(path));
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ignored);
        throw fs::filesystem_error("cannot write " + std::string(path), target, ec);
    }
}

void DirectoryFileStore::deleteFile(std::string_view path) const {
    const fs::path file = diskPath(path);
    const fs::file_status status = fs::symlink_status(file);
    if (!fs::exists(status)) return;
    if (fs::is_directory(status)) throw std::runtime_error("cannot delete " + std::string(path) + ": a folder");
    fs::remove(file);
}

} // namespace kestrune
