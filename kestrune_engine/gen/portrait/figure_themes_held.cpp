/*
 * Paints props and face or body marks for the same themes, one per call, onto a finished figure.
 * Props are built around a grip point, or around the chest, mouth or hip when they are not simply
 * held up, and a side factor mirrors them. Marks are placed from the eye offset, the mouth row and
 * the head's half width. Later shapes cover earlier ones, so a hand painted last closes over the
 * thing it holds. Values without a case paint nothing.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "kestrune_engine/gen/portrait/figure_held.hpp"

namespace kestrune::figure {

namespace {

constexpr uint32_t kGunMetal = 0x2A2A30;
constexpr uint32_t kSteel = 0x8A8A98;
constexpr uint32_t kWood = 0x6A4428;
constexpr uint32_t kCyan = 0x40E0F0;

} // namespace

// (hx, hy) is the grip point, and s is expected to be 1 or -1: it flips horizontal offsets, so
// subtracting a multiple of s leans a prop towards the middle for a hand on side s. Cases that
// show a forearm end in hold with the sleeve colour, while those in front of the chest or at the
// side call hand alone.
void themeProp(MaskPic& pic, const Look& look, const G& g, Prop prop, int hx, int hy, int s, uint32_t sleeveColour) {
    const int sY = g.shoulderY;
    const int sH = g.shoulderHalf;
    const int m = mouthRow(g);
    const uint32_t skin = look.skin;
    const uint32_t accent = look.accent;
    switch (prop) {
    case Prop::pistol:
        pic.line(hx, hy - 2, hx - 2 * s, hy - 14, kGunMetal, 3);
        pic.px(hx - 2 * s, hy - 15, 0x5A5A64);
        hold(pic, hx, hy, sleeveColour, skin);
        return;
    case Prop::revolver:
        pic.line(hx, hy - 2, hx - 3 * s, hy - 17, kSteel, 2);
        pic.disc(hx - s, hy - 6, 2.5, shade(kSteel, 0.7));
        pic.rect(hx - 1, hy - 2, 3, 3, kWood);
        hold(pic, hx, hy + 1, sleeveColour, skin);
        return;
    case Prop::rifle:
        // Diagonally across the chest, the muzzle above the holding shoulder.
        pic.line(60 - s * (sH - 2), 64, 60 + 3 * s, 30, kWood, 3);
        pic.line(60 + 3 * s, 30, 60 + s * (sH + 4), sY - 26, kGunMetal, 2);
        hold(pic, 60 + 5 * s, 32, sleeveColour, skin);
        return;
    case Prop::blaster:
        pic.rect(hx - 2, hy - 10, 5, 9, 0xD8DCE4);
        pic.rect(hx - 1, hy - 14, 3, 4, 0x8A92A0);
        pic.glow(hx, hy - 15, 5, kCyan, 0.6);
        // Set after the glow so that the muzzle keeps its own bright colour.
        pic.px(hx, hy - 15, 0xC0FFFF);
        pic.line(hx - 2, hy - 7, hx + 2, hy - 7, kCyan);
        hold(pic, hx, hy, sleeveColour, skin);
        return;
    case Prop::datapad: {
        // Held in front of the chest, so no forearm shows.
        const int px0 = 52 + 10 * s;
        pic.rect(px0, sY + 8, 16, 11, 0x2A2E38);
        pic.rect(px0 + 1, sY + 9, 14, 9, 0x2A80A8);
        // y % 4 gives the lines of text uneven ends: with sY = 44, rows 55, 57 and 59 stop at px0
        // + 8, px0 + 10 and px0 + 8.
        for (const int y : {sY + 11, sY + 13, sY + 15}) pic.line(px0 + 3, y, px0 + 11 - y % 4, y, 0x90E0F0);
        hand(pic, px0, sY + 16, skin);
        return;
    }
    case Prop::cigarette:
    case Prop::cigar:
        // In the mouth: no hand and no sleeve.
        if (prop == Prop::cigarette) {
            pic.line(60 + 2 * s, m, 60 + 9 * s, m + 1, 0xF0F0E8);
            pic.px(60 + 10 * s, m + 1, 0xF06020);
        } else {
            pic.line(60 + 2 * s, m, 60 + 8 * s, m + 1, kWood, 2);
            pic.px(60 + 9 * s, m + 1, 0xF06020);
        }
        // Both kinds share the smoke, three cells that rise three rows at a time and sway by one
        // column.
        pic.px(60 + 10 * s, m - 2, 0xC8C8C8);
        pic.px(60 + 11 * s, m - 5, 0xC8C8C8);
        pic.px(60 + 10 * s, m - 8, 0xC8C8C8);
        return;
    case Prop::wrench:
        pic.line(hx, hy, hx - 6 * s, hy - 22, kSteel, 2);
        pic.disc(hx - 7 * s, hy - 25, 3.5, kSteel);
        // The jaw's opening is painted over the head in the sleeve colour, not cut out, so it must
        // follow the disc.
        pic.rect(hx - 7 * s - 1, hy - 29, 3, 3, sleeveColour);
        hold(pic, hx, hy, sleeveColour, skin);
        return;
    case Prop::briefcase: {
        // Hanging at the side down to the bottom edge, gripped by its handle.
        const int bx = 60 + s * (sH - 4);
        pic.rect(bx - 9, 52, 18, 12, 0x5A3A22);
        pic.rect(bx - 9, 52, 18, 1, 0x7A5030);
        pic.frame(bx - 3, 48, 6, 5, 0x3A2414);
        pic.rect(bx - 1, 55, 2, 2, kGold);
        hand(pic, bx, 47, skin);
        return;
    }
    case Prop::pocketWatch: {
        // The watch lies over the hand that holds it.
        const int wx = hx - 4 * s;
        hold(pic, wx, hy - 1, sleeveColour, skin);
        // The chain starts under the watch, so the discs painted next hide its end.
        pic.line(wx, hy - 4, 60, sY + 14, kGold);
        pic.disc(wx, hy - 5, 3.5, kGold);
        pic.disc(wx, hy - 5, 2.5, 0xF0E8D0);
        pic.px(wx, hy - 6, 0x202020);
        pic.px(wx + 1, hy - 5, 0x202020);
        return;
    }
    case Prop::bottle: {
        // An accent of 0 means none was chosen, so pure black cannot be asked for and falls back
        // to green.
        const uint32_t b = accent != 0 ? accent : 0x3A6A3A;
        pic.rect(hx - 2, hy - 12, 5, 10, b);
        pic.rect(hx - 1, hy - 16, 3, 4, b);
        pic.px(hx - 1, hy - 10, mix(b, kWhite, 0.5));
        pic.rect(hx - 2, hy - 8, 5, 3, 0xE8D8B0);
        hold(pic, hx, hy - 1, sleeveColour, skin);
        return;
    }
    case Prop::amulet: {
        // Worn, not held.
        const uint32_t c = accent != 0 ? accent : kGold;
        pic.line(54, sY - 1, 60, sY + 10, c);
        pic.line(66, sY - 1, 60, sY + 10, c);
        pic.disc(60, sY + 12, 2.6, c);
        pic.px(59, sY + 11, kWhite);
        return;
    }
    case Prop::stake:
        pic.line(hx, hy + 2, hx - 4 * s, hy - 20, 0xA87A48, 3);
        pic.poly({Pt(hx - 4 * s - 1, hy - 20), Pt(hx - 5 * s, hy - 26), Pt(hx - 4 * s + 2, hy - 20)}, 0xC89A68);
        hold(pic, hx, hy, sleeveColour, skin);
        return;
    case Prop::syringe:
        pic.rect(hx - 1, hy - 12, 3, 9, 0xC8E8F0);
        // The liquid fills rows hy - 9 to hy - 5 of the glass, leaving three clear rows above it
        // and one below.
        pic.rect(hx - 1, hy - 9, 3, 5, 0x60C060);
        pic.line(hx, hy - 13, hx, hy - 17, 0xE0E0E8);
        pic.rect(hx - 2, hy - 3, 5, 1, kSteel);
        hold(pic, hx, hy, sleeveColour, skin);
        return;
    case Prop::cards:
        // A fan of three, the middle card raised.
        for (int i = 0; i <= 2; ++i) {
            // For s = 1 the cards are centred on hx - 6, hx - 2 and hx + 2. They are five wide but
            // four apart, so each later card covers one column of the one before.
            const int q = hx + s * (4 * i - 6);
            const int t = i == 1 ? hy - 12 : hy - 10;
            pic.rect(q - 2, t, 5, 7, 0xF4F0E8);
            pic.frame(q - 2, t, 5, 7, 0xB0A890);
            pic.px(q, t + 3, i == 1 ? 0x202020 : 0xC02020);
        }
        hold(pic, hx, hy, sleeveColour, skin);
        return;
    case Prop::camera: {
        // Held in both hands in front of the chest.
        const int cx0 = 51 + 6 * s;
        pic.rect(cx0, sY + 4, 18, 11, 0x202024);
        pic.rect(cx0, sY + 4, 18, 2, 0x6A6A70);
        pic.disc(cx0 + 9, sY + 10, 4, 0x4A4A50);
        pic.disc(cx0 + 9, sY + 10, 2.5, 0x2A4A6A);
        pic.px(cx0 + 8, sY + 9, kWhite);
        hand(pic, cx0 - 1, sY + 11, skin);
        hand(pic, cx0 + 19, sY + 11, skin);
        return;
    }
    default:
        return;
    }
}

// Adds one mark over a face that is already painted. The picture-right eye fills columns 60 + k
// and 61 + k, its mirror 58 - k and 59 - k, and the head ends at columns 60 - hRx and hRx + 59.
// The mouth row m bounds the marks on the lower face.
void themeMark(MaskPic& pic, const Look& look, const G& g, Mk mark) {
    const int hY = g.headY;
    const int hRx = g.headRx;
    const int sY = g.shoulderY;
    const int k = eyeOffset(g);
    const int m = mouthRow(g);
    const uint32_t accent = look.accent;
    switch (mark) {
    case Mk::cyberEye: {
        // Over the picture-right eye on both sides.
        const uint32_t ec = accent != 0 ? accent : 0xF03040;
        pic.rect(59 + k, hY - 2, 4, 3, 0x3A3A44);
        pic.rect(60 + k, hY - 1, 2, 1, ec);
        pic.glow(61 + k, hY - 1, 5, ec, 0.4);
        // The steel line runs from the plate's edge to the last column of the head.
        pic.line(63 + k, hY - 1, hRx + 59, hY - 3, kSteel);
        return;
    }
    case Mk::implants:
        // At the picture-left temple.
        for (const int y : {hY - 4, hY - 2, hY}) pic.px(61 - hRx, y, 0x60E0F0);
        pic.line(62 - hRx, hY - 4, 62 - hRx, hY + 1, kSteel);
        return;
    case Mk::visor: {
        const uint32_t vc = accent != 0 ? accent : kCyan;
        pic.rect(60 - hRx, hY - 3, 2 * hRx, 3, vc);
        pic.line(60 - hRx, hY - 3, hRx + 59, hY - 3, mix(vc, kWhite, 0.6));
        // The radius exceeds the head's half width by four, so the light spills past both sides of
        // the face.
        pic.glow(60, hY - 1, hRx + 4, vc, 0.3);
        return;
    }
    case Mk::sunglasses:
        pic.rect(57 - k, hY - 2, 4, 2, 0x101014);
        pic.rect(59 + k, hY - 2, 4, 2, 0x101014);
        // The bridge overlaps the first column of the right lens, which closes the gap between the
        // two for any k.
        pic.line(61 - k, hY - 2, 59 + k, hY - 2, 0x101014);
        pic.px(58 - k, hY - 2, 0xF0F0F0);
        return;
    case Mk::monocle:
        pic.disc(61 + k, hY - 1, 3, kGold);
        pic.disc(61 + k, hY - 1, 2, 0xC8E0E8);
        // The lens disc has just covered the eye, so the eye has to be painted again.
        pic.rect(60 + k, hY - 1, 2, 1, look.eyes);  // the eye seen through the glass
        pic.line(63 + k, hY + 1, 66 + k, sY + 6, kGold);
        return;
    case Mk::gasMask:
        pic.ellipse(60, m - 1, 5, 4.5, 0x3A3E36);
        pic.disc(60, m + 2, 2.6, 0x5A5E56);
        pic.disc(60, m + 2, 1.2, 0x2A2E26);
        pic.line(55, m - 2, 60 - hRx, hY - 1, 0x2A2E26);
        pic.line(64, m - 2, hRx + 59, hY - 1, 0x2A2E26);
        // The eyepieces follow the straps and cover them where they cross.
        for (const int x : {59 - k, 61 + k}) {
            pic.ellipse(x, hY - 1, 2.6, 2.6, 0x2A2E26);
            pic.ellipse(x, hY - 1, 1.6, 1.6, 0x8AA0A0);
        }
        return;
    case Mk::stitches:
        // A stitched cut under the picture-left eye.
        pic.line(57 - k, hY + 1, 59 - k, m + 2, 0x5A2A2A);
        // Stitch ends sit on both sides of the cut on every second row and stop before its lowest
        // row, m + 2.
        for (int y = hY + 2; y < m + 2; y += 2) {
            pic.px(57 - k, y, 0x5A2A2A);
            pic.px(59 - k, y, 0x5A2A2A);
        }
        return;
    case Mk::badge: {
        // A five-pointed star on the chest, on the holding side.
        const int s = look.left ? -1 : 1;
        // With shoulderHalf = 20 the star is centred on x = 68, or on 52 for a figure that holds
        // things on the left.
        const int bx = 60 + s * (g.shoulderHalf - 12);
        const int by = sY + 10;
        std::array<Pt, 10> star;
        for (int i = 0; i <= 9; ++i) {
            // Ten corners lie 36 degrees apart, with the radius switching between 4.5 for points
            // and 2 for notches. Rows grow downwards, so starting at minus a quarter turn puts the
            // first point at the top, (bx, by - 4.5); the next corner is a notch near (bx + 1.2,
            // by - 1.6).
            const double a = i * std::numbers::pi / 5 - std::numbers::pi / 2;
            const double r = i % 2 == 0 ? 4.5 : 2;
            star[static_cast<std::size_t>(i)] = Pt(bx + r * std::cos(a), by + r * std::sin(a));
        }
        pic.poly(star, accent != 0 ? accent : 0xD8B848);
        pic.px(bx, by, 0xFFF0A0);
        return;
    }
    default:
        return;
    }
}

} // namespace kestrune::figure
