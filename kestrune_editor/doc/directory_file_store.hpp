#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "kestrune_engine/data/module_source.hpp"

namespace kestrune {

// The module folder on disk, read and written file by file by module path.
//
// Every operation takes a module path and refuses any other ("..", absolute
// paths, drive letters, hidden segments, paths that are not in normalised
// form) as well as a path that would lead outside the folder through a link,
// so that no module data can reach a file outside the module folder.
class DirectoryFileStore {
public:
    // The folder is made absolute against the current folder; nothing is
    // read until `list`.
    explicit DirectoryFileStore(std::string_view folder);

    // The folder's absolute path with "/" separators, without a final "/".
    const std::string& root() const { return root_; }

    // The module files of the folder, walked recursively without following
    // links: regular files only, hidden files and folders and system clutter
    // left out. Empty when the folder does not exist.
    std::set<std::string, std::less<>> list() const;

    // The file's text, which must be valid UTF-8 (a leading byte-order mark is
    // kept); none when the file does not exist.
    std::optional<std::string> readText(std::string_view path) const;
    // The file's bytes; none when the file does not exist.
    std::optional<Bytes> readBytes(std::string_view path) const;

    // Write the whole file through a temporary file that then replaces it in
    // one step, creating missing folders: a failed write leaves the old file
    // as it was. The temporary file is always a fresh regular file (nothing
    // placed at its name is followed or written through, and a folder there
    // makes the write take another name), the new content and the folder are
    // flushed to disk, and the replaced file's permission bits are kept.
    // Fails with "cannot write <path>: <reason>".
    void writeText(std::string_view path, std::string_view text) const;
    void writeBytes(std::string_view path, std::string_view bytes) const;

    // Deletes the file when it exists. Fails with "cannot write <path>:
    // <reason>", as a save that stops on it reads.
    void deleteFile(std::string_view path) const;

    // Whether a path is a module path the store may read or write: already
    // in normalised form, without hidden segments, and not system clutter.
    static bool isStorablePath(std::string_view path);
    // Why the store refuses a path ("not a module path: <path>"); none for a
    // path it takes.
    static std::optional<std::string> pathRefusal(std::string_view path);

private:
    // The file's place on disk; failures read "<failure> <path>: <reason>".
    std::filesystem::path diskPath(std::string_view path, std::string_view failure) const;
    void write(std::string_view path, std::string_view content) const;

    std::filesystem::path folder_;
    std::string root_;
};

// Flushes a folder's entries to disk, so that a name made or replaced in it
// survives a crash; 0 or the error. File systems that cannot sync a folder
// say so with EINVAL, which counts as no error.
int syncFolder(const std::filesystem::path& folder);

} // namespace kestrune
