#pragma once

// A ZIP writer for tests that stores entries uncompressed and writes exactly
// what it is told, so that archives with unsafe names, folder and link
// entries or lying sizes can be made without a ZIP tool.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrune::testing {

struct ZipEntry {
    ZipEntry(std::string name, std::string data, std::optional<uint32_t> declaredSize = std::nullopt,
             uint32_t unixMode = 0100644)
        : name(std::move(name)), data(std::move(data)), declaredSize(declaredSize), unixMode(unixMode)
    {
    }

    std::string name;
    std::string data;
    // The uncompressed size written in the directory; the true size when none.
    std::optional<uint32_t> declaredSize;
    // Unix file mode (0100644 a file, 040755 a folder, 0120777 a link);
    // 0 writes an archive made on a system without modes.
    uint32_t unixMode = 0100644;
    // Marks the entry as encrypted, which no reader here can open.
    bool encrypted = false;
};

inline uint32_t zipCrc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putLittle(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

inline std::string makeZip(const std::vector<ZipEntry>& entries)
{
    std::string out;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc = zipCrc32(entry.data);
        const uint32_t size = uint32_t(entry.data.size());
        const uint32_t declared = entry.declaredSize.value_or(size);
        const uint16_t flags = 0x0800 | (entry.encrypted ? 0x0001 : 0); // names are UTF-8

        putLittle(out, 0x04034b50, 4);
        putLittle(out, 10, 2); // version needed
        putLittle(out, flags, 2);
        putLittle(out, 0, 2); // stored
        putLittle(out, 0, 4); // time and date
        putLittle(out, crc, 4);
        putLittle(out, size, 4);
        putLittle(out, declared, 4);
        putLittle(out, entry.name.size(), 2);
        putLittle(out, 0, 2);
        out += entry.name;
        out += entry.data;

        putLittle(directory, 0x02014b50, 4);
        putLittle(directory, entry.unixMode != 0 ? 0x031E : 0x0014, 2); // made by Unix or DOS
        putLittle(directory, 10, 2);
        putLittle(directory, flags, 2);
        putLittle(directory, 0, 2);
        putLittle(directory, 0, 4);
        putLittle(directory, crc, 4);
        putLittle(directory, size, 4);
        putLittle(directory, declared, 4);
        putLittle(directory, entry.name.size(), 2);
        putLittle(directory, 0, 2); // extra
        putLittle(directory, 0, 2); // comment
        putLittle(directory, 0, 2); // disk
        putLittle(directory, 0, 2); // internal attributes
        putLittle(directory, uint64_t(entry.unixMode) << 16, 4);
        putLittle(directory, offset, 4);
        directory += entry.name;
    }
    const uint32_t directoryAt = uint32_t(out.size());
    out += directory;
    putLittle(out, 0x06054b50, 4);
    putLittle(out, 0, 2);
    putLittle(out, 0, 2);
    putLittle(out, entries.size(), 2);
    putLittle(out, entries.size(), 2);
    putLittle(out, directory.size(), 4);
    putLittle(out, directoryAt, 4);
    putLittle(out, 0, 2);
    return out;
}

} // namespace kestrune::testing
