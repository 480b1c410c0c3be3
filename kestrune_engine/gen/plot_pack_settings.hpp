#pragma once

#include "kestrune_engine/gen/plot_packs.hpp"

// The story words of the settings other than fantasy, one source file each.
// Only settingPlotPack calls these, once each, for its shared table; everyone
// else reads the packs through plotPackFor.
namespace kestrune {

PlotPack scifiPlotPack();
PlotPack modernPlotPack();
PlotPack postapocPlotPack();
PlotPack cyberpunkPlotPack();
PlotPack westernPlotPack();
PlotPack piratePlotPack();
PlotPack horrorPlotPack();
PlotPack steampunkPlotPack();

} // namespace kestrune
