#include "kestrune_engine/gen/portrait/backdrops.hpp"

namespace kestrune {

Scene backdrop(MaskPic& pic, Bg /*bg*/) {
    // The ground every scene is painted on. The scene painters of the
    // members come with the backdrops; until then every member shows this
    // ground under a neutral light from the right.
    pic.rect(0, 0, 120, 64, 0x181418);
    return Scene{0x808080, 0xF0F0F0, false};
}

void edge(MaskPic& pic, uint32_t frame) {
    pic.frame(0, 0, 120, 64, 0x2A1C08);
    pic.frame(1, 1, 118, 62, frame);
}

} // namespace kestrune
