// Draws the built-in art, fonts and sounds into an asset root.
//
//   kestrune_asset_generator <asset-root>
//   kestrune_asset_generator --sample-map <out.png> [--half]
//   kestrune_asset_generator --contact-sheet <out.png> [theme]
//   kestrune_asset_generator --fonts <out.png>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "tools/asset_generator/asset_bundle.hpp"
#include "tools/asset_generator/asset_catalog.hpp"

namespace {

// Encodes the whole image before opening the file, so an exception from encodePng leaves an
// existing file untouched.
void savePng(const std::string& path, const kestrune::Canvas& canvas) {
    std::vector<std::uint8_t> bytes = kestrune::encodePng(canvas);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both failures, because a stream that could not be opened stays failed
    // through the write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Sample lines in each of the seven fonts, light ink on a dark ground, 3x.
kestrune::Canvas fontPreview() {
    using namespace kestrune;
    const char* lines[] = {"The quick brown fox 0123 Gold:42", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 56789",
                           "abcdefghijklmnopqrstuvwxyz !?.,;", "(a+b)*[c/d]=<e>{f}|g~h #$%&@'\"^_`"};
    const auto& fonts = fontTable();
    // Four lines of 10 px plus a 6 px gap give each font a block of 46 px.
    const int lineHeight = 10, blockHeight = 4 * lineHeight + 6;
    // 34 columns of 8 px and a 4 px margin on both sides make 280 px. The longest sample line has
    // 33 characters; one beyond 34 needs a wider canvas.
    Canvas plain(8 * 34 + 8, static_cast<int>(fonts.size()) * blockHeight, rgb(0x202028));
    for (std::size_t i = 0; i < fonts.size(); ++i)
        for (int n = 0; n < 4; ++n) {
            int x = 4, y = static_cast<int>(i) * blockHeight + n * lineHeight + 2;
            for (const char* p = lines[n]; *p; ++p, x += 8)
                drawGlyph(plain, styledGlyph(static_cast<unsigned char>(*p), fonts[i].style), x, y, rgb(0xE8E8E8));
        }
    return plain.scaled(plain.width() * 3, plain.height() * 3);
}

}  // namespace

// The first argument selects the mode. Exit code 0 means done, 1 an exception from the drawing or
// writing, 2 a wrong command line.
int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() >= 2 && args[0] == "--sample-map") {
            savePng(args[1], kestrune::sampleMap(args.size() >= 3 && args[2] == "--half"));
            return 0;
        }
        if (args.size() >= 2 && args[0] == "--contact-sheet") {
            savePng(args[1], kestrune::contactSheet(args.size() >= 3 ? args[2] : ""));
            return 0;
        }
        if (args.size() >= 2 && args[0] == "--fonts") {
            savePng(args[1], fontPreview());
            return 0;
        }
        // A mode flag without its output path falls through to here, and the dash test keeps it,
        // like a mistyped flag, from being taken for an asset root. The size test comes first
        // because args[0] does not exist in an empty list.
        if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
            std::fprintf(stderr,
                         "usage: kestrune_asset_generator <asset-root>\n"
                         "       kestrune_asset_generator --sample-map <out.png> [--half]\n"
                         "       kestrune_asset_generator --contact-sheet <out.png> [theme]\n"
                         "       kestrune_asset_generator --fonts <out.png>\n");
            return 2;
        }
        kestrune::writeBundle(args[0]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrune_asset_generator: %s\n", e.what());
        return 1;
    }
}
