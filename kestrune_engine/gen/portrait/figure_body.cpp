#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// The torso, neck and outfit. Paints nothing yet.
void body(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/) {}

} // namespace kestrune::figure
