#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// One of the engine's built-in 8x8 fonts, as a module's "font" setting names it.
struct BuiltinFont {
    std::string id;
    std::string name;        // shown to the author
    std::string description; // one line

    // The glyph sheet's path below the engine's asset folder. The classic
    // sheet keeps its older name, "assets/fonts/font_8x8.png"; every other
    // font's is "assets/fonts/font_<id>.png".
    std::string asset() const;
};

// The table of the seven built-in fonts, in the order they are offered.
class BuiltinFonts {
public:
    static const std::vector<BuiltinFont>& all();
    // The ids in table order.
    static std::vector<std::string> ids();
    // The font with exactly this id (letter case counts), or null.
    static const BuiltinFont* byId(std::string_view id);
};

} // namespace kestrune
