#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// Beard, moustache and the mouth line over them. Paints nothing yet.
void beard(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/) {}

} // namespace kestrune::figure
