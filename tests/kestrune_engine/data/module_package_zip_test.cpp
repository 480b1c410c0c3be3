/*
 * Drives ModulePackage::encode and decode with archives held in memory, and compares the resulting
 * file tables or failure messages with expected ones. Archives come from makeZip where entries
 * need odd paths, modes or declared sizes, and from encode itself where real compressed data is
 * then patched byte by byte. The refusal helper turns each outcome into a string, so success, a
 * ModulePackageException and another exception can be told apart in one comparison. The byte
 * readers look at raw zip headers, which lets encoder output be checked without going through the
 * decoder.
 */
#include "kestrune_engine/data/module_package.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "kestrune_engine/data/module_package_exception.hpp"
#include "tests/kestrune_engine/data/test_zip.hpp"

namespace kestrune {
namespace {

using testing::makeZip;
using testing::ZipEntry;

// The message of the ModulePackageException that a call throws, or a note
// saying that it threw something else or nothing.
template <typename Call>
std::string refusal(Call&& call)
{
    // The specific type is caught first, so a package refusal comes back as its bare message and
    // the "other failure: " prefix marks only exceptions of other kinds.
    try {
        call();
    } catch (const ModulePackageException& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("other failure: ") + error.what();
    }
    return "no failure";
}

// Builds the value from the highest byte down, so 01 02 00 00 gives 0x0201, or 513. The cast to
// uint8_t keeps bytes above 0x7F from being sign-extended into the result. The caller must make
// sure that four bytes exist from the given offset.
uint32_t little32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

// Low byte first, so 00 08 reads as 0x0800, the very bit that directoryOf tests in the flags.
uint16_t little16(const std::string& bytes, std::size_t at)
{
    return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

// One central directory record, reduced to the stored name and bit 11 of its flags, which declares
// that name to be UTF-8.
struct DirectoryEntry {
    std::string name;
    bool utf8Flag;
};

// The entries of an archive's central directory, in their order.
std::vector<DirectoryEntry> directoryOf(const std::string& zip)
{
    std::vector<DirectoryEntry> entries;
    // Finds records by signature instead of following the end record. The fixed part of a record
    // is 46 bytes, so each search resumes where the name starts. This works as long as the
    // signature bytes do not turn up inside file data.
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
         at = zip.find("PK\x01\x02", at + 46)) {
        // Within a record the flags sit at offset 8, the name length at 28 and the name itself at
        // 46.
        const uint16_t flags = little16(zip, at + 8);
        const uint16_t nameLength = little16(zip, at + 28);
        entries.push_back({zip.substr(at + 46, nameLength), (flags & 0x0800) != 0});
    }
    return entries;
}

// Copies the table into a vector, so a comparison covers the order of the files as well as their
// paths and contents.
std::vector<std::pair<std::string, std::string>> filesOf(const MemoryModuleSource& source)
{
    return {source.files().begin(), source.files().end()};
}

// Packing needs module.json at the root; a module inside a top folder is accepted only when
// decoding. Paths are not tidied here either: "./tiles/a.png" is refused although normalizing
// could repair it, and the message quotes the path exactly as given.
TEST(ModulePackageEncode, RefusesTablesThatAreNoModule)
{
    const std::string moduleJson = "{}";
    EXPECT_EQ(refusal([] { ModulePackage::encode({{"rules.json", "{}"}}); }), "No module.json to pack.");
    EXPECT_EQ(refusal([] { ModulePackage::encode({{"quest/module.json", "{}"}}); }), "No module.json to pack.");
    for (const char* bad : {"maps\\town.json", "./tiles/a.png", "maps//town.json", "maps/town.json/",
                            "/x.json", "../x.json", "C:/x.json", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(refusal([&] { ModulePackage::encode({{"module.json", moduleJson}, {bad, "x"}}); }),
                  std::string("Bad file path: ") + bad);
    }
}

TEST(ModulePackageEncode, WritesSortedUtf8EntriesThatDecodeToTheSameFiles)
{
    // The length is passed because the data holds a zero byte; without it the string would end
    // after the first four bytes.
    const std::string binary("\x89PNG\0\x01\xFF", 7);
    // U+FF61 comes before U+1F600 in UTF-8 bytes but after it in UTF-16
    // code units; "Z" comes before "a".
    const std::map<std::string, Bytes> files = {
        {"module.json", "{\"id\": \"demo\"}\n"},
        {"maps/town.json", "{\"id\": \"town\"}"},
        {"tiles/a\xEF\xBD\xA1.png", binary},
        {"tiles/a\xF0\x9F\x98\x80.png", "emoji"},
        {"Zebra.json", ""},
        {"audio/music/theme.ogg", std::string(100000, 'x')},
    };
    const Bytes zip = ModulePackage::encode(files);

    // The expected order is by UTF-16 code units: U+1F600 starts with the surrogate 0xD83D, which
    // is below 0xFF61. The std::map above iterates in byte order, where EF precedes F0, so writing
    // entries in map order would swap the last two names.
    const std::vector<std::string> order = {
        "Zebra.json",         "audio/music/theme.ogg",   "maps/town.json",
        "module.json",        "tiles/a\xF0\x9F\x98\x80.png", "tiles/a\xEF\xBD\xA1.png",
    };
    const auto directory = directoryOf(zip);
    // Stops the test on a wrong count, since the loop indexes both lists with the same i.
    ASSERT_EQ(directory.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(directory[i].name, order[i]);
        // The flag is checked just for the two non-ASCII names; plain ASCII names read the same
        // with or without it.
        if (order[i].starts_with("tiles/")) {
            EXPECT_TRUE(directory[i].utf8Flag) << order[i];
        }
    }

    const MemoryModuleSource source = ModulePackage::decode(zip);
    // Built in archive order, so the comparison also requires decode to keep the order in which
    // entries are stored.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& path : order)
        expected.emplace_back(path, files.at(path));
    EXPECT_EQ(filesOf(source), expected);
    EXPECT_EQ(source.readBytes("tiles/a\xEF\xBD\xA1.png"), binary);
}

TEST(ModulePackageDecode, RefusesWhatIsNoZipArchive)
{
    const std::string good = makeZip({{"module.json", "{}"}});
    // The last two inputs damage one end each. Cutting 10 bytes leaves the 22-byte end record
    // incomplete, while the "XK" input keeps its directory intact and breaks just the signature at
    // the start.
    for (const std::string& bytes :
         {std::string(), std::string("PK"), std::string("PK\x03"), std::string("{\"id\": 1}"),
          std::string("PK\x03\x04 this is not really an archive"), good.substr(0, good.size() - 10),
          std::string("XK") + good.substr(2)}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(refusal([&] { ModulePackage::decode(bytes); }), "Not a module package (zip).");
    }
}

TEST(ModulePackageDecode, FindsTheModuleAtTheRootOrInOneTopFolder)
{
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // When the module sits in a top folder, that prefix is stripped and files outside it are
    // dropped; with module.json at the root, nothing is stripped and "quest/module.json" stays an
    // ordinary file. Backslashes are turned into slashes before the folder is looked for. In the
    // clutter case "quest/__MACOSX/a.json" survives, because __MACOSX is not the first segment of
    // the stored path, even though it becomes the first after stripping.
    const std::vector<Case> cases = {
        {"at the root",
         {{"module.json", "m"}, {"maps/a.json", "a"}},
         {{"module.json", "m"}, {"maps/a.json", "a"}}},
        {"in a top folder, a file beside it dropped",
         {{"readme.txt", "r"}, {"quest/module.json", "m"}, {"quest/maps/a.json", "a"},
          {"other/x.json", "x"}},
         {{"module.json", "m"}, {"maps/a.json", "a"}}},
        {"the root wins over a top folder",
         {{"quest/module.json", "inner"}, {"module.json", "outer"}},
         {{"quest/module.json", "inner"}, {"module.json", "outer"}}},
        {"a folder entry and a Windows path",
         {{"quest/", "", std::nullopt, 040755}, {"quest\\module.json", "m"}},
         {{"module.json", "m"}}},
        {"clutter judged by the whole stored path",
         {{"quest/module.json", "m"}, {"quest/.DS_Store", "x"}, {"quest/__MACOSX/a.json", "kept"}},
         {{"module.json", "m"}, {"__MACOSX/a.json", "kept"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filesOf(ModulePackage::decode(makeZip(c.entries))), c.expected);
    }

    // Two top folders that both hold a module are ambiguous, so neither is chosen. A module two
    // folders deep is not searched for, and the name is matched with case.
    for (const auto& entries : std::vector<std::vector<ZipEntry>>{
             {{"a/module.json", "m"}, {"b/module.json", "m"}},
             {{"maps/a.json", "a"}},
             {{"a/b/module.json", "m"}},
             {{"Module.json", "m"}},
         }) {
        SCOPED_TRACE(entries.front().name);
        EXPECT_EQ(refusal([&] { ModulePackage::decode(makeZip(entries)); }),
                  "No module.json in the package.");
    }
}

TEST(ModulePackageDecode, RefusesUnsafePathsAndSkipsClutter)
{
    // "__MACOSX/../x.json" shows that the path check runs before clutter is skipped, and "." is
    // refused because normalizing leaves no segment. The message keeps the stored spelling,
    // backslashes included.
    for (const char* name : {"../x.json", "/x.json", "C:/x.json", "maps/../../x.json",
                             "__MACOSX/../x.json", ".",
                             "maps\\..\\x.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refusal([&] { ModulePackage::decode(makeZip({{"module.json", "m"}, {name, "x"}})); }),
                  std::string("Unsafe path in package: ") + name);
    }

    // The mode decides what an entry is: 0120777 marks a symbolic link, which is dropped, 040755 a
    // folder, and 0 carries no Unix type and is read as a regular file.
    const MemoryModuleSource source = ModulePackage::decode(makeZip({
        {"module.json", "m"},
        {"__MACOSX/._module.json", "junk"},
        {".DS_Store", "junk"},
        {"tiles/.DS_Store", "junk"},
        {"tiles/Thumbs.db", "junk"},
        {"desktop.ini", "junk"},
        {".git/config", "kept"},
        {"link.json", "/etc/passwd", std::nullopt, 0120777},
        {"maps/", "", std::nullopt, 040755},
        {"dos.json", "kept", std::nullopt, 0},
        {"./a.json", "first"},
        {"b.json", "b"},
        {"a.json", "second"},
    }));
    // "./a.json" and "a.json" normalize to one path. The later content wins but keeps the earlier
    // position, so a.json still precedes b.json.
    EXPECT_EQ(filesOf(source), (std::vector<std::pair<std::string, std::string>>{
                                   {"module.json", "m"},
                                   {".git/config", "kept"},
                                   {"dos.json", "kept"},
                                   {"a.json", "second"},
                                   {"b.json", "b"},
                               }));
}

TEST(ModulePackageDecode, RefusesTooManyEntries)
{
    // module.json plus f/1 to f/9999 makes exactly 10000 kept entries, the most that the default
    // limits allow.
    std::vector<ZipEntry> entries = {{"module.json", "m"}};
    for (int i = 1; i < 10000; ++i)
        entries.push_back({"f/" + std::to_string(i), ""});
    // Clutter does not count.
    entries.push_back({"f/.DS_Store", ""});
    EXPECT_EQ(ModulePackage::decode(makeZip(entries)).files().size(), 10000u);
    entries.push_back({"f/one-more", ""});
    EXPECT_EQ(refusal([&] { ModulePackage::decode(makeZip(entries)); }), "Package is too large.");
}

TEST(ModulePackageDecode, LimitsHoldUpToTheirValueAndCountKeptEntriesOnly)
{
    // As the cases show, the first number in limits bounds the kept entries and the second their
    // total bytes.
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        ModulePackage::Limits limits;
        std::string expected; // the refusal, or "no failure"
    };
    // Both bounds are inclusive: 5 + 5 bytes pass a limit of 10, and 5 + 6 do not. In the last
    // case the 8 bytes of clutter would break the limit of 2 if they counted, but only "m" and "a"
    // do.
    const std::vector<Case> cases = {
        {"sizes add up to the limit", {{"module.json", "12345"}, {"a", "12345"}}, {100, 10}, "no failure"},
        {"one byte more", {{"module.json", "12345"}, {"a", "123456"}}, {100, 10}, "Package is too large."},
        {"as many entries as allowed", {{"module.json", "m"}, {"a", "a"}}, {2, 100}, "no failure"},
        {"one entry more", {{"module.json", "m"}, {"a", "a"}, {"b", "b"}}, {2, 100}, "Package is too large."},
        // The table is full before the repeated path would replace its entry.
        {"a repeated path on a full table", {{"module.json", "m"}, {"a", "a"}, {"./a", "b"}}, {2, 100},
         "Package is too large."},
        {"clutter and folders are not counted",
         {{"module.json", "m"}, {".DS_Store", "xxxxxxxx"}, {"maps/", "", std::nullopt, 040755}, {"a", "a"}},
         {2, 2},
         "no failure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal([&] { ModulePackage::decode(makeZip(c.entries), c.limits); }), c.expected);
    }
}

TEST(ModulePackageDecode, RefusesDeclaredSizesAboveTheLimitBeforeExtracting)
{
    // The entries are tiny; only their directory claims 300 MiB each. The
    // second one's data is also damaged, which extraction would report.
    std::string zip = makeZip({{"module.json", "m", 300u << 20}, {"big.bin", "abc", 300u << 20}});
    zip[zip.find("abc")] = 'X';
    EXPECT_EQ(refusal([&] { ModulePackage::decode(zip); }), "Package is too large.");
}

TEST(ModulePackageDecode, CapsWhatExtractionYieldsWhateverTheDirectorySays)
{
    // An archive whose directory understates how much its entries inflate
    // to: real deflated data, with the declared sizes patched down to 1.
    std::string zip = ModulePackage::encode(
        {{"module.json", "{}"}, {"a.bin", std::string(20000, 'a')}, {"b.bin", std::string(20000, 'b')}});
    // A local header keeps the uncompressed size at offset 22. Sizes up to 2 are left alone, so
    // module.json with its "{}" stays truthful and just the two 20000-byte files are patched.
    for (std::size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4))
        if (little32(zip, at + 22) > 2)
            std::memcpy(zip.data() + at + 22, "\x01\x00\x00\x00", 4);
    // The central directory holds the same size at offset 24, and both copies are changed so that
    // they agree.
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
        if (little32(zip, at + 24) > 2)
            std::memcpy(zip.data() + at + 24, "\x01\x00\x00\x00", 4);

    // An entry that yields more than its directory declares is refused as
    // soon as it does, whatever the budget.
    const ModulePackage::Limits small{100, 30000};
    EXPECT_EQ(refusal([&] { ModulePackage::decode(zip, small); }), "Package is too large.");
    const ModulePackage::Limits enough{100, 40002};
    EXPECT_EQ(refusal([&] { ModulePackage::decode(zip, enough); }), "Package is too large.");
    EXPECT_EQ(refusal([&] { ModulePackage::decode(zip); }), "Package is too large.");
}

TEST(ModulePackageDecode, HoldsOnlyWhatTheEntriesYieldWhateverTheirDeclaredSize)
{
    // Memory was once reserved from the declared size, so an entry claiming
    // 500 MiB failed with bad_alloc under a memory limit before a byte was
    // read. An entry that yields less than it declares is read as it is.
    std::string zip = ModulePackage::encode({{"module.json", std::string(5000, ' ') + "{}"}});
    // With a single entry, the first match of each signature is its header. The third signature
    // byte tells the local header, with the size at 22, from the directory record, with the size
    // at 24.
    for (const char* header : {"PK\x03\x04", "PK\x01\x02"}) {
        const std::size_t at = zip.find(header);
        const std::size_t sizeAt = at + (header[2] == '\x03' ? 22 : 24);
        // Confirms that the offset really points at the size, 5000 spaces plus 2 characters,
        // before it is overwritten.
        ASSERT_EQ(little32(zip, sizeAt), 5002u);
        std::memcpy(zip.data() + sizeAt, "\x00\x00\x00\x1F", 4); // 496 MiB
    }
    const MemoryModuleSource source = ModulePackage::decode(zip);
    ASSERT_EQ(source.files().size(), 1u);
    EXPECT_EQ(source.files()[0].second, std::string(5000, ' ') + "{}");
    // The content is about 5 KB, so a capacity under 1 MiB shows that the buffer followed the
    // bytes read and not the declared 496 MiB.
    EXPECT_LT(source.files()[0].second.capacity(), std::size_t(1) << 20);
}

TEST(ModulePackageDecode, RefusesEntriesTheReaderCannotOpen)
{
    // The message names the entry by its full stored path, with the "quest/" prefix that a
    // successful decode would have stripped.
    ZipEntry secret("quest/maps/secret.json", "{}");
    secret.encrypted = true;
    EXPECT_EQ(refusal([&] { ModulePackage::decode(makeZip({{"quest/module.json", "{}"}, secret})); }),
              "Cannot read quest/maps/secret.json.");
}

TEST(ModulePackageDecode, PassesOnTheReadersFailureForDamagedData)
{
    std::string zip = makeZip({{"module.json", "{\"id\": \"demo\"}"}});
    zip[zip.find("demo")] = 'X'; // the stored checksum no longer matches
    const std::string result = refusal([&] { ModulePackage::decode(zip); });
    // Just the prefix is compared, since the rest is the zip reader's own wording. It proves that
    // the failure was not turned into a ModulePackageException.
    EXPECT_TRUE(result.starts_with("other failure: ")) << result;
}

} // namespace
} // namespace kestrune
