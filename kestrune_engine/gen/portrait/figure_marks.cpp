#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/gen/portrait/figure_held.hpp"

namespace kestrune::figure {

namespace {

// Every pixel of columns x0..x1 and rows y0..y1.
void block(MaskPic& pic, int x0, int x1, int y0, int y1, uint32_t colour) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) pic.px(x, y, colour);
    }
}

constexpr uint32_t kGoldEdge = 0xD8B040;

} // namespace

// The marks that lie on top of everything else, and the shine of a bare
// scalp. Painted with recording off after the second relighting, so they keep
// their flat colours. Marks on the skin belong to the face layer; one-sided
// marks sit on a fixed side of the picture, whatever hand holds things.
void after(MaskPic& pic, const Look& look, const G& g) {
    const int hy0 = g.headY;
    const int R = g.headRx;
    const int Ry = g.headRy;
    const int e = eyeOffset(g);
    const int m = mouthRow(g);
    for (Mk mark : look.marks) {
        switch (mark) {
        case Mk::eyepatch:
            block(pic, 57 - e, 60 - e, hy0 - 2, hy0, 0x141010);
            pic.line(55 - e, hy0 - 5, 60 + R, hy0 - 7, 0x141010);
            break;
        case Mk::bandageEye:
            pic.line(60 - R, hy0 - 4, 59 + R, hy0 + 1, 0xE8E4D8, 3);
            break;
        case Mk::blindfold:
            block(pic, 60 - R, 59 + R, hy0 - 3, hy0, look.accent != 0 ? look.accent & 0xFFFFFFu : 0xF0ECE0);
            pic.line(60 - R, hy0 - 3, 59 + R, hy0 - 3, kGoldEdge);
            pic.line(60 - R, hy0, 59 + R, hy0, kGoldEdge);
            break;
        case Mk::specs:
        case Mk::chainSpecs:
            pic.frame(57 - e, hy0 - 2, 4, 3, kGold);
            pic.frame(59 + e, hy0 - 2, 4, 3, kGold);
            pic.line(61 - e, hy0 - 1, 59 + e, hy0 - 1, kGold);
            if (mark == Mk::chainSpecs) {
                pic.line(57 - e, hy0, 55 - e, g.shoulderY + 6, kGold);
                pic.line(62 + e, hy0, 64 + e, g.shoulderY + 6, kGold);
            }
            break;
        case Mk::loupe:
            pic.ellipse(61 + e, hy0 - 1, 3, 3, 0x2A2A2A);
            pic.ellipse(61 + e, hy0 - 1, 1.8, 1.8, 0xA8D8E8);
            pic.px(60 + e, hy0 - 2, kWhite);
            break;
        case Mk::frost: {
            // A sparse, even frosting of whatever still shows the hair colour
            // or one of its shades: hair and beard, not the headwear.
            const uint32_t hair = look.hairColor;
            const uint32_t strand = shade(hair, 0.78);
            const uint32_t brow = shade(hair, 0.7);
            pic.tint(58 - R, hy0 - 5, 2 * R + 4, 30, 0xF0F8FF, [&](int x, int y) {
                const uint32_t p = pic.at(x, y);
                const bool hairy = p == hair || p == strand || p == brow;
                return hairy && floorMod(5 * x + 3 * y, 7) == 0 ? 1.0 : 0.0;
            });
            break;
        }
        case Mk::earring:
            pic.px(59 - R, hy0 + 2, kGoldEdge);
            pic.px(59 - R, hy0 + 3, 0xA08020);
            break;
        case Mk::tusks:
            block(pic, 56, 57, m - 3, m - 1, 0xF0E8D0);
            block(pic, 62, 63, m - 3, m - 1, 0xF0E8D0);
            break;
        case Mk::mask: {
            // Covers the lower face down to a point below the chin.
            const uint32_t mc = look.accent != 0 ? look.accent : 0x3A3030;
            pic.poly({Pt(59 - R, hy0 + 1), Pt(61 + R, hy0 + 1), Pt(60 + R, hy0 + Ry - 3), Pt(60, hy0 + Ry + 3),
                      Pt(60 - R, hy0 + Ry - 3)},
                     mc);
            pic.line(59 - R, hy0 + 1, 60 + R, hy0 + 1, shade(mc, 0.7));
            break;
        }
        case Mk::foamy:
            pic.ellipse(60, m - 1, 4, 1.2, 0xF8F8F0);
            break;
        default:
            themeMark(pic, look, g, mark);
            break;
        }
    }
    if (look.hair == Hair::bald && look.hat == Hat::none) {
        pic.line(57, hy0 - Ry + 2, 61, hy0 - Ry + 1, mix(look.skin, kWhite, 0.5));
    }
}

} // namespace kestrune::figure
