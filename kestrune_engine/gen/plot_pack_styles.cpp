#include "kestrune_engine/gen/plot_pack_styles.hpp"

#include <array>

#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

namespace {

struct StylePack {
    std::string_view style;
    PlotPack pack;
};

// Built on first use and never changed, so every run and every thread reads
// the same packs.
const std::array<StylePack, 8>& stylePacks() {
    static const std::array<StylePack, 8> packs{{
        {"scifi", scifiPlotPack()},
        {"modern", modernPlotPack()},
        {"postapoc", postapocPlotPack()},
        {"cyberpunk", cyberpunkPlotPack()},
        {"western", westernPlotPack()},
        {"pirate", piratePlotPack()},
        {"horror", horrorPlotPack()},
        {"steampunk", steampunkPlotPack()},
    }};
    return packs;
}

} // namespace

const PlotPack* settingPlotPack(std::string_view style) {
    for (const StylePack& entry : stylePacks()) {
        if (entry.style == style) return &entry.pack;
    }
    return nullptr;
}

} // namespace kestrune
