#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrune {

// File system paths from and to UTF-8 text, the same on every platform.
inline std::filesystem::path toFsPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path text with every backslash turned into "/".
inline std::string withForwardSlashes(std::string text) {
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

// The path with "/" separators as UTF-8 text.
inline std::string fromFsPath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace kestrune
