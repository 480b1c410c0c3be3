#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// The backs of wrapping headwear and hair behind the head; the hair mass, ears, face and hair in front. Paint nothing yet.
void preHead(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/) {}
void head(MaskPic& /*pic*/, const Look& /*look*/, const G& /*g*/) {}

} // namespace kestrune::figure
