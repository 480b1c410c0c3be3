#include "kestrune_engine/gen/plot_pack_styles.hpp"

namespace kestrune {

const PlotPack* settingPlotPack(std::string_view) {
    return nullptr;
}

} // namespace kestrune
