/*
 * Paints garment details and headwear, such as suits, uniforms, cowboy hats and helmets, onto a
 * figure whose body is already in the picture. Both painters take their measurements from the
 * figure's geometry, derive lighter and darker tones from the look's colours, and then run one
 * switch case. Within a case later shapes cover earlier ones, so the order of calls is part of the
 * drawing. Everything is laid out around x = 60, and an outfit or hat without a case here leaves
 * the picture unchanged.
 */
#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

namespace {

constexpr uint32_t kShirt = 0xF0ECE4;

// Tests the centre of the cell rather than its corner, hence the added 0.5. With cx = 60, columns
// 59 and 60 both lie 0.5 from the middle, so the shape comes out symmetrical. Neither radius may
// be zero.
bool insideEllipse(int x, int y, double cx, double cy, double rx, double ry) {
    const double u = (x + 0.5 - cx) / rx;
    const double v = (y + 0.5 - cy) / ry;
    return u * u + v * v <= 1;
}

} // namespace

// Relies on a torso already filled with look.cloth, which stays visible as the main fabric in most
// cases. Mirrored polygon corners add up to 120, as 53 and 67 do, while mirrored single cells add
// up to 119, as 57 and 62 do, because a cell reaches from x to x + 1. Only the waistcoat needs the
// torso outline itself.
void themeOutfit(MaskPic& pic, const Look& look, const G& g, std::span<const Pt> torso) {
    const int sY = g.shoulderY;
    const int sH = g.shoulderHalf;
    const int hH = g.hipHalf;
    const uint32_t cloth = look.cloth;
    const uint32_t trim = look.trim;
    const uint32_t skin = look.skin;
    const uint32_t dark = shade(cloth, 0.75);
    const uint32_t light = mix(cloth, kWhite, 0.25);

    switch (look.outfit) {
    case Out::suit:
        pic.poly({{53, sY - 1}, {67, sY - 1}, {60, sY + 17}}, kShirt);
        pic.poly({{59, sY + 2}, {61, sY + 2}, {62, sY + 13}, {60, sY + 16}, {58, sY + 13}}, trim);
        pic.rect(58, sY, 4, 2, shade(trim, 0.8));
        // The lapels follow the shirt and tie so that they lie over the upper edges of the shirt's
        // V.
        pic.line(53, sY - 1, 58, sY + 20, dark, 2);
        pic.line(67, sY - 1, 62, sY + 20, dark, 2);
        pic.rect(sH + 49, sY + 12, 3, 2, kShirt);
        break;
    case Out::uniform:
        pic.rect(53, sY - 1, 14, 4, trim);
        // Button pairs sit five rows apart and stop before row 64: with sY = 44 they land on rows
        // 50, 55 and 60.
        for (int y = sY + 6; y < 64; y += 5) {
            pic.px(57, y, kGold);
            pic.px(62, y, kGold);
        }
        for (const int cx : {60 - (sH - 5), 60 + (sH - 5)}) {
            pic.ellipse(cx, sY + 3, 6, 2.5, trim);
            // d runs through -4, -2, 0, 2 and 4, which gives five fringe strands with one free
            // column between them.
            for (int d = -4; d <= 4; d += 2) pic.line(cx + d, sY + 5, cx + d, sY + 7, kGold);
        }
        pic.rect(69 - sH, sY + 9, 6, 1, 0xC03030);
        pic.rect(69 - sH, sY + 10, 6, 1, 0x3050C0);
        pic.rect(69 - sH, sY + 11, 6, 1, 0xE0C040);
        break;
    case Out::jumpsuit:
        pic.ellipse(60, sY, 6, 2.5, skin);
        // The collar flaps come after the skin so that they cut into the neck opening.
        pic.poly({{52, sY - 1}, {59, sY + 3}, {54, sY + 7}}, trim);
        pic.poly({{68, sY - 1}, {61, sY + 3}, {66, sY + 7}}, trim);
        pic.line(60, sY + 3, 60, 64, light);
        pic.disc(67 - sH, sY + 9, 3.5, trim);
        pic.disc(67 - sH, sY + 9, 2, mix(trim, kWhite, 0.4));
        pic.frame(65, sY + 12, 8, 7, dark);
        break;
    case Out::labCoat:
        pic.poly({{53, sY - 1}, {67, sY - 1}, {63, 64}, {57, 64}}, trim);
        // The shirt lies wholly within the trim panel, so it has to be painted after it to be
        // seen.
        pic.poly({{55, sY - 1}, {65, sY - 1}, {60, sY + 8}}, kShirt);
        pic.line(53, sY - 1, 56, sY + 22, dark);
        pic.line(67, sY - 1, 64, sY + 22, dark);
        pic.line(56, sY + 22, 57, 64, dark);
        pic.line(64, sY + 22, 63, 64, dark);
        pic.frame(sH + 47, sY + 10, 7, 6, dark);
        // The pens begin three and two rows above the pocket's top edge and are painted after its
        // frame, so they seem to stick out of it.
        pic.rect(sH + 48, sY + 7, 1, 4, 0x3050C0);
        pic.rect(sH + 50, sY + 8, 1, 3, 0xC03030);
        break;
    case Out::duster:
        pic.poly({{54, sY - 1}, {66, sY - 1}, {60, sY + 14}}, trim);
        pic.ellipse(60, sY, 5, 2.5, skin);
        pic.poly({{51, sY - 3}, {63 - sH, sY + 4}, {56, sY + 20}, {55, sY + 2}}, dark);
        pic.poly({{69, sY - 3}, {sH + 57, sY + 4}, {64, sY + 20}, {65, sY + 2}}, dark);
        pic.line(56, sY + 20, 54, 64, dark);
        pic.line(64, sY + 20, 66, 64, dark);
        break;
    case Out::trench:
        pic.poly({{54, sY - 1}, {66, sY - 1}, {60, sY + 10}}, kShirt);
        // The lapels differ on purpose of the wrap: the picture-left one crosses the middle to x =
        // 62 and ends six rows lower than the other.
        pic.poly({{51, sY - 4}, {56, sY - 1}, {62, sY + 18}, {47, sY + 6}}, light);
        pic.poly({{69, sY - 4}, {64, sY - 1}, {67, sY + 12}, {73, sY + 6}}, light);
        for (int y = sY + 16; y < 60; y += 6) {
            pic.ellipse(56, y, 1, 1, dark);
            pic.ellipse(65, y, 1, 1, dark);
        }
        // The belt stops three cells inside each hip: hH = 18 gives columns 45 to 74 within 42 to
        // 77. The buckle frame stands one row above and one row below it.
        pic.rect(63 - hH, 58, 2 * hH - 6, 3, dark);
        pic.frame(57, 57, 6, 5, kGold);
        break;
    case Out::hoodie:
        pic.ellipse(60, sY + 1, sH - 7, 5, dark);
        // Skin over the dark ellipse leaves the hood as a ring around the neck.
        pic.ellipse(60, sY, 6, 2.5, skin);
        pic.line(57, sY + 3, 56, sY + 13, trim);
        pic.line(63, sY + 3, 64, sY + 13, trim);
        pic.rect(49, 55, 22, 9, dark);
        pic.line(49, 55, 70, 55, shade(cloth, 0.6));
        break;
    case Out::tactical: {
        pic.ellipse(60, sY, 6, 3, skin);
        // The vest's top edge is the shoulder line, so it hides the lower half of the skin ellipse
        // and leaves only the upper half as the neck.
        pic.poly({{67 - sH, sY + 5}, {53, sY}, {67, sY}, {sH + 53, sY + 5}, {hH + 53, 64}, {67 - hH, 64}}, dark);
        for (const int x0 : {48, 57, 66}) {
            pic.rect(x0, 54, 7, 8, trim);
            pic.line(x0, 54, x0 + 6, 54, shade(trim, 0.7));
        }
        const uint32_t strap = shade(dark, 0.8);
        pic.rect(66 - sH, sY + 2, 4, 6, strap);
        pic.rect(sH + 50, sY + 2, 4, 6, strap);
        break;
    }
    case Out::waistcoat:
        // The whole torso turns into shirt first, and the vest then brings the cloth colour back.
        // Shirt stays visible in the notch down to sY + 14 and outside the vest's sides.
        pic.poly(torso, 0xE8E4D8);
        pic.poly({{68 - hH, 64},
                  {69 - sH, sY + 4},
                  {56, sY + 1},
                  {60, sY + 14},
                  {64, sY + 1},
                  {sH + 51, sY + 4},
                  {hH + 52, 64}},
                 cloth);
        for (int y = sY + 16; y < 64; y += 5) pic.px(60, y, kGold);
        // The point (60, sY + 2) is listed twice, so both halves of the bow narrow to a knot
        // there.
        pic.poly({{54, sY - 1}, {60, sY + 2}, {66, sY - 1}, {66, sY + 4}, {60, sY + 2}, {54, sY + 4}}, trim);
        pic.line(62, sY + 22, 70, sY + 18, kGold);
        pic.line(61 - sH, sY + 10, 63 - hH, 64, 0xC8C4B8);
        pic.line(sH + 59, sY + 10, hH + 57, 64, 0xC8C4B8);
        break;
    case Out::frockCoat:
        pic.poly({{53, sY - 1}, {67, sY - 1}, {60, sY + 16}}, kShirt);
        // The frills share the shirt's colour and swing between x = 58 and 61, so they show only
        // where they reach past the narrowing V.
        pic.ellipse(58, sY + 2, 2, 2, kShirt);
        pic.ellipse(61, sY + 5, 2, 2, kShirt);
        pic.ellipse(58, sY + 8, 2, 2, kShirt);
        pic.ellipse(61, sY + 11, 2, 2, kShirt);
        pic.line(53, sY - 1, 57, 64, trim, 2);
        pic.line(67, sY - 1, 63, 64, trim, 2);
        for (int y = sY + 18; y < 64; y += 5) {
            pic.px(54, y, kGold);
            pic.px(65, y, kGold);
        }
        break;
    case Out::sailor:
        // Two rows of cloth, two of white, from the shoulder line down; only
        // cells still holding exactly the cloth colour change.
        pic.each(60 - hH, sY, 2 * hH, 64 - sY, [&](int x, int y) -> std::optional<uint32_t> {
            // With sY = 44, rows 44 and 45 keep the cloth and rows 46 and 47 turn white. The scan
            // starts at sY, so the remainder is never negative.
            const int r = (y - sY) % 4;
            if (pic.at(x, y) == cloth && (r == 2 || r == 3)) return kShirt;
            return std::nullopt;
        });
        // Neck and collar follow the stripes, since a trim equal to the cloth colour would
        // otherwise be striped as well.
        pic.ellipse(60, sY, 7, 3, skin);
        pic.poly({{54, sY + 1}, {66, sY + 1}, {60, sY + 9}}, trim);
        pic.poly({{59, sY + 7}, {61, sY + 7}, {63, sY + 13}, {57, sY + 13}}, trim);
        break;
    default:
        break;
    }
}

