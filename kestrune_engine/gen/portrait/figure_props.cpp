#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// One held thing or body extra. Paints nothing yet.
void prop(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/, Prop /*entry*/) {}

} // namespace kestrune::figure
