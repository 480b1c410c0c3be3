#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// Eye-wear, masks and the other marks painted last; the shine of a bare scalp. Paints nothing yet.
void after(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/) {}

} // namespace kestrune::figure
