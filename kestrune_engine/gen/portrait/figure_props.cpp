/*
 * Paints one held thing per call. prop works out the hand point and the holding side, then either
 * draws the thing itself or passes it to a helper for its family, to themeProp or to otherProp.
 * Column offsets multiplied by s mirror a thing to the other side, while offsets without s look
 * alike on both. Shapes are built from overlapping strokes, usually a dark wide one under a light
 * narrow one, with the hand closing the grip at the end.
 */
#include <algorithm>
#include <cmath>

#include "kestrune_engine/gen/portrait/figure_held.hpp"

namespace kestrune::figure {

namespace {

// These colours are local to this source file. figure_props_other.cpp has its own kDarkWood and
// kIron with the same values, so a change here does not reach the things painted there.
constexpr uint32_t kSteel = 0xB8B8C8;
constexpr uint32_t kSteelEdge = 0xF0F0F8;
constexpr uint32_t kDarkWood = 0x5A3A22;
constexpr uint32_t kWood = 0x8A6038;
constexpr uint32_t kIron = 0x6A6A78;

// Staffs stand from the bottom edge to near the top, slanting outwards.
void staffOf(MaskPic& pic, const Look& look, Prop prop, const Holding& h) {
    const int s = h.s;
    const int hx = h.hx;
    // The accent colours only the plain staff and the lantern staff, because the next three lines
    // overwrite it for the others.
    uint32_t w = look.accent != 0 ? look.accent : kWood;
    if (prop == Prop::runeStaff) w = 0x6A6A70;
    if (prop == Prop::livingStaff) w = 0x5A4A2A;
    if (prop == Prop::driftStaff) w = 0xA8987A;
    const int tx = hx + 5 * s;
    // The three-wide dark line stays visible on both sides of the narrow one as an outline.
    pic.line(hx + 8 * s, 64, tx, 6, shade(w, 0.7), 3);
    pic.line(hx + 8 * s, 64, tx, 6, w);
    switch (prop) {
    case Prop::staff:
        pic.ellipse(tx, 6, 2.5, 2.5, shade(w, 0.8));
        break;
    case Prop::runeStaff:
        pic.poly({Pt(tx - 3, 6), Pt(tx, -1), Pt(tx + 3, 6), Pt(tx, 9)}, 0x80E8F0);
        // The runes follow the slant of the shaft.
        for (int y = 14; y < 60; y += 7) {
            // The shaft moves 3 columns over the 58 rows from 6 to 64, so q is 0 at row 14, 1 at
            // row 28 and 2 at row 49. The division works on a positive number and s is applied
            // afterwards, so both sides round alike.
            const int q = (3 * y - 18) / 58;
            pic.px(hx + 6 * s + s * q, y, 0x80E8F0);
        }
        break;
    case Prop::livingStaff: {
        // The leaves sit the same way round on both sides.
        static constexpr int kLeaves[5][2] = {{-3, 4}, {3, 2}, {-2, -1}, {4, 7}, {0, 0}};
        for (const auto& leaf : kLeaves) pic.ellipse(tx + leaf[0], 6 + leaf[1], 2.5, 1.5, 0x4A9A3A);
        pic.line(tx, 20, hx + 9 * s, 26, 0x4A9A3A);
        break;
    }
    case Prop::lanternStaff:
        // The arm reaches from the tip back to the hand column, and the lantern hangs from it. The
        // glow has to precede the case and the pane, which would otherwise be tinted by it.
        pic.line(tx, 6, hx, 4, w, 2);
        pic.line(hx, 4, hx, 8, 0x2A2A2A);
        pic.glow(hx, 12, 12, 0xF0D070, 0.5);
        pic.rect(hx - 2, 8, 5, 7, 0x3A3A30);
        pic.rect(hx - 1, 9, 3, 5, 0xF0E080);
        break;
    // Stands for the drift staff only because prop passes no other members; a new staff needs its
    // own case here as well as one in prop.
    default:  // driftStaff
        pic.ellipse(tx, 6, 3.5, 3, w);
        break;
    }
    hold(pic, hx + 6 * s, h.Y + 2, h.sleeve, look.skin);
}

// A head on a long haft, raised above the holding shoulder.
void haftedOf(MaskPic& pic, const Look& look, Prop prop, const Holding& h) {
    const int s = h.s;
    const int Y = h.Y;
    // The head of the tool stays at least 12 columns beyond half the head's width. With R = 10, H
    // = 30 gives max(16, 22) = 22, so v is 82 or 38; H = 40 gives 26, so v is 86 or 34.
    const int v = 60 + s * std::max(h.H - 14, h.R + 12);
    pic.line(h.hx + 3 * s, 64, v, Y - 22, kDarkWood, 3);
    // Shifted one column outwards, so the dark line shows mainly on the side towards the body.
    pic.line(h.hx + 4 * s, 64, v + s, Y - 22, kWood);
    switch (prop) {
    case Prop::hammer:
        // The same way round on both sides.
        pic.poly({Pt(v - 9, Y - 26), Pt(v + 7, Y - 20), Pt(v + 5, Y - 14), Pt(v - 11, Y - 20)}, 0x4A4A54);
        pic.line(v - 9, Y - 26, v + 7, Y - 20, 0x9A9AA8);
        break;
    case Prop::axe:
    case Prop::blackAxe: {
        // Both axes share one outline and differ only in the colours of blade and edge.
        const bool black = prop == Prop::blackAxe;
        pic.poly({Pt(v + s, Y - 24), Pt(v + 12 * s, Y - 28), Pt(v + 10 * s, Y - 14), Pt(v + s, Y - 16)},
                 black ? 0x2A2A30 : kSteel);
        pic.line(v + 12 * s, Y - 28, v + 10 * s, Y - 14, black ? 0x6A3A2A : kSteelEdge);
        break;
    }
    default:  // pick, the same way round on both sides
        pic.line(v - 12, Y - 18, v + 10, Y - 26, 0x5A5A64, 2);
        pic.line(v - 12, Y - 18, v - 14, Y - 14, 0x5A5A64);
        break;
    }
    hold(pic, 60 + s * (h.H - 2), Y + 12, h.sleeve, look.skin);
}

void swordOf(MaskPic& pic, const Look& look, bool wooden, const Holding& h) {
    const int hx = h.hx;
    const int hy = h.hy;
    // Blade length in rows above the hand point; the point adds three more.
    const int b = wooden ? 18 : 28;
    const uint32_t blade = wooden ? 0xA87A48 : kSteel;
    pic.rect(hx - 1, hy - b, 3, b, blade);
    // The outer of the blade's three columns catches the light, on whichever side the sword is
    // held.
    pic.rect(hx + h.s, hy - b, 1, b, wooden ? 0xC89A68 : kSteelEdge);
    pic.poly({Pt(hx - 1, hy - b), Pt(hx, hy - b - 3), Pt(hx + 2, hy - b)}, blade);
    // The guard is placed from the shoulder row, not from hy, and covers the blade where they
    // cross.
    pic.rect(hx - 4, h.Y + 8, 9, 2, wooden ? kDarkWood : 0xD8B040);
    hold(pic, hx + 1, h.Y + 10, h.sleeve, look.skin);
}

void knifeOf(MaskPic& pic, const Look& look, bool cutlass, const Holding& h) {
    const int s = h.s;
    const int hx = h.hx;
    const int hy = h.hy;
    const int b = cutlass ? 22 : 10;
    // The blade is widest at half its length, which is 11 rows up for the cutlass and 5 for the
    // dagger. Both edges bow outwards there before meeting at the tip.
    const int b2 = b / 2;
    pic.poly({Pt(hx - 1, hy), Pt(hx + 3 * s, hy - b2), Pt(hx + s, hy - b), Pt(hx + 5 * s, hy - b2), Pt(hx + 2, hy)},
             kSteel);
    pic.line(hx + 2 * s, h.Y + 7, hx + 4 * s, hy - b2, kSteelEdge);
    pic.rect(hx - 3, h.Y + 8, 7, 2, 0xC89838);
    hold(pic, hx, h.Y + 10, h.sleeve, look.skin);
}

void bowOf(MaskPic& pic, const Look& look, bool teeth, const Holding& h, int m) {
    const int s = h.s;
    const int bx = h.hx + 6 * s;
    // The limb bulges six columns towards the body at row 34 and meets the
    // string at both ends.
    for (int y = 4; y <= 63; ++y) {
        // Runs from -1 at row 4 through 0 at row 34 to almost 1 at row 63. The bulge k is
        // therefore 0 at the top, 5 at row 19 (4.5 rounded up), 6 in the middle and 0 again at the
        // bottom.
        const double d = (y - 34) / 30.0;
        const int k = static_cast<int>(std::round((1 - d * d) * 6));
        pic.px(bx - s * k, y, kDarkWood);
        // The second column is always to the right, which makes the limb two wide on either side.
        pic.px(bx - s * k + 1, y, kDarkWood);
    }
    pic.line(bx, 4, bx, 63, 0xE8E0D0);
    if (teeth) pic.line(bx, 30, 60, m, 0xE8E0D0);  // the string drawn to the mouth
    // Row 33 is fixed like the bow itself. At its widest the limb reaches column hx, so the hand
    // closes around it there.
    hold(pic, h.hx + s, 33, h.sleeve, look.skin);
}

} // namespace

// One held thing or body extra, placed from the hand point on the holding
// side. Painted while recording, after the headwear, so the thing and its
// hand are relit with the figure; the hand comes last unless a thing lies
// over it.
void prop(MaskPic& pic, const Look& look, const G& g, Prop entry) {
    // Nothing is kept between calls, so several entries can be painted one after another and each
    // starts from the same hand point.
    const Holding h = holding(look, g);
    const int s = h.s;
    const int Y = h.Y;
    const int H = h.H;
    const int hx = h.hx;
    const int hy = h.hy;
    const uint32_t skin = look.skin;
    switch (entry) {
    case Prop::staff:
    case Prop::runeStaff:
    case Prop::livingStaff:
    case Prop::lanternStaff:
    case Prop::driftStaff:
        staffOf(pic, look, entry, h);
        return;
    case Prop::hammer:
    case Prop::axe:
    case Prop::blackAxe:
    case Prop::pick:
        haftedOf(pic, look, entry, h);
        return;
    case Prop::sword:
    case Prop::woodSword:
        swordOf(pic, look, entry == Prop::woodSword, h);
        return;
    case Prop::dagger:
    case Prop::cutlass:
        knifeOf(pic, look, entry == Prop::cutlass, h);
        return;
    case Prop::bow:
    case Prop::bowTeeth:
        bowOf(pic, look, entry == Prop::bowTeeth, h, mouthRow(g));
        return;
    case Prop::spyglass:
        // Rises outwards from the face side, with a light line one row higher as the shine on the
        // tube.
        pic.line(hx - 14 * s, Y + 5, hx + 6 * s, Y - 1, 0xC89838, 3);
        pic.line(hx - 14 * s, Y + 4, hx + 6 * s, Y - 2, 0xF0D070);
        pic.rect(hx - 5 * s - 1, Y + 1, 3, 3, kDarkWood);
        hold(pic, hx - 2 * s, Y + 3, h.sleeve, skin);
        return;
    case Prop::club: {
        // The same clearance from the head as for the hafted tools, but with H - 10 the club leans
        // out further on broad shoulders.
        const int kc = 60 + s * std::max(H - 10, h.R + 12);
        pic.line(hx + 3 * s, 64, kc, Y - 18, 0x6A4A2A, 4);
        pic.ellipse(kc, Y - 20, 6, 8, 0x7A5634);
        // The studs sit the same way round on both sides.
        static constexpr int kStuds[4][2] = {{-3, -24}, {4, -20}, {-2, -16}, {3, -26}};
        for (const auto& stud : kStuds) pic.px(kc + stud[0], Y + stud[1], 0xB8B0A0);
        hold(pic, 60 + s * (H - 2), Y + 12, h.sleeve, skin);
        return;
    }
    case Prop::spear: {
        const int x = hx + 4 * s;
        pic.line(x, 64, x, 6, kDarkWood, 2);
        pic.poly({Pt(x - 2, 7), Pt(x, -1), Pt(x + 2, 7), Pt(x, 10)}, kSteel);
        pic.line(x, 0, x, 8, kSteelEdge);
        hold(pic, x, Y + 4, h.sleeve, skin);
        return;
    }
    case Prop::crossbow:
        // Held level across the body, the same picture on both sides.
        pic.line(26, Y + 10, 90, Y + 6, kDarkWood, 3);
        pic.line(86, Y - 8, 90, Y + 6, kIron, 2);
        pic.line(90, Y + 6, 86, Y + 20, kIron, 2);
        pic.line(86, Y - 8, 66, Y + 7, 0xE8E0D0);
        pic.line(66, Y + 7, 86, Y + 20, 0xE8E0D0);
        // Two bare hands without forearms, since the weapon lies across the body.
        hand(pic, 52, hy, skin);
        hand(pic, 74, Y + 6, skin);
        return;
    case Prop::hoe:
        pic.line(hx + 4 * s, 64, hx - 8 * s, 4, kWood, 2);
        pic.rect(hx - 8 * s - 5, 2, 10, 3, kIron);
        hold(pic, hx, Y + 2, h.sleeve, skin);
        return;
    case Prop::ladle:
        pic.line(hx, hy, hx - 6 * s, Y - 15, kIron, 2);
        pic.ellipse(hx - 7 * s, Y - 17, 4, 3, kSteel);
        // Smaller than the bowl and one row higher, so a steel rim remains around the contents.
        pic.ellipse(hx - 7 * s, Y - 18, 3, 1.5, 0xC88040);
        hold(pic, hx, hy, h.sleeve, skin);
        return;
    case Prop::cleaver:
        pic.rect(hx - 1, Y + 5, 2, 6, kDarkWood);
        pic.rect(hx - 5, Y - 6, 10, 11, kSteel);
        pic.line(hx - 5, Y - 6, hx + 4, Y - 6, kSteelEdge);
        hold(pic, hx, hy, h.sleeve, skin);
        return;
    case Prop::tongs:
        pic.line(hx, hy, hx - 10 * s, Y - 11, kIron, 2);
        pic.line(hx + 2 * s, hy, hx - 6 * s, Y - 11, kIron);
        pic.disc(hx - 9 * s, Y - 13, 3, 0xF08030);
        hold(pic, hx, hy, h.sleeve, skin);
        return;
    case Prop::shield: {
        // On the other arm, so that a weapon in the hand still shows.
        const int cx = 60 - s * (H - 2);
        const uint32_t sc = look.accent != 0 ? look.accent : 0x8A2A20;
        pic.disc(cx, 52, 13, sc);
        // Leaves a ring two cells wide of the full colour around a slightly darker field.
        pic.disc(cx, 52, 11, mix(sc, 0x000000, 0.15));
        pic.disc(cx, 52, 3, kSteel);
        return;
    }
    case Prop::wings:
    // These need a case of their own, or they would fall through to otherProp.
    case Prop::cobraHood:
        return;  // painted behind the body
    case Prop::pistol:
    case Prop::revolver:
    case Prop::rifle:
    case Prop::blaster:
    case Prop::datapad:
    case Prop::cigarette:
    case Prop::cigar:
    case Prop::wrench:
    case Prop::briefcase:
    case Prop::pocketWatch:
    case Prop::bottle:
    case Prop::amulet:
    case Prop::stake:
    case Prop::syringe:
    case Prop::cards:
    case Prop::camera:
        // Every member meant for themeProp has to be listed above. One left out would go to
        // otherProp, which silently paints nothing for members it does not know.
        themeProp(pic, look, g, entry, hx, hy, s, h.sleeve);
        return;
    default:
        otherProp(pic, look, g, entry, h);
        return;
    }
}

} // namespace kestrune::figure
