/*
 * Finds the per-user folder and keeps one JSON value either in a file or in memory. The path given
 * to the constructor decides which: with one, read and write go to the disk each time, without one
 * they share memory_.
 */
#include "kestrune_editor/doc/user_config.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "kestrune_engine/data/file_path.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

std::optional<std::string> userConfigFolder() {
    const char* base = std::getenv("APPDATA");
    if (base == nullptr) base = std::getenv("HOME");
    if (base == nullptr) return std::nullopt;
    return std::string(base) + "/kestrune_editor";
}

UserConfigFile::UserConfigFile(std::optional<std::string> path) : path_(std::move(path)) {}

Json UserConfigFile::read() const {
    if (!path_) return memory_;
    std::ifstream in(toFsPath(*path_), std::ios::binary);
    // A file that cannot be opened gives null, the same as one that cannot be parsed, so callers
    // need only one fallback.
    if (!in) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    try {
        return parseJson(decodeUtf8Lenient(bytes));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void UserConfigFile::write(const Json& value) {
    if (!path_) {
        memory_ = value;
        return;
    }
    const auto file = toFsPath(*path_);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return;
    // Write beside the file and rename over it, so a failed write never
    // leaves half a file behind.
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << compactText(value);
        // Closing flushes the buffered text, so a full disk shows up in the test below, before the
        // rename replaces the old file.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

} // namespace kestrune
