#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class ModuleLoader;

// File contents as raw bytes. A std::string is used as the byte buffer so
// that texts move in and out without conversion; it implies no encoding.
using Bytes = std::string;

// Where the files of a module come from: a folder on disk, an in-memory
// table, the editor's folder store. Paths are module paths.
class ModuleSource {
public:
    virtual ~ModuleSource() = default;

    // The file's bytes, or none when the source has no such file.
    virtual std::optional<Bytes> readBytes(std::string_view path) const = 0;

    // The file's text: its bytes decoded as UTF-8, each malformed sequence
    // becoming U+FFFD, and one leading byte-order mark dropped. Nothing else
    // changes (line ends stay as they are). None when there is no file.
    std::optional<std::string> readText(std::string_view path) const;

    // A loader over this source's `readText` (include module_loader.hpp to
    // use it). The source must outlive the loader.
    ModuleLoader loader() const;

protected:
    // Sources that hold their files in memory hand out a view of the stored
    // bytes, so that reading a text costs no extra copy. The view stays valid
    // as long as the source. None means: read through `readBytes`.
    virtual std::optional<std::string_view> storedBytes(std::string_view path) const;
};

} // namespace kestrune
