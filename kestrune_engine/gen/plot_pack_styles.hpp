#pragma once

#include <string_view>

#include "kestrune_engine/gen/plot_packs.hpp"

namespace kestrune {

// The plot pack of one of the eight settings other than fantasy ("scifi",
// "modern", "postapoc", "cyberpunk", "western", "pirate", "horror",
// "steampunk"); nullptr for any other style. plotPackFor falls back on the
// fantasy pack.
const PlotPack* settingPlotPack(std::string_view style);

} // namespace kestrune
