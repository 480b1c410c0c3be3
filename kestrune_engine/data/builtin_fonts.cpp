/*
 * Keeps the built-in fonts in one table that ids() and byId() scan front to back, so a row added
 * there is listed and found without further changes, while asset() derives the sheet's path from
 * the id alone.
 */
#include "kestrune_engine/data/builtin_fonts.hpp"

#include <algorithm>

namespace kestrune {

const std::vector<BuiltinFont>& BuiltinFonts::all() {
    // Built on the first call and const from then on, so the pointers byId() gives out stay valid
    // until static objects are destroyed at exit.
    static const std::vector<BuiltinFont> fonts = {
        {"classic", "Classic", "square, bold 8-bit computer lettering (the default)"},
        {"fantasy", "Fantasy", "bold serif book-hand with rounded bowls: swords and sorcery"},
        {"scifi", "Sci-fi", "thin, wide, clipped-corner console lettering: space and starships"},
        {"wasteland", "Wasteland", "heavy stencil lettering sprayed on scrap: post-apocalyptic"},
        {"spy", "Typewriter", "thin slab-serif typewriter of a case file: spy, thriller, mystery"},
        {"frontier", "Frontier", "wanted-poster wood type, thin stems under heavy slab serifs: westerns"},
        {"cyber", "Cyber", "slanted neon lettering with a glitch-slice break: cyberpunk sprawl"},
    };
    return fonts;
}

std::string BuiltinFont::asset() const {
    return id == "classic" ? "assets/fonts/font_8x8.png" : "assets/fonts/font_" + id + ".png";
}

std::vector<std::string> BuiltinFonts::ids() {
    std::vector<std::string> ids;
    for (const auto& font : all()) ids.push_back(font.id);
    return ids;
}

const BuiltinFont* BuiltinFonts::byId(std::string_view id) {
    // Bound by reference: a copy would die on return and leave the result dangling.
    const auto& fonts = all();
    const auto it = std::find_if(fonts.begin(), fonts.end(), [&](const BuiltinFont& f) { return f.id == id; });
    return it == fonts.end() ? nullptr : &*it;
}

} // namespace kestrune
