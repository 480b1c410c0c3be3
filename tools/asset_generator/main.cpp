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

void savePng(const std::string& path, const kestrune::Canvas& canvas) {
    std::vector<std::uint8_t> bytes = kestrune::encodePng(canvas);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The seven font sheets one under another, ink white on a dark ground, 3x.
kestrune::Canvas fontPreview() {
    using namespace kestrune;
    const auto& fonts = fontTable();
    Canvas out(128 * 3, static_cast<int>(fonts.size()) * 128 * 3 / 2, rgb(0x202028));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        Canvas sheet = drawFontSheet(fonts[i].style);
        // rows 2 to 7 hold printable ASCII
        Canvas ascii(128, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) ascii.set(x, y, sheet.get(x, y + 16));
        out.draw(ascii.scaled(128 * 3, 64 * 3), 0, static_cast<int>(i) * 192);
    }
    return out;
}

}  // namespace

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
