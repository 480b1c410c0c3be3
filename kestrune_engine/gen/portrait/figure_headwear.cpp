#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// The headwear in front of the head. Paints nothing yet.
void hatOver(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/) {}

} // namespace kestrune::figure
