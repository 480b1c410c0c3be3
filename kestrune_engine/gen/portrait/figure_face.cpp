#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// Brows, eyes, nose, mouth, age lines and face marks. Paints nothing yet.
void features(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/, const Scene& /*scene*/) {}

} // namespace kestrune::figure
