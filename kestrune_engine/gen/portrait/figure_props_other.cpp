/*
 * Paints the held things and body extras that prop does not handle itself. otherProp unpacks the
 * Holding and picks one case, which draws directly or calls basketOf or birdOf. Many things are
 * mirrored through s and placed from the hand point; others sit at fixed columns, on the far side
 * or at the mouth. Things that are worn or held in the mouth get no hand. Glows normally come
 * before the solid parts of a light, so that these keep their own colours.
 */
#include <array>
#include <optional>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/gen/portrait/figure_held.hpp"

namespace kestrune::figure {

namespace {

// Local to this source file; kDarkWood and kIron are defined again in figure_props.cpp and have to
// be changed in both places to stay equal.
constexpr uint32_t kDarkWood = 0x5A3A22;
constexpr uint32_t kBrass = 0xC89838;
constexpr uint32_t kPaper = 0xEADFC0;
constexpr uint32_t kIron = 0x6A6A78;
constexpr uint32_t kString = 0xE8E0D0;

// The three colours of a basket's items, every third item alike.
std::array<uint32_t, 3> basketColours(Prop prop) {
    switch (prop) {
    case Prop::roots:
        return {0xC87838, 0x9A5A2A, 0xE0A050};
    case Prop::herbs:
        return {0x4A8A3A, 0x6AAA4A, 0x3A6A2A};
    case Prop::eels:
        return {0x3A5A3A, 0x4A6A40, 0x2A4A30};
    case Prop::bread:
        return {0xC88A40, 0xD8A050, 0xB07030};
    case Prop::dates:
        return {0x5A2A18, 0x7A3A20, 0x4A2010};
    default:  // spices
        return {0xC03020, 0xE0B020, 0x8A4A20};
    }
}

// A basket of food carried at the side, nine items heaped on its rim.
void basketOf(MaskPic& pic, const Look& look, Prop prop, const Holding& h) {
    // Placed from the picture's centre, not from the hand point: column 74 or 46.
    const int bx = 60 + 14 * h.s;
    const bool golden = prop == Prop::dates || prop == Prop::spices;
    const uint32_t wc = golden ? 0xC89838 : 0x8A6A3A;
    // The basket narrows from 24 columns at the rim to 18 at the bottom edge. It is painted before
    // the items, which rise from behind no rim but lie over it.
    pic.poly({Pt(bx - 12, 52), Pt(bx + 12, 52), Pt(bx + 9, 64), Pt(bx - 9, 64)}, wc);
    for (int x = bx - 10; x < bx + 10; x += 3) pic.line(x, 53, x, 63, shade(wc, 0.75));

    const std::array<uint32_t, 3> colours = basketColours(prop);
    for (int k = 0; k <= 8; ++k) {
        // j sets the colour, the height and, for roots and herbs, the lean of an item, so the heap
        // repeats every three items without looking flat.
        const int j = k % 3;
        // Spreads the nine items from bx - 9 to bx + 8.6, inside the rim.
        const double x = bx - 9 + 2.2 * k;
        const uint32_t c = colours[static_cast<std::size_t>(j)];
        switch (prop) {
        case Prop::roots:
            // The upper end shifts by -2, 0 or 2 columns for j = 0, 1 and 2, which fans the roots
            // out. Herbs do the same with thinner lines.
            pic.line(x, 51 - j, x - 2 + 2 * j, 45 - j, c, 2);
            break;
        case Prop::herbs:
            pic.line(x, 51 - j, x - 2 + 2 * j, 45 - j, c);
            break;
        case Prop::eels:
            pic.line(x, 51 - j, x + 3, 44 - j, c, 2);
            break;
        case Prop::bread:
            pic.ellipse(x, 51 - j, 3, 3, c);
            break;
        default:  // dates, spices
            pic.ellipse(x, 51 - j, 1.8, 1.8, c);
            break;
        }
    }
    // On the left corner of the rim for both sides, and after the items so that none covers it.
    hand(pic, bx - 12, 51, look.skin);  // at the basket's rim
}

// A bird on the shoulder, or a hawk on a gloved fist.
void birdOf(MaskPic& pic, Prop prop, const Holding& h) {
    const int s = h.s;
    struct Colours {
        uint32_t body;
        uint32_t wing;
        uint32_t beak;
    };
    Colours c{0x30A040, 0xC02828, 0xE8C040};  // parrot
    if (prop == Prop::owl) c = {0x8A6A40, 0x6A4A2A, 0xD8B060};
    if (prop == Prop::hawk) c = {0x7A5A38, 0x5A3E26, 0xE0C060};
    // The shoulder perch: inwards from the hand point and just above the shoulder row.
    int ax = h.hx - 7 * s;
    int ay = h.Y - 4;
    if (prop == Prop::hawk) {
        ax = h.hx + 4 * s;
        ay = h.Y - 10;
        // The hawk needs its raised arm first. Its body reaches down to about Y - 3 and the glove
        // starts at Y - 2, so the bird sits right on top of it. The glove takes the place of a
        // bare hand.
        sleeve(pic, h.hx + 4 * s, h.Y - 2, h.sleeve);
        pic.rect(h.hx + 4 * s - 4, h.Y - 2, 9, 5, 0x6A4A2A);
    }
    pic.ellipse(ax, ay, 5, 7, c.body);
    // The wing is shifted outwards and the head inwards, so the bird faces the figure's centre.
    pic.ellipse(ax + 2 * s, ay + 1, 3, 6, c.wing);
    pic.disc(ax - s, ay - 7, 4, c.body);
    if (prop == Prop::owl) {
        // Two round eyes facing out of the picture, on both sides alike.
        for (const int ex : {ax - 3, ax + 1}) {
            pic.disc(ex, ay - 7, 1.6, 0xF0E0A0);
            pic.px(ex, ay - 7, 0x101010);
        }
        // Midway between the two pupils at ax - 3 and ax + 1.
        pic.px(ax - 1, ay - 5, c.beak);
    } else {
        pic.px(ax - 2 * s, ay - 8, 0x101010);
        pic.poly({Pt(ax - 4 * s, ay - 8), Pt(ax - 8 * s, ay - 6), Pt(ax - 4 * s, ay - 5)}, c.beak);
    }
    if (prop == Prop::parrot) pic.line(ax + 2 * s, ay + 6, ax + 4 * s, ay + 14, 0x2A60C0, 2);
}

} // namespace

// h must come from the same look and geometry as the other arguments. Each case returns by itself,
// and the mouth row m matters only to the nails and the pipe.
void otherProp(MaskPic& pic, const Look& look, const G& g, Prop prop, const Holding& h) {
    const int s = h.s;
    const int Y = h.Y;
    const int H = h.H;
    const int R = h.R;
    const int hx = h.hx;
    const int hy = h.hy;
    const int m = mouthRow(g);
    const uint32_t skin = look.skin;
    const uint32_t sl = h.sleeve;
    switch (prop) {
    case Prop::lute: {
        // Held across the body, the neck towards the other side.
        const int lx = 60 - 9 * s;
        // The neck goes first so that the body covers its lower end. The string follows the hole,
        // and the hands come last, one over the strings and one on the neck.
        pic.line(lx, Y + 13, 60 - 35 * s, Y - 9, kDarkWood, 3);
        pic.rect(58 - 37 * s, Y - 13, 4, 5, kDarkWood);
        pic.ellipse(lx, Y + 13, 10, 8, 0xB07838);
        pic.disc(lx - 2 * s, Y + 12, 2.5, 0x2A1810);
        pic.line(lx - 8 * s, Y + 7, 60 - 35 * s, Y - 9, kString);
        pic.rect(59 - 4 * s, Y + 16, 3, 2, kDarkWood);
        hand(pic, 60 - 4 * s, Y + 11, skin);
        hand(pic, 60 - 29 * s, Y - 6, skin);
        return;
    }
    case Prop::harp: {
        // Stands on the side away from the hand point, with its strings running towards the
        // outside.
        const int x = 60 - s * (H - 2);
        pic.line(x, 64, x - 4 * s, 16, 0xE8E0C8, 3);
        pic.line(x - 4 * s, 16, x - 22 * s, 30, 0xE8E0C8, 2);
        pic.line(x - 22 * s, 30, x - 18 * s, 64, 0xD8D0B8, 2);
        // Each string starts 4 columns further out and 3 rows lower than the one before, nearly
        // parallel to the neck, which falls 14 rows over 18 columns.
        for (int k = 1; k <= 4; ++k) pic.line(x - 4 * s * k, 3 * k + 18, x + s - 4 * s * k, 64, 0xC8C0B0);
        hand(pic, x - 10 * s, 44, skin);
        return;
    }
    case Prop::horn:
        // The strap carries the horn, so no hand is drawn. The strap's upper end follows the
        // shoulder row, while the horn stays on fixed rows.
        pic.line(60 - 10 * s, Y + 2, 60 + 14 * s, 64, kDarkWood, 2);
        pic.poly(
            {Pt(60 + 4 * s, 54), Pt(60 + 16 * s, 50), Pt(60 + 22 * s, 44), Pt(60 + 20 * s, 52), Pt(60 + 6 * s, 58)},
            0xE8D8B0);
        pic.rect(59 + 4 * s, 54, 3, 4, kBrass);
        return;
    case Prop::scrolls:
        // A pile held in both arms, the same on both sides.
        for (int k = 0; k <= 4; ++k) {
            // Gives offsets of 0, 3, 1, 4 and 2 for the five rolls, so the pile looks uneven but
            // is the same each time.
            const int o = 3 * k % 5;
            const int r = k == 2 ? Y + 12 : Y + 8 + 3 * k;
            pic.rect(46 + o, r, 26, 3, kPaper);
            // r + 1.5 is the middle of a roll three rows high; the two small ellipses form its
            // round ends.
            pic.ellipse(46 + o, r + 1.5, 1.7, 1.7, 0xC8B890);
            pic.ellipse(72 + o, r + 1.5, 1.7, 1.7, 0xC8B890);
            if (k % 2 == 0) pic.rect(58 + o, r, 2, 3, 0xA02020);
        }
        hand(pic, 44, Y + 18, skin);
        hand(pic, 74, Y + 19, skin);
        return;
    case Prop::book:
    case Prop::ledger: {
        // The left edge is 62 or 42. With a width of 16 the book covers columns 62 to 77 or 42 to
        // 57, exact mirror images about the edge between columns 59 and 60.
        const int bl = 52 + 10 * s;
        pic.rect(bl, Y + 8, 16, 12, prop == Prop::book ? 0x6A2A20 : 0x3A5A3A);
        // Inset by one cell on each side, which leaves the cover showing as a border.
        pic.rect(bl + 1, Y + 9, 14, 10, kPaper);
        pic.rect(bl + 8, Y + 9, 1, 10, 0xA89870);
        for (int y = Y + 11; y <= Y + 17; y += 2) {
            pic.line(bl + 2, y, bl + 6, y, 0x6A6A6A);
            pic.line(bl + 10, y, bl + 14, y, 0x6A6A6A);
        }
        hand(pic, bl, Y + 17, skin);
        return;
    }
    case Prop::quill:
        // The feather and the nib both start at the hand point, so the hand painted last hides the
        // joint.
        pic.line(hx, hy, hx + 8 * s, Y - 7, 0xF0F0F0, 2);
        pic.line(hx, hy, hx + 2 * s, Y + 5, 0x2A2A3A);
        hold(pic, hx, hy, sl, skin);
        return;
    case Prop::pencil:
        // Behind the picture-right ear on both sides.
        pic.line(59 + R, g.headY - 5, 65 + R, g.headY - 9, 0xE0C040);
        return;
    case Prop::thread:
        pic.line(hx - 2 * s, Y + 7, hx + 2 * s, Y - 3, 0xB8B8C8);
        // The thread leaves the needle's upper end and runs in two pieces down across the chest.
        pic.line(hx + 2 * s, Y - 3, 60 - 4 * s, Y + 5, 0xE8F0F8);
        pic.line(60 - 4 * s, Y + 5, 60 - 10 * s, Y + 15, 0xE8F0F8);
        hold(pic, hx, hy, sl, skin);
        return;
    case Prop::comb:
        pic.rect(hx - 5, Y + 4, 10, 5, 0x8A6038);
        for (int a = -4; a <= 4; a += 2) pic.px(hx + a, hy, kIron);
        hold(pic, hx, hy, sl, skin);
        return;
    case Prop::lantern:
        // The glow comes first, then the case, then a pane one cell smaller all round, so that the
        // light does not tint the lantern.
        pic.glow(hx, Y + 17, 18, 0xF0C060, 0.5);
        pic.rect(hx - 3, Y + 12, 7, 9, 0x3A3A30);
        pic.rect(hx - 2, Y + 13, 5, 7, 0xF8E890);
        pic.line(hx, hy, hx, Y + 12, 0x2A2A2A);
        // Gripped at Y + 5, above the case that starts at Y + 12; the line between them is the
        // handle.
        hold(pic, hx, Y + 5, sl, skin);
        return;
    case Prop::candle:
        pic.glow(hx, Y - 3, 14, 0xF0C060, 0.5);
        pic.rect(hx - 1, Y - 1, 3, 10, 0xE8E0C8);
        pic.px(hx, Y - 2, 0xF0C040);
        pic.px(hx, Y - 3, 0xFFF0A0);
        hold(pic, hx, hy, sl, skin);
        return;
    case Prop::magic: {
        // The light shines over the hand.
        hold(pic, hx, Y + 5, sl, skin);
        const uint32_t mc = look.accent != 0 ? look.accent : 0x8A60F0;
        pic.glow(hx, Y + 1, 12, mc, 0.7);
        // Mixed halfway to white, so the core stands out from a glow of the same hue.
        pic.disc(hx, Y + 1, 2.5, mix(mc, kWhite, 0.5));
        return;
    }
    case Prop::gem:
    case Prop::pearl: {
        uint32_t gc = 0xF0F0F8;
        // Only the gem takes the accent; a pearl keeps its pale colour whatever the look says.
        if (prop == Prop::gem) gc = look.accent != 0 ? look.accent : 0x40D0E0;
        const int gx = hx - 6 * s;
        // The hand comes first here because the stone and its glow lie over it.
        hold(pic, gx, Y + 7, sl, skin);
        pic.glow(gx, Y + 4, 8, gc, 0.5);
        pic.disc(gx, Y + 5, 2.5, gc);
        pic.px(gx - 1, Y + 4, kWhite);
        return;
    }
    case Prop::keys:
        // The ring hangs below the hand that holds it; painted before the
        // hand and its sleeve, ring and keys were hidden under them.
        hold(pic, hx, Y + 5, sl, skin);
        pic.disc(hx, Y + 11, 4, kBrass);
        // The hole shows the sleeve, whatever lies behind it.
        pic.disc(hx, Y + 11, 2.5, sl);
        // The keys start at Y + 14, still within the ring's radius of 4 around Y + 11, so they
        // join it without a gap.
        for (const int a : {-3, 0, 3}) pic.line(hx + a, Y + 14, hx + a, Y + 20, kBrass);
        return;
    case Prop::purse:
        pic.ellipse(hx, Y + 7, 5, 5, 0x6A4A2A);
        pic.rect(hx - 2, Y + 1, 5, 2, 0x4A3018);
        // The coins lie the same way round on both sides.
        pic.ellipse(hx - 5, Y + 3, 1.5, 1.5, 0xD8B040);
        pic.ellipse(hx + 6, Y + 1, 1.5, 1.5, 0xD8B040);
        pic.ellipse(hx + 3, Y - 3, 1.5, 1.5, 0xD8B040);
        // The hand is below the purse and supports it from underneath.
        hold(pic, hx, Y + 11, sl, skin);
        return;
    case Prop::mug:
    case Prop::tankard:
    case Prop::cup: {
        // The colour of the cup; the mug and the tankard replace it.
        uint32_t vc = 0xE8E0D0;
        if (prop == Prop::mug) vc = 0x8A5A30;
        if (prop == Prop::tankard) vc = 0x9A9AA0;
        pic.rect(hx - 4, Y + 1, 8, 9, vc);
        // Points away from the body. A rectangle is placed by its left edge, so each side needs
        // its own starting column and a factor s would not do.
        pic.rect(s > 0 ? hx + 4 : hx - 5, Y + 3, 2, 5, vc);
        pic.rect(hx - 4, Y + 1, 8, 1, mix(vc, kWhite, 0.4));
        // The pale top belongs to the mug and the tankard; it goes over the light rim painted just
        // before.
        if (prop != Prop::cup) pic.ellipse(hx, Y, 4.5, 1.6, 0xF8F4E8);
        hold(pic, hx, hy, sl, skin);
        return;
    }
    case Prop::jar: {
        // Carried on the shoulder.
        const int jx = hx - 5 * s;
        pic.ellipse(jx, Y - 12, 7, 9, 0xB86A3A);
        pic.rect(jx - 3, Y - 24, 6, 4, 0xB86A3A);
        pic.line(jx - 6, Y - 14, jx + 6, Y - 14, 0x8A4A28);
        // hold() is not used, because the forearm ends two rows lower than the hand here.
        sleeve(pic, hx + s, Y - 6, sl);
        hand(pic, hx + s, Y - 8, skin);
        return;
    }
    case Prop::bucket:
        pic.poly({Pt(hx - 6, Y + 3), Pt(hx + 6, Y + 3), Pt(hx + 5, Y + 15), Pt(hx - 5, Y + 15)}, 0x7A5A34);
        pic.line(hx - 6, Y + 3, hx + 6, Y + 3, kIron);
        // After the rim line, so that the water covers its middle and the iron shows only at both
        // ends.
        pic.ellipse(hx, Y + 3, 5, 1.2, 0x5A9AC8);
        hold(pic, hx, Y - 1, sl, skin);  // on the handle above
        return;
    case Prop::leaves:
        for (int k = 0; k <= 5; ++k) {
            pic.line(hx - 10 * s, Y - 5 + 4 * k, hx + 2 * s, Y - 4 + 4 * k, 0xA8B0B8);
            // Each leaf sits one column further out than the one above, from hx - 8 * s down to hx
            // - 3 * s, which makes a slanting row across the six lines.
            pic.ellipse(hx - (8 - k) * s, Y - 5 + 4 * k, 2, 1.2, 0xE0E8F0);
        }
        hold(pic, hx, hy, sl, skin);
        return;
    case Prop::roots:
    case Prop::eels:
    case Prop::herbs:
    case Prop::bread:
    case Prop::dates:
    case Prop::spices:
        basketOf(pic, look, prop, h);
        return;
    case Prop::fish: {
        const int bx = 60 + 14 * s;
        pic.ellipse(bx, 48, 9, 3.5, 0x8AA0B0);
        // The tail starts inside the body's outer end, so no gap opens between them. The eye at 8
        // * s is on the inner end, so the fish faces the figure.
        pic.poly({Pt(60 + 22 * s, 48), Pt(60 + 27 * s, 44), Pt(60 + 27 * s, 52)}, 0x6A8090);
        pic.px(60 + 8 * s, 47, 0x101010);
        pic.line(bx - 6, 50, bx + 6, 50, 0xC8D8E0);
        hold(pic, bx, 50, sl, skin);
        return;
    }
    case Prop::wheat: {
        const int bx = 60 + 14 * s;
        // Seven stalks share one foot at row 64 and spread to ears two columns apart, from bx - 6
        // to bx + 6. The hand at row 50 gathers them partway up.
        for (int k = -3; k <= 3; ++k) {
            pic.line(bx, 64, bx + 2 * k, 38, 0xC8A848);
            pic.ellipse(bx + 2 * k, 37, 1.2, 3, 0xE0C060);
        }
        hold(pic, bx, 50, sl, skin);
        return;
    }
    case Prop::parrot:
    case Prop::owl:
    case Prop::hawk:
        birdOf(pic, prop, h);
        return;
    case Prop::net:
        // Draped over both hands, the same on both sides. x − y is negative
        // left of the diagonal; its remainder is still taken as 0..4.
        pic.each(34, 48, 52, 16, [](int x, int y) -> std::optional<uint32_t> {
            // The two tests draw strands falling to the left and to the right, each five columns
            // apart. In row 48 they lie on columns 37 and 38, 42 and 43 and so on; in row 50 both
            // meet on 35, 40 and 45.
            if (floorMod(x + y, 5) == 0 || floorMod(x - y, 5) == 0) return 0xB8A070;
            return std::nullopt;
        });
        hand(pic, 42, 50, skin);
        hand(pic, 76, 50, skin);
        return;
    // Each nail's far end is one column further from the centre than its near end: a = -3 runs
    // from 57 to 56, a = 3 from 63 to 64.
    case Prop::nails:
        // Held in the mouth, fanning outwards.
        for (const int a : {-3, -1, 1, 3}) pic.line(60 + a, m, a < 0 ? 59 + a : 61 + a, m + 3, 0x8A8A90);
        return;
    case Prop::pipe:
        pic.line(60 + 2 * s, m, 60 + 8 * s, m + 3, kDarkWood);
        pic.rect(59 + 8 * s, m + 1, 3, 4, kDarkWood);
        // The smoke rises in steps of three rows, wavering between 9 and 11 columns out.
        pic.px(60 + 9 * s, m - 2, 0xD8D8D8);
        pic.px(60 + 10 * s, m - 5, 0xD8D8D8);
        pic.px(60 + 9 * s, m - 8, 0xD8D8D8);
        pic.px(60 + 11 * s, m - 11, 0xD8D8D8);
        return;
    case Prop::sling:
        // An arm in a sling, the same on both sides.
        pic.poly({Pt(46, Y + 4), Pt(72, Y + 14), Pt(50, Y + 18)}, 0xF0ECE0);
        // The forearm covers columns 48 to 63, and the cloth painted next hides 52 to 59, so skin
        // shows at both ends of the sling.
        pic.rect(48, Y + 12, 16, 4, skin);
        pic.rect(52, Y + 11, 8, 6, 0xF0ECE0);
        return;
    case Prop::ropeBound:
        pic.line(60 - H, Y + 10, 60 + H, Y + 13, 0xC8A060, 2);
        // The lower turn is two columns shorter at each end, and both slope down by three rows to
        // the picture's right.
        pic.line(62 - H, Y + 15, 58 + H, Y + 18, 0xC8A060, 2);
        return;
    case Prop::claws:
        // Both arms raised.
        for (const int sigma : {-1, 1}) {
            // Both arms follow the shoulder width through sigma; the holding side s plays no part.
            const int a = sigma * (H - 4);
            pic.poly({Pt(54 + a, 64), Pt(56 + a, Y + 7), Pt(64 + a, Y + 7), Pt(67 + a, 64)}, sl);
            pic.rect(56 + a, Y + 2, 8, 6, skin);
            // Four claws per hand start at the hand's top row and lean one column outwards over
            // seven rows.
            for (const int d : {-3, -1, 1, 3}) pic.line(60 + a + d, Y + 2, 60 + a + d + sigma, Y - 5, 0xE8E0C8);
        }
        return;
    // prop sends here whatever it has no case for, so a member unknown to both simply paints
    // nothing.
    default:
        return;
    }
}

} // namespace kestrune::figure