// Places each hat by the head's box: T is its top row, L its left column and W its width. With
// headRx = 10 the head spans columns 50 to 69, so R + 59 is its last column and mirrored cells
// again add up to 119.
void themeHat(MaskPic& pic, const Look& look, const G& g) {
    const int hY = g.headY;
    const int hRy = g.headRy;
    const int R = g.headRx;
    const int T = hY - hRy;
    const int L = 60 - R;
    const int W = 2 * R;
    const uint32_t Hc = look.hatColor;
    const uint32_t Dk = shade(Hc, 0.7);
    const uint32_t Lt = mix(Hc, kWhite, 0.3);

    switch (look.hat) {
    case Hat::cowboy:
        pic.ellipse(60, T + 3, R + 12, 2.5, Hc);
        // One extra cell above each end of the brim makes it curl upwards.
        pic.px(48 - R, T + 1, Hc);
        pic.px(R + 71, T + 1, Hc);
        pic.poly({{L + 1, T + 3},
                  {L + 2, T - 6},
                  {57, T - 9},
                  {60, T - 6},
                  {63, T - 9},
                  {R + 58, T - 6},
                  {R + 59, T + 3}},
                 Hc);
        pic.rect(L + 1, T, W - 2, 2, Dk);
        pic.line(L - 10, T + 2, R + 69, T + 2, Lt);
        break;
    case Hat::fedora:
        pic.ellipse(60, T + 3, R + 7, 2, Hc);
        pic.poly({{L + 1, T + 3}, {L + 2, T - 5}, {60, T - 7}, {R + 58, T - 5}, {R + 59, T + 3}}, Hc);
        pic.line(58, T - 6, 62, T - 4, Dk);
        pic.rect(L + 1, T, W - 2, 2, shade(Hc, 0.45));
        break;
    case Hat::topHat: {
        pic.ellipse(60, T + 2, R + 5, 2, Hc);
        pic.rect(L + 1, T - 14, W - 2, 16, Hc);
        const uint32_t sum = ((Hc >> 16) & 0xFF) + ((Hc >> 8) & 0xFF) + (Hc & 0xFF);
        // A dark hat would swallow a darker band, so a channel sum of 199 or less switches to a
        // fixed red. 0x202020 sums to 96 and gets red; 0x505050 sums to 240 and gets the shaded
        // tone.
        pic.rect(L + 1, T - 2, W - 2, 3, sum > 199 ? Dk : 0x7A2A2A);
        pic.line(L + 2, T - 13, L + 2, T - 4, Lt);
        break;
    }
    case Hat::bowler:
        // The ten scanned rows run from T - 7 to T + 2, where the dome is cut flat; the brim and
        // band then cover the cut.
        pic.each(L - 2, T - 7, W + 4, 10, [&](int x, int y) -> std::optional<uint32_t> {
            if (insideEllipse(x, y, 60, T + 1, R + 1, 7) && y <= T + 2) return Hc;
            return std::nullopt;
        });
        pic.ellipse(60, T + 3, R + 4, 1.6, Hc);
        pic.rect(L, T, W, 2, Dk);
        pic.line(L + 2, T - 3, 58, T - 6, Lt);
        break;
    case Hat::beret:
        // Centred on 62 instead of 60, so the beret sags towards the picture's right.
        pic.ellipse(62, T + 1, R + 3, 4, Hc);
        pic.line(L + 1, T + 4, R + 62, T + 4, Dk);
        pic.px(62, T - 3, Dk);
        break;
    case Hat::goggles:
        pic.line(L - 1, T + 4, R + 60, T + 4, 0x3A2A20, 2);
        for (const int cx : {56, 63}) {
            pic.ellipse(cx, T + 4, 3.5, 3.5, kGold);
            pic.ellipse(cx, T + 4, 2.3, 2.3, Hc);
            pic.px(cx - 1, T + 3, 0xFFFFFF);
        }
        break;
    case Hat::headset: {
        // The scan ends at row hY - 2, so only the upper arc of the ring is painted, and the ear
        // cups start on that same row.
        pic.each(L - 3, T - 3, W + 6, hRy + 2, [&](int x, int y) -> std::optional<uint32_t> {
            const double u = (x + 0.5 - 60) / (R + 2);
            const double v = (y + 0.5 - hY) / (hRy + 2);
            const double q = u * u + v * v;
            if (0.9 <= q && q <= 1.12) return 0x2A2A30;
            return std::nullopt;
        });
        pic.rect(L - 3, hY - 2, 4, 7, Hc);
        pic.rect(R + 59, hY - 2, 4, 7, Hc);
        // The boom always reaches the left side of the mouth.
        const int m = mouthRow(g);
        pic.line(L - 1, hY + 4, 56, m + 1, 0x2A2A30);
        pic.px(56, m + 1, 0x40E0F0);
        break;
    }
    case Hat::bandana: {
        pic.each(L - 2, T - 2, W + 4, 7, [&](int x, int y) -> std::optional<uint32_t> {
            if (!insideEllipse(x, y, 60, T + 2, R + 1.5, 4.5) || y > T + 3) return std::nullopt;
            // The dots are five columns apart and move two columns left with each row down, which
            // forms slanted lines.
            return (x + 2 * y) % 5 == 0 ? 0xF0F0F0 : Hc;
        });
        // The knot sits just outside the head on the holding side, and sg points its tail
        // outwards. With R = 10 the tail reaches x = 43 on the left or 77 on the right.
        const int kx = look.left ? L - 1 : R + 61;
        const int sg = look.left ? -1 : 1;
        pic.poly({{kx, T + 2}, {kx + 6 * sg, T + 5}, {kx + 4 * sg, T + 9}, {kx + sg, T + 5}}, Hc);
        pic.line(L, T + 3, R + 60, T + 3, Dk);
        break;
    }
    case Hat::beanie:
        pic.each(L - 2, T - 6, W + 4, 11, [&](int x, int y) -> std::optional<uint32_t> {
            if (!insideEllipse(x, y, 60, T + 2, R + 2, 7) || y > T + 4) return std::nullopt;
            return x % 2 == 1 ? Dk : Hc;  // knitted ribs
        });
        // The rolled edge covers the ribs' last three rows and is one column wider than the head
        // on each side.
        pic.rect(L - 1, T + 2, W + 2, 3, Dk);
        break;
    case Hat::peakedCap:
        pic.ellipse(60, T - 2, R + 3, 3, Hc);
        pic.rect(L, T - 1, W, 4, Dk);
        pic.poly({{L, T + 3}, {R + 60, T + 3}, {R + 58, T + 6}, {L + 2, T + 6}}, 0x1A1A1E);
        pic.disc(60, T, 1.5, kGold);
        break;
    case Hat::spaceHelm: {
        const int sY = g.shoulderY;
        const int sH = g.shoulderHalf;
        // Cells that return no value keep what is beneath, so the face has to be painted before
        // the helmet.
        pic.each(L - 8, T - 8, W + 16, 2 * hRy + 18, [&](int x, int y) -> std::optional<uint32_t> {
            const double e = (x + 0.5 - 60) / (R + 6);
            const double f = (y + 0.5 - (hY + 1)) / (hRy + 7);
            const double q = e * e + f * f;
            if (q > 1) return std::nullopt;
            // The rim is the outer shell of the ellipse, from q = 0.86 to 1, with a brighter tone
            // at its upper left.
            if (q >= 0.86) return e < -0.3 && f < -0.2 ? 0xE8F0F8 : 0xA8B0BC;
            // The glass shows the face: only a glint in the upper left.
            if (e < -0.35 && f < -0.35 && kDither[y & 3][x & 3] <= 7) return 0xD8F0FF;
            return std::nullopt;
        });
        // The neck ring goes on last, over the helmet's lower edge. Its width needs sH above 8: sH
        // = 20 gives columns 48 to 71.
        pic.rect(68 - sH, sY - 2, 2 * (sH - 8), 4, 0x9AA2AE);
        pic.line(68 - sH, sY - 2, sH + 51, sY - 2, 0xD8E0E8);
        break;
    }
    default:
        break;
    }
}

} // namespace kestrune::figure
