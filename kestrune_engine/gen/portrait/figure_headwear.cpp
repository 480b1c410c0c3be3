/*
 * Paints the headwear that lies in front of a finished head. hatOver takes the head's top row and
 * radius from the geometry, derives a darker and a lighter shade from the hat colour, and then
 * draws one hat with a few overlapping strokes. Later strokes cover earlier ones, so their order
 * within a case matters. The metal helmets are assembled from the shared parts of Helmet, the veil
 * uses the forehead band, and hats without a case of their own go to themeHat.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

namespace {

// Tests the centre of the pixel, hence the + 0.5, so a shape centred on column 60 is symmetric
// about the edge between columns 59 and 60. Both radii must be non-zero.
bool insideEllipse(int x, int y, double cx, double cy, double rx, double ry) {
    const double u = (x + 0.5 - cx) / rx;
    const double v = (y + 0.5 - cy) / ry;
    return u * u + v * v <= 1;
}

// The parts the metal helmets share.
struct Helmet {
    // Held by reference, so a Helmet must not outlive the picture it paints. hatOver fills the
    // struct by position, so the order of these fields matters.
    MaskPic& pic;
    int R;
    int T;
    uint32_t Hc;
    uint32_t Dk;
    uint32_t Lt;

    void dome() const {
        pic.each(57 - R, T - 6, 2 * R + 6, 13, [this](int x, int y) -> std::optional<uint32_t> {
            // The ellipse would reach down to about T + 13; the row test cuts it flat after T + 5,
            // the last row of the brow band.
            if (insideEllipse(x, y, 60, T + 4, R + 2, 9) && y <= T + 5) return Hc;
            return std::nullopt;
        });
    }
    // Covers the dome's two lowest rows, T + 4 and T + 5, so it has to follow dome().
    void browBand() const { pic.rect(58 - R, T + 4, 2 * R + 4, 2, Dk); }
    void highlight() const { pic.line(61 - R, T - 1, 58, T - 4, Lt); }
    void noseGuard() const { pic.rect(59, T + 5, 2, 5, Dk); }
    void rivets() const {
        // Sits on the band's upper row and would vanish if the band came later. The step of 4
        // reaches both ends only for an even R: R = 10 gives 50 to 70, R = 9 gives 51 to 67.
        for (int x = 60 - R; x <= 60 + R; x += 4) pic.px(x, T + 4, Lt);
    }
    void horns() const {
        // Mirrors one outline about column 60. The roots at R - 1 and R - 3 lie inside the dome's
        // width of R + 2.
        for (const int s : {-1, 1}) {
            pic.poly({{60 + s * (R - 1), T + 2},
                      {60 + s * (R + 8), T - 2},
                      {60 + s * (R + 12), T - 12},
                      {60 + s * (R + 5), T - 4},
                      {60 + s * (R - 3), T - 2}},
                     0xE8DCC0);
        }
    }
};

} // namespace

void forehead(MaskPic& pic, const G& g, uint32_t colour, int depth, int dip) {
    const int R = g.headRx;
    const int T = g.headY - g.headRy;
    // The deepest row the band can reach is T + depth + dip - 1, so this rectangle holds it with
    // rows to spare.
    pic.each(59 - R, T, 2 * R + 2, depth + dip + 2, [&](int x, int y) -> std::optional<uint32_t> {
        const double dx = x + 0.5 - 60;
        // Clamped because the widened ellipse lets cells slightly beyond R through; the bend then
        // never exceeds dip.
        const double u = std::clamp(std::abs(dx) / R, 0.0, 1.0);
        const double v = (y + 0.5 - g.headY) / g.headRy;
        const double w = dx / R;
        // Outside the head's ellipse, widened slightly.
        if (w * w + v * v > 1.05) return std::nullopt;
        // The lower edge is a parabola. With depth 3 and dip 4 the middle is painted to T + 2,
        // halfway out (u = 0.5) to T + 3, and the temples to T + 6 where the ellipse allows it.
        if (y < T + depth + u * u * dip) return colour;
        return std::nullopt;
    });
}

void hatOver(MaskPic& pic, const Look& look, const G& g) {
    const int hY = g.headY;
    const int hRy = g.headRy;
    const int R = g.headRx;
    const int T = hY - hRy;
    const uint32_t Hc = look.hatColor;
    const uint32_t Dk = shade(Hc, 0.7);
    const uint32_t Lt = mix(Hc, kWhite, 0.3);
    const Helmet helmet{pic, R, T, Hc, Dk, Lt};

    switch (look.hat) {
    case Hat::hood:
        pic.line(58 - R, hY + 6, 56 - R, hY - 6, Lt);
        break;
    case Hat::veil:
        // Without a dip this is a straight band over rows T to T + 2.
        forehead(pic, g, Hc, 3, 0);
        break;
    case Hat::turban:
        pic.ellipse(60, T + 1, R + 4, 6, Hc);
        // The folds start from the head's left edge, not from the centre.
        for (int j = -2; j <= 2; ++j) pic.line(57 - R + 4 * j, T + 5, 65 - R + 4 * j, T - 3, Dk);
        pic.disc(60, T + 3, 1.6, kGold);
        pic.px(60, T + 3, 0x40C0E0);
        break;
    case Hat::helm:
        helmet.dome();
        helmet.browBand();
        helmet.highlight();
        helmet.noseGuard();
        helmet.rivets();
        break;
    case Hat::minerHelm:
        helmet.dome();
        helmet.browBand();
        helmet.highlight();
        helmet.rivets();
        pic.disc(60, T, 2.5, 0x3A3A40);
        pic.disc(60, T, 1.5, 0xFFF0A0);
        break;
    case Hat::horned:
        // Horns come first so that the dome hides their roots.
        helmet.horns();
        helmet.dome();
        helmet.browBand();
        helmet.noseGuard();
        helmet.highlight();
        break;
    case Hat::cap:
        // The peak points to the picture's right for either holding side.
        pic.poly({{59 - R, T + 4}, {61 - R, T - 2}, {59 + R, T - 3}, {65 + R, T + 3}, {61 + R, T + 4}}, Hc);
        pic.line(59 - R, T + 4, 65 + R, T + 3, Dk);
        break;
    case Hat::circlet:
        pic.line(61 - R, T + 3, 58 + R, T + 3, Hc);
        // An accent of 0 counts as not set and selects the fallback colour, here and in the great
        // helm.
        pic.px(60, T + 3, look.accent != 0 ? look.accent : 0x60C0F0);
        break;
    case Hat::crown: {
        pic.rect(60 - R, T - 1, 2 * R, 3, Hc);
        // Whole columns between the five spikes. R = 9 gives 4 and spikes at 52, 56, 60, 64 and
        // 68; R = 10 also gives 4, so the last spike, at 67, stays a little short of the right
        // edge.
        const int k = (2 * R - 2) / 4;
        for (int j = 0; j <= 4; ++j) {
            const int x = 61 - R + j * k;
            pic.poly({{x - 2, T - 1}, {x, T - 6}, {x + 2, T - 1}}, Hc);
        }
        pic.px(60, T, 0xC02030);
        // The band spans columns 60 - R to 59 + R, so both side stones sit three columns in from
        // its ends.
        pic.px(63 - R, T, 0x2050C0);
        pic.px(56 + R, T, 0x20A050);
        break;
    }
    case Hat::kerchief: {
        pic.each(58 - R, T - 2, 2 * R + 4, 7, [&](int x, int y) -> std::optional<uint32_t> {
            if (insideEllipse(x, y, 60, T + 2, R + 1.5, 4.5) && y <= T + 3) return Hc;
            return std::nullopt;
        });
        const int kx = look.left ? 61 + R : 59 - R;
        const int sg = look.left ? 1 : -1;
        pic.poly({{kx, T + 2}, {kx + 5 * sg, T + 6}, {kx + 2 * sg, T + 8}}, Hc);
        pic.line(60 - R, T + 3, 60 + R, T + 3, Dk);
        break;
    }
    case Hat::tricorn:
        pic.poly({{53 - R, T + 3}, {56, T - 6}, {60, T - 8}, {64, T - 6}, {67 + R, T + 3}, {60, T + 1}}, Hc);
        pic.line(53 - R, T + 3, 60, T + 1, kGold);
        pic.line(60, T + 1, 67 + R, T + 3, kGold);
        break;
    case Hat::straw:
        pic.ellipse(60, T + 3, R + 9, 2.5, Hc);
        pic.ellipse(60, T - 1, R, 4.5, Hc);
        pic.line(60 - R, T + 1, 59 + R, T + 1, Dk);
        // Every third diagonal of the cells still in the straw colour turns
        // light; the band and the backdrop stay.
        pic.tint(51 - R, T - 6, 2 * R + 18, 12, Lt,
                 [&](int x, int y) { return pic.at(x, y) == Hc && (x + y) % 3 == 0 ? 1.0 : 0.0; });
        break;
    case Hat::wreath:
        for (int x = 60 - R; x <= 60 + R; x += 2) {
            // The outermost leaves drop one row to follow the curve of the head. x / 2 grows by
            // one per step, so the two colours alternate for odd and even R alike.
            const int y = std::abs(x - 60) < R - 2 ? T + 1 : T + 2;
            pic.ellipse(x, y, 1.6, 1.2, (x / 2) % 2 == 1 ? Lt : Hc);
        }
        break;
    case Hat::greatHelm: {
        pic.ellipse(60, hY - 1, R + 2, hRy + 2, Hc);
        pic.rect(58 - R, hY - 1, 2 * R + 4, hRy + 3, Hc);
        pic.line(60, T - 2, 60, hY + hRy + 1, Lt);
        // The slit is painted after the ridge and interrupts it. Only a set accent makes it glow.
        pic.rect(60 - R, hY - 2, 2 * R, 2, look.accent != 0 ? look.accent : 0x0A0A10);
        if (look.accent != 0) pic.glow(60, hY - 1, R + 4, look.accent, 0.35);
        for (int y = hY + 3; y < hY + hRy; y += 3) pic.line(57, y, 62, y, Dk);
        break;
    }
    default:
        // The setting-specific headwear; the rest (none, scarf, fur hood,
        // coif) has its parts in the head layers and nothing in front.
        themeHat(pic, look, g);
        break;
    }
}

} // namespace kestrune::figure
